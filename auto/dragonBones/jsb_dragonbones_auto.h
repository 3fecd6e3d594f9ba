#pragma once
// The `dragonBones` classes as scripts see them: prototypes, function and
// property tables (each defined by the binding file of its class),
// constructors and the module registration.

#include "js/TypeDecls.h"

struct JSFunctionSpec;
struct JSPropertySpec;

// Every class, in registration order.
// clang-format off
#define DB_SCRIPT_CLASSES(X)                                                                                         \
  X(Slot) X(Matrix) X(Transform) X(BaseObject) X(Animation) X(TextureData) X(MXTextureData) X(BaseFactory)         \
  X(MXFactory) X(WorldClock) X(DBMXSprite) X(TextureAtlasData) X(MXArmatureDisplay) X(AnimationState) X(BoneData) \
  X(ArmatureData) X(MXTextureAtlasData) X(TransformObject) X(MXSlot) X(Armature) X(Bone) X(SkinData)              \
  X(EventObject) X(SlotData) X(DragonBonesData) X(AnimationData)
// clang-format on

#define DB_DECLARE_CLASS(Cls)                                          \
  extern JSObject* js_mirelx_dragonbones_##Cls##_prototype;            \
  extern const JSFunctionSpec js_mirelx_dragonbones_##Cls##_methods[]; \
  extern const JSFunctionSpec js_mirelx_dragonbones_##Cls##_statics[]; \
  extern const JSPropertySpec js_mirelx_dragonbones_##Cls##_properties[];
DB_SCRIPT_CLASSES(DB_DECLARE_CLASS)
#undef DB_DECLARE_CLASS

void js_mirelx_dragonbones_register_module(JSContext* cx, JS::HandleObject global);
void register_dragonbones_manual_bindings(JSContext* cx, JS::HandleObject global);
