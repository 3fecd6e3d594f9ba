#pragma once
// What of the frame's own render queue shows, in the space the nodes'
// model-view transforms map to. The director sets it around its scene visit
// when its projection shows exactly its window (2D or 3D, the z = 0 plane)
// and clears it after; nodes may then skip queueing what lies wholly outside
// it. It says nothing about groups (a render texture's queue draws elsewhere):
// cullingRect also takes the renderer's current queue.

#include <cmath>

#include "math/Geometry.h"

namespace mirel2d {

namespace visible_rect_detail {
extern const Rect* shown;
}

// Null: unknown, draw everything.
void setFrameVisibleRect(const Rect* rect);
// Inline: every sprite of a frame asks.
inline const Rect* getFrameVisibleRect() { return visible_rect_detail::shown; }

// The rectangle a node drawn into render queue `queue` under the model-view
// matrix `m` (column-major) may skip what lies outside of; null when it must
// draw everything: nothing known, another queue than the frame's, a transform
// that is not a plane one, or a program of the node's own (its shader may
// move vertices).
inline const Rect* cullingRect(int queue, const float* m, bool ownProgram) {
  const Rect* visible = getFrameVisibleRect();
  if (!visible || ownProgram || queue != 0) return nullptr;
  if (m[2] != 0 || m[3] != 0 || m[6] != 0 || m[7] != 0 || m[14] != 0 || m[15] != 1) return nullptr;
  return visible;
}

// Whether bounds (centre x, y and half extents x, y, not negative) lie under
// `m` wholly outside `visible`, with a point to spare.
inline bool boundsOutside(const Rect& visible, const float* m, const float bounds[4]) {
  const float cx = bounds[0], cy = bounds[1], hx = bounds[2], hy = bounds[3];
  const float x = m[0] * cx + m[4] * cy + m[12], y = m[1] * cx + m[5] * cy + m[13];
  const float ex = std::fabs(m[0]) * hx + std::fabs(m[4]) * hy + 1.0f;
  const float ey = std::fabs(m[1]) * hx + std::fabs(m[5]) * hy + 1.0f;
  return x + ex < visible.x || x - ex > visible.x + visible.width || y + ey < visible.y ||
         y - ey > visible.y + visible.height;
}

}  // namespace mirel2d
