#include "2d/FontFNT.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "base/Configuration.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace mirel2d {
namespace {

uint64_t pair_key(char32_t a, char32_t b) { return (uint64_t(a) << 32) | uint64_t(b); }

// key=value pairs of one line; values may be quoted and hold blanks.
std::map<std::string, std::string> fields_of(const std::string& line, size_t from) {
  std::map<std::string, std::string> out;
  size_t i = from, n = line.size();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < n) {
    while (i < n && blank(line[i])) ++i;
    size_t keyStart = i;
    while (i < n && !blank(line[i]) && line[i] != '=') ++i;
    std::string key = line.substr(keyStart, i - keyStart);
    std::string value;
    if (i < n && line[i] == '=') {
      ++i;
      if (i < n && line[i] == '"') {
        size_t close = line.find('"', i + 1);
        if (close == std::string::npos) close = n;
        value = line.substr(i + 1, close - i - 1);
        i = close + 1;
      } else {
        size_t start = i;
        while (i < n && !blank(line[i])) ++i;
        value = line.substr(start, i - start);
      }
    }
    if (!key.empty()) out[key] = value;
  }
  return out;
}

// Font metrics are pixels of pictures no larger than this: a number past it
// is taken as this (sums of such numbers stay finite).
constexpr float kMaxMetric = 1 << 20;

// A field's number as written; 0 when it is missing, not a number or infinite.
float written(const std::map<std::string, std::string>& f, const char* key) {
  auto it = f.find(key);
  const float v = it == f.end() ? 0.0f : std::strtof(it->second.c_str(), nullptr);
  return std::isfinite(v) ? v : 0.0f;
}

// A metric: a field's number within kMaxMetric.
float number(const std::map<std::string, std::string>& f, const char* key) {
  return std::clamp(written(f, key), -kMaxMetric, kMaxMetric);
}

// A field that names a character or a page: -1 unless it is a whole number
// within 0 to `most`.
long whole(const std::map<std::string, std::string>& f, const char* key, long most) {
  const float v = written(f, key);
  return v >= 0 && v <= float(most) && v == std::floor(v) ? long(v) : -1;
}

constexpr long kMaxCode = 0x10FFFF;
// A char's page is one byte in the binary form: no font has more pages.
constexpr long kMaxPages = 256;

}  // namespace

namespace {

// Little-endian fields of the binary form.
struct Reader {
  const std::string& bytes;
  size_t at;
  size_t end;
  bool has(size_t n) const { return at <= end && end - at >= n; }
  unsigned u8() { return has(1) ? static_cast<unsigned char>(bytes[at++]) : 0; }
  unsigned u16() {
    unsigned lo = u8();
    return lo | (u8() << 8);
  }
  int s16() { return static_cast<int16_t>(u16()); }
  uint32_t u32() {
    uint32_t lo = u16();
    return lo | (uint32_t(u16()) << 16);
  }
};

}  // namespace

// Blocks of a type byte and a 32-bit size after "BMF" and version 3: info
// (font size, name), common (line height, base, page count), pages (names,
// each ending in a zero byte), chars (20 bytes each), kerning pairs (10 each).
bool BMFontConfiguration::parseBinary(const std::string& bytes) {
  if (bytes.size() < 4 || bytes.compare(0, 3, "BMF") != 0 || bytes[3] != 3) return false;
  bool sawCommon = false;
  long declaredPages = 0;
  size_t at = 4;
  while (bytes.size() - at >= 5) {
    Reader header{bytes, at, bytes.size()};
    const unsigned type = header.u8();
    const uint32_t size = header.u32();
    at = header.at;
    if (size > bytes.size() - at) return false;
    Reader r{bytes, at, at + size};
    if (type == 1 && r.has(14)) {
      fontSize = float(std::abs(r.s16()));
      r.at += 12;
      face = std::string(bytes.c_str() + r.at, strnlen(bytes.data() + r.at, r.end - r.at));
    } else if (type == 2 && r.has(10)) {
      lineHeight = float(r.u16());
      base = float(r.u16());
      r.at += 4;  // scaleW, scaleH
      declaredPages = std::min<long>(r.u16(), kMaxPages);
      r.at += 1;  // the bit field, then the alpha channel's content
      if (r.has(1)) alphaChannel = int(r.u8());
      sawCommon = true;
    } else if (type == 3) {
      // No more names than the font declares (the common block comes first).
      for (long id = 0; r.at < r.end && id < declaredPages; ++id) {
        const size_t length = strnlen(bytes.data() + r.at, r.end - r.at);
        pages[int(id)] = bytes.substr(r.at, length);
        r.at += length + 1;
      }
    } else if (type == 4) {
      while (r.has(20)) {
        const uint32_t id = r.u32();
        BMFontGlyph g;
        const float x = float(r.u16()), y = float(r.u16()), w = float(r.u16()), h = float(r.u16());
        g.rect = Rect(x, y, w, h);
        g.xOffset = float(r.s16());
        g.yOffset = float(r.s16());
        g.xAdvance = float(r.s16());
        g.page = int(r.u8());
        r.u8();  // channel
        glyphs[char32_t(id)] = g;
      }
    } else if (type == 5) {
      while (r.has(10)) {
        const uint32_t first = r.u32(), second = r.u32();
        kernings[pair_key(char32_t(first), char32_t(second))] = float(r.s16());
      }
    }
    at += size;
  }
  return sawCommon && !pages.empty();
}

