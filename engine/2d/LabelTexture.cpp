// A texture of rendered text. A label lays the text out as it would draw it
// and its letter quads are painted into pixels here, as GL would blend them,
// so the texture exists at once, with or without a GL context.

#include <algorithm>
#include <cmath>
#include <vector>

#include "2d/Label.h"
#include "base/Log.h"
#include "renderer/Texture2D.h"

namespace mirel2d {

namespace {

struct TextCanvas {
  float originX = 0, originY = 0;  // label space of the canvas's bottom-left corner
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // premultiplied, rows top to bottom
};

// A coordinate as a pixel index from 0 to `limit`, clamped while it is still
// a float: a huge or NaN value has no int (NaN gives 0).
int pixel_within(float v, int limit) { return v >= 0 ? int(std::min(v, float(limit))) : 0; }

// Quads sampled at pixel centres (the letters of a label are not scaled, so
// the nearest texel is the one GL reads) and blended in order.
void paint_quads(const std::vector<V3F_C4B_T2F_Quad>& quads, const Texture2D* texture, bool premultiplied,
                 TextCanvas& canvas) {
  if (!texture || quads.empty()) return;
  const int tw = texture->getPixelsWide(), th = texture->getPixelsHigh();
  const std::vector<unsigned char>& texels = texture->getPixelData();
  if (texture->getPixelFormat() != Texture2D::PixelFormat::RGBA8888 || tw <= 0 || th <= 0 ||
      texels.size() < size_t(tw) * th * 4)
    return;
  for (const V3F_C4B_T2F_Quad& q : quads) {
    const float x0 = q.bl.vertices.x, x1 = q.br.vertices.x, y0 = q.bl.vertices.y, y1 = q.tl.vertices.y;
    const float skew = q.tl.vertices.x - q.bl.vertices.x;
    if (!(x1 > x0) || !(y1 > y0)) continue;
    const Color4B& c = q.bl.colors;
    const int left = pixel_within(std::floor(std::min(x0, x0 + skew) - canvas.originX), canvas.width);
    const int right = pixel_within(std::ceil(std::max(x1, x1 + skew) - canvas.originX), canvas.width);
    const int bottom = pixel_within(std::floor(y0 - canvas.originY), canvas.height);
    const int top = pixel_within(std::ceil(y1 - canvas.originY), canvas.height);
    for (int j = bottom; j < top; ++j) {
      const float fy = (canvas.originY + j + 0.5f - y0) / (y1 - y0);
      if (fy < 0 || fy >= 1) continue;
      const float v = q.bl.texCoords.v + fy * (q.tl.texCoords.v - q.bl.texCoords.v);
      const int ty = pixel_within(v * th, th - 1);
      for (int i = left; i < right; ++i) {
        const float fx = (canvas.originX + i + 0.5f - x0 - skew * fy) / (x1 - x0);
        if (fx < 0 || fx >= 1) continue;
        const float u = q.bl.texCoords.u + fx * (q.br.texCoords.u - q.bl.texCoords.u);
        const int tx = pixel_within(u * tw, tw - 1);
        const unsigned char* t = &texels[(size_t(ty) * tw + tx) * 4];
        float src[4] = {t[0] * c.r / 255.0f, t[1] * c.g / 255.0f, t[2] * c.b / 255.0f, t[3] * c.a / 255.0f};
        const float a = src[3] / 255.0f;
        if (!premultiplied)
          for (int k = 0; k < 3; ++k) src[k] *= a;
        unsigned char* d = &canvas.rgba[(size_t(canvas.height - 1 - j) * canvas.width + i) * 4];
        for (int k = 0; k < 4; ++k) d[k] = static_cast<unsigned char>(std::min(255.0f, src[k] + d[k] * (1 - a) + 0.5f));
      }
    }
  }
}

// A label whose drawing goes into pixels.
class TextPainter : public Label {
 public:
  // The label's box, grown to every drawn pixel when the text sets its size;
  // false when there is no font or nothing to paint on.
  bool paint(bool growToInk, TextCanvas& canvas) {
    if (_text.empty()) {
      log("Texture2D::initWithString: no text");
      return false;
    }
    ensureContent();
    followFontTexture();
    if (!_font) {
      log("Texture2D::initWithString: cannot open the font \"%s\"", _systemFont.c_str());
      return false;
    }
    Rect area(Vec2(), Node::getContentSize());
    std::vector<const std::vector<V3F_C4B_T2F_Quad>*> all{&_lineQuads};
    for (const auto* pages : {&_styledQuads, &_quads})
      for (const auto& quads : *pages) all.push_back(&quads);
    if (growToInk)
      for (const auto* quads : all)
        for (const V3F_C4B_T2F_Quad& q : *quads) {
          const float l = std::min(q.bl.vertices.x, q.tl.vertices.x), r = std::max(q.br.vertices.x, q.tr.vertices.x);
          area = area.unionWithRect(Rect(l, q.bl.vertices.y, r - l, q.tl.vertices.y - q.bl.vertices.y));
        }
    canvas.originX = std::floor(area.x);
    canvas.originY = std::floor(area.y);
    const float width = std::ceil(area.getMaxX() - canvas.originX);
    const float height = std::ceil(area.getMaxY() - canvas.originY);
    // Checked as floats: a huge or NaN box has no int size.
    if (!(width > 0 && height > 0 && width <= 8192 && height <= 8192)) {
      log("Texture2D::initWithString: no text to draw, or too much (%g x %g)", double(width), double(height));
      return false;
    }
    canvas.width = int(width);
    canvas.height = int(height);
    canvas.rgba.assign(size_t(canvas.width) * canvas.height * 4, 0);
    const bool premultiplied = _blendFunc == BlendFunc::ALPHA_PREMULTIPLIED;
    for (size_t p = 0; p < _styledQuads.size() && p < _styledTextures.size(); ++p)
      paint_quads(_styledQuads[p], _styledTextures[p], premultiplied, canvas);
    for (size_t p = 0; p < _quads.size() && p < _fontTextures.size(); ++p)
      paint_quads(_quads[p], _fontTextures[p], premultiplied, canvas);
    paint_quads(_lineQuads, _lineTexture, premultiplied, canvas);
    return true;
  }
};

// The text in a label of the definition's font, size, box, alignment and
// effects, wrapped and overflowing as asked, painted into `canvas`.
bool paint_text(const char* text, const FontDefinition& definition, float fontSize, bool enableWrap, int overflow,
                TextCanvas& canvas) {
  auto* label = new TextPainter();
  label->setFontDefinition(definition);
  label->setSystemFontSize(fontSize);
  label->enableWrap(enableWrap);
  if (overflow >= 0 && overflow <= static_cast<int>(Label::Overflow::RESIZE_HEIGHT))
    label->setOverflow(static_cast<Label::Overflow>(overflow));
  label->setString(text ? text : "");
  // A box of no size is the text's: then nothing drawn around it is cut.
  const bool painted = label->paint(definition.dimensions.width <= 0 || definition.dimensions.height <= 0, canvas);
  label->release();
  return painted;
}

}  // namespace

bool Texture2D::initWithString(const char* text, const FontDefinition& textDefinition) {
  return initWithText(text, textDefinition, float(textDefinition.fontSize), true, 0);
}

bool Texture2D::initWithString(const char* text, const std::string& fontName, float fontSize, const Size& dimensions,
                               TextHAlignment hAlignment, TextVAlignment vAlignment, bool enableWrap, int overflow) {
  FontDefinition definition;
  definition.fontName = fontName;
  definition.alignment = static_cast<int>(hAlignment);
  definition.vertAlignment = static_cast<int>(vAlignment);
  definition.dimensions = dimensions;
  return initWithText(text, definition, fontSize, enableWrap, overflow);
}

bool Texture2D::initWithText(const char* text, const FontDefinition& definition, float fontSize, bool enableWrap,
                             int overflow) {
  TextCanvas canvas;
  if (!paint_text(text, definition, fontSize, enableWrap, overflow, canvas) ||
      !initWithData(canvas.rgba.data(), ssize_t(canvas.rgba.size()), PixelFormat::RGBA8888, canvas.width, canvas.height,
                    Size(float(canvas.width), float(canvas.height))))
    return false;
  _hasPremultipliedAlpha = true;
  return true;
}

}  // namespace mirel2d
