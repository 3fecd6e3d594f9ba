#pragma once
// Registration of a bound class from its descriptor: class record,
// constructor and prototype with their function tables, the prototype's
// "_className"/"__nativeObj"/"__is_ref", the type record and, for classes
// scripts may extend, the `extend` of mx.Class.

#include "js/TypeDecls.h"
#include "jsb_type_registry.h"

struct JSFunctionSpec;
struct JSPropertySpec;

struct CoreClassSpec {
  const char* scriptName;
  const char* className;  // the engine class's own name, for "_className"
  JSNative constructor;
  const JSFunctionSpec* methods;
  const JSFunctionSpec* statics;  // null when the class has none
  bool isRef;
  bool extend;
  JSObject** prototype;              // written by the registration
  JSObject* const* parentPrototype;  // null for a class without parent
  NativeTypeRecord* (*registerType)(JSContext*, JSClass*, JS::HandleObject, JS::HandleObject);
};

// The getter of the "__nativeObj" accessor that hand-registered classes
// define on their prototype: it always gives true.
bool js_native_object_getter(JSContext* cx, unsigned argc, JS::Value* vp);

// properties: accessors on the prototype, for classes that have them;
// nsName: the global name of ns, which the `extend` snippet reaches it by.
void register_core_class(JSContext* cx, JS::HandleObject ns, const CoreClassSpec& spec,
                         const JSPropertySpec* properties = nullptr, const char* nsName = "mx");

namespace mirel2d {
class Ref;
}
// Traces the script values a counted engine object holds, as edges of the
// script object standing for it (so cycles through it stay collectable).
using BoundNativeTracer = void (*)(JSTracer* trc, mirel2d::Ref* native);
void set_bound_native_tracer(BoundNativeTracer tracer);
