#pragma once
// The texture the tiles of a tileset are drawn from. Linear filtering at a
// tile's edge reads half a texel beyond it, which in the tileset's own image
// is the neighbouring tile or the margin: a scaled map or one at a
// fractional position would show seams. So tiles are drawn from a copy of
// the image where every tile has its edge pixels repeated once around it;
// at scale 1 on whole pixels each pixel still shows exactly one texel.

#include <cstdint>

#include "math/Geometry.h"

namespace mirel2d {

class Texture2D;
class TMXTilesetInfo;

struct TMXTilesetImage {
  // Owned by the texture cache (not retained here); null when the image
  // cannot be read.
  Texture2D* texture = nullptr;
  // Whether texture is the copy with repeated edges (else the image itself,
  // when it cannot be copied: compressed or unusual pixel formats).
  bool padded = false;

  // Loads (once per tileset layout, through the texture cache) the image of a tileset.
  static TMXTilesetImage of(const TMXTilesetInfo& tileset);
  // A tile's rectangle in the texture.
  Rect rectFor(const TMXTilesetInfo& tileset, uint32_t gid) const;
};

}  // namespace mirel2d
