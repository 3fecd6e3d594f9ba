#include "2d/FontFreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/GLStateCache.h"
#include "renderer/Texture2D.h"

namespace mirel2d {

namespace {

// Kept for the whole run: faces of fonts that outlive static destruction still close.
FT_Library ftf_library() {
  static FT_Library lib = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) ? nullptr : made;
  }();
  return lib;
}

// A face of a font file; the characters it has when fontconfig knows them.
struct FaceFile {
  std::string file;
  int index = 0;
  const FcCharSet* charset = nullptr;  // owned by the cached font set
};

// The faces fontconfig sorts for a font name, best match first, keeping only
// those that add characters. Sorting costs milliseconds: every label of a
// name would pay it, so each name is sorted once for the run (the sets stay
// alive for the charsets they hold).
const std::vector<FaceFile>& ftf_sorted_faces(const std::string& name) {
  static auto* known = new std::unordered_map<std::string, std::vector<FaceFile>>();
  auto found = known->find(name);
  if (found != known->end()) return found->second;
  std::vector<FaceFile>& faces = (*known)[name];
  if (!FcInit()) return faces;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
  if (!pattern) return faces;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
  FcPatternDestroy(pattern);
  if (!set) return faces;
  for (int i = 0; i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file) continue;
    FaceFile face;
    face.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &face.index);
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset) == FcResultMatch) face.charset = charset;
    faces.push_back(face);
  }
  return faces;  // `set` is never destroyed: `faces` points into it
}

// A file that exists is one face; a font name is the faces fontconfig sorts
// for it. Empty when neither.
std::vector<FaceFile> ftf_faces_for(const std::string& fileOrName, bool* isFile) {
  *isFile = false;
  if (fileOrName.empty()) return {};
  FileUtils* files = FileUtils::getInstance();
  // A system font name is not a missing file: look quietly first.
  if (files->isFileExist(fileOrName)) {
    *isFile = true;
    return {FaceFile{files->fullPathForFilename(fileOrName), 0, nullptr}};
  }
  // A file that is missing is not a font name.
  if (fileOrName.find('/') != std::string::npos || fileOrName.find('.') != std::string::npos) return {};
  return ftf_sorted_faces(fileOrName);
}

// Coverage of a glyph image, rows top to bottom; (left, top) is where its
// top-left pixel sits from the pen (pixels, y up).
struct Coverage {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<unsigned char> a;
  void resize(int w, int h) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    a.assign(size_t(width) * height, 0);
  }
  unsigned char at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0 : a[size_t(y) * width + x];
  }
};

Coverage ftf_coverage_of(const FT_Bitmap& bitmap, int left, int top) {
  Coverage c;
  c.left = left;
  c.top = top;
  c.resize(int(bitmap.width), int(bitmap.rows));
  for (int y = 0; y < c.height; ++y) {
    const unsigned char* row = bitmap.buffer + long(y) * bitmap.pitch;
    for (int x = 0; x < c.width; ++x) {
      unsigned char v = 0;
      switch (bitmap.pixel_mode) {
        case FT_PIXEL_MODE_MONO:
          v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
          break;
        case FT_PIXEL_MODE_BGRA:
          v = row[x * 4 + 3];
          break;
        case FT_PIXEL_MODE_GRAY:
          v = bitmap.num_grays == 256 || bitmap.num_grays < 2 ? row[x] : row[x] * 255 / (bitmap.num_grays - 1);
          break;
        default:
          v = row[x];
          break;
      }
      c.a[size_t(y) * c.width + x] = v;
    }
  }
  return c;
}

// Both images, the larger coverage where they overlap.
Coverage ftf_union(const Coverage& p, const Coverage& q) {
  if (p.width == 0 || p.height == 0) return q;
  if (q.width == 0 || q.height == 0) return p;
  Coverage u;
  u.left = std::min(p.left, q.left);
  u.top = std::max(p.top, q.top);
  u.resize(std::max(p.left + p.width, q.left + q.width) - u.left, u.top - std::min(p.top - p.height, q.top - q.height));
  for (int y = 0; y < u.height; ++y)
    for (int x = 0; x < u.width; ++x)
      u.a[size_t(y) * u.width + x] =
          std::max(p.at(x + u.left - p.left, y + p.top - u.top), q.at(x + u.left - q.left, y + q.top - u.top));
  return u;
}

