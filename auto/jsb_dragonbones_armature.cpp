// Natives of dragonBones.Armature, Bone, Slot, TransformObject and BaseObject.

#include <string>

#include "2d/Node.h"
#include "dragonBones/Armature.h"
#include "dragonbones/MXArmatureDisplay.h"
#include "dragonbones/MXSlot.h"
#include "dragonbones/jsb_dragonbones_shapes.h"
#include "jsb_dragonbones_auto.h"
#include "renderer/Texture2D.h"

#define MX_SOURCE_PATH "auto/jsb_dragonbones_armature"

using dragonBones::Armature;
using dragonBones::BaseObject;
using dragonBones::Bone;
using dragonBones::Slot;
using dragonBones::TransformObject;

// Action records have no script class: any object given is of another class.
template <>
struct jsb_shape::Arg<const dragonBones::ActionData*> : jsb_shape::DbObjectArg<const dragonBones::ActionData> {};

namespace {

// An object the runtime took in (it may refuse) is the runtime's from then on:
// its script object must not delete it under the armature.
void add_bone(Armature* self, Bone* bone, const std::string& parent) {
  self->addBone(bone, parent);
  if (bone && bone->getArmature() == self) db_hand_to_runtime(bone);
}

void add_slot(Armature* self, Slot* slot, const std::string& parent) {
  self->addSlot(slot, parent);
  if (slot && slot->getArmature() == self) db_hand_to_runtime(slot);
}

void set_child_armature(Slot* self, Armature* child) {
  self->setChildArmature(child);
  if (child && self->getChildArmature() == child) db_hand_to_runtime(child);
}

// A bone given an armature joins its bone list: the bone is what is handed over.
void set_armature(TransformObject* self, Armature* armature) {
  self->_setArmature(armature);
  if (armature && self->getArmature() == armature) db_hand_to_runtime(self);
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
  self = jsb_shape::this_native<Armature>(cx, args);
  if (!self) return native_fail_invalid_this(cx, site);
  if (args.length() != 1) return native_fail_count(cx, site, args.length(), 1);
  return jsb_shape::finish_conversion(cx, engine_arg(args[0], arg), site);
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
  args.rval().set(jsb_shape::to_script(cx, found));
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

}  // namespace

#define ARMATURE(name) DB_METHOD(Armature, name, &Armature::name)
#define BY_DISPLAY(name, R)                                    \
  MX_NATIVE(DB_NAME(Armature, name)) {                         \
    DB_SITE(Armature, name);                                   \
    return by_display<R, &Armature::name>(cx, argc, vp, site); \
  }

ARMATURE(getSlot)
ARMATURE(_bufferAction)
ARMATURE(getCacheFrameRate)
ARMATURE(getName)
ARMATURE(dispose)
DB_METHOD(Armature, addSlot, &add_slot)
DB_METHOD_DEFAULTS(Armature, invalidUpdate, &Armature::invalidUpdate, 0, std::string(), false)
BY_DISPLAY(getBoneByDisplay, Bone)
ARMATURE(setCacheFrameRate)
ARMATURE(removeSlot)
DB_METHOD_DEFAULTS(Armature, addBone, &add_bone, 1, std::string())
ARMATURE(advanceTime)
ARMATURE(getBone)
ARMATURE(getParent)
BY_DISPLAY(getSlotByDisplay, Slot)
ARMATURE(removeBone)
MX_NATIVE(DB_NAME(Armature, replaceTexture)) {
  DB_SITE(Armature, replaceTexture);
  return replace_texture(cx, argc, vp, site);
}
DB_TYPE_INDEX(Armature)
#undef ARMATURE
#undef BY_DISPLAY

#define BONE(name) DB_METHOD(Bone, name, &Bone::name)
BONE(getIK)
BONE(getIKChainIndex)
BONE(contains)
BONE(getIKChain)
BONE(getVisible)
BONE(setVisible)
BONE(invalidUpdate)
DB_TYPE_INDEX(Bone)
#undef BONE

#define SLOT(name) DB_METHOD(Slot, name, &Slot::name)
SLOT(getChildArmature)
SLOT(invalidUpdate)
SLOT(setDisplayIndex)
DB_METHOD(Slot, setChildArmature, &set_child_armature)
SLOT(getDisplayIndex)
#undef SLOT

DB_METHOD(TransformObject, _setArmature, &set_armature)
DB_METHOD(TransformObject, _setParent, &set_parent)
DB_METHOD(TransformObject, getParent, &TransformObject::getParent)
DB_METHOD(TransformObject, getArmature, &TransformObject::getArmature)

DB_METHOD(BaseObject, getClassTypeIndex, &BaseObject::getClassTypeIndex)
DB_METHOD(BaseObject, returnToPool, &BaseObject::returnToPool)
DB_STATIC(BaseObject, clearPool, &BaseObject::clearPool)
DB_STATIC(BaseObject, setMaxCount, &BaseObject::setMaxCount)

#define A(name, n) DB_FN(Armature, name, n)
const JSFunctionSpec js_mirelx_dragonbones_Armature_methods[] = {
    A(getSlot, 1),       A(_bufferAction, 1),    A(getCacheFrameRate, 0),
    A(getName, 0),       A(dispose, 0),          A(addSlot, 2),
    A(invalidUpdate, 0), A(getBoneByDisplay, 1), A(setCacheFrameRate, 1),
    A(removeSlot, 1),    A(addBone, 1),          A(advanceTime, 1),
    A(getBone, 1),       A(getParent, 0),        A(getSlotByDisplay, 1),
    A(removeBone, 1),    A(replaceTexture, 1),   JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_Armature_statics[] = {A(getTypeIndex, 0), JS_FS_END};
#undef A

#define B(name, n) DB_FN(Bone, name, n)
const JSFunctionSpec js_mirelx_dragonbones_Bone_methods[] = {
    B(getIK, 0),      B(getIKChainIndex, 0), B(contains, 1),      B(getIKChain, 0),
    B(getVisible, 0), B(setVisible, 1),      B(invalidUpdate, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_Bone_statics[] = {B(getTypeIndex, 0), JS_FS_END};
#undef B

#define S(name, n) DB_FN(Slot, name, n)
const JSFunctionSpec js_mirelx_dragonbones_Slot_methods[] = {S(getChildArmature, 0), S(invalidUpdate, 0),
                                                             S(setDisplayIndex, 1),  S(setChildArmature, 1),
                                                             S(getDisplayIndex, 0),  JS_FS_END};
#undef S

#define T(name, n) DB_FN(TransformObject, name, n)
const JSFunctionSpec js_mirelx_dragonbones_TransformObject_methods[] = {T(_setArmature, 1), T(_setParent, 1),
                                                                        T(getParent, 0), T(getArmature, 0), JS_FS_END};
#undef T

#define O(name, n) DB_FN(BaseObject, name, n)
const JSFunctionSpec js_mirelx_dragonbones_BaseObject_methods[] = {O(getClassTypeIndex, 0), O(returnToPool, 0),
                                                                   JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_BaseObject_statics[] = {O(clearPool, 1), O(setMaxCount, 2), JS_FS_END};
#undef O
