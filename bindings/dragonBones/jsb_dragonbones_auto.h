#pragma once
// The `dragonBones` classes as scripts see them: prototypes, function and
// property tables (each defined by the binding file of its class),
// constructors and the module registration.

#include "bindings/runtime/jsb_class_list.h"
#include "bindings/runtime/jsb_stage_rows.h"

struct JSPropertySpec;

// Every class, parents first, one row a class (the row's form is in
// jsb_class_registration.h): the runtime's own classes are Hooked (their
// objects own what script made, by the module's hooks, and their records
// carry the BaseObject part of their natives), the engine nodes Counted. The
// result classes at the end are Hidden: scripts get objects of them but
// cannot name them.
// clang-format off
#define DB_CLASSES(C, N, T) \
  C(Slot, NoParent, Abstract, Hooked, BothFields) \
  C(Matrix, NoParent, Own, Hooked, BothFields) \
  C(Transform, NoParent, Own, Hooked, BothFields) \
  C(BaseObject, NoParent, Abstract, Hooked, BothFields) \
  C(Animation, dragonBones::BaseObject, Own, Hooked, BothFields) \
  C(TextureData, dragonBones::BaseObject, Abstract, Hooked, BothFields) \
  C(MXTextureData, dragonBones::TextureData, Own, Hooked, BothFields) \
  C(BaseFactory, NoParent, Abstract, Hooked, BothFields) \
  C(MXFactory, dragonBones::BaseFactory, Own, Hooked, BothFields) \
  C(WorldClock, NoParent, Own, Hooked, BothFields) \
  C(DBMXSprite, mirel2d::Sprite, Unavailable, Counted, BothFields) \
  C(TextureAtlasData, dragonBones::BaseObject, Abstract, Hooked, BothFields) \
  C(MXArmatureDisplay, mirel2d::Node, Unavailable, Counted, BothFields) \
  C(AnimationState, dragonBones::BaseObject, Own, Hooked, BothFields) \
  C(BoneData, dragonBones::BaseObject, Own, Hooked, BothFields) \
  C(ArmatureData, dragonBones::BaseObject, Own, Hooked, BothFields) \
  C(MXTextureAtlasData, dragonBones::TextureAtlasData, Own, Hooked, BothFields) \
  C(TransformObject, dragonBones::BaseObject, Abstract, Hooked, BothFields) \
  C(MXSlot, dragonBones::Slot, Own, Hooked, BothFields) \
  C(Armature, dragonBones::BaseObject, Own, Hooked, BothFields) \
  C(Bone, dragonBones::TransformObject, Own, Hooked, BothFields) \
  C(SkinData, dragonBones::BaseObject, Own, Hooked, BothFields) \
  C(EventObject, dragonBones::BaseObject, Own, Hooked, BothFields) \
  C(SlotData, dragonBones::BaseObject, Own, Hooked, BothFields) \
  C(DragonBonesData, dragonBones::BaseObject, Own, Hooked, BothFields) \
  C(AnimationData, NoParent, Own, Hooked, BothFields) \
  C(BoneTimelineData, NoParent, Hidden, Hooked, Fields) \
  C(ColorTransform, NoParent, Hidden, Hooked, Fields) \
  C(Rectangle, NoParent, Hidden, Hooked, Fields)
// clang-format on
#define MX_CLASS_LIST_PREFIX js_mirelx_dragonbones_
MX_CLASS_EXTERNS_OF(DB_CLASSES)
#undef MX_CLASS_LIST_PREFIX
// Each class's accessors, defined by the binding file of its class.
#define DB_DECLARE_PROPERTIES(Cls, ...) extern const JSPropertySpec js_mirelx_dragonbones_##Cls##_properties[];
DB_CLASSES(DB_DECLARE_PROPERTIES, , )
#undef DB_DECLARE_PROPERTIES

void js_mirelx_dragonbones_register_module(JSContext* cx, JS::HandleObject global);
// The manual stage: the later rows of the classes' lists, and the accessors
// that manual/dragonBones/jsb_dragonbones_manual.cpp adds.
void register_dragonbones_manual_bindings(JSContext* cx, JS::HandleObject global);
void js_mirelx_dragonbones_define_later_rows(JSContext* cx);
