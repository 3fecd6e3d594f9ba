// Natives of dragonBones.Armature, Bone, Slot, TransformObject and BaseObject.

#include <string>

#include "dragonBones/Armature.h"
#include "dragonbones/jsb_dragonbones_shapes.h"
#include "jsb_dragonbones_auto.h"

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

// The runtime's untyped display and texture handles have no script form.
bool untyped_handle_native(JSContext* cx, unsigned argc, const NativeSite& site) {
  if (argc != 1) return native_fail_count(cx, site, argc, 1);
  return native_fail_args(cx, site);
}

}  // namespace

#define ARMATURE(name) DB_METHOD(Armature, name, &Armature::name)
#define UNTYPED(name)                             \
  MX_NATIVE(DB_NAME(Armature, name)) {            \
    DB_SITE(Armature, name);                      \
    (void)vp;                                     \
    return untyped_handle_native(cx, argc, site); \
  }

ARMATURE(getSlot)
ARMATURE(_bufferAction)
ARMATURE(getCacheFrameRate)
ARMATURE(getName)
ARMATURE(dispose)
DB_METHOD(Armature, addSlot, &add_slot)
DB_METHOD_DEFAULTS(Armature, invalidUpdate, &Armature::invalidUpdate, 0, std::string(), false)
UNTYPED(getBoneByDisplay)
ARMATURE(setCacheFrameRate)
ARMATURE(removeSlot)
DB_METHOD_DEFAULTS(Armature, addBone, &add_bone, 1, std::string())
ARMATURE(advanceTime)
ARMATURE(getBone)
ARMATURE(getParent)
UNTYPED(getSlotByDisplay)
ARMATURE(removeBone)
UNTYPED(replaceTexture)
DB_TYPE_INDEX(Armature)
#undef ARMATURE
#undef UNTYPED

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
