#pragma once
// The vertex meshes through which a node is drawn while a grid effect runs
// on it. beforeDraw() starts capturing the node's drawing into a framebuffer
// texture; afterDraw() ends the capture and draws that texture through the
// mesh (blit). Positions are world points; the mesh covers the grid rectangle
// (the window unless one is given). Without a GL context the mesh still
// moves and nothing is drawn.

#include <cstddef>
#include <vector>

#include "base/Ref.h"
#include "math/Geometry.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace mirel2d {

class Node;
class RenderTexture;
class Texture2D;

// The four corners of one tile.
struct Quad3 {
  Vec3 bl, br, tl, tr;
};

class GridBase : public Ref {
 public:
  // Largest mesh: the renderer indexes a mesh with 16-bit indices.
  static constexpr size_t kMaxVertices = 65536;

  static GridBase* create(const Size& gridSize);
  static GridBase* create(const Size& gridSize, Texture2D* texture, bool flipped);
  GridBase() = default;
  ~GridBase() override;

  // False for a NaN, fractional-below-one, zero, negative or oversized grid
  // size or a NaN rectangle. An empty rectangle means the whole window (or
  // texture). A null texture means: capture the target's drawing.
  bool initWithSize(const Size& gridSize);
  bool initWithSize(const Size& gridSize, const Rect& rect);
  bool initWithSize(const Size& gridSize, Texture2D* texture, bool flipped);
  bool initWithSize(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect);

  bool isActive() const { return _active; }
  void setActive(bool active);
  int getReuseGrid() const { return _reuseGrid; }
  void setReuseGrid(int reuseGrid) { _reuseGrid = reuseGrid; }
  const Size& getGridSize() const { return _gridSize; }
  // Takes effect at the next calculateVertexPoints().
  void setGridSize(const Size& gridSize) { _gridSize = gridSize; }
  const Vec2& getStep() const { return _step; }
  void setStep(const Vec2& step) { _step = step; }
  bool isTextureFlipped() const { return _isTextureFlipped; }
  void setTextureFlipped(bool flipped);
  const Rect& getGridRect() const { return _gridRect; }
  void setGridRect(const Rect& rect);
  Texture2D* getTexture() const { return _texture; }

  void beforeDraw();
  void afterDraw(Node* target);
  // Loads a window-sized orthographic projection.
  void set2DProjection();

  virtual void beforeBlit() {}
  virtual void afterBlit() {}
  virtual void blit() {}
  virtual void reuse() {}
  virtual void calculateVertexPoints() {}

  // The grid's cell counts, or false when the size is degenerate.
  bool gridCounts(int* columns, int* rows) const { return gridSizeFits(_gridSize, isTiled(), columns, rows); }
  // Whether a grid of that size can be made (at least one whole cell each
  // way, not NaN, within the mesh limit); the whole cell counts when it can.
  static bool gridSizeFits(const Size& gridSize, bool tiled, int* columns = nullptr, int* rows = nullptr);

 protected:
  virtual bool isTiled() const { return false; }
  // Draws the given mesh with the captured texture.
  void drawMesh(const std::vector<Vec3>& positions, const std::vector<Vec2>& texCoords,
                const std::vector<unsigned short>& indices);
  Vec2 texCoordOf(float x, float y) const;

  bool _active = false;
  int _reuseGrid = 0;
  Size _gridSize;
  Vec2 _step;
  Rect _gridRect;
  bool _isTextureFlipped = false;
  Texture2D* _texture = nullptr;      // retained
  RenderTexture* _capture = nullptr;  // retained; null when a texture was given
  bool _capturing = false;
};

class Grid3D : public GridBase {
 public:
  static Grid3D* create(const Size& gridSize);
  static Grid3D* create(const Size& gridSize, const Rect& rect);
  static Grid3D* create(const Size& gridSize, Texture2D* texture, bool flipped);
  static Grid3D* create(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect);
  Grid3D() = default;

  // Indexed by grid point (column, row); out of range: a zero vertex, and set does nothing.
  Vec3 getVertex(const Vec2& pos) const;
  Vec3 getOriginalVertex(const Vec2& pos) const;
  void setVertex(const Vec2& pos, const Vec3& vertex);

  bool getNeedDepthTestForBlit() const { return _needDepthTestForBlit; }
  void setNeedDepthTestForBlit(bool need) { _needDepthTestForBlit = need; }

  void blit() override;
  void reuse() override;
  void calculateVertexPoints() override;

 private:
  long indexOf(const Vec2& pos) const;
  std::vector<Vec3> _vertices, _originalVertices;
  std::vector<Vec2> _texCoords;
  std::vector<unsigned short> _indices;
  bool _needDepthTestForBlit = false;
};

class TiledGrid3D : public GridBase {
 public:
  static TiledGrid3D* create(const Size& gridSize);
  static TiledGrid3D* create(const Size& gridSize, const Rect& rect);
  static TiledGrid3D* create(const Size& gridSize, Texture2D* texture, bool flipped);
  static TiledGrid3D* create(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect);
  TiledGrid3D() = default;

  // Indexed by tile (column, row); out of range: a zero quad, and set does nothing.
  Quad3 getTile(const Vec2& pos) const;
  Quad3 getOriginalTile(const Vec2& pos) const;
  void setTile(const Vec2& pos, const Quad3& coords);

  void blit() override;
  void reuse() override;
  void calculateVertexPoints() override;

 protected:
  bool isTiled() const override { return true; }

 private:
  long indexOf(const Vec2& pos) const;
  std::vector<Quad3> _tiles, _originalTiles;
  std::vector<Vec2> _texCoords;  // four per tile
  std::vector<unsigned short> _indices;
};

}  // namespace mirel2d