bool BMFontConfiguration::parse(const std::string& text) {
  if (text.compare(0, 3, "BMF") == 0) return parseBinary(text);
  std::istringstream in(text);
  std::string line;
  bool sawCommon = false;
  while (std::getline(in, line)) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    size_t end = line.find_first_of(" \t\r", start);
    std::string tag = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t rest = end == std::string::npos ? line.size() : end;
    if (tag == "info") {
      auto f = fields_of(line, rest);
      face = f["face"];
      // Negative: the size measured as the letters' height, as the binary form says too.
      fontSize = std::fabs(number(f, "size"));
    } else if (tag == "common") {
      auto f = fields_of(line, rest);
      lineHeight = number(f, "lineHeight");
      base = number(f, "base");
      const float alpha = number(f, "alphaChnl");
      if (f.count("alphaChnl") && alpha >= 0 && alpha <= 4) alphaChannel = int(alpha);
      sawCommon = true;
    } else if (tag == "page") {
      auto f = fields_of(line, rest);
      const long id = whole(f, "id", kMaxPages - 1);
      if (id >= 0) pages[int(id)] = f["file"];
    } else if (tag == "char") {
      auto f = fields_of(line, rest);
      BMFontGlyph g;
      g.rect = Rect(number(f, "x"), number(f, "y"), number(f, "width"), number(f, "height"));
      g.xOffset = number(f, "xoffset");
      g.yOffset = number(f, "yoffset");
      g.xAdvance = number(f, "xadvance");
      g.page = int(whole(f, "page", kMaxPages - 1));  // -1 (not drawn) when it names no page
      const long id = whole(f, "id", kMaxCode);
      if (id >= 0) glyphs[char32_t(id)] = g;
    } else if (tag == "kerning") {
      auto f = fields_of(line, rest);
      const long first = whole(f, "first", kMaxCode), second = whole(f, "second", kMaxCode);
      if (first >= 0 && second >= 0) kernings[pair_key(char32_t(first), char32_t(second))] = number(f, "amount");
    }
  }
  return sawCommon && !pages.empty();
}

const BMFontConfiguration* BMFontConfiguration::cached(const std::string& fullPath) {
  // Kept for the whole run: labels hold plain pointers to their configuration,
  // and may outlive static destruction.
  static auto& cache = *new std::map<std::string, std::unique_ptr<BMFontConfiguration>>();
  auto it = cache.find(fullPath);
  if (it != cache.end()) return it->second.get();
  std::string text = FileUtils::getInstance()->getStringFromFile(fullPath);
  if (text.empty()) return nullptr;
  auto config = std::make_unique<BMFontConfiguration>();
  if (!config->parse(text)) return nullptr;
  return (cache[fullPath] = std::move(config)).get();
}

namespace {

// Transparent pixels between pages, so that filtering at a page's edge does
// not reach into its neighbour (a single page has none).
constexpr int kPageGap = 2;

// Copies an RGB or RGBA image into an RGBA canvas at (x, y), rows top down;
// a page of coverage (grey in every channel) becomes white with the grey as
// its alpha, premultiplied or not as the canvas is.
void blit(const Image& page, bool coverage, bool premultiplied, std::vector<unsigned char>& canvas, int canvasWidth,
          int x, int y) {
  const int channels = page.hasAlpha() ? 4 : 3;
  const unsigned char* src = page.getData();
  for (int row = 0; row < page.getHeight(); ++row) {
    unsigned char* dst = &canvas[(size_t(y + row) * size_t(canvasWidth) + size_t(x)) * 4];
    const unsigned char* line = src + size_t(row) * size_t(page.getWidth()) * size_t(channels);
    for (int col = 0; col < page.getWidth(); ++col, dst += 4, line += channels) {
      if (coverage) {
        const unsigned char grey = line[0];
        dst[0] = dst[1] = dst[2] = premultiplied ? grey : 255;
        dst[3] = grey;
        continue;
      }
      std::memcpy(dst, line, size_t(channels));
      if (channels == 3) dst[3] = 255;
    }
  }
}

}  // namespace

