// Natives of the factories and the engine-side classes of `dragonBones`:
// parsing data and atlases, building armatures and their nodes, listening
// to armature events.

#include <string>
#include <vector>

#include "dragonbones/MXArmatureDisplay.h"
#include "dragonbones/MXFactory.h"
#include "dragonbones/MXSlot.h"
#include "dragonbones/MXTextureAtlasData.h"
#include "dragonbones/jsb_dragonbones_shapes.h"
#include "jsb_dragonbones_auto.h"

// Binds the factories, the armature display node and the engine's slot and texture classes. Calls
// that add data to a factory run through wrappers which check afterwards whether the factory kept
// the object, and only then pass ownership to the runtime. Other calls go directly to the C++
// members, with trailing arguments filled in when a script leaves them out. The tables at the end
// publish the natives, a few of them under a script name that differs from the C++ one.
#define MX_SOURCE_PATH "auto/jsb_mirelx_dragonbones_auto"

using namespace dragonBones;

namespace {

// Stands in for string arguments a script leaves out, such as the last two of buildArmature.
// Having a named std::string gives the default the same type as the parameter it fills.
const std::string kNone;

// The factory refuses a taken name: then the data stays the caller's.
void add_data(BaseFactory* factory, DragonBonesData* data, const std::string& name) {
  // Null data is passed on to the factory as it is; the test on the next line keeps it from being
  // read or handed over here.
  factory->addDragonBonesData(data, name);
  // The lookup key is the given name, or the data's own name when none was given. With data named
  // "hero", leaving out the name looks up "hero", while passing "npc" looks up "npc". Using the
  // wrong key would miss the stored data and leave it with the script although the factory holds
  // it too.
  if (data && factory->getDragonBonesData(name.empty() ? data->name : name) == data) db_hand_to_runtime(data);
}

// Differs from add_data in that the factory keeps a list of atlases for each name, so a single
// comparison is not enough and the list has to be searched.
void add_atlas(BaseFactory* factory, TextureAtlasData* atlas, const std::string& name) {
  factory->addTextureAtlasData(atlas, name);
  // This has to come before the name is read through the pointer below.
  if (!atlas) return;
  const std::vector<TextureAtlasData*>* held = factory->getTextureAtlasData(name.empty() ? atlas->name : name);
  // No list under this name means the atlas was not stored there, so the script keeps it.
  if (!held) return;
  // Compares addresses, not names, because several atlases may share the key and just the one
  // added now may change owner.
  for (const TextureAtlasData* a : *held)
    if (a == atlas) db_hand_to_runtime(atlas);
}

using ParseAtlas = TextureAtlasData* (MXFactory::*)(const std::string&, const std::string&, const std::string&, float);
// The explicit pointer type selects the form with three strings and a float, as the bare member
// name could not be resolved if it has further overloads. Its binding requires two arguments and
// supplies the rest, so a script call with two strings arrives with kNone and 0 as the third and
// fourth.
constexpr ParseAtlas kParseAtlas = &MXFactory::parseTextureAtlasData;

}  // namespace

// ---- BaseFactory
DB_METHOD_DEFAULTS(BaseFactory, removeDragonBonesData, &BaseFactory::removeDragonBonesData, 1, true)
DB_METHOD_DEFAULTS(BaseFactory, removeTextureAtlasData, &BaseFactory::removeTextureAtlasData, 1, true)
DB_METHOD_DEFAULTS(BaseFactory, parseDragonBonesData, &BaseFactory::parseDragonBonesData, 1, kNone, 1.f)
DB_METHOD_DEFAULTS(BaseFactory, clear, &BaseFactory::clear, 0, true)
DB_METHOD_DEFAULTS(BaseFactory, addDragonBonesData, &add_data, 1, kNone)
DB_METHOD_DEFAULTS(BaseFactory, buildArmature, &BaseFactory::buildArmature, 1, kNone, kNone)
DB_METHOD_DEFAULTS(BaseFactory, addTextureAtlasData, &add_atlas, 1, kNone)
DB_METHOD(BaseFactory, getDragonBonesData, &BaseFactory::getDragonBonesData)

// ---- MXFactory
DB_METHOD_DEFAULTS(MXFactory, getTextureDisplay, &MXFactory::getTextureDisplay, 1, kNone)
DB_METHOD(MXFactory, getSoundEventManater, &MXFactory::getSoundEventManater)
DB_METHOD_DEFAULTS(MXFactory, buildArmatureDisplay, &MXFactory::buildArmatureDisplay, 1, kNone, kNone)
DB_METHOD_DEFAULTS(MXFactory, parseTextureAtlasData, kParseAtlas, 2, kNone, 0.f)