// Grown by a disc of radius r: the stroke of glyphs that have no outline
// (bitmap strikes), which the stroker cannot follow.
Coverage ftf_dilate(const Coverage& in, int r) {
  Coverage out;
  out.left = in.left - r;
  out.top = in.top + r;
  out.resize(in.width + 2 * r, in.height + 2 * r);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      unsigned char m = 0;
      for (int dy = -r; dy <= r && m < 255; ++dy)
        for (int dx = -r; dx <= r; ++dx)
          if (dx * dx + dy * dy <= r * r) m = std::max(m, in.at(x - r + dx, y - r + dy));
      out.a[size_t(y) * out.width + x] = m;
    }
  return out;
}

// A Gaussian blur over `radius` pixels (three standard deviations), the image
// grown by the radius on every side so that nothing is cut.
Coverage ftf_blur(const Coverage& in, int radius) {
  if (radius <= 0 || in.width == 0 || in.height == 0) return in;
  const float sigma = std::max(0.5f, radius / 3.0f);
  std::vector<float> kernel(size_t(2 * radius + 1));
  float sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += kernel[size_t(i + radius)] = std::exp(-(i * i) / (2 * sigma * sigma));
  for (float& k : kernel) k /= sum;
  const int w = in.width + 2 * radius, h = in.height + 2 * radius;
  std::vector<float> across(size_t(w) * h, 0.0f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = 0;
      for (int i = -radius; i <= radius; ++i) v += kernel[size_t(i + radius)] * in.at(x - radius + i, y - radius);
      across[size_t(y) * w + x] = v;
    }
  Coverage out;
  out.left = in.left - radius;
  out.top = in.top + radius;
  out.resize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = 0;
      for (int i = -radius; i <= radius; ++i) {
        const int yy = y + i;
        if (yy >= 0 && yy < h) v += kernel[size_t(i + radius)] * across[size_t(yy) * w + x];
      }
      out.a[size_t(y) * w + x] = static_cast<unsigned char>(std::min(255.0f, v + 0.5f));
    }
  return out;
}

constexpr int kFtfWhiteBlock = 2;  // an opaque corner of every TrueType texture
constexpr int kFtfAtlasWidth = 1024;
constexpr int kFtfMaxTextureSide = 4096;
// Styles past these would not fit the texture anyway.
constexpr int kFtfMaxOutline = 255;
constexpr int kFtfMaxBlur = 255;

GlyphStyle ftf_clamped(GlyphStyle style) {
  style.outline = std::clamp(style.outline, 0, kFtfMaxOutline);
  style.blur = std::clamp(style.blur, 0, kFtfMaxBlur);
  return style;
}

uint64_t ftf_key(char32_t code, GlyphStyle style) {
  return uint64_t(code) | uint64_t(style.outline) << 32 | uint64_t(style.blur) << 48;
}

using FtfSharedKey = std::pair<std::string, long>;
// Kept for the whole run, like the FreeType library the faces belong to.
std::map<FtfSharedKey, std::weak_ptr<FreeTypeFont>>& ftf_shared() {
  static auto* fonts = new std::map<FtfSharedKey, std::weak_ptr<FreeTypeFont>>();
  return *fonts;
}

}  // namespace

struct FreeTypeFont::Impl {
  struct Face {
    FaceFile file;
    FT_Face face = nullptr;
    bool tried = false;
  };
  struct Where {
    int face = -1;  // -1: no face has the letter
    FT_UInt index = 0;
  };

  std::string name;  // for messages
  int pixelSize = 0;
  std::vector<Face> faces;  // the matched face first, then those lending glyphs
  std::unordered_map<char32_t, Where> where;
  std::unordered_map<uint64_t, FreeTypeGlyph> glyphs;
  FT_Stroker stroker = nullptr;
  bool toldMissing = false;

  std::vector<unsigned char> pixels;  // white, premultiplied by the glyph's coverage
  int rows = 0;
  int penX = kFtfWhiteBlock + 1, penY = 0, rowH = kFtfWhiteBlock;
  bool full = false;

  ~Impl() {
    if (stroker) FT_Stroker_Done(stroker);
    for (Face& f : faces)
      if (f.face) FT_Done_Face(f.face);
  }

