#pragma once
// TrueType glyphs of labels. A font is a face opened from a file, or a font
// name that fontconfig resolves: then the faces it sorts after the matched one
// lend the glyphs the matched face lacks. Glyphs are drawn once into one
// texture per font and size, shared by every label of that font: plain, or
// in a style (grown by a stroke, blurred) for outlines, shadows and glows.

#include <cstdint>
#include <memory>
#include <string>

#include "2d/GlyphAtlas.h"
#include "math/Geometry.h"

struct FT_Bitmap_;

namespace mirel2d {

class Texture2D;

// A glyph of a font: its metrics (y up from the baseline) and where it sits
// in the font's textures (a page, and pixels of it, rows top to bottom).
struct FreeTypeGlyph {
  bool found = false;
  int page = 0;
  Rect texRect;
  float bearingX = 0;
  float top = 0;  // baseline to the glyph's top
  float width = 0;
  float height = 0;
  float advance = 0;
};

class FreeTypeFont {
 public:
  // The font of a file that exists, or of a font name, at a pixel size; one
  // per font and size while someone holds it. Null when nothing opens.
  static std::shared_ptr<FreeTypeFont> shared(const std::string& fileOrName, float size);
  // Fonts alive.
  static size_t sharedCount();

  ~FreeTypeFont();
  FreeTypeFont(const FreeTypeFont&) = delete;
  FreeTypeFont& operator=(const FreeTypeFont&) = delete;

  // Makes sure the glyphs of `text` in `style` are in the textures (a page
  // gets a new texture the next time it is asked for when some were added to
  // it; glyphs already there keep their place).
  void prepare(const std::u32string& text, GlyphStyle style = GlyphStyle());
  // A page of the font's glyphs (null past the last), made anew when the GL
  // context changed since it was (a new window).
  Texture2D* texture(int page);
  int pageCount() const;
  // A prepared glyph; "not found" for glyphs no face has and those not prepared.
  FreeTypeGlyph glyph(char32_t code, GlyphStyle style = GlyphStyle()) const;
  float kerning(char32_t a, char32_t b);
  float lineHeight() const;
  float ascender() const;

  struct Impl;

 private:
  explicit FreeTypeFont(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> _impl;
};

// The coverage of a glyph bitmap as FreeType renders it, in any of its pixel
// modes and row flows, placed at (left, top). Empty, with a log line, for a
// mode it does not know or rows shorter than their pixels.
GlyphCoverage ftf_coverage_of(const FT_Bitmap_& bitmap, int left, int top);

}  // namespace mirel2d
