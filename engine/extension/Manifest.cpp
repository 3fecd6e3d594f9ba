/*
 * Reads an update manifest from JSON, checks it and writes it back. parse fills a separate
 * Manifest and copies it over this one only at the end, so an early return changes nothing here.
 * Faults come in two grades: a bad document, URL or version fails the whole parse, while a bad
 * search path is dropped and a bad asset is set aside with its reason. The path check used on
 * assets also guards joinUrl, which builds the addresses to fetch.
 */
#include "extension/Manifest.h"

#include <cctype>
#include <cfloat>
#include <cstring>
#include <fstream>
#include <sstream>

#include "mxjson/SafeParse.h"
#include "network/CurlWorker.h"
#include "rapidjson/document.h"
#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"

namespace mirel2d {
namespace extension {

namespace {
// 16 MiB, or 16777216 bytes; a text of exactly that size still passes.
constexpr size_t kMaxManifestBytes = size_t(16) << 20;

bool isHexDigest(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// A missing member counts as success and leaves out as it was, so a caller that needs a value must
// test for empty afterwards. A member of another type, null included, is an error.
bool readString(const rapidjson::Value& obj, const char* name, std::string* out, std::string* error) {
  auto it = obj.FindMember(name);
  if (it == obj.MemberEnd()) return true;
  if (!it->value.IsString()) {
    *error = std::string("\"") + name + "\" is not a string";
    return false;
  }
  out->assign(it->value.GetString(), it->value.GetStringLength());
  return true;
}

bool readUrl(const rapidjson::Value& obj, const char* name, std::string* out, std::string* error) {
  if (!readString(obj, name, out, error)) return false;
  // Empty passes, which makes the URL fields optional.
  if (!out->empty() && !network::isFetchableUrl(*out)) {
    *error = std::string("\"") + name + "\" is not an http(s) URL";
    return false;
  }
  return true;
}
}  // namespace

bool Manifest::isSafeRelativePath(const std::string& path, size_t maxBytes) {
  if (path.empty() || path.size() > maxBytes || path[0] == '/') return false;
  size_t start = 0;
  // Walks the parts between slashes. The <= lets the loop see the empty part after a trailing
  // slash: "a/b/" gives "a", "b" and "" with end at the path's size, which passes, while "a//b"
  // gives an empty part with end at 2 of 4 and is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    // A trailing slash names a folder; empty parts elsewhere are refused.
    if ((part.empty() && end != path.size()) || part == "." || part == "..") return false;
    start = end + 1;
  }
  // Refusing "%" keeps an escaped "%2e%2e" from getting past the ".." test above. Bytes from 0x80
  // up pass, so UTF-8 names are accepted.
  for (unsigned char c : path) {
    if (c < 0x20 || c == 0x7f || c == '\\' || c == ':' || c == '%' || c == '?' || c == '#') return false;
  }
  return path.back() != '/' || path.size() > 1;
}

bool Manifest::isWellFormedVersion(const std::string& version) {
  if (version.empty() || version.size() > 64) return false;
  for (unsigned char c : version)
    if (!std::isalnum(c) && c != '.' && c != '-' && c != '_' && c != '+') return false;
  return true;
}

int Manifest::compareVersions(const std::string& a, const std::string& b) {
  // Gives the next part and steps past its dot; once the text is used up it gives "", so the
  // shorter version can still be compared part by part.
  auto next = [](const std::string& s, size_t& pos) {
    size_t end = s.find('.', pos);
    if (end == std::string::npos) end = s.size();
    std::string part = pos < s.size() ? s.substr(pos, end - pos) : std::string();
    pos = end + 1;
    return part;
  };
  auto digits = [](const std::string& s) {
    for (unsigned char c : s)
      if (!std::isdigit(c)) return false;
    return true;
  };
  size_t pa = 0, pb = 0;
  while (pa < a.size() || pb < b.size()) {
    std::string x = next(a, pa), y = next(b, pb);
    // A missing part counts as 0, so "1.2" equals "1.2.0".
    if (x.empty()) x = "0";
    if (y.empty()) y = "0";
    // For "1.10" against "1.9" the second parts have 2 and 1 digits, so the result is 1. The
    // size() - 1 keeps one digit of an all-zero part such as "000".
    if (digits(x) && digits(y)) {
      // Compared as numbers of any length: leading zeros dropped, then by length.
      x.erase(0, std::min(x.find_first_not_of('0'), x.size() - 1));
      y.erase(0, std::min(y.find_first_not_of('0'), y.size() - 1));
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    }
    const int c = x.compare(y);
    if (c != 0) return c < 0 ? -1 : 1;
  }
  return 0;
}

std::string Manifest::joinUrl(const std::string& base, const std::string& relative) {
  if (!network::isFetchableUrl(base) || !isSafeRelativePath(relative)) return std::string();
  if (!base.empty() && base.back() == '/') return base + relative;
  return base + "/" + relative;
}

bool Manifest::parse(const std::string& json, std::string* errorOut) {
  std::string scratch;
  std::string& error = errorOut ? *errorOut : scratch;
  if (json.size() > kMaxManifestBytes) {
    error = "manifest too large";
    return false;
  }
  rapidjson::Document doc;
  std::string problem;
  if (!mxjson::parse(doc, json, &problem)) {
    error = "not JSON: " + problem;
    return false;
  }
  if (!doc.IsObject()) {
    error = "not a JSON object";
    return false;
  }
  Manifest next;
  if (!readUrl(doc, "packageUrl", &next._packageUrl, &error) ||
      !readUrl(doc, "manifestFileUrl", &next._manifestFileUrl, &error) ||
      !readUrl(doc, "versionFileUrl", &next._versionFileUrl, &error) ||
      !readString(doc, "version", &next._version, &error))
    return false;
  // readString accepts a missing version, so the empty string is caught here; this is the one
  // field a manifest must have.
  if (!isWellFormedVersion(next._version)) {
    error = "missing or malformed \"version\"";
    return false;
  }
  next._versionLoaded = true;
  auto paths = doc.FindMember("searchPaths");
  if (paths != doc.MemberEnd()) {
    if (!paths->value.IsArray()) {
      error = "\"searchPaths\" is not an array";
      return false;
    }
    // A JSON string may hold a NUL, where a C string would end; comparing the two lengths drops
    // such a path instead of keeping its front part.
    for (const auto& p : paths->value.GetArray()) {
      // An unsafe search path is dropped; the rest of the manifest stands.
      if (p.IsString() && isSafeRelativePath(p.GetString()) && p.GetStringLength() == std::strlen(p.GetString()))
        next._searchPaths.emplace_back(p.GetString());
    }
  }
  auto assets = doc.FindMember("assets");
  if (assets != doc.MemberEnd()) {
    if (!assets->value.IsObject()) {
      error = "\"assets\" is not an object";
      return false;
    }
    for (const auto& m : assets->value.GetObject()) {
      const std::string key(m.name.GetString(), m.name.GetStringLength());
      ManifestAsset asset;
      // Still empty after the checks means the asset is good. A later failed check overwrites an
      // earlier reason, so only one reason is kept per asset.
      std::string why;
      if (!m.value.IsObject()) {
        why = "not an object";
      } else if (!readString(m.value, "path", &asset.path, &why) || !readString(m.value, "md5", &asset.md5, &why)) {
      } else {
        // Without a path of its own the asset uses its key, which must then pass the stricter path
        // rule too: a key ending in "/" is refused, as the path has to name a file.
        if (asset.path.empty()) asset.path = key;
        auto compressed = m.value.FindMember("compressed");
        // The size is kept as a float, so counts above 16777216 may be rounded: 16777217 is kept
        // as 16777216.
        auto size = m.value.FindMember("size");
        if (compressed != m.value.MemberEnd() && !compressed->value.IsBool())
          why = "\"compressed\" is not a boolean";
        else if (compressed != m.value.MemberEnd())
          asset.compressed = compressed->value.GetBool();
        // A float holds the size: one past its range is no count either.
        if (size != m.value.MemberEnd() &&
            (!size->value.IsNumber() || !(size->value.GetDouble() >= 0 && size->value.GetDouble() <= FLT_MAX)))
          why = "\"size\" is not a count";
        else if (size != m.value.MemberEnd())
          asset.size = static_cast<float>(size->value.GetDouble());
        if (!isSafeRelativePath(key) || key.size() != std::strlen(key.c_str()))
          why = "unsafe key";
        else if (!isSafeRelativePath(asset.path) || asset.path.back() == '/')
          why = "unsafe path";
        else if (!isHexDigest(asset.md5))
          why = "missing or malformed md5";
      }
      if (!why.empty()) {
        next._rejected[key] = why;
        continue;
      }
      next._assets[key] = asset;
    }
    // Set only when "assets" is present, so a short version file gives isVersionLoaded but not
    // isLoaded.
    next._loaded = true;
  }
  *this = next;
  return true;
}

bool Manifest::parseFile(const std::string& fullPath, std::string* error) {
  // Binary mode keeps the bytes as stored where text mode would translate line ends.
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + fullPath;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), error);
}

