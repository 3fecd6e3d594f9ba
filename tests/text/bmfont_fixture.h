#pragma once
// Bitmap font descriptions written by the tests, in the text or the binary
// form of the .fnt format: page k ("page<k>.png") holds letter 'A' + k, a
// square of `glyph` pixels at (k, k % 3) of a page 8 pixels wider and
// higher. The tests paint the pages themselves.

#include <cstdint>
#include <string>

namespace bmfont_fixture {

inline int glyphX(int page) { return page; }
inline int glyphY(int page) { return page % 3; }
constexpr int pageSide(int glyph) { return glyph + 8; }

enum class Form { Text, Binary };

inline void put16(std::string& out, int v) {
  out += char(v & 0xff);
  out += char((v >> 8) & 0xff);
}
inline void put32(std::string& out, uint32_t v) {
  put16(out, int(v & 0xffff));
  put16(out, int(v >> 16));
}
inline void block(std::string& out, int type, const std::string& body) {
  out += char(type);
  put32(out, uint32_t(body.size()));
  out += body;
}

// The font's description: size `glyph`, line height and advance glyph + 2,
// base `glyph` (letters sit on the baseline), and "BA" 2 closer when there
// are two pages or more.
inline std::string fntFile(int pages, Form form, int glyph = 8) {
  const int side = pageSide(glyph), advance = glyph + 2, lineHeight = glyph + 2, base = glyph;
  const std::string n = std::to_string(glyph);
  if (form == Form::Text) {
    std::string text = "info face=\"pages\" size=" + n + "\ncommon lineHeight=" + std::to_string(lineHeight) +
                       " base=" + std::to_string(base) + " scaleW=" + std::to_string(side) +
                       " scaleH=" + std::to_string(side) + " pages=" + std::to_string(pages) + "\n";
    for (int k = 0; k < pages; ++k)
      text += "page id=" + std::to_string(k) + " file=\"page" + std::to_string(k) + ".png\"\n";
    for (int k = 0; k < pages; ++k)
      text += "char id=" + std::to_string('A' + k) + " x=" + std::to_string(glyphX(k)) +
              " y=" + std::to_string(glyphY(k)) + " width=" + n + " height=" + n +
              " xoffset=0 yoffset=0 xadvance=" + std::to_string(advance) + " page=" + std::to_string(k) + "\n";
    if (pages > 1) text += "kerning first=66 second=65 amount=-2\n";
    return text;
  }
  std::string out = "BMF";
  out += char(3);
  std::string info;
  put16(info, glyph);             // font size
  info += std::string(12, '\0');  // bits, charset, stretch, aa, padding, spacing, outline
  info += std::string("pages") + '\0';
  block(out, 1, info);
  std::string common;
  for (int v : {lineHeight, base, side, side, pages}) put16(common, v);
  common += std::string(5, '\0');
  block(out, 2, common);
  std::string names;
  for (int k = 0; k < pages; ++k) names += "page" + std::to_string(k) + ".png" + '\0';
  block(out, 3, names);
  std::string chars;
  for (int k = 0; k < pages; ++k) {
    put32(chars, uint32_t('A' + k));
    for (int v : {glyphX(k), glyphY(k), glyph, glyph, 0, 0, advance}) put16(chars, v);
    chars += char(k);
    chars += char(15);
  }
  block(out, 4, chars);
  if (pages > 1) {
    std::string kerning;
    put32(kerning, 'B');
    put32(kerning, 'A');
    put16(kerning, -2);
    block(out, 5, kerning);
  }
  return out;
}

}  // namespace bmfont_fixture
