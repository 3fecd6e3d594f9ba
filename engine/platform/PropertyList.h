#pragma once
// XML property lists: dict, array, key, string, integer, real, true, false,
// date (kept as its text) and data (base64, kept as the decoded bytes).

#include <cstddef>
#include <string>

#include "base/Value.h"

namespace mirel2d {

// The root value of the list; false (and a log line) when the text is not a
// well-formed property list.
bool parsePropertyList(const char* data, size_t size, Value* root);
// A complete document for a map or vector root (other values are wrapped as
// they are). Map keys come out sorted, so equal maps give equal files. A
// string XML cannot carry (a control character, U+FFFF, bytes that are not
// UTF-8) is written as data, which reads back as the same string; a key
// cannot be: false when one holds such text.
bool writePropertyList(const Value& root, std::string* out);

}  // namespace mirel2d
