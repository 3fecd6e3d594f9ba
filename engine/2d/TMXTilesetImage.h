#pragma once
// The texture the tiles of a tileset are drawn from: the tileset's image,
// through the texture cache, marked as a grid of its tiles. Linear filtering
// at a tile's edge reads half a texel beyond it, which in the image is the
// neighbouring tile or the margin: a scaled map or one at a fractional
// position would show seams. Marked so, the texture draws quads showing one
// tile from a copy where every tile has its edge texels repeated around it
// (Texture2D::setCellGrid), while scripts keep seeing the image itself and
// the tileset's own rectangles (getRectForGID).

namespace mirel2d {

class Texture2D;
class TMXTilesetInfo;

// Null when the tileset has no image or it cannot be read.
Texture2D* tilesetTexture(const TMXTilesetInfo& tileset);

}  // namespace mirel2d
