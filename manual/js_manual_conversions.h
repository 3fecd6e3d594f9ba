#pragma once
// Conversions between script values and native values.

#include <string>

#include "js/TypeDecls.h"
#include "js/RootingAPI.h"
#include "js/Utility.h"
#include "js/Value.h"

// The UTF-8 text of a script string (or of a string value; other values give
// nothing). get() never returns null.
class JSEncodedString {
 public:
  JSEncodedString() = default;
  explicit JSEncodedString(JSString* str, JSContext* cx = nullptr) { set(str, cx); }
  explicit JSEncodedString(JS::HandleValue value, JSContext* cx = nullptr) { set(value, cx); }
  JSEncodedString(const JSEncodedString&) = delete;
  JSEncodedString& operator=(const JSEncodedString&) = delete;

  void set(JSString* str, JSContext* cx = nullptr);
  void set(JS::HandleValue value, JSContext* cx = nullptr);
  const char* get() const { return _buffer ? _buffer.get() : ""; }

 private:
  JS::UniqueChars _buffer;
};

bool jsval_to_std_string(JSContext* cx, JS::HandleValue v, std::string* ret);
JS::Value std_string_to_jsval(JSContext* cx, const std::string& v);
JS::Value c_string_to_jsval(JSContext* cx, const char* v, size_t length = static_cast<size_t>(-1));
