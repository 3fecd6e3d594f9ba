/*
 * Draws quads cut from a tile texture, either supplied by a subclass or built from a TGA map.
 * AtlasNode creates the TextureAtlas, works out how many tiles fit in the texture, and at draw
 * time submits a tinted copy of the quads. TileMapAtlas first reads its map, counts the non-empty
 * tiles to size the atlas, lets the base class load the texture, and then fills the quads in
 * updateAtlasValues. That method runs again after each accepted setTile, and it needs both the
 * atlas and the map to be present.
 */
#include "2d/AtlasNode.h"

#include <algorithm>

#include "base/Data.h"
#include "base/Director.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/RenderCommand.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "renderer/TextureCache.h"

namespace mirel2d {

namespace {
constexpr int kMaxMapSide = 4096;
}

AtlasNode* AtlasNode::create(const std::string& tile, int tileWidth, int tileHeight, int itemsToRender) {
  auto* node = new AtlasNode();
  if (!node->initWithTileFile(tile, tileWidth, tileHeight, itemsToRender)) {
    node->release();
    return nullptr;
  }
  node->autorelease();
  return node;
}

AtlasNode::~AtlasNode() {
  if (_textureAtlas) _textureAtlas->release();
}

bool AtlasNode::initWithTileFile(const std::string& tile, int tileWidth, int tileHeight, int itemsToRender) {
  Director* director = Director::getInstance();
  Texture2D* texture = director && director->getTextureCache() ? director->getTextureCache()->addImage(tile) : nullptr;
  if (!texture) {
    log("AtlasNode: cannot load \"%s\"", tile.c_str());
    return false;
  }
  return initWithTexture(texture, tileWidth, tileHeight, itemsToRender);
}

bool AtlasNode::initWithTexture(Texture2D* texture, int tileWidth, int tileHeight, int itemsToRender) {
  if (!texture || tileWidth <= 0 || tileHeight <= 0 || itemsToRender < 0) return false;
  auto* atlas = new TextureAtlas();
  if (!atlas->initWithTexture(texture, itemsToRender)) {
    atlas->release();
    return false;
  }
  // The setter retains the atlas, so the reference from new is dropped right after; the node is
  // then left with a single one of its own.
  setTextureAtlas(atlas);
  atlas->release();
  _itemWidth = tileWidth;
  _itemHeight = tileHeight;
  // Whole tiles only: a texture 100 pixels wide with 32-pixel tiles gives 3 per row, and the last
  // 4 pixels are unused. A tile wider than the texture gives 0, which updateAtlasValues checks
  // before dividing.
  _itemsPerRow = texture->getPixelsWide() / tileWidth;
  _itemsPerColumn = texture->getPixelsHigh() / tileHeight;
  _quadsToDraw = itemsToRender;
  followTextureAlpha(texture->hasPremultipliedAlpha(), &_blendFunc);
  _colorDirty = true;
  return true;
}

void AtlasNode::setTextureAtlas(TextureAtlas* atlas) {
  if (atlas == _textureAtlas) return;
  if (atlas) atlas->retain();
  if (_textureAtlas) _textureAtlas->release();
  _textureAtlas = atlas;
}

Texture2D* AtlasNode::getTexture() const { return _textureAtlas ? _textureAtlas->getTexture() : nullptr; }

void AtlasNode::setTexture(Texture2D* texture) {
  if (!_textureAtlas) return;
  _textureAtlas->setTexture(texture);
  if (texture) followTextureAlpha(texture->hasPremultipliedAlpha(), &_blendFunc);
}

void AtlasNode::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
  Texture2D* texture = getTexture();
  if (!renderer || !texture || !_textureAtlas) return;
  const auto& quads = _textureAtlas->getQuads();
  // _quadsToDraw is an upper limit and may exceed the quads present. A negative value is raised to
  // 0 first, as the cast to size_t would turn it into a huge count.
  size_t count = std::min(quads.size(), size_t(std::max<ssize_t>(_quadsToDraw, 0)));
  if (count == 0) return;
  // The node's colour and opacity tint every quad.
  const Color4B tint = vertexColor();
  // The tint goes into a copy, so the atlas keeps its own colours. The copy is a member because
  // the command takes a pointer to its data, and a local vector would be gone when draw returns.
  _drawQuads.assign(quads.begin(), quads.begin() + long(count));
  for (auto& q : _drawQuads) q.tl.colors = q.tr.colors = q.bl.colors = q.br.colors = tint;
  QuadCommand command;
  command.init(_globalZOrder, texture->getName(),
               GLProgramState::forNode(this, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP), _blendFunc,
               _drawQuads.data(), ssize_t(count), transform);
  renderer->addCommand(&command);
}

// ---- TileMapAtlas

TileMapAtlas* TileMapAtlas::create(const std::string& tile, const std::string& mapFile, int tileWidth, int tileHeight) {
  auto* node = new TileMapAtlas();
  if (!node->initWithTileFile(tile, mapFile, tileWidth, tileHeight)) {
    node->release();
    return nullptr;
  }
  node->autorelease();
  return node;
}

