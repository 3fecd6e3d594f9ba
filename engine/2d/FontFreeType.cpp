#include "2d/FontFreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "platform/FileUtils.h"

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

// One pixel mode: bytes a row needs for a width (in the bitmap's own units),
// the image's size from the bitmap's, and one pixel's coverage from the top
// row of its cell.
struct FtfPixelMode {
  int mode;
  const char* name;
  size_t (*rowBytes)(size_t width);
  int xPerPixel, yPerPixel;  // bitmap columns and rows that make one pixel
  unsigned char (*coverage)(const unsigned char* row, long pitch, int x, int grays);
};

unsigned char ftf_packed(const unsigned char* row, int x, int bits) {
  const int perByte = 8 / bits;
  const int shift = 8 - bits * (x % perByte + 1);  // leftmost pixel in the high bits
  const int level = (row[x / perByte] >> shift) & ((1 << bits) - 1);
  return static_cast<unsigned char>(level * 255 / ((1 << bits) - 1));
}

const FtfPixelMode kFtfPixelModes[] = {
    {FT_PIXEL_MODE_MONO, "mono", [](size_t w) { return (w + 7) / 8; }, 1, 1,
     [](const unsigned char* row, long, int x, int) { return ftf_packed(row, x, 1); }},
    {FT_PIXEL_MODE_GRAY2, "gray2", [](size_t w) { return (w + 3) / 4; }, 1, 1,
     [](const unsigned char* row, long, int x, int) { return ftf_packed(row, x, 2); }},
    {FT_PIXEL_MODE_GRAY4, "gray4", [](size_t w) { return (w + 1) / 2; }, 1, 1,
     [](const unsigned char* row, long, int x, int) { return ftf_packed(row, x, 4); }},
    {FT_PIXEL_MODE_GRAY, "gray", [](size_t w) { return w; }, 1, 1,
     [](const unsigned char* row, long, int x, int grays) {
       // Levels 0 to grays - 1; FreeType renders 256 of them.
       const int v = grays == 256 || grays < 2 ? row[x] : std::min(row[x] * 255 / (grays - 1), 255);
       return static_cast<unsigned char>(v);
     }},
    // Three subpixel samples per pixel, across or down: their mean.
    {FT_PIXEL_MODE_LCD, "lcd", [](size_t w) { return w; }, 3, 1,
     [](const unsigned char* row, long, int x, int) {
       return static_cast<unsigned char>((row[3 * x] + row[3 * x + 1] + row[3 * x + 2] + 1) / 3);
     }},
    {FT_PIXEL_MODE_LCD_V, "lcd_v", [](size_t w) { return w; }, 1, 3,
     [](const unsigned char* row, long pitch, int x, int) {
       return static_cast<unsigned char>((row[x] + row[x + pitch] + row[x + 2 * pitch] + 1) / 3);
     }},
    // Premultiplied colour: the alpha is the coverage.
    {FT_PIXEL_MODE_BGRA, "bgra", [](size_t w) { return 4 * w; }, 1, 1,
     [](const unsigned char* row, long, int x, int) { return row[4 * x + 3]; }},
};

}  // namespace

GlyphCoverage ftf_coverage_of(const FT_Bitmap& bitmap, int left, int top) {
  GlyphCoverage c;
  c.left = left;
  c.top = top;
  const FtfPixelMode* mode = nullptr;
  for (const FtfPixelMode& m : kFtfPixelModes)
    if (m.mode == bitmap.pixel_mode) mode = &m;
  if (!mode) {
    log("Label: a glyph bitmap of pixel mode %d cannot be read; the glyph is not drawn", int(bitmap.pixel_mode));
    return c;
  }
  if (bitmap.width == 0 || bitmap.rows == 0 || !bitmap.buffer) return c;
  const long pitch = bitmap.pitch;
  const size_t rowBytes = size_t(std::labs(pitch));
  if (rowBytes < mode->rowBytes(bitmap.width)) {
    log("Label: a %s glyph bitmap %u wide has rows of %zu bytes; the glyph is not drawn", mode->name,
        unsigned(bitmap.width), rowBytes);
    return c;
  }
  c.resize(int(bitmap.width) / mode->xPerPixel, int(bitmap.rows) / mode->yPerPixel);
  // An upward bitmap starts with its bottom row; the pitch always steps down.
  const unsigned char* topRow = bitmap.buffer + (pitch < 0 ? rowBytes * (bitmap.rows - 1) : 0);
  for (int y = 0; y < c.height; ++y) {
    const unsigned char* row = topRow + long(y) * mode->yPerPixel * pitch;
    for (int x = 0; x < c.width; ++x) c.a[size_t(y) * c.width + x] = mode->coverage(row, pitch, x, bitmap.num_grays);
  }
  return c;
}

