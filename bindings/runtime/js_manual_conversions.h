#pragma once
// Conversions between script values and native values. Script-to-native
// converters return false (output untouched unless stated) when they cannot
// take the value; the calling native then reports its own error.

#include <cstddef>
#include <cstdint>
#include <string>

#include "js/RootingAPI.h"
#include "js/TypeDecls.h"
#include "js/Value.h"

// The file the converters' log lines name (all their files log as one).
inline constexpr char kConversionsSourcePath[] = "manual/js_manual_conversions";

// The UTF-8 text of a script string (or of a string value; other values give
// nothing), kept whole: embedded NUL characters do not cut it short.
class JSEncodedString {
 public:
  JSEncodedString() = default;
  explicit JSEncodedString(JSString* str, JSContext* cx = nullptr) { set(str, cx); }
  explicit JSEncodedString(JS::HandleValue value, JSContext* cx = nullptr) { set(value, cx); }
  JSEncodedString(const JSEncodedString&) = delete;
  JSEncodedString& operator=(const JSEncodedString&) = delete;

  void set(JSString* str, JSContext* cx = nullptr);
  void set(JS::HandleValue value, JSContext* cx = nullptr);
  // Never null; empty when nothing is held or the encoding failed.
  const char* get() const { return _text.c_str(); }
  const std::string& str() const { return _text; }
  bool ok() const { return _ok; }

 private:
  std::string _text;
  bool _ok = false;
};

// The shared number rule: numbers as they are, anything else through
// ToNumber; NaN (or a throwing conversion) fails.
bool jsval_to_number_slow(JSContext* cx, JS::HandleValue v, double* out);
// Every numeric native argument goes through here: numbers take the inline
// path, anything else the engine's ToNumber.
inline bool jsval_to_number(JSContext* cx, JS::HandleValue v, double* out) {
  if (v.isInt32()) {
    *out = v.toInt32();
    return true;
  }
  if (v.isDouble()) {
    double d = v.toDouble();
    if (d != d) return false;  // NaN
    *out = d;
    return true;
  }
  return jsval_to_number_slow(cx, v, out);
}

bool jsval_to_int32(JSContext* cx, JS::HandleValue v, int32_t* ret);
bool jsval_to_int(JSContext* cx, JS::HandleValue v, int* ret);
bool jsval_to_uint(JSContext* cx, JS::HandleValue v, unsigned int* ret);
bool jsval_to_uint16(JSContext* cx, JS::HandleValue v, uint16_t* ret);
bool jsval_to_ushort(JSContext* cx, JS::HandleValue v, unsigned short* ret);
bool jsval_to_uint32(JSContext* cx, JS::HandleValue v, uint32_t* ret);
bool jsval_to_ssize(JSContext* cx, JS::HandleValue v, long* ret);
bool jsval_to_size(JSContext* cx, JS::HandleValue v, size_t* ret);
bool jsval_to_uintptr(JSContext* cx, JS::HandleValue v, uintptr_t* ret);
bool jsval_to_long_long(JSContext* cx, JS::HandleValue v, long long* ret);
bool jsval_to_std_string(JSContext* cx, JS::HandleValue v, std::string* ret);
bool jsval_to_charptr(JSContext* cx, JS::HandleValue v, const char** ret);

JS::Value int32_to_jsval(JSContext* cx, int32_t v);
JS::Value long_to_jsval(JSContext* cx, long v);
JS::Value ssize_to_jsval(JSContext* cx, long v);
JS::Value uint32_to_jsval(JSContext* cx, uint32_t v);
JS::Value size_to_jsval(JSContext* cx, size_t v);
JS::Value ushort_to_jsval(JSContext* cx, unsigned short v);
JS::Value long_long_to_jsval(JSContext* cx, long long v);
// UTF-8 text to a script string; a length of -1 means up to the first NUL.
// Null text or malformed UTF-8 gives null.
JS::Value charptr_to_jsval(JSContext* cx, const char* v, int length = -1);
JS::Value cstring_to_jsval(JSContext* cx, const char* v);
JS::Value std_string_to_jsval(JSContext* cx, const std::string& v);
