#include "bindings/runtime/jsb_containers.h"

#include "bindings/runtime/js_value_records.h"
#include "js/Array.h"
#include "js/PropertyAndElement.h"
#include "js/PropertyDescriptor.h"
#include "jsapi.h"

namespace jsb_containers {

JSObject* new_array(JSContext* cx) { return JS::NewArrayObject(cx, 0); }

JSObject* new_plain_object(JSContext* cx) { return JS_NewPlainObject(cx); }

// The containers are new objects being filled: their entries are defined,
// not set, so that no setter a script put on a prototype runs (and reads or
// frees what is being converted), and a key such as "__proto__" is an entry.
bool set_element(JSContext* cx, JS::HandleObject array, uint32_t index, JS::HandleValue value) {
  return JS_DefineElement(cx, array, index, value, JSPROP_ENUMERATE);
}

void set_property(JSContext* cx, JS::HandleObject obj, const std::string& key, JS::HandleValue value) {
  if (!define_property(cx, obj, key.c_str(), value)) JS_ClearPendingException(cx);
}

bool define_property(JSContext* cx, JS::HandleObject obj, const char* name, JS::HandleValue value) {
  JS::RootedString atom(cx, JS_AtomizeString(cx, name));
  JS::RootedId id(cx);
  if (!atom || !JS_StringToId(cx, atom, &id)) return false;
  JS::Rooted<JS::PropertyDescriptor> desc(
      cx, JS::PropertyDescriptor::Data(value, {JS::PropertyAttribute::Configurable, JS::PropertyAttribute::Enumerable,
                                               JS::PropertyAttribute::Writable}));
  JS::ObjectOpResult refused;
  return JS_DefinePropertyById(cx, obj, id, desc, refused);
}

bool array_of(JSContext* cx, JS::HandleValue v, JS::MutableHandleObject array, uint32_t* length) {
  return jsb_records::array_of(cx, v, array, length);
}

bool get_element(JSContext* cx, JS::HandleObject array, uint32_t index, JS::MutableHandleValue out) {
  if (JS_GetElement(cx, array, index, out)) return true;
  JS_ClearPendingException(cx);
  return false;
}

}  // namespace jsb_containers
