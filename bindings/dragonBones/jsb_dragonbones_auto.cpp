// Registration of the `dragonBones` classes, their constructors and every
// class's data fields as script properties.

#include "bindings/dragonBones/jsb_dragonbones_auto.h"

#include "bindings/dragonBones/jsb_dragonbones_binding.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/ScriptingCore.h"
#include "dragonBones/Animation.h"
#include "dragonBones/Armature.h"
#include "glue/dragonbones/MXArmatureDisplay.h"
#include "glue/dragonbones/MXFactory.h"
#include "glue/dragonbones/MXSlot.h"
#include "glue/dragonbones/MXTextureAtlasData.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_dragonbones_auto"

using namespace dragonBones;

// The tables of classes with no functions or properties of that kind.
const JSPropertySpec js_mirelx_dragonbones_Armature_properties[] = {JS_PS_END};
const JSPropertySpec js_mirelx_dragonbones_BaseFactory_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_BaseFactory_statics[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_BaseObject_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_BoneData_methods[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_Bone_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_DBMXSprite_methods[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_DBMXSprite_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_EventObject_methods[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_MXArmatureDisplay_properties[] = {JS_PS_END};
const JSPropertySpec js_mirelx_dragonbones_MXFactory_properties[] = {JS_PS_END};
// The factory of the whole world, from the later stage (manual/dragonBones/jsb_dragonbones_manual.cpp).
MX_NATIVE(js_mirelx_dragonbones_MXFactory_getFactory);
const JSFunctionSpec js_mirelx_dragonbones_MXFactory_statics[] = {MX_LATER_STAGE, MX_FN(MXFactory, getFactory, 1),
                                                                  JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_MXSlot_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_MXTextureAtlasData_methods[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_MXTextureAtlasData_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_MXTextureData_methods[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_MXTextureData_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_Matrix_methods[] = {JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_Matrix_statics[] = {JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_SkinData_methods[] = {JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_SlotData_methods[] = {JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_Slot_statics[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_TextureAtlasData_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_TextureAtlasData_statics[] = {JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_TextureData_methods[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_TextureData_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_TransformObject_statics[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_WorldClock_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_WorldClock_statics[] = {JS_FS_END};

// ---------------------------------------------------------------------------
// Properties: each class's fields, in table order.

// clang-format off
#define SLOT_FIELDS(P, G, R) \
  P(Slot, inheritAnimation) \
  P(Slot, displayController)
// clang-format on
MX_PROPERTY_TABLE(js_mirelx_dragonbones_Slot_properties, SLOT_FIELDS)

// clang-format off
#define MATRIX_FIELDS(P, G, R) \
  P(Matrix, a) \
  P(Matrix, b) \
  P(Matrix, c) \
  P(Matrix, d) \
  P(Matrix, tx) \
  P(Matrix, ty)
// clang-format on
MX_PROPERTY_TABLE(js_mirelx_dragonbones_Matrix_properties, MATRIX_FIELDS)

// clang-format off
#define TRANSFORM_FIELDS(P, G, R) \
  P(Transform, x) \
  P(Transform, y) \
  P(Transform, skewX) \
  P(Transform, skewY) \
  P(Transform, scaleX) \
  P(Transform, scaleY)
// clang-format on
MX_PROPERTY_TABLE(js_mirelx_dragonbones_Transform_properties, TRANSFORM_FIELDS)

// clang-format off
#define ANIMATION_FIELDS(P, G, R) \
  P(Animation, timeScale)
// clang-format on
MX_PROPERTY_TABLE(js_mirelx_dragonbones_Animation_properties, ANIMATION_FIELDS)

// clang-format off
#define ANIMATION_STATE_FIELDS(P, G, R) \
  P(AnimationState, displayControl) \
  P(AnimationState, additiveBlending) \
  P(AnimationState, playTimes) \
  P(AnimationState, timeScale) \
  P(AnimationState, weight) \
  P(AnimationState, autoFadeOutTime) \
  P(AnimationState, fadeTotalTime)
// clang-format on
MX_PROPERTY_TABLE(js_mirelx_dragonbones_AnimationState_properties, ANIMATION_STATE_FIELDS)

namespace {

// A data object's parent bone: the runtime refuses one of another data set
// (it would dangle once that set goes) and, for a bone, itself or one below it.
// DbFieldRules::set over db_field::Kind<T*>::set, with setParent as the store.
template <class T>
bool set_data_parent(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  T* self = jsb_native::this_native<T>(cx, args);
  if (!self) return native_fail_invalid_this(cx, site);
  BoneData* value = nullptr;
  JS::RootedValue given(cx, args.get(0));
  ArgStatus status = jsb_native::Arg<BoneData*>::convert(CallFrame{cx, args}, given, value);
  if (status == ArgStatus::InvalidNative) return native_fail_invalid_arg(cx, site);
  if (status != ArgStatus::Ok || !self->setParent(value))
    return native_fail_message(cx, site, "Error processing new value");
  db_hand_to_runtime(value);
  args.rval().setUndefined();
  return true;
}

}  // namespace

// The parents are linked by the runtime's rule, not stored as given.
MX_BIND(js_mirelx_dragonbones_BoneData_get_parent, field_getter<&BoneData::parent>())
MX_BIND(js_mirelx_dragonbones_BoneData_set_parent, bound<set_data_parent<BoneData>, 1>())
MX_BIND(js_mirelx_dragonbones_SlotData_get_parent, field_getter<&SlotData::parent>())
MX_BIND(js_mirelx_dragonbones_SlotData_set_parent, bound<set_data_parent<SlotData>, 1>())
#define DB_DATA_PARENT_ROW(R, Cls) \
  R(MX_PSGS("parent", js_mirelx_dragonbones_##Cls##_get_parent, js_mirelx_dragonbones_##Cls##_set_parent, kNativeFlags))

// clang-format off
#define BONE_DATA_FIELDS(P, G, R) \
  P(BoneData, name) \
  DB_DATA_PARENT_ROW(R, BoneData)
// clang-format on
MX_PROPERTY_TABLE(js_mirelx_dragonbones_BoneData_properties, BONE_DATA_FIELDS)

// clang-format off
#define ARMATURE_DATA_FIELDS(P, G, R) \
  P(ArmatureData, frameRate) \
  P(ArmatureData, name)
// clang-format on
MX_PROPERTY_TABLE(js_mirelx_dragonbones_ArmatureData_properties, ARMATURE_DATA_FIELDS)

// clang-format off
#define TRANSFORM_OBJECT_FIELDS(P, G, R) \
  P(TransformObject, name) \
  P(TransformObject, globalTransformMatrix)
// clang-format on
MX_PROPERTY_TABLE(js_mirelx_dragonbones_TransformObject_properties, TRANSFORM_OBJECT_FIELDS)

// clang-format off
#define SKIN_DATA_FIELDS(P, G, R) \
  P(SkinData, name)
// clang-format on
MX_PROPERTY_TABLE(js_mirelx_dragonbones_SkinData_properties, SKIN_DATA_FIELDS)

// clang-format off
#define EVENT_OBJECT_FIELDS(P, G, R) \
  P(EventObject, type) \
  P(EventObject, name) \
  P(EventObject, armature) \
  P(EventObject, bone) \
  P(EventObject, slot) \
  P(EventObject, animationState)
// clang-format on
MX_PROPERTY_TABLE(js_mirelx_dragonbones_EventObject_properties, EVENT_OBJECT_FIELDS)

// clang-format off
#define SLOT_DATA_FIELDS(P, G, R) \
  P(SlotData, name) \
  DB_DATA_PARENT_ROW(R, SlotData)
// clang-format on
MX_PROPERTY_TABLE(js_mirelx_dragonbones_SlotData_properties, SLOT_DATA_FIELDS)

// clang-format off
#define DRAGON_BONES_DATA_FIELDS(P, G, R) \
  P(DragonBonesData, name)
// clang-format on
MX_PROPERTY_TABLE(js_mirelx_dragonbones_DragonBonesData_properties, DRAGON_BONES_DATA_FIELDS)

// clang-format off
#define ANIMATION_DATA_FIELDS(P, G, R) \
  P(AnimationData, frameCount) \
  P(AnimationData, playTimes) \
  P(AnimationData, position) \
  P(AnimationData, duration) \
  P(AnimationData, fadeInTime) \
  P(AnimationData, name)
// clang-format on
MX_PROPERTY_TABLE(js_mirelx_dragonbones_AnimationData_properties, ANIMATION_DATA_FIELDS)

// Result classes without a script name: a bone's timeline (the runtime's),
// and the colours and rectangles the makers give (the script's).

// clang-format off
#define COLOR_TRANSFORM_FIELDS(P, G, R) \
  P(ColorTransform, alphaMultiplier) \
  P(ColorTransform, redMultiplier) \
  P(ColorTransform, greenMultiplier) \
  P(ColorTransform, blueMultiplier) \
  P(ColorTransform, alphaOffset) \
  P(ColorTransform, redOffset) \
  P(ColorTransform, greenOffset) \
  P(ColorTransform, blueOffset)
// clang-format on
MX_PROPERTY_TABLE(js_mirelx_dragonbones_ColorTransform_properties, COLOR_TRANSFORM_FIELDS)

// clang-format off
#define RECTANGLE_FIELDS(P, G, R) \
  P(Rectangle, x) \
  P(Rectangle, y) \
  P(Rectangle, width) \
  P(Rectangle, height)
// clang-format on
MX_PROPERTY_TABLE(js_mirelx_dragonbones_Rectangle_properties, RECTANGLE_FIELDS)
const JSPropertySpec js_mirelx_dragonbones_BoneTimelineData_properties[] = {JS_PS_END};

// The classes (their list is in jsb_dragonbones_auto.h), and what the
// records of the runtime's classes carry.
namespace {
DB_CLASS_RECORDS(DB_CLASSES)
}  // namespace
MX_CLASS_TABLE(kClasses, DB_CLASSES)
DB_CLASS_CONSTRUCTORS(DB_CLASSES)

void js_mirelx_dragonbones_register_module(JSContext* cx, JS::HandleObject global) {
  db_install_release_hook();
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "dragonBones"));
  if (!ns) return;
  register_class_table(cx, ns, kClasses, "dragonBones");
}

void js_mirelx_dragonbones_define_later_rows(JSContext* cx) { define_later_rows(cx, kClasses); }
