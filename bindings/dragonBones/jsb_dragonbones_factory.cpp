// Natives of the factories and the engine-side classes of `dragonBones`:
// parsing data and atlases, building armatures and their nodes, listening
// to armature events.

#include <string>
#include <vector>

#include "bindings/dragonBones/jsb_dragonbones_auto.h"
#include "bindings/dragonBones/jsb_dragonbones_binding.h"
#include "glue/dragonbones/MXArmatureDisplay.h"
#include "glue/dragonbones/MXFactory.h"
#include "glue/dragonbones/MXSlot.h"
#include "glue/dragonbones/MXTextureAtlasData.h"

// Binds the factory, armature display, sprite, slot and texture classes to script as row lists
// that the table macros at the end expand. Most rows name a member directly. Rows with optional
// arguments state how many the script must give and supply values for the rest, so buildArmature
// with one argument gets two empty strings after it. The two adding calls go through wrappers that
// first let the factory act, then look up what it holds, and only on a match pass ownership from
// the script to the runtime. In the display's list, the row behind the later-stage marker is
// defined when the manual registration runs.
#define MX_SOURCE_PATH "auto/jsb_mirelx_dragonbones_auto"

using namespace dragonBones;

namespace {

// Stands in for a name the script leaves out. The adding wrappers below read an empty name as "use
// the data's own name".
const std::string kNone;

// The factory refuses a taken name: then the data stays the caller's.
void add_data(BaseFactory* factory, DragonBonesData* data, const std::string& name) {
  // The call reports nothing back here, so whether the data was accepted has to be read from the
  // factory afterwards.
  factory->addDragonBonesData(data, name);
  // The lookup must use the key the data was filed under: data named "hero" added with an empty
  // name is sought as "hero", added as "boss" it is sought as "boss". If another set already holds
  // that name, the pointers differ and ownership stays put. The null test comes first because
  // data->name is read next.
  if (data && factory->getDragonBonesData(name.empty() ? data->name : name) == data) db_hand_to_runtime(data);
}

// Differs from add_data in that one name leads to a list of atlases, so acceptance means being in
// that list, not being the single entry.
void add_atlas(BaseFactory* factory, TextureAtlasData* atlas, const std::string& name) {
  factory->addTextureAtlasData(atlas, name);
  // Must precede the lookup, which reads atlas->name when no name was given.
  if (!atlas) return;
  const std::vector<TextureAtlasData*>* held = factory->getTextureAtlasData(name.empty() ? atlas->name : name);
  // No list under this name means nothing was taken, so ownership does not change.
  if (!held) return;
  // Compares by pointer, not by name: with atlases A and B both listed under "hero", adding B
  // passes over A and hands over only B.
  for (const TextureAtlasData* a : *held)
    if (a == atlas) db_hand_to_runtime(atlas);
}

using ParseAtlas = TextureAtlasData* (MXFactory::*)(const std::string&, const std::string&, const std::string&, float);
// The typed pointer picks the form taking three strings and a float, since a template argument
// cannot choose among overloads by itself. Its row requires the first two strings; a two-argument
// call gets an empty third string and 0 for the float.
constexpr ParseAtlas kParseAtlas = &MXFactory::parseTextureAtlasData;

}  // namespace

// ---- BaseFactory
// clang-format off
#define DRAGONBONES_BASEFACTORY_METHODS(M, B, R) \
  B(BaseFactory, removeDragonBonesData, counted<1>(method_defaults<&BaseFactory::removeDragonBonesData, 1>(true))) \
  B(BaseFactory, removeTextureAtlasData, counted<1>(method_defaults<&BaseFactory::removeTextureAtlasData, 1>(true))) \
  B(BaseFactory, parseDragonBonesData, counted<1>(method_defaults<&BaseFactory::parseDragonBonesData, 1>(kNone, 1.f))) \
  B(BaseFactory, clear, counted<0>(method_defaults<&BaseFactory::clear, 0>(true))) \
  B(BaseFactory, addDragonBonesData, counted<1>(method_defaults<&add_data, 1>(kNone))) \
  B(BaseFactory, buildArmature, counted<1>(method_defaults<&BaseFactory::buildArmature, 1>(kNone, kNone))) \
  B(BaseFactory, addTextureAtlasData, counted<1>(method_defaults<&add_atlas, 1>(kNone))) \
  M(BaseFactory, getDragonBonesData)
// clang-format on

