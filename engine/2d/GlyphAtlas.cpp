#include "2d/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include "base/Configuration.h"
#include "base/Log.h"
#include "renderer/GLStateCache.h"
#include "renderer/Texture2D.h"

namespace mirel2d {

namespace {

constexpr int kGaWhiteBlock = 2;
constexpr int kGaWidth = 1024;
constexpr int kGaMaxSide = 4096;

}  // namespace

void GlyphCoverage::resize(int w, int h) {
  width = std::max(w, 0);
  height = std::max(h, 0);
  a.assign(size_t(width) * size_t(height), 0);
}

// Each output pixel takes the largest coverage under a disc around it. The
// disc is a stack of rows, row dy reaching half(dy) pixels left and right:
// the input's rows are widened one pixel a step (a running maximum), and
// after step k every disc row of half-width k is laid onto the output. Time
// grows with the radius, not with its square.
GlyphCoverage glyph_dilated(const GlyphCoverage& in, int r) {
  if (r <= 0 || in.width == 0 || in.height == 0) return in;
  GlyphCoverage out;
  out.left = in.left - r;
  out.top = in.top + r;
  out.resize(in.width + 2 * r, in.height + 2 * r);
  const int w = out.width, h = in.height;
  std::vector<int> half(size_t(2 * r + 1));
  for (int dy = -r; dy <= r; ++dy) {
    int k = int(std::sqrt(double(r * r - dy * dy)));
    while (k * k + dy * dy > r * r) --k;
    while ((k + 1) * (k + 1) + dy * dy <= r * r) ++k;
    half[size_t(dy + r)] = k;
  }
  // The input's rows at the output's columns, widened k pixels each way.
  std::vector<unsigned char> level(size_t(w) * size_t(h)), next(level.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < in.width; ++x) level[size_t(y) * size_t(w) + size_t(x + r)] = in.at(x, y);
  for (int k = 0; k <= r; ++k) {
    if (k > 0) {
      for (int y = 0; y < h; ++y) {
        const unsigned char* row = &level[size_t(y) * size_t(w)];
        unsigned char* to = &next[size_t(y) * size_t(w)];
        for (int x = 0; x < w; ++x) {
          unsigned char m = row[x];
          if (x > 0) m = std::max(m, row[x - 1]);
          if (x + 1 < w) m = std::max(m, row[x + 1]);
          to[x] = m;
        }
      }
      level.swap(next);
    }
    for (int dy = -r; dy <= r; ++dy) {
      if (half[size_t(dy + r)] != k) continue;
      // Input row y reaches output row y + r - dy.
      for (int y = 0; y < h; ++y) {
        const unsigned char* row = &level[size_t(y) * size_t(w)];
        unsigned char* to = &out.a[size_t(y + r - dy) * size_t(w)];
        for (int x = 0; x < w; ++x) to[x] = std::max(to[x], row[x]);
      }
    }
  }
  return out;
}

GlyphCoverage glyph_blurred(const GlyphCoverage& in, int radius) {
  if (radius <= 0 || in.width == 0 || in.height == 0) return in;
  const float sigma = std::max(0.5f, radius / 3.0f);
  std::vector<float> kernel(size_t(2 * radius + 1));
  float sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += kernel[size_t(i + radius)] = std::exp(-(i * i) / (2 * sigma * sigma));
  for (float& k : kernel) k /= sum;
  const int w = in.width + 2 * radius, h = in.height + 2 * radius;
  std::vector<float> across(size_t(w) * size_t(h), 0.0f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = 0;
      for (int i = -radius; i <= radius; ++i) v += kernel[size_t(i + radius)] * in.at(x - radius + i, y - radius);
      across[size_t(y) * size_t(w) + size_t(x)] = v;
    }
  GlyphCoverage out;
  out.left = in.left - radius;
  out.top = in.top + radius;
  out.resize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = 0;
      for (int i = -radius; i <= radius; ++i) {
        const int yy = y + i;
        if (yy >= 0 && yy < h) v += kernel[size_t(i + radius)] * across[size_t(yy) * size_t(w) + size_t(x)];
      }
      out.a[size_t(y) * size_t(w) + size_t(x)] = static_cast<unsigned char>(std::min(255.0f, v + 0.5f));
    }
  return out;
}

