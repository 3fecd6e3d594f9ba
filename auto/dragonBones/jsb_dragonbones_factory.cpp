// Natives of the factories and the engine-side classes of `dragonBones`:
// parsing data and atlases, building armatures and their nodes, listening
// to armature events.

#include <string>
#include <vector>

#include "dragonBones/jsb_dragonbones_auto.h"
#include "dragonBones/jsb_dragonbones_shapes.h"
#include "dragonbones/MXArmatureDisplay.h"
#include "dragonbones/MXFactory.h"
#include "dragonbones/MXSlot.h"
#include "dragonbones/MXTextureAtlasData.h"

// Puts the factories, the armature display node, the sprite, the slot and the texture classes
// within reach of scripts. Each class has a list macro pairing script names with natives, and the
// table macros at the end expand these lists into the arrays declared in jsb_dragonbones_auto.h.
// Data and atlases pass through wrappers that add first, then look the object up again to decide
// who owns it. Natives whose script name differs from the C++ one, such as addEventListener for
// addEvent, are bound separately and entered in the list by that other name.
#define MX_SOURCE_PATH "auto/jsb_mirelx_dragonbones_auto"

using namespace dragonBones;

namespace {

// Stands in for the string arguments a script leaves out. The two add wrappers below test for an
// empty name and then look under the object's own name, so this has to stay empty.
const std::string kNone;

// The factory refuses a taken name: then the data stays the caller's.
void add_data(BaseFactory* factory, DragonBonesData* data, const std::string& name) {
  // The outcome of the add is not reported here, so the next line finds it by lookup.
  factory->addDragonBonesData(data, name);
  // The null test must come first, because an empty name makes the key data->name. Adding data
  // named "hero" without a name looks up "hero": if another object already holds it, the pointers
  // differ and the script object keeps ownership. Handing over in that case would leave the data
  // with no owner.
  if (data && factory->getDragonBonesData(name.empty() ? data->name : name) == data) db_hand_to_runtime(data);
}

// Unlike data sets, atlases are held as a list under each name, so a taken name is no obstacle by
// itself and ownership is settled by searching that list.
void add_atlas(BaseFactory* factory, TextureAtlasData* atlas, const std::string& name) {
  factory->addTextureAtlasData(atlas, name);
  // Null has nothing to hand over, and atlas->name is read below.
  if (!atlas) return;
  // The key is chosen as in add_data: the given name, or the atlas's own when that is empty.
  const std::vector<TextureAtlasData*>* held = factory->getTextureAtlasData(name.empty() ? atlas->name : name);
  // Without a list under this name the atlas was not taken in under it, so it stays with the
  // script.
  if (!held) return;
  // Compares addresses, not names, since the atlases in one list share their key. With a and b
  // already held and c added, only the entry for c leads to a handover.
  for (const TextureAtlasData* a : *held)
    if (a == atlas) db_hand_to_runtime(atlas);
}

using ParseAtlas = TextureAtlasData* (MXFactory::*)(const std::string&, const std::string&, const std::string&, float);
// The typed pointer picks the overload with three strings and a float, and being constexpr it can
// serve as a template argument in the MXFactory list. Two arguments are required there, so a call
// with two gets kNone as the third and 0 as the fourth.
constexpr ParseAtlas kParseAtlas = &MXFactory::parseTextureAtlasData;

}  // namespace

// ---- BaseFactory
// clang-format off
#define DRAGONBONES_BASEFACTORY_METHODS(N, B, R) \
  B(js_mirelx_dragonbones_BaseFactory_, removeDragonBonesData, counted<1>(method_defaults<&BaseFactory::removeDragonBonesData, 1>(true))) \
  B(js_mirelx_dragonbones_BaseFactory_, removeTextureAtlasData, counted<1>(method_defaults<&BaseFactory::removeTextureAtlasData, 1>(true))) \
  B(js_mirelx_dragonbones_BaseFactory_, parseDragonBonesData, counted<1>(method_defaults<&BaseFactory::parseDragonBonesData, 1>(kNone, 1.f))) \
  B(js_mirelx_dragonbones_BaseFactory_, clear, counted<0>(method_defaults<&BaseFactory::clear, 0>(true))) \
  B(js_mirelx_dragonbones_BaseFactory_, addDragonBonesData, counted<1>(method_defaults<&add_data, 1>(kNone))) \
  B(js_mirelx_dragonbones_BaseFactory_, buildArmature, counted<1>(method_defaults<&BaseFactory::buildArmature, 1>(kNone, kNone))) \
  B(js_mirelx_dragonbones_BaseFactory_, addTextureAtlasData, counted<1>(method_defaults<&add_atlas, 1>(kNone))) \
  N(js_mirelx_dragonbones_BaseFactory_, getDragonBonesData, &BaseFactory::getDragonBonesData)
// clang-format on

// ---- MXFactory
// clang-format off
#define DRAGONBONES_MXFACTORY_METHODS(N, B, R) \
  B(js_mirelx_dragonbones_MXFactory_, getTextureDisplay, counted<1>(method_defaults<&MXFactory::getTextureDisplay, 1>(kNone))) \
  N(js_mirelx_dragonbones_MXFactory_, getSoundEventManater, &MXFactory::getSoundEventManater) \
  B(js_mirelx_dragonbones_MXFactory_, buildArmatureDisplay, counted<1>(method_defaults<&MXFactory::buildArmatureDisplay, 1>(kNone, kNone))) \
  B(js_mirelx_dragonbones_MXFactory_, parseTextureAtlasData, counted<2>(method_defaults<kParseAtlas, 2>(kNone, 0.f)))