namespace {

// Both images, the larger coverage where they overlap.
GlyphCoverage ftf_union(const GlyphCoverage& p, const GlyphCoverage& q) {
  if (p.width == 0 || p.height == 0) return q;
  if (q.width == 0 || q.height == 0) return p;
  GlyphCoverage u;
  u.left = std::min(p.left, q.left);
  u.top = std::max(p.top, q.top);
  u.resize(std::max(p.left + p.width, q.left + q.width) - u.left, u.top - std::min(p.top - p.height, q.top - q.height));
  for (int y = 0; y < u.height; ++y)
    for (int x = 0; x < u.width; ++x)
      u.a[size_t(y) * u.width + x] =
          std::max(p.at(x + u.left - p.left, y + p.top - u.top), q.at(x + u.left - q.left, y + q.top - u.top));
  return u;
}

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

  GlyphAtlas atlas;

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
  bool render(FT_Face face, FT_UInt index, GlyphStyle style, GlyphCoverage& out, float& advance) {
    if (FT_Load_Glyph(face, index, style.outline > 0 ? FT_LOAD_DEFAULT : FT_LOAD_RENDER)) return false;
    FT_GlyphSlot slot = face->glyph;
    advance = slot->advance.x / 64.0f;
    if (style.outline > 0) {
      GlyphCoverage ring;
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
      const GlyphCoverage fill = ftf_coverage_of(slot->bitmap, slot->bitmap_left, slot->bitmap_top);
      // The stroke straddles the contour: with the fill under it, the glyph
      // grown by the outline size, without gaps.
      out = stroked ? ftf_union(ring, fill) : glyph_dilated(fill, style.outline);
    } else {
      out = ftf_coverage_of(slot->bitmap, slot->bitmap_left, slot->bitmap_top);
    }
    out = glyph_blurred(out, style.blur);
    return true;
  }

  void add(char32_t c, GlyphStyle style) {
    FreeTypeGlyph& g = glyphs[ftf_key(c, style)];  // a glyph that fails stays "not found"
    if (c == '\n') return;
    const Where w = locate(c);
    // A blank no face has still advances like the matched face's.
    const int faceIndex = w.face >= 0 ? w.face : 0;
    if (!open(faces[size_t(faceIndex)])) return;
    GlyphCoverage image;
    if (!render(faces[size_t(faceIndex)].face, w.index, style, image, g.advance)) return;
    g.found = w.face >= 0 || c == ' ';
    g.bearingX = float(image.left);
    g.top = float(image.top);
    Rect where;
    if (!atlas.place(image, &where, &g.page)) {
      g.found = false;
      return;
    }
    g.texRect = where;
    g.width = where.width;
    g.height = where.height;
  }
};

FreeTypeFont::FreeTypeFont(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

FreeTypeFont::~FreeTypeFont() = default;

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
  for (char32_t c : text)
    if (!d.glyphs.count(ftf_key(c, style))) d.add(c, style);
}

Texture2D* FreeTypeFont::texture(int page) { return _impl->atlas.texture(page); }

int FreeTypeFont::pageCount() const { return _impl->atlas.pageCount(); }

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
