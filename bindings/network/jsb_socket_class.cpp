/*
 * Builds a class record on the heap, has the engine define the global constructor and prototype
 * from it, then records both under the type key; a failed step clears its exception and yields
 * null.
 */
#include "bindings/network/jsb_socket_class.h"

#include <cstdlib>

#include "base/Log.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_type_registry.h"
#include "js/Class.h"
#include "jsapi.h"

JSObject* register_socket_class(JSContext* cx, JS::HandleObject global, const char* name, const char* typeKey,
                                const JSClassOps* ops, JSNative constructor, const JSPropertySpec* properties,
                                const JSFunctionSpec* methods, const JSFunctionSpec* statics) {
  // Zeroed, so fields not set below stay null. The name and ops pointers are stored uncopied and
  // must outlive the class.
  auto* cls = static_cast<JSClass*>(std::calloc(1, sizeof(JSClass)));
  if (!cls) return nullptr;
  cls->name = name;
  cls->flags = bound_class_flags(false);
  cls->cOps = ops;
  JS::RootedObject proto(cx,
                         JS_InitClass(cx, global, nullptr, cls, constructor, 0, properties, methods, nullptr, statics));
  if (!proto) {
    JS_ClearPendingException(cx);
    mirel2d::log("mx: class %s could not be registered", name);
    std::free(cls);
    return nullptr;
  }
  // Recorded only after success; from here a failed constructor lookup returns null but leaves the
  // class registered.
  register_native_type_named(cx, typeKey, cls, proto, nullptr, false);
  JSObject* ctor = JS_GetConstructor(cx, proto);
  if (!ctor) JS_ClearPendingException(cx);
  return ctor;
}
