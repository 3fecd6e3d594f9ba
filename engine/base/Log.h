#pragma once

#include <functional>
#include <string>

namespace mirel2d {

// Writes one formatted line to the sink (stdout by default) and flushes.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the destination of log(); an empty function restores stdout.
// The sink receives the text without its trailing newline.
void setLogSink(std::function<void(const std::string&)> sink);

const char* mirel2dVersion();

}  // namespace mirel2d
