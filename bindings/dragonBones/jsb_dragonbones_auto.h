#pragma once
// The `dragonBones` classes as scripts see them: prototypes, function and
// property tables (each defined by the binding file of its class),
// constructors and the module registration.

#include "bindings/runtime/jsb_class_list.h"
#include "bindings/runtime/jsb_stage_rows.h"

struct JSPropertySpec;

// Every class, parents first, one row a class (the row's form is in
// jsb_class_registration.h): the runtime's own classes are Plain (their
// objects own what script made, by the module's class record), the engine
// nodes Counted. Each class also has its property table <prefix><Cls>_properties.
// clang-format off
#define DB_CLASSES(C, N, T) \
  C(Slot, NoParent, Abstract, Plain, Both) \
  C(Matrix, NoParent, Own, Plain, Both) \
  C(Transform, NoParent, Own, Plain, Both) \
  C(BaseObject, NoParent, Abstract, Plain, Both) \
  C(Animation, dragonBones::BaseObject, Own, Plain, Both) \
  C(TextureData, dragonBones::BaseObject, Abstract, Plain, Both) \
  C(MXTextureData, dragonBones::TextureData, Own, Plain, Both) \
  C(BaseFactory, NoParent, Abstract, Plain, Both) \
  C(MXFactory, dragonBones::BaseFactory, Own, Plain, Both) \
  C(WorldClock, NoParent, Own, Plain, Both) \
  C(DBMXSprite, mirel2d::Sprite, Unavailable, Counted, Both) \
  C(TextureAtlasData, dragonBones::BaseObject, Abstract, Plain, Both) \
  C(MXArmatureDisplay, mirel2d::Node, Unavailable, Counted, Both) \
  C(AnimationState, dragonBones::BaseObject, Own, Plain, Both) \
  C(BoneData, dragonBones::BaseObject, Own, Plain, Both) \
  C(ArmatureData, dragonBones::BaseObject, Own, Plain, Both) \
  C(MXTextureAtlasData, dragonBones::TextureAtlasData, Own, Plain, Both) \
  C(TransformObject, dragonBones::BaseObject, Abstract, Plain, Both) \
  C(MXSlot, dragonBones::Slot, Own, Plain, Both) \
  C(Armature, dragonBones::BaseObject, Own, Plain, Both) \
  C(Bone, dragonBones::TransformObject, Own, Plain, Both) \
  C(SkinData, dragonBones::BaseObject, Own, Plain, Both) \
  C(EventObject, dragonBones::BaseObject, Own, Plain, Both) \
  C(SlotData, dragonBones::BaseObject, Own, Plain, Both) \
  C(DragonBonesData, dragonBones::BaseObject, Own, Plain, Both) \
  C(AnimationData, NoParent, Own, Plain, Both)
// Result classes scripts get objects of but cannot name: registered out of
// `dragonBones`, for their type records and accessors.
#define DB_HIDDEN_CLASSES(C, N, T) \
  C(BoneTimelineData, NoParent, Abstract, Plain, NoTables) \
  C(ColorTransform, NoParent, Abstract, Plain, NoTables) \
  C(Rectangle, NoParent, Abstract, Plain, NoTables)
// clang-format on
#define MX_CLASS_LIST_PREFIX js_mirelx_dragonbones_
MX_CLASS_EXTERNS_OF(DB_CLASSES)
MX_CLASS_EXTERNS_OF(DB_HIDDEN_CLASSES)
#undef MX_CLASS_LIST_PREFIX
#define DB_DECLARE_PROPERTIES(Cls, ...) extern const JSPropertySpec js_mirelx_dragonbones_##Cls##_properties[];
DB_CLASSES(DB_DECLARE_PROPERTIES, , )
DB_HIDDEN_CLASSES(DB_DECLARE_PROPERTIES, , )
#undef DB_DECLARE_PROPERTIES

void js_mirelx_dragonbones_register_module(JSContext* cx, JS::HandleObject global);
// The manual stage: the later rows of the classes' lists, and the accessors
// that manual/dragonBones/jsb_dragonbones_manual.cpp adds.
void register_dragonbones_manual_bindings(JSContext* cx, JS::HandleObject global);
void js_mirelx_dragonbones_define_later_rows(JSContext* cx);
