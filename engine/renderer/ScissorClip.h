#pragma once
// Rectangular clipping while the render queue runs: a begin command pushes a
// window rectangle (intersected with the one in force, so clips nest) and
// the matching end command pops it.

#include <vector>

#include "math/Geometry.h"
#include "math/Mat4.h"

namespace mirel2d {
class Ref;
class Renderer;

// rect: in world points. owner stays alive until the queue has run.
void addScissorBegin(Renderer* renderer, float globalOrder, const Rect& rect, Ref* owner);
void addScissorEnd(Renderer* renderer, float globalOrder, Ref* owner);
// The rectangles in force, taken out (leaving none) while something draws
// into a framebuffer of its own, and put back after it.
struct ScissorClips {
  std::vector<Rect> rects;
  bool wasEnabled = false;
  // Drawn into a framebuffer of its own (a render texture): rectangles are
  // placed by the projection and viewport in force, in that buffer's pixels,
  // not by the window's scaling.
  bool offscreen = false;
};
// `offscreen`: what the clips left in place are drawn into.
ScissorClips takeScissorClips(bool offscreen = false);
void restoreScissorClips(ScissorClips&& clips);

// The axis-aligned bounds of a node-space rectangle (0, 0, size) under a transform.
Rect boundsThrough(const Mat4& transform, const Size& size);

}  // namespace mirel2d
