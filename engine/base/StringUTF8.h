#pragma once
// UTF-8 text as code points (invalid or cut-off sequences become U+FFFD) and back.

#include <string>

namespace mirel2d {

std::u32string utf8_to_utf32(const std::string& text);
std::string utf32_to_utf8(const std::u32string& text);

}  // namespace mirel2d
