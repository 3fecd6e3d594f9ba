#pragma once

#include <string>

namespace mirel2d {
namespace extension {

// One file listed by an update manifest.
struct ManifestAsset {
  std::string md5;
  std::string path;
  bool compressed = false;
  float size = 0;
  int downloadState = 0;
};

}  // namespace extension
}  // namespace mirel2d