  bool open(Face& f) {
    if (f.tried) return f.face != nullptr;
    f.tried = true;
    FT_Library lib = ftf_library();
    if (!lib || FT_New_Face(lib, f.file.file.c_str(), f.file.index, &f.face)) {
      f.face = nullptr;
      return false;
    }
    FT_Select_Charmap(f.face, FT_ENCODING_UNICODE);
    if (FT_Set_Pixel_Sizes(f.face, 0, FT_UInt(pixelSize))) {
      FT_Done_Face(f.face);
      f.face = nullptr;
    }
    return f.face != nullptr;
  }

  // The first face, in fontconfig's order, that has the letter.
  Where locate(char32_t c) {
    auto it = where.find(c);
    if (it != where.end()) return it->second;
    Where w;
    for (size_t i = 0; i < faces.size() && w.face < 0; ++i) {
      Face& f = faces[i];
      if (i > 0 && f.file.charset && !FcCharSetHasChar(f.file.charset, FcChar32(c))) continue;
      if (!open(f)) continue;
      if (FT_UInt index = FT_Get_Char_Index(f.face, c)) w = Where{int(i), index};
    }
    if (w.face < 0 && c >= 0x20 && c != 0x7F && !toldMissing) {
      toldMissing = true;
      log("Label: no installed font has the letter U+%04X (font \"%s\"); such letters are not drawn", unsigned(c),
          name.c_str());
    }
    return where[c] = w;
  }

