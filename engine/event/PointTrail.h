#pragma once

#include "math/Vec2.h"

namespace mirel2d {

// Where a pointer started, was and is. The first move also fixes the start.
struct PointTrail {
  Vec2 start;
  Vec2 previous;
  Vec2 current;
  bool startCaptured = false;

  void moveTo(float x, float y) {
    previous = current;
    current.set(x, y);
    if (!startCaptured) {
      start = current;
      previous = current;
      startCaptured = true;
    }
  }
};

}  // namespace mirel2d
