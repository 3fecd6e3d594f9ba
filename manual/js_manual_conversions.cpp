/*
 * Carries text between script strings and UTF-8 native strings. JSEncodedString owns the encoded
 * bytes, and jsval_to_std_string goes through it after turning booleans and numbers into script
 * strings; the way back runs through c_string_to_jsval. A failed encoding or string creation
 * clears the pending exception, leaving an empty text or a null value.
 */
#include "js_manual_conversions.h"

#include <cstring>

#include "ScriptingCore.h"
#include "js/CharacterEncoding.h"
#include "js/Conversions.h"
#include "jsapi.h"

static JSContext* context_or_default(JSContext* cx) {
  if (cx) return cx;
  ScriptingCore* core = ScriptingCore::peekInstance();
  return core ? core->scriptContext() : nullptr;
}

void JSEncodedString::set(JSString* str, JSContext* cx) {
  // Dropped first, so a null string or missing context leaves an empty text instead of the
  // previous one.
  _buffer.reset();
  cx = context_or_default(cx);
  if (!str || !cx) return;
  JS::RootedString rooted(cx, str);
  _buffer = JS_EncodeStringToUTF8(cx, rooted);
  if (!_buffer) JS_ClearPendingException(cx);
}

void JSEncodedString::set(JS::HandleValue value, JSContext* cx) {
  if (value.isString()) {
    set(value.toString(), cx);
  } else {
    _buffer.reset();
  }
}

bool jsval_to_std_string(JSContext* cx, JS::HandleValue v, std::string* ret) {
  if (!ret) return false;
  if (v.isNullOrUndefined()) {
    ret->clear();
    return true;
  }
  if (!v.isString() && !v.isBoolean() && !v.isNumber()) return false;
  JS::RootedString str(cx, v.isString() ? v.toString() : JS::ToString(cx, v));
  if (!str) return false;
  JSEncodedString encoded(str, cx);
  ret->assign(encoded.get());
  return true;
}

JS::Value c_string_to_jsval(JSContext* cx, const char* v, size_t length) {
  if (!v) return JS::NullValue();
  // The default length is the largest size_t and means a NUL-terminated text.
  if (length == static_cast<size_t>(-1)) length = std::strlen(v);
  JSString* str = JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(v, length));
  if (!str) {
    JS_ClearPendingException(cx);
    return JS::NullValue();
  }
  return JS::StringValue(str);
}

JS::Value std_string_to_jsval(JSContext* cx, const std::string& v) { return c_string_to_jsval(cx, v.data(), v.size()); }
