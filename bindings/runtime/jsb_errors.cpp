/*
 * Each message is formatted once into a string and then passed on as a "%s" argument, so a percent
 * sign inside it is not read as a format again.
 */
#include "bindings/runtime/jsb_errors.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "base/Log.h"
#include "js/ErrorReport.h"
#include "jsapi.h"

namespace {
std::string vformat(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  // Measuring uses up a va_list, hence the copy. For "abc" n is 3: four bytes are allocated for
  // the terminator, then cut to 3.
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  std::string text(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(&text[0], text.size(), format, args);
  text.resize(static_cast<size_t>(n));
  return text;
}
}  // namespace

bool jsb_fail_logged(JSContext* cx, const char* sourcePath, int line, const char* function, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = vformat(format, args);
  va_end(args);
  mirel2d::log("jsb: ERROR: File %s: Line: %d, Function: %s", sourcePath, line, function);
  mirel2d::log("%s", message.c_str());
  // Raising here would replace an exception already pending.
  if (cx && !JS_IsExceptionPending(cx)) JS_ReportErrorUTF8(cx, "%s", message.c_str());
  return false;
}

bool jsb_fail_reported(JSContext* cx, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = vformat(format, args);
  va_end(args);
  if (cx) JS_ReportErrorUTF8(cx, "%s", message.c_str());
  return false;
}
