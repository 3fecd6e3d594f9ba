// The scalar readers of the JSON export. Editors and hand edits write the
// same key with different JSON types (a boolean as "false", a number as "12"
// or as true); each reader takes every form the editor's own player takes and
// gives the value that player gives. Objects and lists where a scalar belongs
// are a wrong structure: the reader throws JsonValueError naming the key.
// Internal to the reader (and its tests): it pulls in RapidJSON.
#pragma once

#include <rapidjson/document.h>

#include <string>

namespace dragonBones {
namespace json {

struct JsonValueError {
  std::string message;
};

// The key's value, or null when the object has no such key.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key);

// Missing: fallback. true/false as is; a number is true unless 0 or NaN;
// null is false; a string is false for "0", "NaN", "", "false", "null" and
// "undefined" and true for any other text.
bool boolean(const rapidjson::Value& object, const char* key, bool fallback);

// Missing, null or the text "NaN": fallback. A number as is; true 1, false 0;
// other text read as a script's Number() reads it (blanks around it ignored,
// "" is 0, 0x/0o/0b prefixes, exponents), and text that is no number gives 0.
// Values beyond +-1e9 (and infinities) are refused as out of range.
float number(const rapidjson::Value& object, const char* key, float fallback);

// A number() that must be whole (the editor writes counts and indices so).
int integer(const rapidjson::Value& object, const char* key, int fallback);

// Missing or null: fallback. A string as is; true/false as "true"/"false";
// a number as a script prints it (12, 0.5, 1e+21).
std::string string(const rapidjson::Value& object, const char* key, const char* fallback = "");

// The text of a number the way a script prints it.
std::string numberText(double value);

}  // namespace json
}  // namespace dragonBones
