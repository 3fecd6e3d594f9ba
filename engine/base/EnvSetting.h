#pragma once

namespace mirel2d {

// A setting a user or a test gives through the environment: the variable
// `name` holding a whole number from `low` to `high` in `unit`s. Absent, it
// gives `fallback`; anything else gives `fallback` too, with one log line
// that names the variable and the range.
long envWholeNumber(const char* name, long low, long high, long fallback, const char* unit);

}  // namespace mirel2d