bool BMFontConfiguration::coverageInGrey(int channels) const {
  // Grey alone can only be coverage; grey with alpha when that alpha is all opaque.
  return channels == 1 || (channels == 2 && alphaChannel == 4);
}

bool BMFontConfiguration::loadPages(const std::string& fullPath, BMFontPages* out) const {
  FileUtils* files = FileUtils::getInstance();
  TextureCache* cache = TextureCache::getInstance();
  out->origins.clear();
  out->texture = nullptr;
  if (pages.empty()) return false;
  struct PageFile {
    int id;
    std::string path;
    bool coverage;
  };
  std::vector<PageFile> paths;
  // Pages in a grid of equal cells (the format's pages share one size).
  int pageW = 0, pageH = 0;
  bool coverage = false;
  for (const auto& page : pages) {
    std::string path = files->fullPathFromRelativeFile(page.second, fullPath);
    int w = 0, h = 0, channels = 0;
    if (!Image::readSizeOfFile(path, &w, &h, &channels)) {
      log("Label: cannot read page %d (\"%s\") of the bitmap font \"%s\"", page.first, page.second.c_str(),
          fullPath.c_str());
      return false;
    }
    pageW = std::max(pageW, w);
    pageH = std::max(pageH, h);
    paths.push_back(PageFile{page.first, std::move(path), coverageInGrey(channels)});
    coverage = coverage || paths.back().coverage;
  }
  if (paths.size() == 1 && !coverage) {
    // A page of colour is its own image, shared with whatever else shows it.
    out->origins[paths[0].id] = Vec2();
    out->texture = cache->addImage(paths[0].path);
    return out->texture != nullptr;
  }
  const int gap = paths.size() > 1 ? kPageGap : 0;
  const int cellW = pageW + gap, cellH = pageH + gap;
  const int columns = int(std::ceil(std::sqrt(double(paths.size()))));
  const int rows = int((paths.size() + size_t(columns) - 1) / size_t(columns));
  const long long width = (long long)columns * cellW, height = (long long)rows * cellH;
  const int maxSide = Configuration::getInstance()->getMaxTextureSize();
  const long long limit = std::min<long long>(Image::kMaxDimension, maxSide > 0 ? maxSide : Image::kMaxDimension);
  if (width > limit || height > limit) {
    log("Label: the %zu pages of the bitmap font \"%s\" need a %lldx%lld texture, more than %lld a side", paths.size(),
        fullPath.c_str(), width, height, limit);
    return false;
  }
  for (size_t i = 0; i < paths.size(); ++i)
    out->origins[paths[i].id] = Vec2(float(int(i) % columns * cellW), float(int(i) / columns * cellH));
  // One texture per font file, shared by its labels.
  const std::string key = fullPath + "#pages";
  out->texture = cache->getTextureForKey(key);
  if (out->texture) return true;
  std::vector<unsigned char> canvas(Image::checkedPixelBytes(width, height, 4), 0);
  // As pages with alpha are decoded (those without are opaque either way).
  const bool premultiplied = Image::PNG_PREMULTIPLIED_ALPHA_ENABLED;
  for (const PageFile& file : paths) {
    auto* page = new Image();
    const bool read = page->initWithImageFile(file.path) && page->getWidth() <= pageW && page->getHeight() <= pageH;
    if (read) {
      const Vec2 at = out->origins[file.id];
      blit(*page, file.coverage, premultiplied, canvas, int(width), int(at.x), int(at.y));
    }
    page->release();
    if (!read) {
      log("Label: cannot read the page \"%s\" of the bitmap font \"%s\"", file.path.c_str(), fullPath.c_str());
      return false;
    }
  }
  auto* image = new Image();
  const bool made =
      image->initWithRawData(canvas.data(), ssize_t(canvas.size()), int(width), int(height), 8, premultiplied) &&
      (out->texture = cache->addImage(image, key)) != nullptr;
  image->release();
  return made;
}

const BMFontGlyph* BMFontConfiguration::glyph(char32_t code) const {
  auto it = glyphs.find(code);
  return it == glyphs.end() ? nullptr : &it->second;
}

float BMFontConfiguration::kerning(char32_t first, char32_t second) const {
  auto it = kernings.find(pair_key(first, second));
  return it == kernings.end() ? 0.0f : it->second;
}

}  // namespace mirel2d