  // The glyph's image in a style, and its advance.
  bool render(FT_Face face, FT_UInt index, GlyphStyle style, Coverage& out, float& advance) {
    if (FT_Load_Glyph(face, index, style.outline > 0 ? FT_LOAD_DEFAULT : FT_LOAD_RENDER)) return false;
    FT_GlyphSlot slot = face->glyph;
    advance = slot->advance.x / 64.0f;
    if (style.outline > 0) {
      Coverage ring;
      bool stroked = false;
      if (slot->format == FT_GLYPH_FORMAT_OUTLINE && (stroker || !FT_Stroker_New(ftf_library(), &stroker))) {
        FT_Stroker_Set(stroker, FT_Fixed(style.outline) * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph glyph = nullptr;
        if (!FT_Get_Glyph(slot, &glyph)) {
          if (!FT_Glyph_Stroke(&glyph, stroker, 1) && !FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) {
            auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
            ring = ftf_coverage_of(bitmap->bitmap, bitmap->left, bitmap->top);
            stroked = true;
          }
          FT_Done_Glyph(glyph);
        }
      }
      if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return false;
      const Coverage fill = ftf_coverage_of(slot->bitmap, slot->bitmap_left, slot->bitmap_top);
      // The stroke straddles the contour: with the fill under it, the glyph
      // grown by the outline size, without gaps.
      out = stroked ? ftf_union(ring, fill) : ftf_dilate(fill, style.outline);
    } else {
      out = ftf_coverage_of(slot->bitmap, slot->bitmap_left, slot->bitmap_top);
    }
    out = ftf_blur(out, style.blur);
    return true;
  }

  unsigned char* pixel(int x, int y) { return &pixels[(size_t(y) * kFtfAtlasWidth + x) * 4]; }
  void growTo(int want) {
    if (want <= rows) return;
    pixels.resize(size_t(kFtfAtlasWidth) * want * 4, 0);  // rows are appended: fixed width
    for (int y = rows; y < std::min(want, kFtfWhiteBlock); ++y)
      for (int x = 0; x < kFtfWhiteBlock; ++x) std::fill_n(pixel(x, y), 4, 255);
    rows = want;
  }

  void add(char32_t c, GlyphStyle style) {
    FreeTypeGlyph& g = glyphs[ftf_key(c, style)];  // a glyph that fails stays "not found"
    if (c == '\n') return;
    const Where w = locate(c);
    // A blank no face has still advances like the matched face's.
    const int faceIndex = w.face >= 0 ? w.face : 0;
    if (!open(faces[size_t(faceIndex)])) return;
    Coverage image;
    if (!render(faces[size_t(faceIndex)].face, w.index, style, image, g.advance)) return;
    g.found = w.face >= 0 || c == ' ';
    g.bearingX = float(image.left);
    g.top = float(image.top);
    const int width = std::min(image.width, kFtfAtlasWidth - 2), height = image.height;
    if (penX + width + 1 > kFtfAtlasWidth) {
      penX = 0;
      penY += rowH + 1;
      rowH = 0;
    }
    if (penY + height + 1 > kFtfMaxTextureSide) {
      if (!full) log("Label: the glyph texture of a font is full; further letters are not drawn");
      full = true;
      g.found = false;
      return;
    }
    growTo(penY + height + 1);
    for (int r = 0; r < height; ++r)
      for (int col = 0; col < width; ++col) std::fill_n(pixel(penX + col, penY + r), 4, image.at(col, r));
    g.texRect = Rect(float(penX), float(penY), float(width), float(height));
    g.width = float(width);
    g.height = float(height);
    penX += width + 1;
    rowH = std::max(rowH, height);
  }
};

FreeTypeFont::FreeTypeFont(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

FreeTypeFont::~FreeTypeFont() {
  if (_texture) _texture->release();
}

std::shared_ptr<FreeTypeFont> FreeTypeFont::shared(const std::string& fileOrName, float size) {
  if (!(size > 0) || size > 1024) return nullptr;
  bool isFile = false;
  std::vector<FaceFile> files = ftf_faces_for(fileOrName, &isFile);
  if (files.empty()) return nullptr;
  // A file is its own font; a name is its own list of faces.
  FtfSharedKey key(isFile ? files[0].file : "name:" + fileOrName, std::lround(size));
  auto& fonts = ftf_shared();
  auto it = fonts.find(key);
  if (it != fonts.end())
    if (auto font = it->second.lock()) return font;
  auto impl = std::make_unique<Impl>();
  impl->name = fileOrName;
  impl->pixelSize = int(std::lround(size));
  for (const FaceFile& f : files) impl->faces.push_back(Impl::Face{f, nullptr, false});
  if (!impl->open(impl->faces[0])) return nullptr;
  std::shared_ptr<FreeTypeFont> font(new FreeTypeFont(std::move(impl)), [key](FreeTypeFont* gone) {
    auto& all = ftf_shared();
    auto entry = all.find(key);
    if (entry != all.end() && entry->second.expired()) all.erase(entry);
    delete gone;
  });
  fonts[key] = font;
  return font;
}

size_t FreeTypeFont::sharedCount() { return ftf_shared().size(); }

void FreeTypeFont::prepare(const std::u32string& text, GlyphStyle style) {
  style = ftf_clamped(style);
  Impl& d = *_impl;
  bool added = !_texture;
  for (char32_t c : text)
    if (!d.glyphs.count(ftf_key(c, style))) {
      d.add(c, style);
      added = true;
    }
  if (added) upload();
}

Texture2D* FreeTypeFont::texture() {
  if (_texture && GL::hasContext() && GL::currentContext() != _context) upload();
  return _texture;
}

void FreeTypeFont::upload() {
  Impl& d = *_impl;
  d.growTo(kFtfWhiteBlock);
  int height = 1;
  while (height < d.rows) height *= 2;
  d.pixels.resize(size_t(kFtfAtlasWidth) * height * 4, 0);
  d.rows = height;
  auto* texture = new Texture2D();
  if (!texture->initWithData(d.pixels.data(), ssize_t(d.pixels.size()), Texture2D::PixelFormat::RGBA8888,
                             kFtfAtlasWidth, height, Size(float(kFtfAtlasWidth), float(height)))) {
    texture->release();
    return;
  }
  if (_texture) _texture->release();
  _texture = texture;
  _context = GL::hasContext() ? GL::currentContext() : 0;
}

FreeTypeGlyph FreeTypeFont::glyph(char32_t code, GlyphStyle style) const {
  auto it = _impl->glyphs.find(ftf_key(code, ftf_clamped(style)));
  return it == _impl->glyphs.end() ? FreeTypeGlyph() : it->second;
}

float FreeTypeFont::kerning(char32_t a, char32_t b) {
  const Impl::Where wa = _impl->locate(a), wb = _impl->locate(b);
  if (wa.face < 0 || wa.face != wb.face) return 0;  // letters of two faces do not kern
  FT_Face face = _impl->faces[size_t(wa.face)].face;
  FT_Vector k;
  if (!FT_HAS_KERNING(face) || FT_Get_Kerning(face, wa.index, wb.index, FT_KERNING_DEFAULT, &k)) return 0;
  return k.x / 64.0f;
}

float FreeTypeFont::lineHeight() const { return _impl->faces[0].face->size->metrics.height / 64.0f; }

float FreeTypeFont::ascender() const { return _impl->faces[0].face->size->metrics.ascender / 64.0f; }

}  // namespace mirel2d
