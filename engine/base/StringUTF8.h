#pragma once
// UTF-8 text as code points (invalid or cut-off sequences become U+FFFD) and back.

#include <string>

namespace mirel2d {

std::u32string utf8_to_utf32(const std::string& text);
std::string utf32_to_utf8(const std::u32string& text);
// The bytes of text[0, len) up to the last whole character: a cut-off sequence
// at the end is left out. Reads nothing past len.
size_t utf8_whole_prefix(const char* text, size_t len);

}  // namespace mirel2d