// ---- MXArmatureDisplay
DB_METHOD(MXArmatureDisplay, advanceTimeBySelf, &MXArmatureDisplay::advanceTimeBySelf)
DB_METHOD(MXArmatureDisplay, removeEvent, &MXArmatureDisplay::removeEvent)
DB_METHOD(MXArmatureDisplay, dispose, &MXArmatureDisplay::dispose)
DB_METHOD(MXArmatureDisplay, hasEventCallback, &MXArmatureDisplay::hasEventCallback)
DB_METHOD(MXArmatureDisplay, setEventCallback, &MXArmatureDisplay::setEventCallback)
DB_METHOD(MXArmatureDisplay, clearEventCallback, &MXArmatureDisplay::clearEventCallback)
DB_METHOD(MXArmatureDisplay, addEvent, &MXArmatureDisplay::addEvent)
DB_METHOD(MXArmatureDisplay, hasEvent, &MXArmatureDisplay::hasEvent)
DB_METHOD(MXArmatureDisplay, getArmature, &MXArmatureDisplay::getArmature)
// The nodes' own create: a new script object holding a reference.
#define DB_NODE_CREATE(Cls)                                                        \
  MX_NATIVE(DB_NAME(Cls, create)) {                                                \
    DB_SITE(Cls, create);                                                          \
    return invoke_factory<&Cls::create>(cx, argc, vp, site, "dragonBones::" #Cls); \
  }
DB_NODE_CREATE(MXArmatureDisplay)

// ---- DBMXSprite
DB_NODE_CREATE(DBMXSprite)

// ---- MXSlot, MXTextureAtlasData, MXTextureData
DB_METHOD(MXSlot, getClassTypeIndex, &MXSlot::getClassTypeIndex)
DB_TYPE_INDEX(MXSlot)
DB_TYPE_INDEX(MXTextureAtlasData)
DB_TYPE_INDEX(MXTextureData)

// ---- tables
#define DB_RENAMED(Cls, name, native, n) JS_FN(#name, DB_NAME(Cls, native), n, kNativeFlags)

#define F(name, n) DB_FN(BaseFactory, name, n)
const JSFunctionSpec js_mirelx_dragonbones_BaseFactory_methods[] = {F(removeDragonBonesData, 1),
                                                                    F(removeTextureAtlasData, 1),
                                                                    F(parseDragonBonesData, 1),
                                                                    F(clear, 0),
                                                                    F(addDragonBonesData, 1),
                                                                    F(buildArmature, 1),
                                                                    F(addTextureAtlasData, 1),
                                                                    F(getDragonBonesData, 1),
                                                                    JS_FS_END};
#undef F

// F is redefined for each class so that the rows stay short; it has to be undefined after each use
// before it can name another class.
#define F(name, n) DB_FN(MXFactory, name, n)
// The number in each row is the count of required arguments. buildArmatureDisplay, for instance,
// is listed with 1 although it accepts two more strings.
const JSFunctionSpec js_mirelx_dragonbones_MXFactory_methods[] = {F(getTextureDisplay, 1), F(getSoundEventManater, 0),
                                                                  F(buildArmatureDisplay, 1),
                                                                  F(parseTextureAtlasData, 2), JS_FS_END};
#undef F

// This definition serves both the methods and the statics table, so it is undefined only after the
// second.
#define F(name, n) DB_FN(MXArmatureDisplay, name, n)
// Three rows rename their native: addEvent and removeEvent appear as addEventListener and
// removeEventListener, and getArmature as `armature`. The last is a function, not a field, so
// scripts write `display.armature()`. hasEvent keeps its C++ name.
const JSFunctionSpec js_mirelx_dragonbones_MXArmatureDisplay_methods[] = {
    F(advanceTimeBySelf, 1),
    DB_RENAMED(MXArmatureDisplay, removeEventListener, removeEvent, 1),
    F(dispose, 0),
    F(hasEventCallback, 0),
    F(setEventCallback, 1),
    F(clearEventCallback, 0),
    DB_RENAMED(MXArmatureDisplay, addEventListener, addEvent, 2),
    F(hasEvent, 1),
    DB_RENAMED(MXArmatureDisplay, armature, getArmature, 0),
    JS_FS_END};
// `create` is how scripts obtain a display, since the class is registered without a usable
// constructor.
const JSFunctionSpec js_mirelx_dragonbones_MXArmatureDisplay_statics[] = {F(create, 0), JS_FS_END};
#undef F

// As with the armature display, `create` takes the place of a constructor.
const JSFunctionSpec js_mirelx_dragonbones_DBMXSprite_statics[] = {DB_FN(DBMXSprite, create, 0), JS_FS_END};
// The instance form binds MXSlot's own member, so unlike AnimationData it needs no wrapper.
const JSFunctionSpec js_mirelx_dragonbones_MXSlot_methods[] = {DB_FN(MXSlot, getClassTypeIndex, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_MXSlot_statics[] = {DB_FN(MXSlot, getTypeIndex, 0), JS_FS_END};
// The instance functions come from the parent, TextureAtlasData; only the type index is specific
// to this class.
const JSFunctionSpec js_mirelx_dragonbones_MXTextureAtlasData_statics[] = {DB_FN(MXTextureAtlasData, getTypeIndex, 0),
                                                                           JS_FS_END};
// The parent TextureData has an empty methods table as well, so this static is the one function
// MXTextureData itself adds.
const JSFunctionSpec js_mirelx_dragonbones_MXTextureData_statics[] = {DB_FN(MXTextureData, getTypeIndex, 0), JS_FS_END};
