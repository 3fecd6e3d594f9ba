/*
 * Binds TestNode to script as test.Node and adds helpers that provoke collections and C++
 * exceptions. register_test_classes builds the class from kMethods and kStatics, after which
 * script calls enter through the node_ functions. Those that act on an instance go from `this` to
 * its proxy to the native node, and a missing proxy becomes a script error through fail. Objects
 * come about in three ways: script `new` (node_constructor), ctor on an object that exists already
 * (node_ctor), and the static create (node_create).
 */
#include "test_classes.h"

#include <cstdlib>
#include <new>
#include <stdexcept>

#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/jsb_native_entry.h"
#include "js/CallAndConstruct.h"
#include "js/Class.h"
#include "js/Conversions.h"
#include "js/PropertyAndElement.h"
#include "js/PropertySpec.h"
#include "jsapi.h"
#define MX_SOURCE_PATH "tests/support/test_classes"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_object_life.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_type_registry.h"
#include "bindings/runtime/jsb_wrap.h"

// Raised by the constructor and lowered by the destructor, so a test can compare it before and
// after a collection to find nodes that were kept.
int TestNode::live = 0;

TestNode* TestNode::create() {
  auto* node = new TestNode();
  node->autorelease();
  return node;
}

TestNode::TestNode() { ++live; }
TestNode::~TestNode() { --live; }

namespace {

void finalize_node(JS::GCContext*, JSObject* obj) { bound_object_finalized(obj); }
// The slots are positional: the seventh is finalize, which tells the binding layer that the script
// object has died.
const JSClassOps kOps = {nullptr, nullptr,       nullptr, nullptr, nullptr,
                         nullptr, finalize_node, nullptr, nullptr, nullptr};

// Returns null both when `this` is no object and when the object has no proxy; callers must check
// before using the node.
TestNode* this_node(JSContext* cx, const JS::CallArgs& args) {
  JS::RootedObject self(cx);
  if (!args.computeThis(cx, &self) || !self) return nullptr;
  JSProxy* proxy = proxy_for_object(self);
  return proxy ? static_cast<TestNode*>(proxy->native) : nullptr;
}

// Returns false with an exception pending, which is how a JSAPI native throws, so callers can
// write `return fail(...)`.
bool fail(JSContext* cx, const char* what) {
  JS_ReportErrorASCII(cx, "%s : Invalid Native Object", what);
  return false;
}

// Runs the script's `_ctor` with the constructor's own arguments and drops its result. The object
// must already be tied to its native, as `_ctor` may call bound methods on it.
void call_ctor_hook(JSContext* cx, JS::HandleObject obj, const JS::CallArgs& args) {
  // Both values are rooted because the script call can trigger a collection that moves objects.
  JS::RootedValue owner(cx, JS::ObjectValue(*obj)), ignored(cx);
  bool has = false;
  if (JS_HasProperty(cx, obj, "_ctor", &has) && has)
    ScriptingCore::getInstance()->callFunctionByName(owner, "_ctor", args, &ignored);
}

// The node comes straight from `new`, without autorelease, and so goes to the owned maker;
// node_create's node is autoreleased and takes the plain one.
bool node_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* native = new TestNode();
  JS::RootedObject obj(cx, create_ref_object_owned(cx, native, native_type_lookup(native), "TestNode"));
  if (!obj) return false;
  call_ctor_hook(cx, obj, args);
  args.rval().setObject(*obj);
  return true;
}

// Gives a native to an object that script has already made, so the result is undefined rather than
// a new object. The proxy and finalize hook come before the `_ctor` hook, which may use them.
bool node_ctor(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JS::RootedObject self(cx);
  if (!args.computeThis(cx, &self) || !self) return false;
  auto* native = new TestNode();
  JSProxy* proxy = proxy_create(native, self);
  JSObject* slot = proxy->obj;
  attach_ref_finalize_hook(cx, &slot, native, "TestNode");
  call_ctor_hook(cx, self, args);
  args.rval().setUndefined();
  return true;
}

bool node_create(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TestNode* native = TestNode::create();
  JSObject* obj = create_ref_object(cx, native, native_type_lookup(native), "TestNode");
  args.rval().setObjectOrNull(obj);
  return true;
}

bool node_addChild(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TestNode* self = this_node(cx, args);
  if (!self) return fail(cx, "addChild");
  // The argument count is tested first, so args[0] is read only when it was passed. An object
  // without a proxy is refused like a non-object.
  JSProxy* child = argc == 1 && args[0].isObject() ? proxy_for_object(&args[0].toObject()) : nullptr;
  if (!child) return fail(cx, "addChild");
  self->addChild(static_cast<mirel2d::Node*>(child->native));
  args.rval().setUndefined();
  return true;
}

bool node_removeChild(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TestNode* self = this_node(cx, args);
  JSProxy* child = argc == 1 && args[0].isObject() ? proxy_for_object(&args[0].toObject()) : nullptr;
  if (!self || !child) return fail(cx, "removeChild");
  self->removeChild(static_cast<mirel2d::Node*>(child->native));
  args.rval().setUndefined();
  return true;
}

bool node_getChildByTag(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TestNode* self = this_node(cx, args);
  int32_t tag = 0;
  if (!self || argc != 1 || !jsval_to_int32(cx, args[0], &tag)) return fail(cx, "getChildByTag");
  // Wraps through the base class mirel2d::Node, which is why register_test_classes adds a type
  // record for it as well.
  args.rval().setObjectOrNull(wrap_native_object<mirel2d::Node>(cx, self->getChildByTag(tag)));
  return true;
}

