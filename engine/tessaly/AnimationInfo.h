#pragma once

#include <string>

namespace mireltessaly {
namespace timeline {

// A named frame range of a timeline.
struct AnimationInfo {
  std::string name;
  int startIndex = 0;
  int endIndex = 0;

  AnimationInfo() = default;
  AnimationInfo(const std::string& name_, int start, int end) : name(name_), startIndex(start), endIndex(end) {}
};

}  // namespace timeline
}  // namespace mireltessaly
