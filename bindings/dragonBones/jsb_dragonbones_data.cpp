// Natives of the parsed data classes of dragonBones: data sets, armature,
// bone, slot, skin and animation data, texture atlases and their regions.

#include "bindings/dragonBones/jsb_dragonbones_auto.h"
#include "bindings/dragonBones/jsb_dragonbones_binding.h"
#include "dragonBones/Data.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_dragonbones_auto"

using dragonBones::AnimationData;
using dragonBones::ArmatureData;
using dragonBones::DragonBonesData;
using dragonBones::SlotData;
using dragonBones::TextureAtlasData;
using dragonBones::TextureData;

namespace {

// The runtime may refuse (null, a name already present): only what it took is its own.
void add_armature(DragonBonesData* self, ArmatureData* value) {
  self->addArmature(value);
  if (value && self->getArmature(value->name) == value) db_hand_to_runtime(value);
}

void add_texture(TextureAtlasData* self, TextureData* value) {
  self->addTexture(value);
  if (value && self->getTexture(value->name) == value) db_hand_to_runtime(value);
}

// A new region nobody holds yet: the script's until it is added to an atlas.
DbMade<TextureData> generate_texture(TextureAtlasData* self) { return {self->generateTexture()}; }

DbMade<dragonBones::ColorTransform> generate_color() { return {SlotData::generateColor()}; }
DbMade<dragonBones::Rectangle> generate_rectangle() { return {TextureData::generateRectangle()}; }

// The runtime class has no subclasses.
size_t animation_class_type_index(AnimationData*) { return AnimationData::getTypeIndex(); }

}  // namespace

// clang-format off
#define DRAGONBONES_DRAGONBONESDATA_METHODS(M, B, R) \
  M(DragonBonesData, getArmatureNames) \
  B(DragonBonesData, addArmature, method<&add_armature>()) \
  M(DragonBonesData, getArmature)
// clang-format on
// clang-format off
#define DRAGONBONES_DRAGONBONESDATA_STATICS(S, F, B, R) \
  S(DragonBonesData, getTypeIndex)
// clang-format on
MX_METHOD_TABLE(DragonBonesData, DRAGONBONES_DRAGONBONESDATA_METHODS)
MX_STATIC_TABLE(DragonBonesData, DRAGONBONES_DRAGONBONESDATA_STATICS)

// clang-format off
#define DRAGONBONES_ARMATUREDATA_METHODS(M, B, R) \
  M(ArmatureData, getBone) \
  M(ArmatureData, getAnimation) \
  M(ArmatureData, getSlot) \
  M(ArmatureData, getSkin) \
  M(ArmatureData, getDefaultSkin) \
  M(ArmatureData, getDefaultAnimation)
// clang-format on
// clang-format off
#define DRAGONBONES_ARMATUREDATA_STATICS(S, F, B, R) \
  S(ArmatureData, getTypeIndex)
// clang-format on
MX_METHOD_TABLE(ArmatureData, DRAGONBONES_ARMATUREDATA_METHODS)
MX_STATIC_TABLE(ArmatureData, DRAGONBONES_ARMATUREDATA_STATICS)

// clang-format off
#define DRAGONBONES_BONEDATA_STATICS(S, F, B, R) \
  S(BoneData, getTypeIndex)
// clang-format on
MX_STATIC_TABLE(BoneData, DRAGONBONES_BONEDATA_STATICS)

// clang-format off
#define DRAGONBONES_SLOTDATA_STATICS(S, F, B, R) \
  S(SlotData, getTypeIndex) \
  B(SlotData, generateColor, static_function<&generate_color>())
// clang-format on
MX_STATIC_TABLE(SlotData, DRAGONBONES_SLOTDATA_STATICS)

// clang-format off
#define DRAGONBONES_SKINDATA_STATICS(S, F, B, R) \
  S(SkinData, getTypeIndex)
// clang-format on
MX_STATIC_TABLE(SkinData, DRAGONBONES_SKINDATA_STATICS)

// clang-format off
#define DRAGONBONES_ANIMATIONDATA_METHODS(M, B, R) \
  B(AnimationData, getClassTypeIndex, method<&animation_class_type_index>()) \
  M(AnimationData, getBoneTimeline)
// clang-format on
// clang-format off
#define DRAGONBONES_ANIMATIONDATA_STATICS(S, F, B, R) \
  S(AnimationData, getTypeIndex)
// clang-format on
MX_METHOD_TABLE(AnimationData, DRAGONBONES_ANIMATIONDATA_METHODS)
MX_STATIC_TABLE(AnimationData, DRAGONBONES_ANIMATIONDATA_STATICS)

// clang-format off
#define DRAGONBONES_TEXTUREATLASDATA_METHODS(M, B, R) \
  B(TextureAtlasData, addTexture, method<&add_texture>()) \
  B(TextureAtlasData, generateTexture, method<&generate_texture>()) \
  M(TextureAtlasData, getTexture)
// clang-format on
MX_METHOD_TABLE(TextureAtlasData, DRAGONBONES_TEXTUREATLASDATA_METHODS)

// clang-format off
#define TEXTURE_DATA_STATICS(S, F, B, R) \
  B(TextureData, generateRectangle, static_function<&generate_rectangle>())
// clang-format on
MX_STATIC_TABLE(TextureData, TEXTURE_DATA_STATICS)