std::string Manifest::toJson() const {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
  w.StartObject();
  auto field = [&w](const char* name, const std::string& value) {
    // Leaving out empty strings loses nothing, since parse reads a missing member as empty too.
    if (value.empty()) return;
    w.Key(name);
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
  };
  field("packageUrl", _packageUrl);
  field("manifestFileUrl", _manifestFileUrl);
  field("versionFileUrl", _versionFileUrl);
  field("version", _version);
  w.Key("searchPaths");
  w.StartArray();
  for (const auto& p : _searchPaths) w.String(p.c_str(), static_cast<rapidjson::SizeType>(p.size()));
  w.EndArray();
  // Writing "assets" only when loaded keeps a version file a version file when it is read back.
  // Rejected assets are not written, so a round trip forgets them.
  if (_loaded) {
    w.Key("assets");
    w.StartObject();
    for (const auto& entry : _assets) {
      w.Key(entry.first.c_str(), static_cast<rapidjson::SizeType>(entry.first.size()));
      w.StartObject();
      field("path", entry.second.path);
      field("md5", entry.second.md5);
      w.Key("compressed");
      w.Bool(entry.second.compressed);
      w.Key("size");
      w.Double(entry.second.size);
      w.EndObject();
    }
    w.EndObject();
  }
  w.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace extension
}  // namespace mirel2d