GlyphAtlas::~GlyphAtlas() {
  for (Page& page : _pages)
    if (page.texture) page.texture->release();
}

namespace {
// As high as a page may grow: the GPU's largest texture, within 1024 to 4096.
int ga_page_height() {
  const int gpu = Configuration::getInstance()->getMaxTextureSize();
  return gpu > 0 ? std::clamp(gpu, 1024, kGaMaxSide) : kGaMaxSide;
}
}  // namespace

void GlyphAtlas::growTo(Page& page, int want) {
  if (want <= page.rows) return;
  // Rows are appended (a fixed width). Empty pixels of straight alpha are
  // white too, so that filtering next to a glyph does not darken its edge.
  const size_t from = page.pixels.size();
  page.pixels.resize(size_t(kGaWidth) * size_t(want) * 4, 0);
  if (!_premultiplied)
    for (size_t i = from; i < page.pixels.size(); i += 4) std::fill_n(&page.pixels[i], 3, 255);
  for (int y = page.rows; y < std::min(want, kGaWhiteBlock); ++y)
    for (int x = 0; x < kGaWhiteBlock; ++x) std::fill_n(&page.pixels[(size_t(y) * kGaWidth + size_t(x)) * 4], 4, 255);
  page.rows = want;
}

GlyphAtlas::Page& GlyphAtlas::newPage() {
  _pages.emplace_back();
  return _pages.back();
}

bool GlyphAtlas::place(const GlyphCoverage& image, Rect* where, int* pageIndex) {
  const int width = std::min(image.width, kMaxWidth), height = image.height;
  const int pageHeight = ga_page_height();
  // Where the image would go on a page: its pen, or the start of the next row.
  auto spot = [&](const Page& p, int* x, int* y) {
    *x = p.penX;
    *y = p.penY;
    if (*x + width + 1 > kGaWidth) {
      *x = 0;
      *y += p.rowH + 1;
    }
    return *y + height + 1 <= pageHeight;
  };
  int x = 0, y = 0;
  if (_pages.empty() || !spot(_pages.back(), &x, &y)) {
    if (height + 2 > pageHeight || int(_pages.size()) >= kMaxPages) {
      if (!_toldFull)
        log("Label: the glyph pages of a font are full, or a glyph is taller than a page; such letters are not drawn");
      _toldFull = true;
      return false;
    }
    spot(newPage(), &x, &y);
  }
  Page& page = _pages.back();
  if (y != page.penY) page.rowH = 0;
  growTo(page, y + height + 1);
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      unsigned char* p = &page.pixels[(size_t(y + r) * kGaWidth + size_t(x + c)) * 4];
      const unsigned char a = image.at(c, r);
      std::fill_n(p, 3, _premultiplied ? a : 255);
      p[3] = a;
    }
  *where = Rect(float(x), float(y), float(width), float(height));
  *pageIndex = int(_pages.size()) - 1;
  page.penX = x + width + 1;
  page.penY = y;
  page.rowH = std::max(page.rowH, height);
  page.changed = true;
  return true;
}

Texture2D* GlyphAtlas::texture(int index) {
  if (index < 0 || index >= int(_pages.size())) return nullptr;
  Page& page = _pages[size_t(index)];
  if (!page.changed && page.texture && !(GL::hasContext() && GL::currentContext() != page.context)) return page.texture;
  growTo(page, kGaWhiteBlock);
  int height = 1;
  while (height < page.rows) height *= 2;
  growTo(page, height);
  auto* texture = new Texture2D();
  if (!texture->initWithData(page.pixels.data(), ssize_t(page.pixels.size()), Texture2D::PixelFormat::RGBA8888,
                             kGaWidth, height, Size(float(kGaWidth), float(height)))) {
    texture->release();
    return page.texture;
  }
  if (page.texture) page.texture->release();
  page.texture = texture;
  page.context = GL::hasContext() ? GL::currentContext() : 0;
  page.changed = false;
  return page.texture;
}

}  // namespace mirel2d
