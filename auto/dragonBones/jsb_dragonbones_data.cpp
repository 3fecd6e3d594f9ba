// Natives of the parsed data classes of dragonBones: data sets, armature,
// bone, slot, skin and animation data, texture atlases and their regions.

#include "dragonBones/Data.h"
#include "dragonBones/jsb_dragonbones_auto.h"
#include "dragonBones/jsb_dragonbones_shapes.h"

#define MX_SOURCE_PATH "auto/jsb_dragonbones_data"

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
#define DRAGONBONES_DRAGONBONESDATA_METHODS(N, B, R) \
  N(js_mirelx_dragonbones_DragonBonesData_, getArmatureNames, &DragonBonesData::getArmatureNames) \
  N(js_mirelx_dragonbones_DragonBonesData_, addArmature, &add_armature) \
  N(js_mirelx_dragonbones_DragonBonesData_, getArmature, &DragonBonesData::getArmature)
// clang-format on
// clang-format off
#define DRAGONBONES_DRAGONBONESDATA_STATICS(S, F, B, R) \
  S(js_mirelx_dragonbones_DragonBonesData_, getTypeIndex, &dragonBones::DragonBonesData::getTypeIndex)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_dragonbones_DragonBonesData_methods, DRAGONBONES_DRAGONBONESDATA_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_dragonbones_DragonBonesData_statics, DRAGONBONES_DRAGONBONESDATA_STATICS)

// clang-format off
#define DRAGONBONES_ARMATUREDATA_METHODS(N, B, R) \
  N(js_mirelx_dragonbones_ArmatureData_, getBone, &ArmatureData::getBone) \
  N(js_mirelx_dragonbones_ArmatureData_, getAnimation, &ArmatureData::getAnimation) \
  N(js_mirelx_dragonbones_ArmatureData_, getSlot, &ArmatureData::getSlot) \
  N(js_mirelx_dragonbones_ArmatureData_, getSkin, &ArmatureData::getSkin) \
  N(js_mirelx_dragonbones_ArmatureData_, getDefaultSkin, &ArmatureData::getDefaultSkin) \
  N(js_mirelx_dragonbones_ArmatureData_, getDefaultAnimation, &ArmatureData::getDefaultAnimation)
// clang-format on
// clang-format off
#define DRAGONBONES_ARMATUREDATA_STATICS(S, F, B, R) \
  S(js_mirelx_dragonbones_ArmatureData_, getTypeIndex, &dragonBones::ArmatureData::getTypeIndex)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_dragonbones_ArmatureData_methods, DRAGONBONES_ARMATUREDATA_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_dragonbones_ArmatureData_statics, DRAGONBONES_ARMATUREDATA_STATICS)

// clang-format off
#define DRAGONBONES_BONEDATA_STATICS(S, F, B, R) \
  S(js_mirelx_dragonbones_BoneData_, getTypeIndex, &dragonBones::BoneData::getTypeIndex)
// clang-format on
MX_NAMED_STATIC_TABLE(js_mirelx_dragonbones_BoneData_statics, DRAGONBONES_BONEDATA_STATICS)

// clang-format off
#define DRAGONBONES_SLOTDATA_STATICS(S, F, B, R) \
  S(js_mirelx_dragonbones_SlotData_, getTypeIndex, &dragonBones::SlotData::getTypeIndex) \
  B(js_mirelx_dragonbones_SlotData_, generateColor, static_function<&generate_color>())
// clang-format on
MX_NAMED_STATIC_TABLE(js_mirelx_dragonbones_SlotData_statics, DRAGONBONES_SLOTDATA_STATICS)

// clang-format off
#define DRAGONBONES_SKINDATA_STATICS(S, F, B, R) \
  S(js_mirelx_dragonbones_SkinData_, getTypeIndex, &dragonBones::SkinData::getTypeIndex)
// clang-format on
MX_NAMED_STATIC_TABLE(js_mirelx_dragonbones_SkinData_statics, DRAGONBONES_SKINDATA_STATICS)

// clang-format off
#define DRAGONBONES_ANIMATIONDATA_METHODS(N, B, R) \
  N(js_mirelx_dragonbones_AnimationData_, getClassTypeIndex, &animation_class_type_index) \
  N(js_mirelx_dragonbones_AnimationData_, getBoneTimeline, &AnimationData::getBoneTimeline)
// clang-format on
// clang-format off
#define DRAGONBONES_ANIMATIONDATA_STATICS(S, F, B, R) \
  S(js_mirelx_dragonbones_AnimationData_, getTypeIndex, &dragonBones::AnimationData::getTypeIndex)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_dragonbones_AnimationData_methods, DRAGONBONES_ANIMATIONDATA_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_dragonbones_AnimationData_statics, DRAGONBONES_ANIMATIONDATA_STATICS)

// clang-format off
#define DRAGONBONES_TEXTUREATLASDATA_METHODS(N, B, R) \
  N(js_mirelx_dragonbones_TextureAtlasData_, addTexture, &add_texture) \
  N(js_mirelx_dragonbones_TextureAtlasData_, generateTexture, &generate_texture) \
  N(js_mirelx_dragonbones_TextureAtlasData_, getTexture, &TextureAtlasData::getTexture)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_dragonbones_TextureAtlasData_methods, DRAGONBONES_TEXTUREATLASDATA_METHODS)

MX_BIND(js_mirelx_dragonbones_TextureData_generateRectangle, static_function<&generate_rectangle>())
const JSFunctionSpec js_mirelx_dragonbones_TextureData_statics[] = {
    MX_FN_OF(js_mirelx_dragonbones_TextureData_, generateRectangle, 0), JS_FS_END};
