#pragma once

namespace mirel2d {

// Stands in for the draw-command queue until drawing lands; draw() and
// visit() already take it.
class Renderer {};

}  // namespace mirel2d
