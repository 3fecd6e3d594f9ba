/*
 * Turns script values into native numbers, strings and addresses, and turns native ones back into
 * script values. Numeric arguments pass through one shared number rule that refuses NaN; the
 * narrower integer converters then cut its double down, while 64-bit integers have a path of their
 * own. Text leaves the engine as UTF-8 through the encoder class and comes back through a single
 * string builder that the other text converters call. Failures show as a false return going in and
 * as a script null coming out.
 */
#include "bindings/runtime/js_manual_conversions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/AutoreleasePool.h"
#include "base/Ref.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_errors.h"
#include "js/CharacterEncoding.h"
#include "js/Conversions.h"
#include "js/Realm.h"
#include "js/String.h"
#include "jsapi.h"

namespace {

// The result is still null when no context is passed and no ScriptingCore exists, so callers must
// test it.
JSContext* context_or_default(JSContext* cx) {
  if (cx) return cx;
  ScriptingCore* core = ScriptingCore::peekInstance();
  return core ? core->scriptContext() : nullptr;
}

// Holds the text handed out by jsval_to_charptr until the pool drains.
class StringHolder : public mirel2d::Ref {
 public:
  std::string text;
};

}  // namespace

void JSEncodedString::set(JSString* str, JSContext* cx) {
  _text.clear();
  _ok = false;
  cx = context_or_default(cx);
  if (!str || !cx) return;
  // Linearizing a rope can allocate and so collect garbage; the root keeps the string alive and
  // its pointer current.
  JS::RootedString rooted(cx, str);
  JSLinearString* linear = JS_EnsureLinearString(cx, rooted);
  if (!linear) {
    // This method returns nothing, so a failure shows in ok() and must not leave an exception
    // behind.
    JS_ClearPendingException(cx);
    return;
  }
  // UTF-8 bytes, not characters: "é" is one script character but needs a length of 2.
  size_t length = JS::GetDeflatedUTF8StringLength(linear);
  _text.resize(length);
  size_t written = JS::DeflateStringToUTF8Buffer(linear, mozilla::Span<char>(&_text[0], length));
  _text.resize(written);
  _ok = true;
}

void JSEncodedString::set(JS::HandleValue value, JSContext* cx) {
  if (value.isString()) {
    set(value.toString(), cx);
  } else {
    // No ToString here: the number 5 gives empty text and ok() false, not "5".
    _text.clear();
    _ok = false;
  }
}

bool jsval_to_number_slow(JSContext* cx, JS::HandleValue v, double* out) {
  double d;
  if (v.isNumber()) {
    d = v.toNumber();
  } else if (!JS::ToNumber(cx, v, &d)) {
    return false;
  }
  // "abc" ends here as NaN with no exception pending, whereas a throwing valueOf returned false
  // above with its exception still set.
  if (std::isnan(d)) return false;
  *out = d;
  return true;
}

// Truncation toward zero; values outside the range (and infinities) wrap the
// way ECMAScript's ToInt32/ToUint32 do, never an undefined float cast.
bool jsval_to_int32(JSContext* cx, JS::HandleValue v, int32_t* ret) {
  // -3.7 gives -3, 4294967297 gives 1 and Infinity gives 0.
  double d;
  if (!jsval_to_number(cx, v, &d)) return false;
  *ret = JS::ToInt32(d);
  return true;
}

// Converts through `via`, then to T by the integer conversion (an unsigned
// T keeps the low bits, modulo its range).
template <class T, class Via>
static bool convert_via(JSContext* cx, JS::HandleValue v, T* ret, bool (*via)(JSContext*, JS::HandleValue, Via*)) {
  Via value;
  if (!via(cx, v, &value)) return false;
  *ret = static_cast<T>(value);
  return true;
}

