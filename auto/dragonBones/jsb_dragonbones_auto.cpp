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

// Like the label in the animation source, this leaves out the dragonBones folder, so it names the
// source without being a path to open. It has to be defined before the first binding macro that
// uses it.
#define MX_SOURCE_PATH "auto/jsb_dragonbones_auto"

// Pastes the class name into the name of its prototype pointer: Slot gives
// js_mirelx_dragonbones_Slot_prototype. Each pointer starts out null, and DB_CLASS hands its
// address to the class's descriptor so that registration can fill it in.
#define DB_DEFINE_PROTOTYPE(Cls) JSObject* js_mirelx_dragonbones_##Cls##_prototype = nullptr;
// Expands the macro once for each class in the shared list, and takes no semicolon because the
// macro brings its own. A class with a DB_CLASS row needs an entry in that list, or its prototype
// pointer is not defined here. The three result classes without a script name keep their own
// pointers further down.
DB_SCRIPT_CLASSES(DB_DEFINE_PROTOTYPE)
#undef DB_DEFINE_PROTOTYPE

// The tables of classes with no functions or properties of that kind.
const JSPropertySpec js_mirelx_dragonbones_Armature_properties[] = {JS_PS_END};
// DB_CLASS builds the table names by pasting, so a class must have all three of its tables,
// methods, statics and properties, even when one has no entries. The end marker is still required,
// because the script engine reads a table until it meets one.
const JSPropertySpec js_mirelx_dragonbones_BaseFactory_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_BaseFactory_statics[] = {JS_FS_END};
// BaseObject is the parent of many rows below, so a property added here would be offered to all of
// those classes too.
const JSPropertySpec js_mirelx_dragonbones_BaseObject_properties[] = {JS_PS_END};
// BoneData offers its name and parent as properties and has no functions of its own; its statics
// table is defined elsewhere.
const JSFunctionSpec js_mirelx_dragonbones_BoneData_methods[] = {JS_FS_END};
// Bone adds no properties itself; its row names TransformObject as parent, and that class has the
// name and the matrix.
const JSPropertySpec js_mirelx_dragonbones_Bone_properties[] = {JS_PS_END};
// DBMXSprite has neither methods nor properties of its own. Its row names mirel2d::Sprite as
// parent, so what a script can do with one comes from there.
const JSFunctionSpec js_mirelx_dragonbones_DBMXSprite_methods[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_DBMXSprite_properties[] = {JS_PS_END};
// An event is read through its six fields, listed further down, so there are no functions to bind.
const JSFunctionSpec js_mirelx_dragonbones_EventObject_methods[] = {JS_FS_END};
// The display's functions are in a table defined elsewhere; its row names mirel2d::Node as parent.
const JSPropertySpec js_mirelx_dragonbones_MXArmatureDisplay_properties[] = {JS_PS_END};
// With properties and statics both empty, MXFactory adds just its methods to those of its parent,
// BaseFactory.
const JSPropertySpec js_mirelx_dragonbones_MXFactory_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_MXFactory_statics[] = {JS_FS_END};
// MXSlot has no properties of its own and relies on the two that its parent, Slot, declares below.
const JSPropertySpec js_mirelx_dragonbones_MXSlot_properties[] = {JS_PS_END};
// Neither methods nor properties: beyond its statics, this class takes its members from its
// parent, TextureAtlasData.
const JSFunctionSpec js_mirelx_dragonbones_MXTextureAtlasData_methods[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_MXTextureAtlasData_properties[] = {JS_PS_END};
// The same holds for MXTextureData, whose parent TextureData also has empty method and property
// tables, which leaves BaseObject as the next place to look.
const JSFunctionSpec js_mirelx_dragonbones_MXTextureData_methods[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_MXTextureData_properties[] = {JS_PS_END};
// Matrix has no functions of either kind, so its six fields are all that its own tables offer.
const JSFunctionSpec js_mirelx_dragonbones_Matrix_methods[] = {JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_Matrix_statics[] = {JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_SkinData_methods[] = {JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_SlotData_methods[] = {JS_FS_END};
// Slot's methods are defined elsewhere and its two properties below; this table fills the one
// remaining gap for its row.
const JSFunctionSpec js_mirelx_dragonbones_Slot_statics[] = {JS_FS_END};
// Both this table and the statics are empty, so a member bound for every atlas class belongs in
// the methods table, which is defined elsewhere.
const JSPropertySpec js_mirelx_dragonbones_TextureAtlasData_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_TextureAtlasData_statics[] = {JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_TextureData_methods[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_TextureData_properties[] = {JS_PS_END};
// TransformObject is abstract to scripts and has no statics; its methods and properties are there
// for the classes that name it as parent.
const JSFunctionSpec js_mirelx_dragonbones_TransformObject_statics[] = {JS_FS_END};
// WorldClock has no parent in its row, so its methods table, defined elsewhere, is the whole of
// what a script sees on it.
const JSPropertySpec js_mirelx_dragonbones_WorldClock_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_WorldClock_statics[] = {JS_FS_END};

// ---------------------------------------------------------------------------
// Properties: each class's field accessors, then its table in field order.

namespace db = dragonBones;

// Turns a class and a field into one table entry: (Slot, displayController) gives the property
// "displayController" with the natives js_mirelx_dragonbones_Slot_get_displayController and
// js_mirelx_dragonbones_Slot_set_displayController. Both natives must be declared before the table
// that uses them. The property takes its name from the C++ field, so renaming a field here also
// changes the name that scripts use.
#define DB_PROPERTY_ENTRY(Cls, field) \
  JS_PSGS(#field, js_mirelx_dragonbones_##Cls##_get_##field, js_mirelx_dragonbones_##Cls##_set_##field, kNativeFlags)

// The field is a template argument, so each native is tied to one member at compile time and a
// misspelt field fails the build. The groups below follow the same pattern: a getter and a setter
// for each field, then the table that lists them. A native left out of its table still compiles
// but is not visible to scripts, so a new field needs all three additions. Slot can't be
// constructed by scripts; its two properties serve MXSlot, which names it as parent.
MX_BIND(js_mirelx_dragonbones_Slot_get_inheritAnimation, field_getter<&db::Slot::inheritAnimation>())
MX_BIND(js_mirelx_dragonbones_Slot_set_inheritAnimation, field_setter<&db::Slot::inheritAnimation>())
MX_BIND(js_mirelx_dragonbones_Slot_get_displayController, field_getter<&db::Slot::displayController>())
MX_BIND(js_mirelx_dragonbones_Slot_set_displayController, field_setter<&db::Slot::displayController>())
const JSPropertySpec js_mirelx_dragonbones_Slot_properties[] = {DB_PROPERTY_ENTRY(Slot, inheritAnimation),
                                                                DB_PROPERTY_ENTRY(Slot, displayController), JS_PS_END};

// Each of the six fields has its own pair, so a script that changes a whole matrix makes six
// separate writes. Scripts can create a Matrix with new, and its row names no parent.
MX_BIND(js_mirelx_dragonbones_Matrix_get_a, field_getter<&db::Matrix::a>())
MX_BIND(js_mirelx_dragonbones_Matrix_set_a, field_setter<&db::Matrix::a>())
MX_BIND(js_mirelx_dragonbones_Matrix_get_b, field_getter<&db::Matrix::b>())
MX_BIND(js_mirelx_dragonbones_Matrix_set_b, field_setter<&db::Matrix::b>())
MX_BIND(js_mirelx_dragonbones_Matrix_get_c, field_getter<&db::Matrix::c>())
MX_BIND(js_mirelx_dragonbones_Matrix_set_c, field_setter<&db::Matrix::c>())
MX_BIND(js_mirelx_dragonbones_Matrix_get_d, field_getter<&db::Matrix::d>())
MX_BIND(js_mirelx_dragonbones_Matrix_set_d, field_setter<&db::Matrix::d>())
MX_BIND(js_mirelx_dragonbones_Matrix_get_tx, field_getter<&db::Matrix::tx>())
MX_BIND(js_mirelx_dragonbones_Matrix_set_tx, field_setter<&db::Matrix::tx>())
MX_BIND(js_mirelx_dragonbones_Matrix_get_ty, field_getter<&db::Matrix::ty>())
MX_BIND(js_mirelx_dragonbones_Matrix_set_ty, field_setter<&db::Matrix::ty>())
const JSPropertySpec js_mirelx_dragonbones_Matrix_properties[] = {DB_PROPERTY_ENTRY(Matrix, a),
                                                                  DB_PROPERTY_ENTRY(Matrix, b),
                                                                  DB_PROPERTY_ENTRY(Matrix, c),
                                                                  DB_PROPERTY_ENTRY(Matrix, d),
                                                                  DB_PROPERTY_ENTRY(Matrix, tx),
                                                                  DB_PROPERTY_ENTRY(Matrix, ty),
                                                                  JS_PS_END};

// Six independent fields, with no combined setter here. Unlike Matrix, Transform also has
// functions: its method and static tables are defined elsewhere, and DB_CLASS joins them to this
// one by name. Its row names no parent either.
MX_BIND(js_mirelx_dragonbones_Transform_get_x, field_getter<&db::Transform::x>())
MX_BIND(js_mirelx_dragonbones_Transform_set_x, field_setter<&db::Transform::x>())
MX_BIND(js_mirelx_dragonbones_Transform_get_y, field_getter<&db::Transform::y>())
MX_BIND(js_mirelx_dragonbones_Transform_set_y, field_setter<&db::Transform::y>())
MX_BIND(js_mirelx_dragonbones_Transform_get_skewX, field_getter<&db::Transform::skewX>())
MX_BIND(js_mirelx_dragonbones_Transform_set_skewX, field_setter<&db::Transform::skewX>())
MX_BIND(js_mirelx_dragonbones_Transform_get_skewY, field_getter<&db::Transform::skewY>())
MX_BIND(js_mirelx_dragonbones_Transform_set_skewY, field_setter<&db::Transform::skewY>())
MX_BIND(js_mirelx_dragonbones_Transform_get_scaleX, field_getter<&db::Transform::scaleX>())
MX_BIND(js_mirelx_dragonbones_Transform_set_scaleX, field_setter<&db::Transform::scaleX>())
MX_BIND(js_mirelx_dragonbones_Transform_get_scaleY, field_getter<&db::Transform::scaleY>())
MX_BIND(js_mirelx_dragonbones_Transform_set_scaleY, field_setter<&db::Transform::scaleY>())
const JSPropertySpec js_mirelx_dragonbones_Transform_properties[] = {DB_PROPERTY_ENTRY(Transform, x),
                                                                     DB_PROPERTY_ENTRY(Transform, y),
                                                                     DB_PROPERTY_ENTRY(Transform, skewX),
                                                                     DB_PROPERTY_ENTRY(Transform, skewY),
                                                                     DB_PROPERTY_ENTRY(Transform, scaleX),
                                                                     DB_PROPERTY_ENTRY(Transform, scaleY),
                                                                     JS_PS_END};

// The one field among Animation's script members; the rest are the functions in the animation
// source. The two sets meet in the Animation row, which pastes the same class name into all three
// table names. AnimationState has a timeScale as well, and the class name inside each native's
// name keeps the two apart.
MX_BIND(js_mirelx_dragonbones_Animation_get_timeScale, field_getter<&db::Animation::timeScale>())
MX_BIND(js_mirelx_dragonbones_Animation_set_timeScale, field_setter<&db::Animation::timeScale>())
const JSPropertySpec js_mirelx_dragonbones_Animation_properties[] = {DB_PROPERTY_ENTRY(Animation, timeScale),
                                                                     JS_PS_END};

// Seven fields that a script can both read and write on a state. The state's name, layer, group
// and times are not among them: those go through functions such as getLayer and setCurrentTime in
// the animation source. A few getters and setters are split over two lines only because of their
// length.
MX_BIND(js_mirelx_dragonbones_AnimationState_get_displayControl, field_getter<&db::AnimationState::displayControl>())
MX_BIND(js_mirelx_dragonbones_AnimationState_set_displayControl, field_setter<&db::AnimationState::displayControl>())
MX_BIND(js_mirelx_dragonbones_AnimationState_get_additiveBlending,
        field_getter<&db::AnimationState::additiveBlending>())
MX_BIND(js_mirelx_dragonbones_AnimationState_set_additiveBlending,
        field_setter<&db::AnimationState::additiveBlending>())
MX_BIND(js_mirelx_dragonbones_AnimationState_get_playTimes, field_getter<&db::AnimationState::playTimes>())
MX_BIND(js_mirelx_dragonbones_AnimationState_set_playTimes, field_setter<&db::AnimationState::playTimes>())
MX_BIND(js_mirelx_dragonbones_AnimationState_get_timeScale, field_getter<&db::AnimationState::timeScale>())
MX_BIND(js_mirelx_dragonbones_AnimationState_set_timeScale, field_setter<&db::AnimationState::timeScale>())
MX_BIND(js_mirelx_dragonbones_AnimationState_get_weight, field_getter<&db::AnimationState::weight>())
MX_BIND(js_mirelx_dragonbones_AnimationState_set_weight, field_setter<&db::AnimationState::weight>())
MX_BIND(js_mirelx_dragonbones_AnimationState_get_autoFadeOutTime, field_getter<&db::AnimationState::autoFadeOutTime>())
MX_BIND(js_mirelx_dragonbones_AnimationState_set_autoFadeOutTime, field_setter<&db::AnimationState::autoFadeOutTime>())
MX_BIND(js_mirelx_dragonbones_AnimationState_get_fadeTotalTime, field_getter<&db::AnimationState::fadeTotalTime>())
MX_BIND(js_mirelx_dragonbones_AnimationState_set_fadeTotalTime, field_setter<&db::AnimationState::fadeTotalTime>())
const JSPropertySpec js_mirelx_dragonbones_AnimationState_properties[] = {
    DB_PROPERTY_ENTRY(AnimationState, displayControl), DB_PROPERTY_ENTRY(AnimationState, additiveBlending),
    DB_PROPERTY_ENTRY(AnimationState, playTimes),      DB_PROPERTY_ENTRY(AnimationState, timeScale),
    DB_PROPERTY_ENTRY(AnimationState, weight),         DB_PROPERTY_ENTRY(AnimationState, autoFadeOutTime),
    DB_PROPERTY_ENTRY(AnimationState, fadeTotalTime),  JS_PS_END};

// The two properties are all that BoneData adds to its parent, BaseObject, apart from its statics,
// since its method table is empty.
MX_BIND(js_mirelx_dragonbones_BoneData_get_name, field_getter<&db::BoneData::name>())
MX_BIND(js_mirelx_dragonbones_BoneData_set_name, field_setter<&db::BoneData::name>())
MX_BIND(js_mirelx_dragonbones_BoneData_get_parent, field_getter<&db::BoneData::parent>())
MX_BIND(js_mirelx_dragonbones_BoneData_set_parent, field_setter<&db::BoneData::parent>())
const JSPropertySpec js_mirelx_dragonbones_BoneData_properties[] = {DB_PROPERTY_ENTRY(BoneData, name),
                                                                    DB_PROPERTY_ENTRY(BoneData, parent), JS_PS_END};

// Just two fields are offered as plain properties; anything else a script can ask of an
// ArmatureData is in its method and static tables, defined elsewhere.
MX_BIND(js_mirelx_dragonbones_ArmatureData_get_frameRate, field_getter<&db::ArmatureData::frameRate>())
MX_BIND(js_mirelx_dragonbones_ArmatureData_set_frameRate, field_setter<&db::ArmatureData::frameRate>())
MX_BIND(js_mirelx_dragonbones_ArmatureData_get_name, field_getter<&db::ArmatureData::name>())
MX_BIND(js_mirelx_dragonbones_ArmatureData_set_name, field_setter<&db::ArmatureData::name>())
const JSPropertySpec js_mirelx_dragonbones_ArmatureData_properties[] = {
    DB_PROPERTY_ENTRY(ArmatureData, frameRate), DB_PROPERTY_ENTRY(ArmatureData, name), JS_PS_END};

// Scripts can't construct a TransformObject, but Bone names it as parent and has an empty property
// table, so these two are the properties a bone gets. Slot's row names no parent, so slots do not
// get them in script: a slot offers inheritAnimation and displayController instead.
MX_BIND(js_mirelx_dragonbones_TransformObject_get_name, field_getter<&db::TransformObject::name>())
MX_BIND(js_mirelx_dragonbones_TransformObject_set_name, field_setter<&db::TransformObject::name>())
MX_BIND(js_mirelx_dragonbones_TransformObject_get_globalTransformMatrix,
        field_getter<&db::TransformObject::globalTransformMatrix>())
MX_BIND(js_mirelx_dragonbones_TransformObject_set_globalTransformMatrix,
        field_setter<&db::TransformObject::globalTransformMatrix>())
const JSPropertySpec js_mirelx_dragonbones_TransformObject_properties[] = {
    DB_PROPERTY_ENTRY(TransformObject, name), DB_PROPERTY_ENTRY(TransformObject, globalTransformMatrix), JS_PS_END};

// A skin's single property. With its method table empty, this and its statics are all that
// SkinData adds to BaseObject.
MX_BIND(js_mirelx_dragonbones_SkinData_get_name, field_getter<&db::SkinData::name>())
MX_BIND(js_mirelx_dragonbones_SkinData_set_name, field_setter<&db::SkinData::name>())
const JSPropertySpec js_mirelx_dragonbones_SkinData_properties[] = {DB_PROPERTY_ENTRY(SkinData, name), JS_PS_END};

// Type and name identify the event, while armature, bone, slot and animationState refer to other
// runtime objects. Their classes have rows in the same registration table, so those rows are
// needed for a script to use what it reads from an event. Every field has a setter too, so a
// handler that assigns to one changes the native event and not a copy held by the script.
MX_BIND(js_mirelx_dragonbones_EventObject_get_type, field_getter<&db::EventObject::type>())
MX_BIND(js_mirelx_dragonbones_EventObject_set_type, field_setter<&db::EventObject::type>())
MX_BIND(js_mirelx_dragonbones_EventObject_get_name, field_getter<&db::EventObject::name>())
MX_BIND(js_mirelx_dragonbones_EventObject_set_name, field_setter<&db::EventObject::name>())
MX_BIND(js_mirelx_dragonbones_EventObject_get_armature, field_getter<&db::EventObject::armature>())
MX_BIND(js_mirelx_dragonbones_EventObject_set_armature, field_setter<&db::EventObject::armature>())
MX_BIND(js_mirelx_dragonbones_EventObject_get_bone, field_getter<&db::EventObject::bone>())
MX_BIND(js_mirelx_dragonbones_EventObject_set_bone, field_setter<&db::EventObject::bone>())
MX_BIND(js_mirelx_dragonbones_EventObject_get_slot, field_getter<&db::EventObject::slot>())
MX_BIND(js_mirelx_dragonbones_EventObject_set_slot, field_setter<&db::EventObject::slot>())
MX_BIND(js_mirelx_dragonbones_EventObject_get_animationState, field_getter<&db::EventObject::animationState>())
MX_BIND(js_mirelx_dragonbones_EventObject_set_animationState, field_setter<&db::EventObject::animationState>())
const JSPropertySpec js_mirelx_dragonbones_EventObject_properties[] = {DB_PROPERTY_ENTRY(EventObject, type),
                                                                       DB_PROPERTY_ENTRY(EventObject, name),
                                                                       DB_PROPERTY_ENTRY(EventObject, armature),
                                                                       DB_PROPERTY_ENTRY(EventObject, bone),
                                                                       DB_PROPERTY_ENTRY(EventObject, slot),
                                                                       DB_PROPERTY_ENTRY(EventObject, animationState),
                                                                       JS_PS_END};

// The same two property names as BoneData, bound to different members. The class name in each
// native keeps them from clashing, and parent here is the SlotData field, not the bone's own.
MX_BIND(js_mirelx_dragonbones_SlotData_get_name, field_getter<&db::SlotData::name>())
MX_BIND(js_mirelx_dragonbones_SlotData_set_name, field_setter<&db::SlotData::name>())
MX_BIND(js_mirelx_dragonbones_SlotData_get_parent, field_getter<&db::SlotData::parent>())
MX_BIND(js_mirelx_dragonbones_SlotData_set_parent, field_setter<&db::SlotData::parent>())
const JSPropertySpec js_mirelx_dragonbones_SlotData_properties[] = {DB_PROPERTY_ENTRY(SlotData, name),
                                                                    DB_PROPERTY_ENTRY(SlotData, parent), JS_PS_END};

// Only the name is a plain property; the functions of DragonBonesData are in tables defined
// elsewhere.
MX_BIND(js_mirelx_dragonbones_DragonBonesData_get_name, field_getter<&db::DragonBonesData::name>())
MX_BIND(js_mirelx_dragonbones_DragonBonesData_set_name, field_setter<&db::DragonBonesData::name>())
const JSPropertySpec js_mirelx_dragonbones_DragonBonesData_properties[] = {DB_PROPERTY_ENTRY(DragonBonesData, name),
                                                                           JS_PS_END};

// Six fields, and a row that names no parent, unlike the other data classes here, such as BoneData
// and SkinData, which name BaseObject. Functions bound on BaseObject are therefore not inherited
// by an AnimationData in script. Its playTimes is separate from the field of that name on
// AnimationState, which belongs to one playing state.
MX_BIND(js_mirelx_dragonbones_AnimationData_get_frameCount, field_getter<&db::AnimationData::frameCount>())
MX_BIND(js_mirelx_dragonbones_AnimationData_set_frameCount, field_setter<&db::AnimationData::frameCount>())
MX_BIND(js_mirelx_dragonbones_AnimationData_get_playTimes, field_getter<&db::AnimationData::playTimes>())
MX_BIND(js_mirelx_dragonbones_AnimationData_set_playTimes, field_setter<&db::AnimationData::playTimes>())
MX_BIND(js_mirelx_dragonbones_AnimationData_get_position, field_getter<&db::AnimationData::position>())
MX_BIND(js_mirelx_dragonbones_AnimationData_set_position, field_setter<&db::AnimationData::position>())
MX_BIND(js_mirelx_dragonbones_AnimationData_get_duration, field_getter<&db::AnimationData::duration>())
MX_BIND(js_mirelx_dragonbones_AnimationData_set_duration, field_setter<&db::AnimationData::duration>())
MX_BIND(js_mirelx_dragonbones_AnimationData_get_fadeInTime, field_getter<&db::AnimationData::fadeInTime>())
MX_BIND(js_mirelx_dragonbones_AnimationData_set_fadeInTime, field_setter<&db::AnimationData::fadeInTime>())
MX_BIND(js_mirelx_dragonbones_AnimationData_get_name, field_getter<&db::AnimationData::name>())
MX_BIND(js_mirelx_dragonbones_AnimationData_set_name, field_setter<&db::AnimationData::name>())
const JSPropertySpec js_mirelx_dragonbones_AnimationData_properties[] = {DB_PROPERTY_ENTRY(AnimationData, frameCount),
                                                                         DB_PROPERTY_ENTRY(AnimationData, playTimes),
                                                                         DB_PROPERTY_ENTRY(AnimationData, position),
                                                                         DB_PROPERTY_ENTRY(AnimationData, duration),
                                                                         DB_PROPERTY_ENTRY(AnimationData, fadeInTime),
                                                                         DB_PROPERTY_ENTRY(AnimationData, name),
                                                                         JS_PS_END};

// Result classes without a script name: a bone's timeline (the runtime's),
// and the colours and rectangles the makers give (the script's).
MX_BIND(js_mirelx_dragonbones_ColorTransform_get_alphaMultiplier, field_getter<&db::ColorTransform::alphaMultiplier>())
MX_BIND(js_mirelx_dragonbones_ColorTransform_set_alphaMultiplier, field_setter<&db::ColorTransform::alphaMultiplier>())
MX_BIND(js_mirelx_dragonbones_ColorTransform_get_redMultiplier, field_getter<&db::ColorTransform::redMultiplier>())
MX_BIND(js_mirelx_dragonbones_ColorTransform_set_redMultiplier, field_setter<&db::ColorTransform::redMultiplier>())
MX_BIND(js_mirelx_dragonbones_ColorTransform_get_greenMultiplier, field_getter<&db::ColorTransform::greenMultiplier>())
MX_BIND(js_mirelx_dragonbones_ColorTransform_set_greenMultiplier, field_setter<&db::ColorTransform::greenMultiplier>())
MX_BIND(js_mirelx_dragonbones_ColorTransform_get_blueMultiplier, field_getter<&db::ColorTransform::blueMultiplier>())
MX_BIND(js_mirelx_dragonbones_ColorTransform_set_blueMultiplier, field_setter<&db::ColorTransform::blueMultiplier>())
MX_BIND(js_mirelx_dragonbones_ColorTransform_get_alphaOffset, field_getter<&db::ColorTransform::alphaOffset>())
MX_BIND(js_mirelx_dragonbones_ColorTransform_set_alphaOffset, field_setter<&db::ColorTransform::alphaOffset>())
MX_BIND(js_mirelx_dragonbones_ColorTransform_get_redOffset, field_getter<&db::ColorTransform::redOffset>())
MX_BIND(js_mirelx_dragonbones_ColorTransform_set_redOffset, field_setter<&db::ColorTransform::redOffset>())
MX_BIND(js_mirelx_dragonbones_ColorTransform_get_greenOffset, field_getter<&db::ColorTransform::greenOffset>())
MX_BIND(js_mirelx_dragonbones_ColorTransform_set_greenOffset, field_setter<&db::ColorTransform::greenOffset>())
MX_BIND(js_mirelx_dragonbones_ColorTransform_get_blueOffset, field_getter<&db::ColorTransform::blueOffset>())
MX_BIND(js_mirelx_dragonbones_ColorTransform_set_blueOffset, field_setter<&db::ColorTransform::blueOffset>())

MX_BIND(js_mirelx_dragonbones_Rectangle_get_x, field_getter<&db::Rectangle::x>())
MX_BIND(js_mirelx_dragonbones_Rectangle_set_x, field_setter<&db::Rectangle::x>())
MX_BIND(js_mirelx_dragonbones_Rectangle_get_y, field_getter<&db::Rectangle::y>())
MX_BIND(js_mirelx_dragonbones_Rectangle_set_y, field_setter<&db::Rectangle::y>())
MX_BIND(js_mirelx_dragonbones_Rectangle_get_width, field_getter<&db::Rectangle::width>())
MX_BIND(js_mirelx_dragonbones_Rectangle_set_width, field_setter<&db::Rectangle::width>())
MX_BIND(js_mirelx_dragonbones_Rectangle_get_height, field_getter<&db::Rectangle::height>())
MX_BIND(js_mirelx_dragonbones_Rectangle_set_height, field_setter<&db::Rectangle::height>())

namespace {

// These tables stay private to this file because their descriptors refer to them directly instead
// of through names pasted by DB_CLASS. The eight entries are four multipliers and then four
// offsets, both in the order alpha, red, green, blue. DB_PROPERTY_ENTRY still finds the natives,
// since they follow the usual naming.
const JSPropertySpec kColorProperties[] = {DB_PROPERTY_ENTRY(ColorTransform, alphaMultiplier),
                                           DB_PROPERTY_ENTRY(ColorTransform, redMultiplier),
                                           DB_PROPERTY_ENTRY(ColorTransform, greenMultiplier),
                                           DB_PROPERTY_ENTRY(ColorTransform, blueMultiplier),
                                           DB_PROPERTY_ENTRY(ColorTransform, alphaOffset),
                                           DB_PROPERTY_ENTRY(ColorTransform, redOffset),
                                           DB_PROPERTY_ENTRY(ColorTransform, greenOffset),
                                           DB_PROPERTY_ENTRY(ColorTransform, blueOffset),
                                           JS_PS_END};
// Scripts can't construct a rectangle, because its descriptor uses the abstract constructor, but
// they can read and write all four fields of one they are given.
const JSPropertySpec kRectangleProperties[] = {DB_PROPERTY_ENTRY(Rectangle, x), DB_PROPERTY_ENTRY(Rectangle, y),
                                               DB_PROPERTY_ENTRY(Rectangle, width),
                                               DB_PROPERTY_ENTRY(Rectangle, height), JS_PS_END};

// The shared class list doesn't cover the result classes, so their prototype pointers are defined
// by hand. This class has null method, static and property tables, so a script can hold a bone's
// timeline and pass it on but finds no fields on it here.
JSObject* bone_timeline_prototype = nullptr;
// Filled in through the ColorTransform descriptor, which has no functions but does have a property
// table.
JSObject* color_prototype = nullptr;
// Filled in the same way for Rectangle. The three rows that use these pointers end with an extra
// true that the DB_CLASS rows leave at its default.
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

// Runs as one of the callbacks queued by register_script_modules. To add a class, give it an entry
// in DB_SCRIPT_CLASSES, its three tables and a DB_CLASS row placed after its parent's row.
// BaseObject, for example, has to come before Animation, and TextureData before MXTextureData.
// Parents from mirel2d are not in this table, so the core module must have registered them
// already.
void js_mirelx_dragonbones_register_module(JSContext* cx, JS::HandleObject global) {
  // Done before any class is registered, so no script object of these classes can exist without
  // the hook in place.
  db_install_release_hook();
  // Rooted because registering classes allocates, and a garbage collection in the loop could
  // otherwise free or move the namespace object. An existing dragonBones object is reused, so
  // members already on it are kept.
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "dragonBones"));
  // With no namespace object there is nothing to attach classes to, so the prototype pointers keep
  // their present values. The function returns void, so the caller gets no result to test.
  if (!ns) return;
  // Goes through the table in the order it is written, which is what makes the placing of parents
  // before children count. Each descriptor carries everything its class needs: constructor,
  // tables, prototype pointer, parent key and native type registration.
  for (const DbClassDesc& desc : kClasses) db_register_class(cx, ns, desc);
}
