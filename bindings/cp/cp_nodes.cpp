// mx.PhysicsSprite and mx.PhysicsDebugNode: engine nodes that follow a body
// or show a space, bound as engine classes. Bodies and spaces cross as
// kind-checked ids; the nodes hold counted references on them.

#include <string>

#include "2d/SpriteFrame.h"
#include "bindings/cp/cp_native.h"
#include "bindings/cp/cp_nodes.h"
#include "bindings/cp/cp_objects.h"
#include "bindings/cp/cp_values.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "extension/PhysicsDebugNode.h"
#include "extension/PhysicsSprite.h"
#include "jsapi.h"

// Instance methods defined here run through node_method_native, which finds the node behind
// `this`, checks the argument count and holds the node before the typed body runs. The static
// makers build a node and pass it to store_new_object under its engine type name. Ids that come in
// become native pointers in id_arg; going out, a body is returned as a script object but a space
// as a bare id. The nodes reach the same id entries through IdKeeper, which
// register_physics_node_bindings installs before it registers the classes, so it is in place
// before script can make a node through them.
#define MX_SOURCE_PATH "manual/physics/cp_nodes"

using mirel2d::extension::PhysicsDebugNode;
using mirel2d::extension::PhysicsSprite;

namespace {

const char* const kSpriteType = "mirel2d::extension::PhysicsSprite";
const char* const kDebugNodeType = "mirel2d::extension::PhysicsDebugNode";

// The nodes' references are the physics ids' counted holds.
class IdKeeper : public mirel2d::extension::PhysicsKeeper {
 public:
  // The token is the entry's id. Each successful call takes one hold, to be given back by one
  // release(); a native without an entry gets 0 and no hold.
  int64_t hold(void* native) override {
    CpEntry* e = cp_entry_for(native);
    if (!e) return 0;
    cp_hold(e);
    return e->id;
  }
  // The token is narrowed back to the 32-bit id it was made from. If the entry is already gone
  // there is nothing to release.
  void release(int64_t token) override {
    if (CpEntry* e = cp_entry(static_cast<int32_t>(token))) cp_release(e);
  }
  // The pointer is looked up by id on each call, so a caller sees null once the entry is gone
  // instead of a stale address.
  void* native(int64_t token) override {
    CpEntry* e = cp_entry(static_cast<int32_t>(token));
    return e ? e->native : nullptr;
  }
};

template <class T>
T* self_of(JSContext* cx, const JS::CallArgs& args) {
  // A null result has already been reported, so callers just return false.
  T* self = jsb_native::this_native<T>(cx, args);
  if (!self) native_fail_invalid_this_plain(cx);
  return self;
}

// A method of the node class T: Body(cx, args, site, self) for the node of
// `this`, given exactly Count arguments (any number for kAnyCount). Declared
// MX_BIND(native, node_method<T, Body, Count>()).
constexpr unsigned kAnyCount = ~0u;
template <class T>
using NodeBody = bool (*)(JSContext*, const JS::CallArgs&, const NativeSite&, T*);
template <class T, NodeBody<T> Body, unsigned Count>
bool node_method_native(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  T* self = self_of<T>(cx, args);
  if (!self) return false;
  // The count is checked after `this`, so a wrong `this` is the error reported when both are
  // wrong. With Count 1, a call with two arguments stops here, which lets set_space read args[0]
  // directly; with kAnyCount a body has to use args.get(), which yields undefined for a missing
  // argument.
  if (Count != kAnyCount && argc != Count) return native_fail_message(cx, site, "Invalid number of arguments");
  // An id's conversion may run script that lets go of the node.
  auto hold = jsb_native::held(self);
  // `hold` is a named local so that it lasts until Body has returned; as a temporary it would end
  // before the call.
  return Body(cx, args, site, self);
}
template <class T, NodeBody<T> Body, unsigned Count = kAnyCount>
constexpr auto node_method() {
  return jsb_bind::unnamed(jsb_bind::bound<node_method_native<T, Body, Count>>());
}

// The native of a kind-checked id argument, after the queued frees; null
// after reporting.
template <class T>
T* id_arg(JSContext* cx, JS::HandleValue v, CpClass kind, const NativeSite& site) {
  cp_drain();
  int32_t id;
  // The conversion must finish before the lookup: it can run script, and an entry fetched earlier
  // might be gone by then.
  CpEntry* e = jsval_to_int32(cx, v, &id) ? cp_entry(id) : nullptr;
  // The kind must match exactly, with no allowance for related classes. The static_cast below
  // checks nothing itself, so a shape's id passed where a body is wanted has to be stopped here.
  if (!e || e->cls != kind) {
    native_fail_args(cx, site);
    return nullptr;
  }
  return static_cast<T*>(e->native);
}

// A native that has no entry gives null too; unlike cp_object_for_native, this creates neither an
// entry nor an object.
JS::Value id_or_null(void* native) {
  CpEntry* e = native ? cp_entry_for(native) : nullptr;
  return e ? JS::Int32Value(e->id) : JS::NullValue();
}

}  // namespace