// ---- MXFactory
// clang-format off
#define DRAGONBONES_MXFACTORY_METHODS(M, B, R) \
  B(MXFactory, getTextureDisplay, counted<1>(method_defaults<&MXFactory::getTextureDisplay, 1>(kNone))) \
  M(MXFactory, getSoundEventManater) \
  B(MXFactory, buildArmatureDisplay, counted<1>(method_defaults<&MXFactory::buildArmatureDisplay, 1>(kNone, kNone))) \
  B(MXFactory, parseTextureAtlasData, counted<2>(method_defaults<kParseAtlas, 2>(kNone, 0.f)))
// clang-format on

// ---- MXArmatureDisplay
// clang-format off
#define DRAGONBONES_MXARMATUREDISPLAY_METHODS(M, B, R) \
  M(MXArmatureDisplay, advanceTimeBySelf) \
  R(MX_FN_AS("removeEventListener", js_mirelx_dragonbones_MXArmatureDisplay_removeEvent)) \
  M(MXArmatureDisplay, dispose) \
  M(MXArmatureDisplay, hasEventCallback) \
  M(MXArmatureDisplay, setEventCallback) \
  M(MXArmatureDisplay, clearEventCallback) \
  R(MX_FN_AS("addEventListener", js_mirelx_dragonbones_MXArmatureDisplay_addEvent)) \
  M(MXArmatureDisplay, hasEvent) \
  R(MX_FN_AS("armature", js_mirelx_dragonbones_MXArmatureDisplay_getArmature)) \
  R(MX_LATER_STAGE) \
  B(MXArmatureDisplay, getAnimation, method<&MXArmatureDisplay::getAnimation>())
// clang-format on
MX_BIND(js_mirelx_dragonbones_MXArmatureDisplay_removeEvent, method<&MXArmatureDisplay::removeEvent>())
MX_BIND(js_mirelx_dragonbones_MXArmatureDisplay_addEvent, method<&MXArmatureDisplay::addEvent>())
MX_BIND(js_mirelx_dragonbones_MXArmatureDisplay_getArmature, method<&MXArmatureDisplay::getArmature>())
// The nodes' own create: a new script object holding a reference.
// clang-format off
#define DRAGONBONES_MXARMATUREDISPLAY_STATICS(S, F, B, R) \
  F(MXArmatureDisplay, create)
// clang-format on

// ---- DBMXSprite
// clang-format off
#define DRAGONBONES_DBMXSPRITE_STATICS(S, F, B, R) \
  F(DBMXSprite, create)
// clang-format on

// ---- MXSlot, MXTextureAtlasData, MXTextureData
// clang-format off
#define DRAGONBONES_MXSLOT_METHODS(M, B, R) \
  M(MXSlot, getClassTypeIndex)
// clang-format on
// clang-format off
#define DRAGONBONES_MXSLOT_STATICS(S, F, B, R) \
  S(MXSlot, getTypeIndex)
// clang-format on
// clang-format off
#define DRAGONBONES_MXTEXTUREATLASDATA_STATICS(S, F, B, R) \
  S(MXTextureAtlasData, getTypeIndex)
// clang-format on
// clang-format off
#define DRAGONBONES_MXTEXTUREDATA_STATICS(S, F, B, R) \
  S(MXTextureData, getTypeIndex)
// clang-format on

// ---- tables

MX_METHOD_TABLE(BaseFactory, DRAGONBONES_BASEFACTORY_METHODS)

MX_METHOD_TABLE(MXFactory, DRAGONBONES_MXFACTORY_METHODS)

MX_METHOD_TABLE(MXArmatureDisplay, DRAGONBONES_MXARMATUREDISPLAY_METHODS)
MX_STATIC_TABLE(MXArmatureDisplay, DRAGONBONES_MXARMATUREDISPLAY_STATICS)

MX_STATIC_TABLE(DBMXSprite, DRAGONBONES_DBMXSPRITE_STATICS)
MX_METHOD_TABLE(MXSlot, DRAGONBONES_MXSLOT_METHODS)
MX_STATIC_TABLE(MXSlot, DRAGONBONES_MXSLOT_STATICS)
MX_STATIC_TABLE(MXTextureAtlasData, DRAGONBONES_MXTEXTUREATLASDATA_STATICS)
MX_STATIC_TABLE(MXTextureData, DRAGONBONES_MXTEXTUREDATA_STATICS)
