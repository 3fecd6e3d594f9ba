#pragma once
// One tile layer of a tile map. Tiles are drawn straight from the GID array,
// each from the image of the tileset its GID belongs to (a layer may be
// painted from several); a tile becomes a sprite (a child of the layer) only
// when asked for by getTileAt, and then draws as that sprite. The batch's
// texture is the layer's first tileset's: sprites of other tilesets are plain
// children that draw themselves.
//
// A frame queues only the tiles whose quads reach the visible rectangle, from
// quads kept between frames (in blocks of cells, made when first seen) and
// made again only when their tile, the layer's colour or its opacity changes:
// a big map costs what its view shows. Blocks no draw has used for a while
// are freed, so a long pan keeps only what it has shown lately.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "2d/SpriteBatchNode.h"
#include "2d/TMXXMLParser.h"

namespace mirel2d {

class Sprite;
class Texture2D;

class TMXLayer : public SpriteBatchNode {
 public:
  static TMXLayer* create(TMXTilesetInfo* tilesetInfo, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo);

  TMXLayer() = default;
  ~TMXLayer() override;

  bool initWithTilesetInfo(TMXTilesetInfo* tilesetInfo, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo);

  // GID (without flip bits) at a tile coordinate; 0 outside the layer.
  uint32_t getTileGIDAt(const Vec2& tileCoordinate, TMXTileFlags* flags = nullptr) const;
  void setTileGID(uint32_t gid, const Vec2& tileCoordinate);
  void setTileGID(uint32_t gid, const Vec2& tileCoordinate, TMXTileFlags flags);
  void removeTileAt(const Vec2& tileCoordinate);
  // The tile's sprite, made on first request; null for empty or outside tiles.
  Sprite* getTileAt(const Vec2& tileCoordinate);
  // Bottom-left corner of the tile in the layer's space.
  Vec2 getPositionAt(const Vec2& tileCoordinate) const;

  void releaseMap();
  void setupTiles();
  void setTileOpacity(unsigned char opacity);
  unsigned char getTileOpacity() const { return _tileOpacity; }

  const std::string& getLayerName() const { return _layerName; }
  void setLayerName(const std::string& name) { _layerName = name; }
  int getLayerOrientation() const { return _layerOrientation; }
  void setLayerOrientation(int orientation) {
    _layerOrientation = orientation;
    invalidateQuads();
  }
  const Size& getLayerSize() const { return _layerSize; }
  // Only the recorded size: tiles outside the stored array read as empty.
  void setLayerSize(const Size& size) {
    _layerSize = size;
    invalidateQuads();
  }
  const Size& getMapTileSize() const { return _mapTileSize; }
  void setMapTileSize(const Size& size) {
    _mapTileSize = size;
    invalidateQuads();
  }
  const ValueMap& getProperties() const { return _properties; }
  void setProperties(const ValueMap& properties) { _properties = properties; }
  Value getProperty(const std::string& name) const;
  // The tileset of the layer's first tile (others of the map draw their own tiles).
  TMXTilesetInfo* getTileSet() const { return _tileSet; }
  void setTileSet(TMXTilesetInfo* info);
  // The stored GIDs (with flip bits), row by row from the top.
  const std::vector<uint32_t>& getTiles() const { return _tiles; }

  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

  // For tests: the blocks of kept quads now held.
  size_t getKeptQuadBlockCount() const { return _liveBlocks.size(); }

 private:
  // Columns of the stored array: the layer's width in whole tiles, no more
  // than there are tiles.
  long columns() const;
  // Index into the stored array, or -1 when the coordinate is outside the
  // layer or the array.
  long tileIndex(const Vec2& tileCoordinate) const;
  Vec2 tileCorner(int x, int y) const;
  void placeTileSprite(Sprite* sprite, int x, int y, uint32_t gidWithFlags) const;
  // A batch child when it shows the batch's texture, else a plain child.
  void attachTileSprite(Sprite* sprite, long index);
  void dropTileSprite(long index);
  // The tile of a sprite taken away from the layer goes with it.
  void clearTile(long index);
  // The tileset of a GID: the layer's own for the GIDs it holds, else the map's.
  TMXTilesetInfo* tilesetFor(uint32_t gid) const;
  // The tileset's texture, loaded once per layer (null when it cannot be read).
  Texture2D* textureOf(TMXTilesetInfo* tileset);
  void forgetTilesetImages();

  // A tile's quad as drawn, kept between frames; texture null when nothing
  // is drawn there (empty, unreadable, or shown by its sprite).
  struct Cell {
    V3F_C4B_T2F_Quad quad;
    Texture2D* texture = nullptr;
    // Drawn from the texture's cell copy (else from its pixels).
    bool cellCopy = false;
    uint32_t stamp = 0;
  };
  static constexpr size_t kCellBlock = 256;
  struct CellBlock {
    std::unique_ptr<Cell[]> cells;
    // The draw that last used the block.
    uint32_t lastDraw = 0;
  };
  // Blocks unused for more than kKeptDraws draws are freed, looked for every
  // kSweepDraws draws.
  static constexpr uint32_t kKeptDraws = 60, kSweepDraws = 16;
  void sweepBlocks();
  // Every kept quad is made again when next drawn.
  void invalidateQuads() {
    // Stamp 0 marks a single stale cell: never the current one.
    if (++_quadStamp == 0) _quadStamp = 1;
  }
  void invalidateQuad(long index);
  // The cell of a tile, its quad made when stale.
  const Cell& cellAt(size_t index, const Color4B& straight, const Color4B& premultiplied);
  // How far a tile's quad reaches from its cell's corner, over the map's tilesets.
  const Rect& tileReach();
  // Queues the runs of the gathered quads.
  void queueRuns(Renderer* renderer, const Mat4& transform);

  std::string _layerName;
  int _layerOrientation = TMXOrientationOrtho;
  Size _layerSize;
  Size _mapTileSize;
  ValueMap _properties;
  TMXTilesetInfo* _tileSet = nullptr;
  // Every tileset of the map the layer came from, in the map's order.
  Vector<TMXTilesetInfo*> _mapTilesets;
  // Tileset textures drawn so far, by tileset (the textures retained), and
  // how each sampled its tiles when the kept quads were made.
  struct TilesetImage {
    TMXTilesetInfo* tileset;
    Texture2D* texture;
    uint32_t cellStamp;
  };
  std::vector<TilesetImage> _tilesetImages;
  bool _warnedOutside = false;
  std::vector<uint32_t> _tiles;
  int _staggerAxis = TMXStaggerAxis_Y;
  int _staggerIndex = TMXStaggerIndex_Odd;
  int _hexSideLength = 0;
  unsigned char _tileOpacity = 255;
  // Tile sprites made so far, by tile index (children of the layer).
  std::unordered_map<long, Sprite*> _tileSprites;
  // Blocks of kCellBlock cells in the layer's order, made when first drawn.
  std::vector<CellBlock> _cells;
  // The indices of the blocks held.
  std::vector<size_t> _liveBlocks;
  uint32_t _draws = 0;
  uint32_t _quadStamp = 1;
  Color4B _quadColor{0, 0, 0, 0};
  Rect _tileReach;
  bool _tileReachKnown = false;
  std::vector<V3F_C4B_T2F_Quad> _tileQuads;
  // Runs of consecutive quads drawn from one GL texture, in drawing order.
  struct TileRun {
    Texture2D* texture;
    bool cellCopy;
    size_t count;
  };
  std::vector<TileRun> _tileRuns;
};

}  // namespace mirel2d
