// Natives of dragonBones.Armature, Bone, Slot, TransformObject and BaseObject.

#include <string>

#include "2d/Node.h"
#include "bindings/dragonBones/jsb_dragonbones_auto.h"
#include "bindings/dragonBones/jsb_dragonbones_binding.h"
#include "dragonBones/Animation.h"
#include "dragonBones/Armature.h"
#include "glue/dragonbones/MXArmatureDisplay.h"
#include "glue/dragonbones/MXSlot.h"
#include "renderer/Texture2D.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_dragonbones_auto"

using dragonBones::Armature;
using dragonBones::BaseObject;
using dragonBones::Bone;
using dragonBones::Slot;
using dragonBones::TransformObject;

// Action records have no script class: any object given is of another class.
template <>
struct jsb_native::Arg<const dragonBones::ActionData*> : jsb_native::DbObjectArg<const dragonBones::ActionData> {};

namespace {

// An object the runtime took in (it may refuse) is the runtime's from then on:
// its script object must not delete it under the armature. Showing a slot's
// node may run script that disposes of what the call was given: only what
// the runtime still holds afterwards is looked at.
void add_bone(Armature* self, Bone* bone, const std::string& parent) {
  self->addBone(bone, parent);
  if (bone && bone->getArmature() == self) db_hand_to_runtime(bone);
}

void add_slot(Armature* self, Slot* slot, const std::string& parent) {
  self->addSlot(slot, parent);
  if (db_still_held(self) && db_still_held(slot) && slot->getArmature() == self) db_hand_to_runtime(slot);
}

void set_child_armature(Slot* self, Armature* child) {
  self->setChildArmature(child);
  if (db_still_held(self) && db_still_held(child) && self->getChildArmature() == child) db_hand_to_runtime(child);
}

// A bone given an armature joins its bone list: the bone is what is handed over.
void set_armature(TransformObject* self, Armature* armature) {
  self->_setArmature(armature);
  if (db_still_held(self) && db_still_held(armature) && self->getArmature() == armature) db_hand_to_runtime(self);
}

void set_parent(TransformObject* self, Bone* parent) { self->_setParent(parent); }

// An engine object argument: null, or a script object of class T.
template <class T>
ArgStatus engine_arg(JS::HandleValue v, T*& out) {
  out = nullptr;
  if (v.isNullOrUndefined()) return ArgStatus::Ok;
  if (!v.isObject()) return ArgStatus::Failed;
  if (!native_of_object(&v.toObject())) return ArgStatus::InvalidNative;
  out = object_native_as<T>(&v.toObject());
  return out ? ArgStatus::Ok : ArgStatus::InvalidNative;
}

// The armature a native is called on and its one engine-object argument;
// false once the failure is reported.
template <class T>
bool armature_call(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, Armature*& self, T*& arg) {
  self = jsb_native::this_native<Armature>(cx, args);
  if (!self) return native_fail_invalid_this(cx, site);
  if (args.length() != 1) return native_fail_count(cx, site, args.length(), 1);
  return jsb_native::finish_conversion(cx, engine_arg(args[0], arg), site);
}

// What the runtime holds for a display node: a child armature's node stands
// for the armature, any other node for itself.
void* runtime_display(mirel2d::Node* node) {
  if (!node) return nullptr;
  if (auto* display = dragonBones::MXArmatureDisplay::fromNode(node)) return display->getArmature();
  return dragonBones::toDisplay(node);
}

// getBoneByDisplay and getSlotByDisplay: the display's script object in,
// the bone or slot showing it (or null) out.
template <class R, R* (Armature::*Find)(void*) const>
bool by_display(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Armature* self = nullptr;
  mirel2d::Node* node = nullptr;
  if (!armature_call(cx, args, site, self, node)) return false;
  void* display = runtime_display(node);
  R* found = display ? (self->*Find)(display) : nullptr;
  args.rval().set(jsb_native::to_script(cx, found));
  return true;
}

// replaceTexture: a texture's script object, or null for the atlas's own.
bool replace_texture(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Armature* self = nullptr;
  mirel2d::Texture2D* texture = nullptr;
  if (!armature_call(cx, args, site, self, texture)) return false;
  // The display keeps the texture alive while the armature draws from it.
  if (auto* display = dragonBones::MXArmatureDisplay::fromInterface(self->getDisplay())) {
    display->replaceTexture(texture);
  } else if (!texture) {
    self->replaceTexture(nullptr);
  }
  args.rval().setUndefined();
  return true;
}

// The armature's node (null for an armature shown by no engine node).
dragonBones::MXArmatureDisplay* armature_display(Armature* armature) {
  return dragonBones::MXArmatureDisplay::fromInterface(armature->getDisplay());
}

}  // namespace

