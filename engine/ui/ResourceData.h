#pragma once

#include <string>

namespace mirel2d {

// Where a widget's texture comes from: type 0 a local file, 1 a sprite frame
// of the plist's atlas.
struct ResourceData {
  int type = 0;
  std::string file;
  std::string plist;

  ResourceData() = default;
  ResourceData(int type_, const std::string& file_, const std::string& plist_ = std::string())
      : type(type_), file(file_), plist(plist_) {}
};

}  // namespace mirel2d
