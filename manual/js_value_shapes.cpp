/*
 * Checks and converts script values for native callers, and builds plain script objects. Failures
 * come back as false or null; some paths also clear the engine's exception, while others, such as
 * to_number, leave it pending for the caller. RecordMaker enters a realm through AutoMainRealm,
 * creates its object there, takes properties through add and hands the object over in result.
 */
#include "js_value_shapes.h"

#include <cmath>
#include <limits>

#include "ScriptingCore.h"
#include "js/CharacterEncoding.h"
#include "js/String.h"
#include "js_manual_conversions.h"

namespace jsb_shapes {

bool value_to_object(JSContext* cx, JS::HandleValue v, ObjectRule rule, JS::MutableHandleObject out) {
  if (v.isObject()) {
    out.set(&v.toObject());
    return true;
  }
  // Null and undefined are refused here because JS_ValueToObject accepts them and gives a null
  // object.
  if (rule == ObjectRule::kObjectOnly || v.isNullOrUndefined()) return false;
  return JS_ValueToObject(cx, v, out) && out;
}

bool to_number(JSContext* cx, JS::HandleValue v, double* out) {
  if (v.isNumber()) {
    *out = v.toNumber();
    return true;
  }
  return JS::ToNumber(cx, v, out);
}

// Converting a double beyond float's range is undefined in C++, so 1e39 becomes infinity and -1e39
// negative infinity before the cast is reached.
float to_float(double d) {
  const double limit = std::numeric_limits<float>::max();
  if (d > limit) return std::numeric_limits<float>::infinity();
  if (d < -limit) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(d);  // NaN stays NaN
}

// Without always, a realm that is already current is kept. Lacking a core or main global, no realm
// is entered, which RecordMaker detects by asking for the current global.
AutoMainRealm::AutoMainRealm(JSContext* cx, bool always) {
  if (!always && JS::CurrentGlobalOrNull(cx)) return;
  ScriptingCore* core = ScriptingCore::peekInstance();
  if (JSObject* global = core ? core->mainGlobalObject() : nullptr) _realm.emplace(cx, global);
}

RecordMaker::RecordMaker(JSContext* cx, bool inMainRealm)
    : _realm(cx, inMainRealm), _cx(cx), _obj(cx), _ok(JS::CurrentGlobalOrNull(cx) != nullptr) {
  if (_ok) _obj = JS_NewPlainObject(cx);
  _ok = _obj != nullptr;
}

RecordMaker& RecordMaker::add(const char* name, const JS::Value& value) {
  // After one failure the later calls do nothing, and result() gives null instead of a half-filled
  // object.
  if (!_ok) return *this;
  JS::RootedValue rooted(_cx, value);
  _ok = JS_DefineProperty(_cx, _obj, name, rooted, JSPROP_ENUMERATE | JSPROP_PERMANENT);
  return *this;
}

JS::Value RecordMaker::result() const { return _ok ? JS::ObjectValue(*_obj) : JS::NullValue(); }

bool array_of(JSContext* cx, JS::HandleValue v, JS::MutableHandleObject out, uint32_t* length) {
  if (!v.isObject()) return false;
  JS::RootedObject obj(cx, &v.toObject());
  bool isArray = false;
  if (!JS::IsArrayObject(cx, obj, &isArray) || !isArray) return false;
  uint32_t n = 0;
  if (!JS::GetArrayLength(cx, obj, &n) || n > kMaxArrayLength) return false;
  out.set(obj);
  *length = n;
  return true;
}

bool read_element(JSContext* cx, JS::HandleObject arr, uint32_t i, JS::MutableHandleValue out) {
  if (JS_GetElement(cx, arr, i, out)) return true;
  JS_ClearPendingException(cx);
  return false;
}

bool property_name(JSContext* cx, JS::HandleId id, PropertyName* name) {
  if (id.isInt()) {
    name->index = id.toInt();
    name->text = std::to_string(id.toInt());
    return true;
  }
  if (!id.isString()) return false;
  name->index.reset();
  JSEncodedString text(id.toString(), cx);
  name->text = text.str();
  return true;
}

bool utf8_to_id(JSContext* cx, const std::string& text, JS::MutableHandleId id) {
  JS::RootedString str(cx, JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(text.data(), text.size())));
  if (!str) {
    JS_ClearPendingException(cx);  // malformed UTF-8
    return false;
  }
  return JS_StringToId(cx, str, id);
}

}  // namespace jsb_shapes