// ---- mx.PhysicsSprite

namespace {

// isDirty and getIgnoreBodyRotation: a flag of the sprite as a boolean.
template <bool (PhysicsSprite::*Get)() const>
bool sprite_flag(JSContext*, const JS::CallArgs& args, const NativeSite&, PhysicsSprite* self) {
  // The getter is a template argument, so each flag gets its own instance with the plain NodeBody
  // signature that node_method needs.
  args.rval().setBoolean((self->*Get)());
  return true;
}

bool get_body(JSContext* cx, const JS::CallArgs& args, const NativeSite&, PhysicsSprite* self) {
  // Queued frees run first, so the sprite is asked for its body only after they have taken effect.
  cp_drain();
  // No body gives null, never an object that wraps nothing.
  args.rval().set(cp_object_for_native(cx, self->getCPBody(), CpClass::Body));
  // Undefined means the script object could not be made, and the call fails. Null is a normal
  // result and returns true.
  return !args.rval().isUndefined();
}

bool set_body(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, PhysicsSprite* self) {
  cpBody* body = id_arg<cpBody>(cx, args.get(0), CpClass::Body, site);
  // id_arg has reported the error, and the sprite keeps the body it had; setCPBody is not reached
  // with a null pointer.
  if (!body) return false;
  self->setCPBody(body);
  args.rval().setUndefined();
  return true;
}

bool set_ignore_body_rotation(JSContext*, const JS::CallArgs& args, const NativeSite&, PhysicsSprite* self) {
  // ToBoolean accepts any value and cannot fail, so no error path is needed; a missing argument
  // counts as false.
  self->setIgnoreBodyRotation(JS::ToBoolean(args.get(0)));
  args.rval().setUndefined();
  return true;
}

}  // namespace

MX_BIND(JSPROXY_MXPhysicsSprite_isDirty, node_method<PhysicsSprite, sprite_flag<&PhysicsSprite::isDirty>>())
MX_BIND(JSPROXY_MXPhysicsSprite_getIgnoreBodyRotation,
        node_method<PhysicsSprite, sprite_flag<&PhysicsSprite::isIgnoreBodyRotation>>())
MX_BIND(JSPROXY_MXPhysicsSprite_getCPBody, node_method<PhysicsSprite, get_body>())
MX_BIND(JSPROXY_MXPhysicsSprite_setCPBody, node_method<PhysicsSprite, set_body>())
MX_BIND(JSPROXY_MXPhysicsSprite_setIgnoreBodyRotation, node_method<PhysicsSprite, set_ignore_body_rotation>())

namespace {
// args[0] is read without a test here, so the binding must keep the lower bound of one argument
// that it gives cp_counted.
bool sprite_with_file(JSContext* cx, const JS::CallArgs& args, const NativeSite& site) {
  std::string file;
  mirel2d::Rect rect;
  bool ok = jsval_to_std_string(cx, args[0], &file);
  if (args.length() == 2) ok = jsval_to_Rect(cx, args[1], &rect) && ok;
  if (!ok) return native_fail_args(cx, site);
  // The rect is passed on only when script gave one. With a single argument the default-built rect
  // is left unused and the engine's file-only create runs.
  PhysicsSprite* made = args.length() == 2 ? PhysicsSprite::create(file, rect) : PhysicsSprite::create(file);
  jsb_native::store_new_object(cx, args, made, kSpriteType);
  return true;
}
}  // namespace

MX_BIND(JSPROXY_MXPhysicsSprite_spriteWithFile_rect__static, cp_counted<sprite_with_file, 1, 2>())

MX_NATIVE(JSPROXY_MXPhysicsSprite_spriteWithSpriteFrame__static) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // A frame is required: the engine is never handed a null one.
  mirel2d::SpriteFrame* frame =
      argc >= 1 && args[0].isObject() ? object_native_as<mirel2d::SpriteFrame>(&args[0].toObject()) : nullptr;
  // No argument, a non-object and an object of another native type all end here with the same
  // error.
  if (!frame) return native_fail_invalid_this_plain(cx);
  jsb_native::store_new_object(cx, args, PhysicsSprite::createWithSpriteFrame(frame), kSpriteType);
  return true;
}

MX_NATIVE(JSPROXY_MXPhysicsSprite_spriteWithSpriteFrameName__static) {
  MX_SITE_UNNAMED("JSPROXY_MXPhysicsSprite_spriteWithSpriteFrameName__static");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 1) return native_fail_count(cx, site, argc, 1);
  std::string name;
  // A conversion that fails without raising an exception goes on with an empty name, cleared in
  // case part of it was written. One that raised stops at the next test.
  if (!jsval_to_std_string(cx, args[0], &name)) name.clear();
  if (JS_IsExceptionPending(cx)) return false;
  jsb_native::store_new_object(cx, args, PhysicsSprite::createWithSpriteFrameName(name), kSpriteType);
  return true;
}

