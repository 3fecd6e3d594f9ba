/*
 * Formats a message and hands it to the installed sink, or to stdout when there is none. The sink
 * is shared by all threads, so it is read and replaced under one mutex but called outside it.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace mirel2d {

namespace {
// Built on first use, so logging works during static initialization too.
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
std::function<void(const std::string&)>& sinkSlot() {
  static std::function<void(const std::string&)> sink;
  return sink;
}
}  // namespace

void log(const char* format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  va_list copy;
  // Measuring uses up an argument list, so the second pass needs its own.
  va_copy(copy, args);
  int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text;
  if (needed > 0) {
    // One extra byte for the terminator, cut off again below: 3 characters need a buffer of 4.
    text.resize(static_cast<size_t>(needed) + 1);
    std::vsnprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<size_t>(needed));
  }
  va_end(args);

  std::function<void(const std::string&)> sink;
  {
    // Copy under the lock so a sink that logs cannot deadlock.
    std::lock_guard<std::mutex> lock(sinkMutex());
    sink = sinkSlot();
  }
  if (sink) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    sink(text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (text.empty() || text.back() != '\n') std::fputc('\n', stdout);
  std::fflush(stdout);
}

void setLogSink(std::function<void(const std::string&)> sink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  sinkSlot() = std::move(sink);
}

const char* mirel2dVersion() { return "mirel2d 0.1.0"; }

}  // namespace mirel2d
