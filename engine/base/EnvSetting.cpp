/*
 * Reads one whole-number setting from the environment and gives a fallback, with a log line, when
 * its text cannot be used.
 */
#include "base/EnvSetting.h"

#include <cstdlib>

#include "base/Log.h"

namespace mirel2d {

long envWholeNumber(const char* name, long low, long high, long fallback, const char* unit) {
  const char* text = std::getenv(name);
  if (!text) return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // The two end checks refuse text without digits and leftovers such as the ms in 12ms.
  if (end != text && *end == '\0' && value >= low && value <= high) return value;
  log("%s=%s is not a whole number of %s from %ld to %ld; %ld is used", name, text, unit, low, high, fallback);
  return fallback;
}

}  // namespace mirel2d
