// Registration of the `dragonBones` classes, their constructors and every
// class's data fields as script properties.

#include "dragonBones/jsb_dragonbones_auto.h"

#include "core/ScriptingCore.h"
#include "dragonBones/Animation.h"
#include "dragonBones/Armature.h"
#include "dragonBones/jsb_dragonbones_shapes.h"
#include "dragonbones/MXArmatureDisplay.h"
#include "dragonbones/MXFactory.h"
#include "dragonbones/MXSlot.h"
#include "dragonbones/MXTextureAtlasData.h"
#include "mx/jsb_mirelx_auto.h"

#define MX_SOURCE_PATH "auto/jsb_dragonbones_auto"

#define DB_DEFINE_PROTOTYPE(Cls) JSObject* js_mirelx_dragonbones_##Cls##_prototype = nullptr;
DB_SCRIPT_CLASSES(DB_DEFINE_PROTOTYPE)
#undef DB_DEFINE_PROTOTYPE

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
const JSFunctionSpec js_mirelx_dragonbones_MXFactory_statics[] = {JS_FS_END};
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
// Properties: each class's fields, in table order; the accessors and the table
// are made from one list.

#define DB_PROPERTY_ENTRY(Cls, field) \
  JS_PSGS(#field, js_mirelx_dragonbones_##Cls##_get_##field, js_mirelx_dragonbones_##Cls##_set_##field, kNativeFlags),
#define DB_PROPERTIES(Cls, list) \
  list(DB_FIELD) const JSPropertySpec js_mirelx_dragonbones_##Cls##_properties[] = {list(DB_PROPERTY_ENTRY) JS_PS_END};

#define DB_SLOT_FIELDS(X) X(Slot, inheritAnimation) X(Slot, displayController)
DB_PROPERTIES(Slot, DB_SLOT_FIELDS)
#define DB_MATRIX_FIELDS(X) X(Matrix, a) X(Matrix, b) X(Matrix, c) X(Matrix, d) X(Matrix, tx) X(Matrix, ty)
DB_PROPERTIES(Matrix, DB_MATRIX_FIELDS)
// clang-format off
#define DB_TRANSFORM_FIELDS(X) \
  X(Transform, x) X(Transform, y) X(Transform, skewX) \
  X(Transform, skewY) X(Transform, scaleX) X(Transform, scaleY)
// clang-format on
DB_PROPERTIES(Transform, DB_TRANSFORM_FIELDS)
#define DB_ANIMATION_FIELDS(X) X(Animation, timeScale)
DB_PROPERTIES(Animation, DB_ANIMATION_FIELDS)
// clang-format off
#define DB_ANIMATION_STATE_FIELDS(X) \
  X(AnimationState, displayControl) X(AnimationState, additiveBlending) X(AnimationState, playTimes) \
  X(AnimationState, timeScale) X(AnimationState, weight) X(AnimationState, autoFadeOutTime) \
  X(AnimationState, fadeTotalTime)
// clang-format on
DB_PROPERTIES(AnimationState, DB_ANIMATION_STATE_FIELDS)
#define DB_BONE_DATA_FIELDS(X) X(BoneData, name) X(BoneData, parent)
DB_PROPERTIES(BoneData, DB_BONE_DATA_FIELDS)
#define DB_ARMATURE_DATA_FIELDS(X) X(ArmatureData, frameRate) X(ArmatureData, name)
DB_PROPERTIES(ArmatureData, DB_ARMATURE_DATA_FIELDS)
#define DB_TRANSFORM_OBJECT_FIELDS(X) X(TransformObject, name) X(TransformObject, globalTransformMatrix)
DB_PROPERTIES(TransformObject, DB_TRANSFORM_OBJECT_FIELDS)
#define DB_SKIN_DATA_FIELDS(X) X(SkinData, name)
DB_PROPERTIES(SkinData, DB_SKIN_DATA_FIELDS)
// clang-format off
#define DB_EVENT_OBJECT_FIELDS(X) \
  X(EventObject, type) X(EventObject, name) X(EventObject, armature) \
  X(EventObject, bone) X(EventObject, slot) X(EventObject, animationState)
// clang-format on
DB_PROPERTIES(EventObject, DB_EVENT_OBJECT_FIELDS)
#define DB_SLOT_DATA_FIELDS(X) X(SlotData, name) X(SlotData, parent)
DB_PROPERTIES(SlotData, DB_SLOT_DATA_FIELDS)
#define DB_DRAGON_BONES_DATA_FIELDS(X) X(DragonBonesData, name)
DB_PROPERTIES(DragonBonesData, DB_DRAGON_BONES_DATA_FIELDS)
// clang-format off
#define DB_ANIMATION_DATA_FIELDS(X) \
  X(AnimationData, frameCount) X(AnimationData, playTimes) X(AnimationData, position) \
  X(AnimationData, duration) X(AnimationData, fadeInTime) X(AnimationData, name)
// clang-format on
DB_PROPERTIES(AnimationData, DB_ANIMATION_DATA_FIELDS)

// Result classes without a script name: a bone's timeline (the runtime's),
// and the colours and rectangles the makers give (the script's).
// clang-format off
#define DB_COLOR_TRANSFORM_FIELDS(X) \
  X(ColorTransform, alphaMultiplier) X(ColorTransform, redMultiplier) X(ColorTransform, greenMultiplier) \
  X(ColorTransform, blueMultiplier) X(ColorTransform, alphaOffset) X(ColorTransform, redOffset) \
  X(ColorTransform, greenOffset) X(ColorTransform, blueOffset)
// clang-format on
DB_COLOR_TRANSFORM_FIELDS(DB_FIELD)
#define DB_RECTANGLE_FIELDS(X) X(Rectangle, x) X(Rectangle, y) X(Rectangle, width) X(Rectangle, height)
DB_RECTANGLE_FIELDS(DB_FIELD)

namespace {

const JSPropertySpec kColorProperties[] = {DB_COLOR_TRANSFORM_FIELDS(DB_PROPERTY_ENTRY) JS_PS_END};
const JSPropertySpec kRectangleProperties[] = {DB_RECTANGLE_FIELDS(DB_PROPERTY_ENTRY) JS_PS_END};

JSObject* bone_timeline_prototype = nullptr;
JSObject* color_prototype = nullptr;
JSObject* rectangle_prototype = nullptr;

// A class of the runtime with its tables; constructor: its own (new makes a
// native the object owns), abstract_class_constructor or, for engine nodes
// (counted), unavailable_constructor_native.
#define DB_CLASS(Cls, constructor, counted, parent)                                      \
  {                                                                                      \
    {#Cls,                                                                               \
     #Cls,                                                                               \
     constructor,                                                                        \
     js_mirelx_dragonbones_##Cls##_methods,                                              \
     js_mirelx_dragonbones_##Cls##_statics,                                              \
     counted,                                                                            \
     false,                                                                              \
     &js_mirelx_dragonbones_##Cls##_prototype,                                           \
     parent_key<parent>(),                                                               \
     &register_native_type<dragonBones::Cls>},                                           \
        js_mirelx_dragonbones_##Cls##_properties, &db_base_object_part<dragonBones::Cls> \
  }
// Parents first.
const DbClassDesc kClasses[] = {
    DB_CLASS(Slot, abstract_class_constructor, false, NoParent),
    DB_CLASS(Matrix, &db_construct<dragonBones::Matrix>, false, NoParent),
    DB_CLASS(Transform, &db_construct<dragonBones::Transform>, false, NoParent),
    DB_CLASS(BaseObject, abstract_class_constructor, false, NoParent),
    DB_CLASS(Animation, &db_construct<dragonBones::Animation>, false, dragonBones::BaseObject),
    DB_CLASS(TextureData, abstract_class_constructor, false, dragonBones::BaseObject),
    DB_CLASS(MXTextureData, &db_construct<dragonBones::MXTextureData>, false, dragonBones::TextureData),
    DB_CLASS(BaseFactory, abstract_class_constructor, false, NoParent),
    DB_CLASS(MXFactory, &db_construct<dragonBones::MXFactory>, false, dragonBones::BaseFactory),
    DB_CLASS(WorldClock, &db_construct<dragonBones::WorldClock>, false, NoParent),
    DB_CLASS(DBMXSprite, unavailable_constructor_native, true, mirel2d::Sprite),
    DB_CLASS(TextureAtlasData, abstract_class_constructor, false, dragonBones::BaseObject),
    DB_CLASS(MXArmatureDisplay, unavailable_constructor_native, true, mirel2d::Node),
    DB_CLASS(AnimationState, &db_construct<dragonBones::AnimationState>, false, dragonBones::BaseObject),
    DB_CLASS(BoneData, &db_construct<dragonBones::BoneData>, false, dragonBones::BaseObject),
    DB_CLASS(ArmatureData, &db_construct<dragonBones::ArmatureData>, false, dragonBones::BaseObject),
    DB_CLASS(MXTextureAtlasData, &db_construct<dragonBones::MXTextureAtlasData>, false, dragonBones::TextureAtlasData),
    DB_CLASS(TransformObject, abstract_class_constructor, false, dragonBones::BaseObject),
    DB_CLASS(MXSlot, &db_construct<dragonBones::MXSlot>, false, dragonBones::Slot),
    DB_CLASS(Armature, &db_construct<dragonBones::Armature>, false, dragonBones::BaseObject),
    DB_CLASS(Bone, &db_construct<dragonBones::Bone>, false, dragonBones::TransformObject),
    DB_CLASS(SkinData, &db_construct<dragonBones::SkinData>, false, dragonBones::BaseObject),
    DB_CLASS(EventObject, &db_construct<dragonBones::EventObject>, false, dragonBones::BaseObject),
    DB_CLASS(SlotData, &db_construct<dragonBones::SlotData>, false, dragonBones::BaseObject),
    DB_CLASS(DragonBonesData, &db_construct<dragonBones::DragonBonesData>, false, dragonBones::BaseObject),
    DB_CLASS(AnimationData, &db_construct<dragonBones::AnimationData>, false, NoParent),
    // Result classes without a script name or tables.
    {{"BoneTimelineData", "BoneTimelineData", abstract_class_constructor, nullptr, nullptr, false, false,
      &bone_timeline_prototype, nullptr, &register_native_type<dragonBones::BoneTimelineData>},
     nullptr,
     &db_base_object_part<dragonBones::BoneTimelineData>,
     true},
    {{"ColorTransform", "ColorTransform", abstract_class_constructor, nullptr, nullptr, false, false, &color_prototype,
      nullptr, &register_native_type<dragonBones::ColorTransform>},
     kColorProperties,
     &db_base_object_part<dragonBones::ColorTransform>,
     true},
    {{"Rectangle", "Rectangle", abstract_class_constructor, nullptr, nullptr, false, false, &rectangle_prototype,
      nullptr, &register_native_type<dragonBones::Rectangle>},
     kRectangleProperties,
     &db_base_object_part<dragonBones::Rectangle>,
     true},
};

}  // namespace

void js_mirelx_dragonbones_register_module(JSContext* cx, JS::HandleObject global) {
  db_install_release_hook();
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "dragonBones"));
  if (!ns) return;
  for (const DbClassDesc& desc : kClasses) db_register_class(cx, ns, desc);
}