bool jsval_to_int(JSContext* cx, JS::HandleValue v, int* ret) { return convert_via(cx, v, ret, jsval_to_int32); }
bool jsval_to_uint(JSContext* cx, JS::HandleValue v, unsigned int* ret) {
  // Going through the signed type loses nothing: 4294967295 becomes -1 and the cast turns it back
  // into 4294967295.
  return convert_via(cx, v, ret, jsval_to_int32);
}
// The low 16 bits of the 32-bit conversion.
bool jsval_to_uint16(JSContext* cx, JS::HandleValue v, uint16_t* ret) {
  // 65537 gives 1 and -1 gives 65535; nothing is refused for being out of range.
  return convert_via(cx, v, ret, jsval_to_int32);
}
bool jsval_to_ushort(JSContext* cx, JS::HandleValue v, unsigned short* ret) {
  return convert_via(cx, v, ret, jsval_to_uint16);
}

bool jsval_to_uint32(JSContext* cx, JS::HandleValue v, uint32_t* ret) {
  double d;
  if (!jsval_to_number(cx, v, &d)) return false;
  *ret = JS::ToUint32(d);
  return true;
}

bool jsval_to_ssize(JSContext* cx, JS::HandleValue v, long* ret) {
  // Unlike its neighbours this one writes 0 to the output on failure. The range is that of int32,
  // even where long is wider.
  int32_t value = 0;
  bool ok = jsval_to_int32(cx, v, &value);
  *ret = ok ? value : 0;
  return ok;
}

// Sizes and addresses: the number rule, whole numbers only, within what the
// type holds and a double represents exactly.
static bool jsval_to_unsigned_whole(JSContext* cx, JS::HandleValue v, uint64_t limit, uint64_t* out) {
  double d;
  if (!jsval_to_number(cx, v, &d)) return false;
  const double exactLimit = 9007199254740992.0;  // 2^53
  // A negative fraction such as -0.5 is refused, while 3.9 passes and is cut to 3 below. For a
  // 64-bit T the 2^53 bound is the one that bites; for a 32-bit T it is the type's own maximum.
  if (!(d >= 0) || d > exactLimit || d > static_cast<double>(limit)) return false;
  *out = static_cast<uint64_t>(std::trunc(d));
  return true;
}

template <class T>
static bool jsval_to_whole(JSContext* cx, JS::HandleValue v, T* ret) {
  uint64_t value;
  if (!ret || !jsval_to_unsigned_whole(cx, v, std::numeric_limits<T>::max(), &value)) return false;
  *ret = static_cast<T>(value);
  return true;
}

bool jsval_to_size(JSContext* cx, JS::HandleValue v, size_t* ret) { return jsval_to_whole(cx, v, ret); }
bool jsval_to_uintptr(JSContext* cx, JS::HandleValue v, uintptr_t* ret) { return jsval_to_whole(cx, v, ret); }

bool jsval_to_long_long(JSContext* cx, JS::HandleValue v, long long* ret) {
  if (v.isNumber()) {
    double d = v.toNumber();
    // 2^63 itself does not fit a long long but -2^63 does, hence >= on one side and < on the
    // other. Casting a double outside that range would be undefined.
    const double limit = 9223372036854775808.0;  // 2^63
    if (std::isnan(d) || d >= limit || d < -limit)
      return jsb_fail_logged(cx, kConversionsSourcePath, __LINE__, "jsval_to_long_long", "Error processing arguments");
    *ret = static_cast<long long>(d);
    return true;
  }
  JS::RootedString str(cx, v.isString() ? v.toString() : JS::ToString(cx, v));
  if (!str)
    return jsb_fail_logged(cx, kConversionsSourcePath, __LINE__, "jsval_to_long_long",
                           "Error converting value to string");
  JS::UniqueChars text = JS_EncodeStringToLatin1(cx, str);
  if (!text)
    return jsb_fail_logged(cx, kConversionsSourcePath, __LINE__, "jsval_to_long_long", "Error encoding string");
  const char* start = text.get();
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(start, &end, 10);
  // No digits were read, as with "abc" or "undefined". Text after the digits is ignored, so
  // "12abc" gives 12.
  if (end == start)
    return jsb_fail_logged(cx, kConversionsSourcePath, __LINE__, "jsval_to_long_long", "Error processing arguments");
  *ret = value;  // out-of-range text clamps to the 64-bit limits
  return true;
}

