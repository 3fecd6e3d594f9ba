#pragma once
// Bitmap fonts in the text form of the .fnt format: one page image per
// "page" line, one glyph rectangle per "char" line, pair adjustments from
// "kerning" lines.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "math/Geometry.h"

namespace mirel2d {

struct BMFontGlyph {
  Rect rect;  // in the page image, pixels
  float xOffset = 0;
  float yOffset = 0;
  float xAdvance = 0;
  int page = 0;
};

class BMFontConfiguration {
 public:
  // False when the text is not the text form (no "common" line, no page).
  bool parse(const std::string& text);
  // The parsed file, cached by its full path; null when it cannot be read or parsed.
  static const BMFontConfiguration* cached(const std::string& fullPath);

  const BMFontGlyph* glyph(char32_t code) const;
  float kerning(char32_t first, char32_t second) const;

  std::string face;
  float fontSize = 0;
  float lineHeight = 0;
  float base = 0;
  std::map<int, std::string> pages;  // id -> file name relative to the .fnt
  std::unordered_map<char32_t, BMFontGlyph> glyphs;
  std::unordered_map<uint64_t, float> kernings;
};

}  // namespace mirel2d
