#pragma once
// Nodes that draw quads cut from one texture in a grid of equal tiles: the
// atlas node itself (its subclasses fill the quads), and the tile-map atlas,
// whose tiles come from the red channel of an uncompressed TGA map.

#include <sys/types.h>

#include <string>
#include <vector>

#include "2d/Node.h"
#include "base/Types.h"

namespace mirel2d {

class Texture2D;
class TextureAtlas;

class AtlasNode : public Node {
 public:
  static AtlasNode* create(const std::string& tile, int tileWidth, int tileHeight, int itemsToRender);
  AtlasNode() = default;
  ~AtlasNode() override;
  bool initWithTileFile(const std::string& tile, int tileWidth, int tileHeight, int itemsToRender);
  bool initWithTexture(Texture2D* texture, int tileWidth, int tileHeight, int itemsToRender);
  // Fills the atlas's quads; a plain atlas node has none of its own.
  virtual void updateAtlasValues() {}

  TextureAtlas* getTextureAtlas() const { return _textureAtlas; }
  // Retained; null clears it.
  void setTextureAtlas(TextureAtlas* atlas);
  ssize_t getQuadsToDraw() const { return _quadsToDraw; }
  void setQuadsToDraw(ssize_t quadsToDraw) { _quadsToDraw = quadsToDraw; }
  virtual Texture2D* getTexture() const;
  virtual void setTexture(Texture2D* texture);
  virtual BlendFunc getBlendFunc() const { return _blendFunc; }
  virtual void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }

  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 protected:
  void updateColor() override { _colorDirty = true; }

  int _itemWidth = 0;
  int _itemHeight = 0;
  int _itemsPerRow = 0;
  int _itemsPerColumn = 0;
  ssize_t _quadsToDraw = 0;
  TextureAtlas* _textureAtlas = nullptr;
  BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  bool _colorDirty = true;
  std::vector<V3F_C4B_T2F_Quad> _drawQuads;
};

class TileMapAtlas : public AtlasNode {
 public:
  static TileMapAtlas* create(const std::string& tile, const std::string& mapFile, int tileWidth, int tileHeight);
  TileMapAtlas() = default;
  // False when the map is not an uncompressed 24- or 32-bit TGA.
  bool initWithTileFile(const std::string& tile, const std::string& mapFile, int tileWidth, int tileHeight);
  // The map's colour at a tile position; black outside the map or without one.
  Color3B getTileAt(const Vec2& position) const;
  // Ignored outside the map; a red value of 0 is an empty tile.
  void setTile(const Color3B& tile, const Vec2& position);
  void releaseMap();
  void updateAtlasValues() override;
  int getMapWidth() const { return _mapWidth; }
  int getMapHeight() const { return _mapHeight; }

 private:
  bool loadMap(const std::string& mapFile);
  int _mapWidth = 0;
  int _mapHeight = 0;
  std::vector<Color3B> _map;  // rows bottom to top
};

}  // namespace mirel2d
