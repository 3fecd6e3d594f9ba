#pragma once
// Bitmap fonts in the .fnt format, text or binary form: one image per page,
// one glyph rectangle per char (with its page), pair adjustments from the
// kerning entries. The XML form is not read. A page whose file is one grey
// channel holds the glyphs' coverage: it is drawn white with the grey as
// alpha (so labels tint it like any other page), as is a grey page with
// alpha when the font says its alpha is all opaque.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "math/Geometry.h"

namespace mirel2d {

class Texture2D;

// A font's pages as one texture, so that a label draws in one batch whatever
// page each letter is on: a single page is its own image, several are laid
// out side by side in one texture.
struct BMFontPages {
  Texture2D* texture = nullptr;  // held by the texture cache
  std::map<int, Vec2> origins;   // page id -> where its pixels start in the texture
};

struct BMFontGlyph {
  Rect rect;  // in the page image, pixels
  float xOffset = 0;
  float yOffset = 0;
  float xAdvance = 0;
  int page = 0;
};

class BMFontConfiguration {
 public:
  // The text form, or the binary form (which starts with "BMF" and version
  // 3); false when neither (no "common" line or block, no page).
  bool parse(const std::string& text);
  // The parsed file, cached by its full path; null when it cannot be read or parsed.
  static const BMFontConfiguration* cached(const std::string& fullPath);

  // The pages of this font, read from `fullPath` (the .fnt file) through the
  // texture cache; false (with a log line) when a page cannot be read or all
  // of them do not fit in one texture.
  bool loadPages(const std::string& fullPath, BMFontPages* out) const;

  // Whether a page whose file holds `channels` (as Image::readSizeOfFile
  // gives them) keeps the glyphs' coverage in its grey.
  bool coverageInGrey(int channels) const;

  const BMFontGlyph* glyph(char32_t code) const;
  float kerning(char32_t first, char32_t second) const;

  std::string face;
  float fontSize = 0;
  float lineHeight = 0;
  float base = 0;
  // What the pages' alpha channel holds, as the format numbers it (0 the
  // glyph, 1 its outline, 2 both, 3 zero, 4 one); -1 when not said.
  int alphaChannel = -1;
  std::map<int, std::string> pages;  // id -> file name relative to the .fnt
  std::unordered_map<char32_t, BMFontGlyph> glyphs;
  std::unordered_map<uint64_t, float> kernings;

 private:
  bool parseBinary(const std::string& bytes);
};

}  // namespace mirel2d
