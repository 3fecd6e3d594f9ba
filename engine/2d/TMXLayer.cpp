#include "2d/TMXLayer.h"

#include <cmath>

#include "2d/Sprite.h"
#include "base/Create.h"
#include "base/Log.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/RenderCommand.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace mirel2d {

namespace {

// Texture corners (u right, v down, 0..1 of the tile) shown at a tile's
// screen corners (sx right, sy down): undo the flips in the order applied.
Tex2F flippedCorner(float sx, float sy, uint32_t flags, const Rect& r, const Size& tex) {
  float u = sx, v = sy;
  if (flags & kTMXTileHorizontalFlag) u = 1 - u;
  if (flags & kTMXTileVerticalFlag) v = 1 - v;
  if (flags & kTMXTileDiagonalFlag) std::swap(u, v);
  return Tex2F((r.x + u * r.width) / tex.width, (r.y + v * r.height) / tex.height);
}

bool coordinateInSize(const Vec2& pos, const Size& size) {
  return pos.x >= 0 && pos.y >= 0 && pos.x < size.width && pos.y < size.height;
}

}  // namespace

TMXLayer* TMXLayer::create(TMXTilesetInfo* tilesetInfo, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo) {
  return createAutoreleased<TMXLayer>(
      [&](TMXLayer* l) { return l->initWithTilesetInfo(tilesetInfo, layerInfo, mapInfo); });
}

TMXLayer::~TMXLayer() {
  if (_tileSet) _tileSet->release();
}

bool TMXLayer::initWithTilesetInfo(TMXTilesetInfo* tilesetInfo, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo) {
  if (!layerInfo || !mapInfo) return false;
  Texture2D* texture = nullptr;
  if (tilesetInfo && !tilesetInfo->_sourceImage.empty())
    texture = TextureCache::getInstance()->addImage(tilesetInfo->_sourceImage);
  if (!SpriteBatchNode::initWithTexture(texture, DEFAULT_CAPACITY)) return false;
  setTileSet(tilesetInfo);
  _layerName = layerInfo->_name;
  _layerSize = layerInfo->_layerSize;
  _tiles = layerInfo->_tiles;
  _properties = layerInfo->getProperties();
  _tileOpacity = layerInfo->_opacity;
  setVisible(layerInfo->_visible);
  _mapTileSize = mapInfo->getTileSize();
  _layerOrientation = mapInfo->getOrientation();
  _staggerAxis = mapInfo->getStaggerAxis();
  _staggerIndex = mapInfo->getStaggerIndex();
  _hexSideLength = mapInfo->getHexSideLength();
  const Vec2 offset = layerInfo->_offset;
  setPosition(Vec2(offset.x, -offset.y));
  setupTiles();
  return true;
}

void TMXLayer::setTileSet(TMXTilesetInfo* info) {
  if (info) info->retain();
  if (_tileSet) _tileSet->release();
  _tileSet = info;
}

Value TMXLayer::getProperty(const std::string& name) const {
  auto it = _properties.find(name);
  return it == _properties.end() ? Value() : it->second;
}

long TMXLayer::tileIndex(const Vec2& pos) const {
  if (!coordinateInSize(pos, _layerSize)) return -1;
  // In doubles: exact while below the array's size, and never wraps.
  const double index = std::floor(pos.y) * std::floor(_layerSize.width) + std::floor(pos.x);
  return index < static_cast<double>(_tiles.size()) ? static_cast<long>(index) : -1;
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& pos, TMXTileFlags* flags) const {
  const long index = tileIndex(pos);
  const uint32_t raw = index < 0 ? 0 : _tiles[static_cast<size_t>(index)];
  if (flags) *flags = raw & kTMXFlipedAll;
  return raw & kTMXFlippedMask;
}

void TMXLayer::setTileGID(uint32_t gid, const Vec2& pos) { setTileGID(gid, pos, 0); }

void TMXLayer::setTileGID(uint32_t gid, const Vec2& pos, TMXTileFlags flags) {
  const long index = tileIndex(pos);
  if (index < 0) {
    log("TMXLayer: tile (%g, %g) is outside the layer", pos.x, pos.y);
    return;
  }
  const uint32_t raw = (gid & kTMXFlippedMask) | (flags & kTMXFlipedAll);
  if (_tiles[static_cast<size_t>(index)] == raw) return;
  _tiles[static_cast<size_t>(index)] = raw;
  auto it = _tileSprites.find(index);
  if (it == _tileSprites.end()) return;
  if ((raw & kTMXFlippedMask) == 0) {
    dropTileSprite(index);
    return;
  }
  Sprite* sprite = it->second;
  if (_tileSet) sprite->setTextureRect(_tileSet->getRectForGID(raw));
  const long w = static_cast<long>(_layerSize.width);
  placeTileSprite(sprite, static_cast<int>(index % w), static_cast<int>(index / w), raw);
}