// The natives of the later stage (manual/dragonBones/jsb_dragonbones_manual.cpp).
// clang-format off
#define DRAGONBONES_ARMATURE_METHODS(M, B, R) \
  M(Armature, getSlot) \
  M(Armature, _bufferAction) \
  M(Armature, getCacheFrameRate) \
  M(Armature, getName) \
  M(Armature, dispose) \
  B(Armature, addSlot, method<&add_slot>()) \
  B(Armature, invalidUpdate, counted<0>(method_defaults<&Armature::invalidUpdate, 0>(std::string(), false))) \
  R(MX_FN(Armature, getBoneByDisplay, 1)) \
  M(Armature, setCacheFrameRate) \
  M(Armature, removeSlot) \
  B(Armature, addBone, counted<1>(method_defaults<&add_bone, 1>(std::string()))) \
  M(Armature, advanceTime) \
  M(Armature, getBone) \
  M(Armature, getParent) \
  R(MX_FN(Armature, getSlotByDisplay, 1)) \
  M(Armature, removeBone) \
  B(Armature, replaceTexture, counted<1>(bound<replace_texture>())) \
  R(MX_LATER_STAGE) \
  B(Armature, getAnimation, method<&Armature::getAnimation>()) \
  B(Armature, getArmatureData, method<&Armature::getArmatureData>()) \
  B(Armature, getDisplay, method<&armature_display>())
// clang-format on
MX_NATIVE(js_mirelx_dragonbones_Armature_getBoneByDisplay) {
  MX_SITE("js_mirelx_dragonbones_Armature_getBoneByDisplay");
  return by_display<Bone, &Armature::getBoneByDisplay>(cx, argc, vp, site);
}
MX_NATIVE(js_mirelx_dragonbones_Armature_getSlotByDisplay) {
  MX_SITE("js_mirelx_dragonbones_Armature_getSlotByDisplay");
  return by_display<Slot, &Armature::getSlotByDisplay>(cx, argc, vp, site);
}
// clang-format off
#define DRAGONBONES_ARMATURE_STATICS(S, F, B, R) \
  S(Armature, getTypeIndex)
// clang-format on

// clang-format off
#define DRAGONBONES_BONE_METHODS(M, B, R) \
  M(Bone, getIK) \
  M(Bone, getIKChainIndex) \
  M(Bone, contains) \
  M(Bone, getIKChain) \
  M(Bone, getVisible) \
  M(Bone, setVisible) \
  M(Bone, invalidUpdate)
// clang-format on
// clang-format off
#define DRAGONBONES_BONE_STATICS(S, F, B, R) \
  S(Bone, getTypeIndex)
// clang-format on

// The natives of the later stage (manual/dragonBones/jsb_dragonbones_manual.cpp).
MX_NATIVE(js_mirelx_dragonbones_Slot_getRawDisplay);
MX_NATIVE(js_mirelx_dragonbones_Slot_getDisplay);
MX_NATIVE(js_mirelx_dragonbones_Slot_getMeshDisplay);
MX_NATIVE(js_mirelx_dragonbones_Slot_setDisplay);
// clang-format off
#define DRAGONBONES_SLOT_METHODS(M, B, R) \
  M(Slot, getChildArmature) \
  M(Slot, invalidUpdate) \
  M(Slot, setDisplayIndex) \
  B(Slot, setChildArmature, method<&set_child_armature>()) \
  M(Slot, getDisplayIndex) \
  R(MX_LATER_STAGE) \
  R(MX_FN(Slot, getRawDisplay, 0)) \
  R(MX_FN(Slot, getDisplay, 0)) \
  R(MX_FN(Slot, getMeshDisplay, 0)) \
  R(MX_FN(Slot, setDisplay, 0))
// clang-format on

// clang-format off
#define DRAGONBONES_TRANSFORMOBJECT_METHODS(M, B, R) \
  B(TransformObject, _setArmature, method<&set_armature>()) \
  B(TransformObject, _setParent, method<&set_parent>()) \
  M(TransformObject, getParent) \
  M(TransformObject, getArmature)
// clang-format on

// clang-format off
#define DRAGONBONES_BASEOBJECT_METHODS(M, B, R) \
  M(BaseObject, getClassTypeIndex) \
  M(BaseObject, returnToPool)
// clang-format on
// clang-format off
#define DRAGONBONES_BASEOBJECT_STATICS(S, F, B, R) \
  S(BaseObject, clearPool) \
  S(BaseObject, setMaxCount)
// clang-format on
MX_METHOD_TABLE(Armature, DRAGONBONES_ARMATURE_METHODS)
MX_STATIC_TABLE(Armature, DRAGONBONES_ARMATURE_STATICS)

MX_METHOD_TABLE(Bone, DRAGONBONES_BONE_METHODS)
MX_STATIC_TABLE(Bone, DRAGONBONES_BONE_STATICS)

MX_METHOD_TABLE(Slot, DRAGONBONES_SLOT_METHODS)

MX_METHOD_TABLE(TransformObject, DRAGONBONES_TRANSFORMOBJECT_METHODS)

MX_METHOD_TABLE(BaseObject, DRAGONBONES_BASEOBJECT_METHODS)
MX_STATIC_TABLE(BaseObject, DRAGONBONES_BASEOBJECT_STATICS)
