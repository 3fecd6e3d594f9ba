#pragma once
// Glyph images for label effects, and the texture they are packed into. A
// style grows a glyph's coverage by a disc (outlines) and blurs it (glows,
// soft shadows); TrueType glyphs and glyphs cut from pictures (bitmap fonts,
// character maps) are styled the same way and drawn white, tinted by the
// label's vertex colour.

#include <cstdint>
#include <vector>

#include "math/Geometry.h"

namespace mirel2d {

class Texture2D;

// A glyph grown by a stroke of `outline` pixels, then blurred over `blur` pixels.
struct GlyphStyle {
  int outline = 0;
  int blur = 0;
};

// Coverage of a glyph image, rows top to bottom; (left, top) is where its
// top-left pixel sits from the pen (pixels, y up).
struct GlyphCoverage {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<unsigned char> a;
  void resize(int w, int h);
  unsigned char at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0 : a[size_t(y) * size_t(width) + size_t(x)];
  }
};

// Grown by a disc of radius r (round corners), r pixels on every side.
GlyphCoverage glyph_dilated(const GlyphCoverage& in, int r);
// A Gaussian blur over `radius` pixels (three standard deviations), the
// image grown by the radius on every side so that nothing is cut.
GlyphCoverage glyph_blurred(const GlyphCoverage& in, int radius);

// Glyph images packed in rows into pages, each a texture 1024 pixels wide and
// up to 4096 high (less when the GPU's textures are smaller), white with the
// coverage as alpha (premultiplied or straight, as the labels drawing it
// blend). A full page is followed by a new one, up to kMaxPages. The top-left
// 2 x 2 pixels of each page are opaque.
class GlyphAtlas {
 public:
  // The largest image placed whole.
  static constexpr int kMaxWidth = 1022, kMaxHeight = 4094;
  static constexpr int kMaxPages = 16;

  explicit GlyphAtlas(bool premultiplied = true) : _premultiplied(premultiplied) {}
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Copies the image in; where it sits (its page, and pixels of that page,
  // rows top to bottom; images wider than a page are cut). False when the
  // image is taller than a page or every page is full (said once).
  bool place(const GlyphCoverage& image, Rect* where, int* page);
  int pageCount() const { return int(_pages.size()); }
  // A page's texture (null past the last page), made anew after images were
  // placed on it since the last call, and when the GL context changed since
  // it was made (a new window).
  Texture2D* texture(int page);

 private:
  struct Page {
    std::vector<unsigned char> pixels;  // RGBA, kWidth a row
    int rows = 0;
    int penX = 3, penY = 0, rowH = 2;  // the first row starts after the opaque corner
    bool changed = true;
    Texture2D* texture = nullptr;
    uint64_t context = 0;  // the GL context the texture was made in
  };
  void growTo(Page& page, int rows);
  Page& newPage();

  bool _premultiplied;
  std::vector<Page> _pages;
  bool _toldFull = false;
};

}  // namespace mirel2d
