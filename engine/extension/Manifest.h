#pragma once
// An update manifest (or its short version file): JSON of our own format,
// described in docs/assets-manager.md. Every path it names is checked before
// anything may be fetched or written with it.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "extension/ManifestAsset.h"

namespace mirel2d {
namespace extension {

class Manifest : public Ref {
 public:
  Manifest() = default;

  // Malformed JSON or fields of the wrong type: false, with the reason, and
  // this manifest left as it was.
  bool parse(const std::string& json, std::string* error = nullptr);
  bool parseFile(const std::string& fullPath, std::string* error = nullptr);
  // The JSON of this manifest (what parse reads back).
  std::string toJson() const;

  bool isLoaded() const { return _loaded; }
  bool isVersionLoaded() const { return _versionLoaded; }
  const std::string& getPackageUrl() const { return _packageUrl; }
  const std::string& getManifestFileUrl() const { return _manifestFileUrl; }
  const std::string& getVersionFileUrl() const { return _versionFileUrl; }
  const std::string& getVersion() const { return _version; }
  // Only the safe ones: the others were dropped when parsed.
  const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
  const std::map<std::string, ManifestAsset>& getAssets() const { return _assets; }
  // Keys (or paths, or digests) that broke the rules: these assets fail.
  const std::map<std::string, std::string>& getRejectedAssets() const { return _rejected; }

  // The longest path (key, asset path, zip entry, storage path) the readers take.
  static constexpr size_t kMaxPath = 1024;
  // Relative, "/"-separated, without "." or ".." parts, empty parts, a leading
  // slash, backslashes, ":", "%", "?", "#", NUL or control characters, at
  // most maxBytes long.
  static bool isSafeRelativePath(const std::string& path, size_t maxBytes = kMaxPath);
  // Numeric per "."-part where both parts are digits, else by text.
  // <0, 0, >0 like strcmp.
  static int compareVersions(const std::string& a, const std::string& b);
  // Digits, letters and ".-_+", at most 64.
  static bool isWellFormedVersion(const std::string& version);
  // base + "/" + path for a checked relative path; "" when either is unfit.
  static std::string joinUrl(const std::string& base, const std::string& relative);

 private:
  bool _loaded = false;
  bool _versionLoaded = false;
  std::string _packageUrl;
  std::string _manifestFileUrl;
  std::string _versionFileUrl;
  std::string _version;
  std::vector<std::string> _searchPaths;
  std::map<std::string, ManifestAsset> _assets;
  std::map<std::string, std::string> _rejected;
};

}  // namespace extension
}  // namespace mirel2d