// clang-format on

// ---- MXArmatureDisplay
// clang-format off
#define DRAGONBONES_MXARMATUREDISPLAY_METHODS(N, B, R) \
  N(js_mirelx_dragonbones_MXArmatureDisplay_, advanceTimeBySelf, &MXArmatureDisplay::advanceTimeBySelf) \
  R(MX_FN_AS("removeEventListener", js_mirelx_dragonbones_MXArmatureDisplay_removeEvent, 1)) \
  N(js_mirelx_dragonbones_MXArmatureDisplay_, dispose, &MXArmatureDisplay::dispose) \
  N(js_mirelx_dragonbones_MXArmatureDisplay_, hasEventCallback, &MXArmatureDisplay::hasEventCallback) \
  N(js_mirelx_dragonbones_MXArmatureDisplay_, setEventCallback, &MXArmatureDisplay::setEventCallback) \
  N(js_mirelx_dragonbones_MXArmatureDisplay_, clearEventCallback, &MXArmatureDisplay::clearEventCallback) \
  R(MX_FN_AS("addEventListener", js_mirelx_dragonbones_MXArmatureDisplay_addEvent, 2)) \
  N(js_mirelx_dragonbones_MXArmatureDisplay_, hasEvent, &MXArmatureDisplay::hasEvent) \
  R(MX_FN_AS("armature", js_mirelx_dragonbones_MXArmatureDisplay_getArmature, 0))
// clang-format on
MX_BIND(js_mirelx_dragonbones_MXArmatureDisplay_removeEvent, method<&MXArmatureDisplay::removeEvent>())
MX_BIND(js_mirelx_dragonbones_MXArmatureDisplay_addEvent, method<&MXArmatureDisplay::addEvent>())
MX_BIND(js_mirelx_dragonbones_MXArmatureDisplay_getArmature, method<&MXArmatureDisplay::getArmature>())
// The nodes' own create: a new script object holding a reference.
// clang-format off
#define DRAGONBONES_MXARMATUREDISPLAY_STATICS(S, F, B, R) \
  F(js_mirelx_dragonbones_MXArmatureDisplay_, create, "dragonBones::MXArmatureDisplay", &MXArmatureDisplay::create)
// clang-format on

// ---- DBMXSprite
// clang-format off
#define DRAGONBONES_DBMXSPRITE_STATICS(S, F, B, R) \
  F(js_mirelx_dragonbones_DBMXSprite_, create, "dragonBones::DBMXSprite", &DBMXSprite::create)
// clang-format on

// ---- MXSlot, MXTextureAtlasData, MXTextureData
// clang-format off
#define DRAGONBONES_MXSLOT_METHODS(N, B, R) \
  N(js_mirelx_dragonbones_MXSlot_, getClassTypeIndex, &MXSlot::getClassTypeIndex)
// clang-format on
// clang-format off
#define DRAGONBONES_MXSLOT_STATICS(S, F, B, R) \
  S(js_mirelx_dragonbones_MXSlot_, getTypeIndex, &dragonBones::MXSlot::getTypeIndex)
// clang-format on
// clang-format off
#define DRAGONBONES_MXTEXTUREATLASDATA_STATICS(S, F, B, R) \
  S(js_mirelx_dragonbones_MXTextureAtlasData_, getTypeIndex, &dragonBones::MXTextureAtlasData::getTypeIndex)
// clang-format on
// clang-format off
#define DRAGONBONES_MXTEXTUREDATA_STATICS(S, F, B, R) \
  S(js_mirelx_dragonbones_MXTextureData_, getTypeIndex, &dragonBones::MXTextureData::getTypeIndex)
// clang-format on

// ---- tables

MX_NAMED_METHOD_TABLE(js_mirelx_dragonbones_BaseFactory_methods, DRAGONBONES_BASEFACTORY_METHODS)

MX_NAMED_METHOD_TABLE(js_mirelx_dragonbones_MXFactory_methods, DRAGONBONES_MXFACTORY_METHODS)

MX_NAMED_METHOD_TABLE(js_mirelx_dragonbones_MXArmatureDisplay_methods, DRAGONBONES_MXARMATUREDISPLAY_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_dragonbones_MXArmatureDisplay_statics, DRAGONBONES_MXARMATUREDISPLAY_STATICS)

MX_NAMED_STATIC_TABLE(js_mirelx_dragonbones_DBMXSprite_statics, DRAGONBONES_DBMXSPRITE_STATICS)
MX_NAMED_METHOD_TABLE(js_mirelx_dragonbones_MXSlot_methods, DRAGONBONES_MXSLOT_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_dragonbones_MXSlot_statics, DRAGONBONES_MXSLOT_STATICS)
MX_NAMED_STATIC_TABLE(js_mirelx_dragonbones_MXTextureAtlasData_statics, DRAGONBONES_MXTEXTUREATLASDATA_STATICS)
MX_NAMED_STATIC_TABLE(js_mirelx_dragonbones_MXTextureData_statics, DRAGONBONES_MXTEXTUREDATA_STATICS)
