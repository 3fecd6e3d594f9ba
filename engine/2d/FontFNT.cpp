#include "2d/FontFNT.h"

#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/FileUtils.h"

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

float number(const std::map<std::string, std::string>& f, const char* key) {
  auto it = f.find(key);
  return it == f.end() ? 0.0f : std::strtof(it->second.c_str(), nullptr);
}

}  // namespace

bool BMFontConfiguration::parse(const std::string& text) {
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
      fontSize = number(f, "size");
    } else if (tag == "common") {
      auto f = fields_of(line, rest);
      lineHeight = number(f, "lineHeight");
      base = number(f, "base");
      sawCommon = true;
    } else if (tag == "page") {
      auto f = fields_of(line, rest);
      pages[int(number(f, "id"))] = f["file"];
    } else if (tag == "char") {
      auto f = fields_of(line, rest);
      BMFontGlyph g;
      g.rect = Rect(number(f, "x"), number(f, "y"), number(f, "width"), number(f, "height"));
      g.xOffset = number(f, "xoffset");
      g.yOffset = number(f, "yoffset");
      g.xAdvance = number(f, "xadvance");
      g.page = int(number(f, "page"));
      float id = number(f, "id");
      if (id >= 0) glyphs[char32_t(id)] = g;
    } else if (tag == "kerning") {
      auto f = fields_of(line, rest);
      float first = number(f, "first"), second = number(f, "second");
      if (first >= 0 && second >= 0) kernings[pair_key(char32_t(first), char32_t(second))] = number(f, "amount");
    }
  }
  return sawCommon && !pages.empty();
}

const BMFontConfiguration* BMFontConfiguration::cached(const std::string& fullPath) {
  static std::map<std::string, std::unique_ptr<BMFontConfiguration>> cache;
  auto it = cache.find(fullPath);
  if (it != cache.end()) return it->second.get();
  std::string text = FileUtils::getInstance()->getStringFromFile(fullPath);
  if (text.empty()) return nullptr;
  auto config = std::make_unique<BMFontConfiguration>();
  if (!config->parse(text)) return nullptr;
  return (cache[fullPath] = std::move(config)).get();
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