bool jsval_to_std_string(JSContext* cx, JS::HandleValue v, std::string* ret) {
  if (!ret) return false;
  if (v.isNullOrUndefined()) {
    ret->clear();
    return true;
  }
  // Objects are refused before ToString, so no script toString can run from here.
  if (!v.isString() && !v.isBoolean() && !v.isNumber()) return false;
  JS::RootedString str(cx, v.isString() ? v.toString() : JS::ToString(cx, v));
  if (!str) return false;
  JSEncodedString encoded(str, cx);
  *ret = encoded.str();
  return true;
}

bool jsval_to_charptr(JSContext* cx, JS::HandleValue v, const char** ret) {
  // Any value goes through ToString, so null gives the text "null", where jsval_to_std_string
  // gives an empty string.
  JS::RootedString str(cx, v.isString() ? v.toString() : JS::ToString(cx, v));
  if (!str) return jsb_fail_logged(cx, kConversionsSourcePath, __LINE__, "jsval_to_charptr", "invalid string");
  JSEncodedString encoded(str, cx);
  // The pool owns the holder after autorelease, so the caller must not free the pointer and must
  // copy the text to keep it past the drain.
  auto* holder = new StringHolder();
  holder->text = encoded.str();
  holder->autorelease();
  *ret = holder->text.c_str();
  return true;
}

JS::Value int32_to_jsval(JSContext*, int32_t v) { return JS::Int32Value(v); }
JS::Value long_to_jsval(JSContext* cx, long v) { return int32_to_jsval(cx, static_cast<int32_t>(v)); }
JS::Value ssize_to_jsval(JSContext* cx, long v) { return int32_to_jsval(cx, static_cast<int32_t>(v)); }
JS::Value uint32_to_jsval(JSContext*, uint32_t v) { return JS::NumberValue(v); }
JS::Value size_to_jsval(JSContext* cx, size_t v) { return uint32_to_jsval(cx, static_cast<uint32_t>(v)); }
JS::Value ushort_to_jsval(JSContext* cx, unsigned short v) { return uint32_to_jsval(cx, v); }

// Goes out as decimal text because a script number is exact only up to 2^53; jsval_to_long_long
// reads such text back.
JS::Value long_long_to_jsval(JSContext* cx, long long v) {
  char text[128];
  std::snprintf(text, sizeof text, "%lld", v);
  return charptr_to_jsval(cx, text);
}

JS::Value charptr_to_jsval(JSContext* cx, const char* v, int length) {
  if (!v) return JS::NullValue();
  size_t n = length < 0 ? std::strlen(v) : static_cast<size_t>(length);
  ScriptingCore* core = ScriptingCore::peekInstance();
  // The main global is preferred; the context's current one serves when no core or main global
  // exists. Creating a string needs a realm to be entered.
  JS::RootedObject global(cx, core ? core->mainGlobalObject() : nullptr);
  if (!global) global = JS::CurrentGlobalOrNull(cx);
  if (!global) return JS::NullValue();
  JSAutoRealm ar(cx, global);
  // Zero length gives an empty string, which keeps it distinct from the null given for null text.
  JSString* str = n == 0 ? JS_GetEmptyString(cx) : JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(v, n));
  if (!str) {
    JS_ClearPendingException(cx);
    return JS::NullValue();
  }
  return JS::StringValue(str);
}

JS::Value cstring_to_jsval(JSContext* cx, const char* v) { return charptr_to_jsval(cx, v, -1); }

JS::Value std_string_to_jsval(JSContext* cx, const std::string& v) {
  // Passing the size carries embedded NUL characters across.
  return charptr_to_jsval(cx, v.data(), static_cast<int>(v.size()));
}