bool TileMapAtlas::initWithTileFile(const std::string& tile, const std::string& mapFile, int tileWidth,
                                    int tileHeight) {
  // The map has to come first: its non-zero red values give the number of quads that the atlas is
  // created for.
  if (!loadMap(mapFile)) {
    log("TileMapAtlas: cannot read the map \"%s\"", mapFile.c_str());
    return false;
  }
  size_t tiles = 0;
  for (const Color3B& c : _map) tiles += c.r != 0;
  if (!AtlasNode::initWithTileFile(tile, tileWidth, tileHeight, int(tiles))) return false;
  updateAtlasValues();
  setContentSize(Size(float(_mapWidth * _itemWidth), float(_mapHeight * _itemHeight)));
  return true;
}

// Uncompressed true-colour TGA: an 18-byte header, an id field, then BGR(A) pixels.
bool TileMapAtlas::loadMap(const std::string& mapFile) {
  Data data = FileUtils::getInstance()->getDataFromFile(mapFile);
  const unsigned char* b = data.getBytes();
  ssize_t size = data.getSize();
  if (!b || size < 18 || b[1] != 0 || b[2] != 2) return false;
  int width = b[12] | (b[13] << 8), height = b[14] | (b[15] << 8), bpp = b[16];
  bool topDown = (b[17] & 0x20) != 0;
  if ((bpp != 24 && bpp != 32) || width <= 0 || height <= 0 || width > kMaxMapSide || height > kMaxMapSide)
    return false;
  size_t stride = size_t(bpp / 8), start = 18 + size_t(b[0]);
  // The length is checked before a pixel is read, so a truncated file is refused. _map and its
  // size are still untouched here, and a failed load leaves them as they were.
  if (start + size_t(width) * size_t(height) * stride > size_t(size)) return false;
  _map.assign(size_t(width) * size_t(height), Color3B());
  for (int row = 0; row < height; ++row) {
    // Stored rows run bottom to top, so a top-down file is flipped: with a height of 3, file row 0
    // goes to y = 2.
    int y = topDown ? height - 1 - row : row;
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = b + start + (size_t(row) * size_t(width) + size_t(x)) * stride;
      _map[size_t(y) * size_t(width) + size_t(x)] = Color3B(p[2], p[1], p[0]);
    }
  }
  _mapWidth = width;
  _mapHeight = height;
  return true;
}

Color3B TileMapAtlas::getTileAt(const Vec2& position) const {
  int x = int(position.x), y = int(position.y);
  if (_map.empty() || x < 0 || y < 0 || x >= _mapWidth || y >= _mapHeight) return Color3B();
  return _map[size_t(y) * size_t(_mapWidth) + size_t(x)];
}

void TileMapAtlas::setTile(const Color3B& tile, const Vec2& position) {
  int x = int(position.x), y = int(position.y);
  if (_map.empty() || x < 0 || y < 0 || x >= _mapWidth || y >= _mapHeight) return;
  _map[size_t(y) * size_t(_mapWidth) + size_t(x)] = tile;
  // Rebuilds the quads of the whole map, so the cost of changing one tile grows with the map.
  updateAtlasValues();
}

// Drops the map data but not the quads already built, which go on being drawn. The map's width and
// height also stay, which is why the tile methods test _map.empty() as well as the bounds. Later
// calls to updateAtlasValues return early.
void TileMapAtlas::releaseMap() {
  _map.clear();
  _map.shrink_to_fit();
}

void TileMapAtlas::updateAtlasValues() {
  if (!_textureAtlas || _map.empty() || _itemsPerRow <= 0) return;
  Texture2D* texture = getTexture();
  const float tw = texture ? float(texture->getPixelsWide()) : 1, th = texture ? float(texture->getPixelsHigh()) : 1;
  _textureAtlas->removeAllQuads();
  for (int y = 0; y < _mapHeight; ++y) {
    for (int x = 0; x < _mapWidth; ++x) {
      int index = _map[size_t(y) * size_t(_mapWidth) + size_t(x)].r;
      // Red 0 means no tile, and an index past the last tile of the texture is skipped. Neither
      // adds a quad.
      if (index == 0 || index >= _itemsPerRow * std::max(_itemsPerColumn, 1)) continue;
      // With 8 tiles per row, index 10 is row 1, column 2. For 32-pixel tiles in a 256-pixel
      // square texture that gives u from 0.25 to 0.375 and v from 0.125 to 0.25.
      int row = index / _itemsPerRow, col = index % _itemsPerRow;
      float u0 = float(col * _itemWidth) / tw, u1 = float((col + 1) * _itemWidth) / tw;
      float v0 = float(row * _itemHeight) / th, v1 = float((row + 1) * _itemHeight) / th;
      float x0 = float(x * _itemWidth), y0 = float(y * _itemHeight);
      float x1 = x0 + float(_itemWidth), y1 = y0 + float(_itemHeight);
      V3F_C4B_T2F_Quad q;
      // The top corners take v0, the smaller value: map y grows upwards, while tile rows are
      // counted from v = 0.
      q.tl = {Vec3(x0, y1, 0), Color4B::WHITE, Tex2F(u0, v0)};
      q.tr = {Vec3(x1, y1, 0), Color4B::WHITE, Tex2F(u1, v0)};
      q.bl = {Vec3(x0, y0, 0), Color4B::WHITE, Tex2F(u0, v1)};
      q.br = {Vec3(x1, y0, 0), Color4B::WHITE, Tex2F(u1, v1)};
      _textureAtlas->insertQuad(q, _textureAtlas->getTotalQuads());
    }
  }
  // Kept in step with the rebuilt list; an old, smaller limit would make draw leave out new tiles.
  _quadsToDraw = _textureAtlas->getTotalQuads();
}

}  // namespace mirel2d
