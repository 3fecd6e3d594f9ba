// mx.GLNode: a node whose script object's `draw` runs when the renderer
// reaches the node, with the model-view matrix set to the node's transform.

#include "2d/GLNode.h"

#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"

#define MX_SOURCE_PATH "manual/mirel2d_specifics"

using mirel2d::GLNode;
using mirel2d::Node;

namespace {

const char kTypeName[] = "mirel2d::GLNode";

// The node's script object (made now for a node native code made) calls its
// `draw`; what it throws goes to the error handler and is cleared.
void draw_with_script(GLNode* node) {
  ScriptingCore* core = ScriptingCore::peekInstance();
  JSContext* cx = core ? core->scriptContext() : nullptr;
  JSObject* global = main_global_object();
  if (!cx || !global) return;
  JS::RootedObject globalRoot(cx, global);
  JSAutoRealm realm(cx, globalRoot);
  JS::RootedObject obj(cx, get_or_create_ref_object(cx, node, native_type_lookup(node), kTypeName));
  if (!obj) {
    report_callback_failure(cx);
    return;
  }
  bool found = false;
  JS::RootedValue draw(cx);
  if (JS_HasProperty(cx, obj, "draw", &found) && found && JS_GetProperty(cx, obj, "draw", &draw)) {
    JS::RootedValue rval(cx);
    JS_CallFunctionValue(cx, obj, draw, JS::HandleValueArray::empty(), &rval);
  }
  report_callback_failure(cx);
}

}  // namespace

bool js_mirelx_GLNode_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_GLNode_constructor");
  if (argc != 0) return native_fail_count(cx, site, argc, 0);
  return constructor_native<GLNode>(cx, argc, vp, kTypeName);
}

// Ignores its arguments and runs no _ctor.
bool js_mirelx_GLNode_create(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* node = new GLNode();
  JSObject* obj = create_ref_object_owned(cx, node, native_type_lookup(node), kTypeName);
  if (!obj) node->release();
  args.rval().setObjectOrNull(obj);
  return true;
}

bool js_mirelx_GLNode_ctor(JSContext* cx, unsigned argc, JS::Value* vp) {
  return ctor_native<GLNode>(cx, argc, vp, kTypeName);
}

// clang-format off
#define GL_NODE_METHODS(M, B, R) \
  R(MX_FN(GLNode, ctor, 0))
#define GL_NODE_STATICS(S, F, B, R) \
  R(MX_FN(GLNode, create, 0))
#define MX_GL_NODE_CLASSES(C, N, T) \
  C(GLNode, Node, Own, Extendable, Both)
// clang-format on
MX_METHOD_TABLE(GLNode, GL_NODE_METHODS)
MX_STATIC_TABLE(GLNode, GL_NODE_STATICS)
// Registered by gl's registration, into mx.
MX_CLASS_TABLE(kGlNodeClasses, MX_GL_NODE_CLASSES)

void js_mirelx_GLNode_register_class(JSContext* cx, JS::HandleObject ns) {
  register_class_table(cx, ns, kGlNodeClasses);
  if (!js_mirelx_GLNode_prototype) return;
  // The class names and flags of mx.Node's prototype stand for it too.
  JS::RootedObject proto(cx, js_mirelx_GLNode_prototype);
  for (const char* own : {"_className", "__nativeObj", "__is_ref"}) JS_DeleteProperty(cx, proto, own);
  GLNode::setDrawHandler(draw_with_script);
}
