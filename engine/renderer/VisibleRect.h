#pragma once
// What of the frame's own render queue shows, in the space the nodes'
// model-view transforms map to. The director sets it around its scene visit
// when its projection shows exactly its window (2D or 3D, the z = 0 plane)
// and clears it after; nodes may then skip queueing what lies wholly outside
// it. It says nothing about groups (a render texture's queue draws elsewhere):
// callers also check that the renderer's current queue is the frame's.

#include "math/Geometry.h"

namespace mirel2d {

namespace visible_rect_detail {
extern const Rect* shown;
}

// Null: unknown, draw everything.
void setFrameVisibleRect(const Rect* rect);
// Inline: every sprite of a frame asks.
inline const Rect* getFrameVisibleRect() { return visible_rect_detail::shown; }

}  // namespace mirel2d