void TMXLayer::removeTileAt(const Vec2& pos) {
  const long index = tileIndex(pos);
  if (index < 0) return;
  _tiles[static_cast<size_t>(index)] = 0;
  dropTileSprite(index);
}

void TMXLayer::dropTileSprite(long index) {
  auto it = _tileSprites.find(index);
  if (it == _tileSprites.end()) return;
  Sprite* sprite = it->second;
  _tileSprites.erase(it);
  SpriteBatchNode::removeChild(sprite, true);
}

void TMXLayer::removeChild(Node* child, bool cleanup) {
  for (auto it = _tileSprites.begin(); it != _tileSprites.end(); ++it) {
    if (it->second != child) continue;
    // A tile sprite taken away takes its tile with it.
    if (static_cast<size_t>(it->first) < _tiles.size()) _tiles[static_cast<size_t>(it->first)] = 0;
    _tileSprites.erase(it);
    break;
  }
  SpriteBatchNode::removeChild(child, cleanup);
}

Sprite* TMXLayer::getTileAt(const Vec2& pos) {
  const long index = tileIndex(pos);
  if (index < 0) return nullptr;
  auto it = _tileSprites.find(index);
  if (it != _tileSprites.end()) return it->second;
  const uint32_t raw = _tiles[static_cast<size_t>(index)];
  if ((raw & kTMXFlippedMask) == 0 || !_tileSet || !getTexture()) return nullptr;
  Sprite* sprite = Sprite::createWithTexture(getTexture());
  if (!sprite) return nullptr;
  sprite->setTextureRect(_tileSet->getRectForGID(raw));
  sprite->setOpacity(_tileOpacity);
  const long w = static_cast<long>(_layerSize.width);
  placeTileSprite(sprite, static_cast<int>(index % w), static_cast<int>(index / w), raw);
  const int z = static_cast<int>(index);
  addChild(sprite, z, z);
  if (sprite->getParent() != this) return nullptr;
  _tileSprites[index] = sprite;
  return sprite;
}

void TMXLayer::placeTileSprite(Sprite* sprite, int x, int y, uint32_t raw) const {
  const Rect r = _tileSet ? _tileSet->getRectForGID(raw) : Rect();
  const Vec2 offset = _tileSet ? Vec2(_tileSet->_tileOffset.x, -_tileSet->_tileOffset.y) : Vec2();
  const Vec2 corner = tileCorner(x, y) + offset;
  sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
  sprite->setPosition(corner + Vec2(r.width / 2, r.height / 2));
  // Flips as sprite flips and quarter turns (the diagonal flip mirrors
  // across the tile's main diagonal, before the other two).
  bool fx = false, fy = false;
  float rotation = 0;
  const bool h = raw & kTMXTileHorizontalFlag, v = raw & kTMXTileVerticalFlag;
  if (raw & kTMXTileDiagonalFlag) {
    if (h && v) {
      fx = true, rotation = 90;
    } else if (h) {
      rotation = 90;
    } else if (v) {
      rotation = 270;
    } else {
      fy = true, rotation = 90;
    }
  } else {
    fx = h, fy = v;
  }
  sprite->setFlippedX(fx);
  sprite->setFlippedY(fy);
  sprite->setRotation(rotation);
}

Vec2 TMXLayer::tileCorner(int x, int y) const {
  const float tw = _mapTileSize.width, th = _mapTileSize.height;
  const float H = _layerSize.height, W = _layerSize.width;
  const bool oddStagger = _staggerIndex == TMXStaggerIndex_Odd;
  switch (_layerOrientation) {
    case TMXOrientationIso:
      return Vec2(tw / 2 * (W + x - y - 1), th / 2 * (H * 2 - x - y - 2));
    case TMXOrientationStaggered:
    case TMXOrientationHex: {
      const float side = _layerOrientation == TMXOrientationHex ? static_cast<float>(_hexSideLength) : 0.0f;
      if (_staggerAxis == TMXStaggerAxis_X) {
        const bool shifted = (std::abs(x) % 2 == 1) == oddStagger;
        const float step = (tw + side) / 2;
        return Vec2(x * step, (H - y - 1) * th + (shifted ? 0 : th / 2));
      }
      const bool shifted = (std::abs(y) % 2 == 1) == oddStagger;
      const float step = (th + side) / 2;
      return Vec2(x * tw + (shifted ? tw / 2 : 0), (H - y - 1) * step);
    }
    default:
      return Vec2(x * tw, (H - y - 1) * th);
  }
}