// ---- mx.PhysicsDebugNode

namespace {

bool set_space(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, PhysicsDebugNode* self) {
  cpSpace* space = id_arg<cpSpace>(cx, args[0], CpClass::Space, site);
  if (!space) return false;
  // The pointer is used right after id_arg returns it, with no script run in between that could
  // free the space.
  self->setSpace(space);
  args.rval().setUndefined();
  return true;
}

bool get_space(JSContext*, const JS::CallArgs& args, const NativeSite&, PhysicsDebugNode* self) {
  // Script gets the number that _setSpace accepts, so the result can be passed straight back to
  // it.
  args.rval().set(id_or_null(self->getSpace()));
  return true;
}

}  // namespace

MX_BIND(JSB_MXPhysicsDebugNode_setSpace_, node_method<PhysicsDebugNode, set_space, 1>())
MX_BIND(JSB_MXPhysicsDebugNode_space, node_method<PhysicsDebugNode, get_space, 0>())

namespace {
bool debug_node_for_space(JSContext* cx, const JS::CallArgs& args, const NativeSite& site) {
  cpSpace* space = id_arg<cpSpace>(cx, args[0], CpClass::Space, site);
  if (!space) return false;
  // The space is resolved before the node is created, so a bad id leaves no half-made node behind.
  jsb_native::store_new_object(cx, args, PhysicsDebugNode::create(space), kDebugNodeType);
  return true;
}
}  // namespace

MX_BIND(JSB_MXPhysicsDebugNode_debugNodeForCPSpace__static, cp_counted<debug_node_for_space, 1>())

// ---- Registration

// clang-format off
#define PHYSICS_SPRITE_METHODS(M, B, R) \
  R(MX_FN_AS("isDirty", JSPROXY_MXPhysicsSprite_isDirty, 0)) \
  R(MX_FN_AS("getCPBody", JSPROXY_MXPhysicsSprite_getCPBody, 0)) \
  R(MX_FN_AS("getIgnoreBodyRotation", JSPROXY_MXPhysicsSprite_getIgnoreBodyRotation, 0)) \
  R(MX_FN_AS("_setCPBody", JSPROXY_MXPhysicsSprite_setCPBody, 1)) \
  R(MX_FN_AS("setIgnoreBodyRotation", JSPROXY_MXPhysicsSprite_setIgnoreBodyRotation, 1)) \
  R(MX_FN(PhysicsSprite, ctor, 0))
#define PHYSICS_SPRITE_STATICS(S, F, B, R) \
  R(MX_FN_AS("create", JSPROXY_MXPhysicsSprite_spriteWithFile_rect__static, 2)) \
  R(MX_FN_AS("createWithSpriteFrame", JSPROXY_MXPhysicsSprite_spriteWithSpriteFrame__static, 1)) \
  R(MX_FN_AS("createWithSpriteFrameName", JSPROXY_MXPhysicsSprite_spriteWithSpriteFrameName__static, 1))
#define PHYSICS_DEBUG_NODE_METHODS(M, B, R) \
  R(MX_FN_AS("_setSpace", JSB_MXPhysicsDebugNode_setSpace_, 1)) \
  R(MX_FN_AS("getSpace", JSB_MXPhysicsDebugNode_space, 0))
#define PHYSICS_DEBUG_NODE_STATICS(S, F, B, R) \
  R(MX_FN_AS("_create", JSB_MXPhysicsDebugNode_debugNodeForCPSpace__static, 1))
// clang-format on
MX_METHOD_TABLE(PhysicsSprite, PHYSICS_SPRITE_METHODS)
MX_STATIC_TABLE(PhysicsSprite, PHYSICS_SPRITE_STATICS)
MX_METHOD_TABLE(PhysicsDebugNode, PHYSICS_DEBUG_NODE_METHODS)
MX_STATIC_TABLE(PhysicsDebugNode, PHYSICS_DEBUG_NODE_STATICS)
MX_CLASS_TABLE(kNodeClasses, CP_NODE_CLASSES)

void register_physics_node_bindings(JSContext* cx, JS::HandleObject global) {
  // A function-local static is built once, so registering again reuses the same keeper, and tokens
  // held by existing nodes stay valid.
  static auto* keeper = new IdKeeper;  // outlives every node, even at exit
  mirel2d::extension::setPhysicsKeeper(keeper);
  JS::RootedObject mx(cx, get_or_create_child_object(cx, global, "mx"));
  if (!mx) return;
  // The rows come from CP_NODE_CLASSES in the header; a class added there also needs its method
  // and static tables above.
  for (const CoreClassSpec& spec : kNodeClasses) register_core_class(cx, mx, spec);
}