bool node_setTag(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TestNode* self = this_node(cx, args);
  int32_t tag = 0;
  // The order matters: the conversion runs only with a valid node and exactly one argument.
  if (!self || argc != 1 || !jsval_to_int32(cx, args[0], &tag)) return fail(cx, "setTag");
  self->setTag(tag);
  args.rval().setUndefined();
  return true;
}

bool node_getTag(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TestNode* self = this_node(cx, args);
  if (!self) return fail(cx, "getTag");
  args.rval().setInt32(self->getTag());
  return true;
}

// Exposes the native reference count, so a script can check what wrapping, adding and removing do
// to it.
bool node_refCount(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TestNode* self = this_node(cx, args);
  if (!self) return fail(cx, "refCount");
  args.rval().setInt32(static_cast<int32_t>(self->getReferenceCount()));
  return true;
}

// An engine call that throws by kind (0: a standard error, 1: out of memory,
// 2: not a standard exception; anything else returns it), for the guard at
// the native boundary.
int node_throwing(TestNode*, int kind) {
  if (kind == 0) throw std::runtime_error("the disk is on fire");
  if (kind == 1) throw std::bad_alloc();
  // Throws a plain int, which a handler for std::exception does not catch.
  if (kind == 2) throw kind;
  return kind;
}
// The node may be null here because node_throwing never uses it.
int static_throwing(int kind) { return node_throwing(nullptr, kind); }
MX_BIND(test_node_throwing, method<&node_throwing>())
MX_BIND(test_static_throwing, static_function<&static_throwing>())

const JSFunctionSpec kMethods[] = {
    JS_FN("ctor", MX_NATIVE_ENTRY(node_ctor), 0, JSPROP_ENUMERATE | JSPROP_PERMANENT),
    JS_FN("addChild", MX_NATIVE_ENTRY(node_addChild), 1, JSPROP_ENUMERATE | JSPROP_PERMANENT),
    JS_FN("removeChild", MX_NATIVE_ENTRY(node_removeChild), 1, JSPROP_ENUMERATE | JSPROP_PERMANENT),
    JS_FN("getChildByTag", MX_NATIVE_ENTRY(node_getChildByTag), 1, JSPROP_ENUMERATE | JSPROP_PERMANENT),
    JS_FN("setTag", MX_NATIVE_ENTRY(node_setTag), 1, JSPROP_ENUMERATE | JSPROP_PERMANENT),
    JS_FN("getTag", MX_NATIVE_ENTRY(node_getTag), 0, JSPROP_ENUMERATE | JSPROP_PERMANENT),
    JS_FN("refCount", MX_NATIVE_ENTRY(node_refCount), 0, JSPROP_ENUMERATE | JSPROP_PERMANENT),
    JS_FN("throwing", MX_NATIVE_ENTRY(test_node_throwing), 1, JSPROP_ENUMERATE | JSPROP_PERMANENT),
    JS_FS_END};
// These go on the constructor, giving test.Node.create(), while kMethods go on the prototype.
const JSFunctionSpec kStatics[] = {
    JS_FN("create", MX_NATIVE_ENTRY(node_create), 0, JSPROP_ENUMERATE | JSPROP_PERMANENT), JS_FS_END};

// Collections that move objects, for soaks.
bool test_minorGC(JSContext*, unsigned argc, JS::Value* vp) {
  ScriptingCore::getInstance()->collectNursery();
  JS::CallArgsFromVp(argc, vp).rval().setUndefined();
  return true;
}
bool test_compactingGC(JSContext*, unsigned argc, JS::Value* vp) {
  ScriptingCore::getInstance()->collectAndCompact();
  JS::CallArgsFromVp(argc, vp).rval().setUndefined();
  return true;
}

}  // namespace

// Runs for each world the core starts, as classes and prototypes belong to one global.
void register_test_classes(JSContext* cx, JS::HandleObject global) {
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "test"));
  JS_DefineFunction(cx, ns, "minorGC", test_minorGC, 0, JSPROP_ENUMERATE);
  JS_DefineFunction(cx, ns, "compactingGC", test_compactingGC, 0, JSPROP_ENUMERATE);
  JS_DefineFunction(cx, ns, "throwing", test_static_throwing, 1, JSPROP_ENUMERATE);
  // Zeroed heap memory leaves unset fields null. The engine keeps the pointer, so the record must
  // outlive the objects of the class and cannot be a local.
  auto* cls = static_cast<JSClass*>(std::calloc(1, sizeof(JSClass)));
  cls->name = "Node";
  cls->flags = bound_class_flags(true);
  cls->cOps = &kOps;
  // Defines Node on the `test` object rather than on the global, and returns the prototype that
  // both type records share.
  JS::RootedObject proto(cx, JS_InitClass(cx, ns, nullptr, cls, MX_NATIVE_ENTRY(node_constructor), 0, nullptr, kMethods,
                                          nullptr, kStatics));
  JS::RootedObject noParent(cx);
  // Lets wrapping through the base class find a record too.
  auto* baseCls = static_cast<JSClass*>(std::calloc(1, sizeof(JSClass)));
  *baseCls = *cls;
  // Both records use one prototype, so a node wrapped as TestNode or as mirel2d::Node has the same
  // script methods. Neither names a bound parent.
  register_native_type<TestNode>(cx, cls, proto, noParent);
  register_native_type<mirel2d::Node>(cx, baseCls, proto, noParent);
  // Copies extend only if mx.Class exists by now; otherwise test.Node is left without it.
  ScriptingCore::getInstance()->evaluateScript("(function () { if (mx.Class) test.Node.extend = mx.Class.extend; })()");
}