Vec2 TMXLayer::getPositionAt(const Vec2& pos) const {
  return tileCorner(static_cast<int>(std::floor(pos.x)), static_cast<int>(std::floor(pos.y)));
}

void TMXLayer::releaseMap() {
  for (auto& entry : _tileSprites) SpriteBatchNode::removeChild(entry.second, true);
  _tileSprites.clear();
  std::vector<uint32_t>().swap(_tiles);
}

void TMXLayer::setupTiles() {
  const float tw = _mapTileSize.width, th = _mapTileSize.height;
  const float W = _layerSize.width, H = _layerSize.height;
  const float side = _layerOrientation == TMXOrientationHex ? static_cast<float>(_hexSideLength) : 0.0f;
  Size size(W * tw, H * th);
  if (_layerOrientation == TMXOrientationIso) {
    size = Size((W + H) * tw / 2, (W + H) * th / 2);
  } else if (_layerOrientation == TMXOrientationStaggered || _layerOrientation == TMXOrientationHex) {
    size = _staggerAxis == TMXStaggerAxis_X ? Size(W * (tw + side) / 2 + (tw - side) / 2, H * th + th / 2)
                                            : Size(W * tw + tw / 2, H * (th + side) / 2 + (th - side) / 2);
  }
  setContentSize(size);
}

void TMXLayer::setTileOpacity(unsigned char opacity) {
  _tileOpacity = opacity;
  for (auto& entry : _tileSprites) entry.second->setOpacity(opacity);
}

void TMXLayer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  Texture2D* texture = getTexture();
  if (renderer && texture && _tileSet && _tileOpacity > 0) {
    const Size tex = texture->getContentSize();
    const long w = static_cast<long>(_layerSize.width);
    const uint8_t alpha = static_cast<uint8_t>(_tileOpacity * getDisplayedOpacity() / 255);
    const Color3B rgb = getDisplayedColor();
    // Premultiplied textures take premultiplied vertex colours.
    const int k = texture->hasPremultipliedAlpha() ? alpha : 255;
    const Color4B color(rgb.r * k / 255, rgb.g * k / 255, rgb.b * k / 255, alpha);
    const Vec2 offset(_tileSet->_tileOffset.x, -_tileSet->_tileOffset.y);
    _tileQuads.clear();
    for (size_t i = 0; w > 0 && tex.width > 0 && tex.height > 0 && i < _tiles.size(); ++i) {
      const uint32_t raw = _tiles[i];
      if ((raw & kTMXFlippedMask) == 0 || _tileSprites.count(static_cast<long>(i))) continue;
      const long x = static_cast<long>(i) % w, y = static_cast<long>(i) / w;
      const Rect r = _tileSet->getRectForGID(raw);
      const Vec2 c = tileCorner(static_cast<int>(x), static_cast<int>(y)) + offset;
      V3F_C4B_T2F_Quad q;
      q.bl.vertices = Vec3(c.x, c.y, 0);
      q.br.vertices = Vec3(c.x + r.width, c.y, 0);
      q.tl.vertices = Vec3(c.x, c.y + r.height, 0);
      q.tr.vertices = Vec3(c.x + r.width, c.y + r.height, 0);
      q.bl.texCoords = flippedCorner(0, 1, raw, r, tex);
      q.br.texCoords = flippedCorner(1, 1, raw, r, tex);
      q.tl.texCoords = flippedCorner(0, 0, raw, r, tex);
      q.tr.texCoords = flippedCorner(1, 0, raw, r, tex);
      q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = color;
      _tileQuads.push_back(q);
    }
    if (!_tileQuads.empty()) {
      QuadCommand command;
      command.init(_globalZOrder, texture->getName(),
                   GLProgramState::forNode(this, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP), getBlendFunc(),
                   _tileQuads.data(), static_cast<ssize_t>(_tileQuads.size()), transform);
      renderer->addCommand(&command);
    }
  }
  SpriteBatchNode::draw(renderer, transform, flags);
}

}  // namespace mirel2d
