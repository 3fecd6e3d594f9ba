// Natives of the parsed data classes of dragonBones: data sets, armature,
// bone, slot, skin and animation data, texture atlases and their regions.

#include "dragonBones/Data.h"
#include "dragonbones/jsb_dragonbones_shapes.h"
#include "jsb_dragonbones_auto.h"

// Binds the parsed data classes to script, mostly by passing C++ member functions straight to the
// binding macros. Small wrapper functions step in where ownership changes hands: adding an object
// to a container may pass it from the script to the runtime, while a newly generated object starts
// out as the script's. The macros produce the natives, and the tables after them give those
// natives their script names. The fields of the same classes are bound separately, in the file
// that registers them.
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
  // The add must come first, because its outcome is learned only by looking the name up
  // afterwards. If the set already holds armature A as "hero" and the script adds B, also "hero",
  // the lookup returns A, which is not B, so B stays with the script. Handing B over regardless
  // would leave it without an owner.
  self->addArmature(value);
  if (value && self->getArmature(value->name) == value) db_hand_to_runtime(value);
}

// Follows the same pattern as add_armature: add, look up by the region's own name, compare
// addresses, and hand over only on a match.
void add_texture(TextureAtlasData* self, TextureData* value) {
  self->addTexture(value);
  // The null test must stay in front, since the name is read through the pointer.
  if (value && self->getTexture(value->name) == value) db_hand_to_runtime(value);
}

// A new region nobody holds yet: the script's until it is added to an atlas.
DbMade<TextureData> generate_texture(TextureAtlasData* self) { return {self->generateTexture()}; }

// DbMade marks the result as the script's, in contrast to the plain pointers returned by getters
// such as getArmature. The object reaches scripts through the hidden ColorTransform class, which
// supplies its fields.
DbMade<dragonBones::ColorTransform> generate_color() { return {SlotData::generateColor()}; }
DbMade<dragonBones::Rectangle> generate_rectangle() { return {TextureData::generateRectangle()}; }

// The runtime class has no subclasses.
size_t animation_class_type_index(AnimationData*) { return AnimationData::getTypeIndex(); }

}  // namespace

// The two getters bind the runtime's members directly. addArmature goes through the wrapper
// instead; binding the member itself would skip the ownership step.
DB_METHOD(DragonBonesData, getArmatureNames, &DragonBonesData::getArmatureNames)
DB_METHOD(DragonBonesData, addArmature, &add_armature)
DB_METHOD(DragonBonesData, getArmature, &DragonBonesData::getArmature)
DB_TYPE_INDEX(DragonBonesData)
const JSFunctionSpec js_mirelx_dragonbones_DragonBonesData_methods[] = {
    DB_FN(DragonBonesData, getArmatureNames, 0), DB_FN(DragonBonesData, addArmature, 1),
    DB_FN(DragonBonesData, getArmature, 1), JS_FS_END};
// Statics are kept apart from methods because they are called without an instance.
const JSFunctionSpec js_mirelx_dragonbones_DragonBonesData_statics[] = {DB_FN(DragonBonesData, getTypeIndex, 0),
                                                                        JS_FS_END};

// These lookups return what the armature data already holds. None is wrapped in DbMade, so asking
// for a bone or skin does not make it the script's.
DB_METHOD(ArmatureData, getBone, &ArmatureData::getBone)
DB_METHOD(ArmatureData, getAnimation, &ArmatureData::getAnimation)
DB_METHOD(ArmatureData, getSlot, &ArmatureData::getSlot)
DB_METHOD(ArmatureData, getSkin, &ArmatureData::getSkin)
DB_METHOD(ArmatureData, getDefaultSkin, &ArmatureData::getDefaultSkin)
DB_METHOD(ArmatureData, getDefaultAnimation, &ArmatureData::getDefaultAnimation)
DB_TYPE_INDEX(ArmatureData)
const JSFunctionSpec js_mirelx_dragonbones_ArmatureData_methods[] = {DB_FN(ArmatureData, getBone, 1),
                                                                     DB_FN(ArmatureData, getAnimation, 1),
                                                                     DB_FN(ArmatureData, getSlot, 1),
                                                                     DB_FN(ArmatureData, getSkin, 1),
                                                                     DB_FN(ArmatureData, getDefaultSkin, 0),
                                                                     DB_FN(ArmatureData, getDefaultAnimation, 0),
                                                                     JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_ArmatureData_statics[] = {DB_FN(ArmatureData, getTypeIndex, 0), JS_FS_END};

// The type index is the one native BoneData needs; its methods table is the empty one beside the
// registration code.
DB_TYPE_INDEX(BoneData)
const JSFunctionSpec js_mirelx_dragonbones_BoneData_statics[] = {DB_FN(BoneData, getTypeIndex, 0), JS_FS_END};

// generateColor is bound with DB_STATIC because its wrapper has no receiver parameter.
DB_TYPE_INDEX(SlotData)
DB_STATIC(SlotData, generateColor, &generate_color)
const JSFunctionSpec js_mirelx_dragonbones_SlotData_statics[] = {DB_FN(SlotData, getTypeIndex, 0),
                                                                 DB_FN(SlotData, generateColor, 0), JS_FS_END};

DB_TYPE_INDEX(SkinData)
const JSFunctionSpec js_mirelx_dragonbones_SkinData_statics[] = {DB_FN(SkinData, getTypeIndex, 0), JS_FS_END};

// getClassTypeIndex is called on an instance, yet its wrapper ignores the receiver and returns the
// static index, so both calls give the same number. getBoneTimeline yields an object of the hidden
// BoneTimelineData class, which shows no fields to scripts.
DB_METHOD(AnimationData, getClassTypeIndex, &animation_class_type_index)
DB_METHOD(AnimationData, getBoneTimeline, &AnimationData::getBoneTimeline)
DB_TYPE_INDEX(AnimationData)
const JSFunctionSpec js_mirelx_dragonbones_AnimationData_methods[] = {
    DB_FN(AnimationData, getClassTypeIndex, 0), DB_FN(AnimationData, getBoneTimeline, 1), JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_AnimationData_statics[] = {DB_FN(AnimationData, getTypeIndex, 0), JS_FS_END};

// addTexture and generateTexture belong together: a generated region is the script's until
// addTexture finds it in the atlas.
DB_METHOD(TextureAtlasData, addTexture, &add_texture)
DB_METHOD(TextureAtlasData, generateTexture, &generate_texture)
DB_METHOD(TextureAtlasData, getTexture, &TextureAtlasData::getTexture)
const JSFunctionSpec js_mirelx_dragonbones_TextureAtlasData_methods[] = {
    DB_FN(TextureAtlasData, addTexture, 1), DB_FN(TextureAtlasData, generateTexture, 0),
    DB_FN(TextureAtlasData, getTexture, 1), JS_FS_END};

// A static maker like generateColor, with the result again owned by the script.
DB_STATIC(TextureData, generateRectangle, &generate_rectangle)
const JSFunctionSpec js_mirelx_dragonbones_TextureData_statics[] = {DB_FN(TextureData, generateRectangle, 0),
                                                                    JS_FS_END};
