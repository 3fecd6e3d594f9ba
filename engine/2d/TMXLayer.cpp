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
  for (auto& entry : _tilesetTextures)
    if (entry.second) entry.second->release();
}

bool TMXLayer::initWithTilesetInfo(TMXTilesetInfo* tilesetInfo, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo) {
  if (!layerInfo || !mapInfo) return false;
  if (!SpriteBatchNode::initWithTexture(textureOf(tilesetInfo), DEFAULT_CAPACITY)) return false;
  setTileSet(tilesetInfo);
  _mapTilesets = mapInfo->getTilesets();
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

TMXTilesetInfo* TMXLayer::tilesetFor(uint32_t gid) const {
  TMXTilesetInfo* found = TMXTilesetInfo::forGID(_mapTilesets, gid);
  // The layer's own tileset stands for the GIDs from its first on, unless a
  // tileset of the map starts later (it may not be one of the map's).
  if (_tileSet && (gid & kTMXFlippedMask) >= _tileSet->_firstGid && (!found || found->_firstGid <= _tileSet->_firstGid))
    return _tileSet;
  return found;
}

Texture2D* TMXLayer::textureOf(TMXTilesetInfo* tileset) {
  if (!tileset || tileset->_sourceImage.empty()) return nullptr;
  for (auto& entry : _tilesetTextures)
    if (entry.first == tileset->_sourceImage) return entry.second;
  Texture2D* texture = TextureCache::getInstance()->addImage(tileset->_sourceImage);
  if (texture) {
    texture->retain();
  } else {
    log("TMXLayer: the image of tileset '%s' cannot be read; its tiles are not drawn", tileset->_name.c_str());
  }
  _tilesetTextures.emplace_back(tileset->_sourceImage, texture);
  return texture;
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
  TMXTilesetInfo* tileset = tilesetFor(raw);
  Texture2D* texture = textureOf(tileset);
  if (!texture) {
    dropTileSprite(index);
    return;
  }
  if (sprite->getTexture() != texture) {
    // Into the batch or out of it, with the new tile's image.
    sprite->retain();
    SpriteBatchNode::removeChild(sprite, false);
    sprite->setTexture(texture);
    attachTileSprite(sprite, index);
    const bool attached = sprite->getParent() == this;
    sprite->release();
    if (!attached) {
      _tileSprites.erase(index);
      return;
    }
  }
  sprite->setTextureRect(tileset->getRectForGID(raw));
  const long w = static_cast<long>(_layerSize.width);
  placeTileSprite(sprite, static_cast<int>(index % w), static_cast<int>(index / w), raw);
}

void TMXLayer::attachTileSprite(Sprite* sprite, long index) {
  const int z = static_cast<int>(index);
  if (sprite->getTexture() == getTexture()) {
    addChild(sprite, z, z);
  } else {
    Node::addChild(sprite, z, z);
  }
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
  TMXTilesetInfo* tileset = tilesetFor(raw);
  Texture2D* texture = textureOf(tileset);
  if (!texture) return nullptr;
  Sprite* sprite = Sprite::createWithTexture(texture);
  if (!sprite) return nullptr;
  sprite->setTextureRect(tileset->getRectForGID(raw));
  sprite->setOpacity(_tileOpacity);
  const long w = static_cast<long>(_layerSize.width);
  placeTileSprite(sprite, static_cast<int>(index % w), static_cast<int>(index / w), raw);
  attachTileSprite(sprite, index);
  if (sprite->getParent() != this) return nullptr;
  _tileSprites[index] = sprite;
  return sprite;
}

void TMXLayer::placeTileSprite(Sprite* sprite, int x, int y, uint32_t raw) const {
  const TMXTilesetInfo* tileset = tilesetFor(raw);
  const Rect r = tileset ? tileset->getRectForGID(raw) : Rect();
  const Vec2 offset = tileset ? Vec2(tileset->_tileOffset.x, -tileset->_tileOffset.y) : Vec2();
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
  if (renderer && _tileOpacity > 0) {
    const long w = static_cast<long>(_layerSize.width);
    const uint8_t alpha = static_cast<uint8_t>(_tileOpacity * getDisplayedOpacity() / 255);
    const Color3B rgb = getDisplayedColor();
    _tileQuads.clear();
    _tileRuns.clear();
    // Tiles in the layer's order, so that big tiles overlap as painted; a run
    // ends where the next tile's image differs.
    TMXTilesetInfo* lastTileset = nullptr;
    Texture2D* texture = nullptr;
    for (size_t i = 0; w > 0 && i < _tiles.size(); ++i) {
      const uint32_t raw = _tiles[i];
      if ((raw & kTMXFlippedMask) == 0 || _tileSprites.count(static_cast<long>(i))) continue;
      TMXTilesetInfo* tileset = tilesetFor(raw);
      // Neighbours mostly share a tileset: its image is looked up once per run.
      if (tileset != lastTileset) texture = textureOf(lastTileset = tileset);
      if (!texture) continue;
      const Size tex = texture->getContentSize();
      if (tex.width <= 0 || tex.height <= 0) continue;
      const Rect r = tileset->getRectForGID(raw);
      if (!_warnedOutside && (r.x + r.width > tex.width || r.y + r.height > tex.height)) {
        _warnedOutside = true;
        log("TMXLayer '%s': tile %u lies outside the image of tileset '%s'", _layerName.c_str(), raw & kTMXFlippedMask,
            tileset->_name.c_str());
      }
      // Premultiplied textures take premultiplied vertex colours.
      const int k = texture->hasPremultipliedAlpha() ? alpha : 255;
      const Color4B color(rgb.r * k / 255, rgb.g * k / 255, rgb.b * k / 255, alpha);
      const long x = static_cast<long>(i) % w, y = static_cast<long>(i) / w;
      const Vec2 c =
          tileCorner(static_cast<int>(x), static_cast<int>(y)) + Vec2(tileset->_tileOffset.x, -tileset->_tileOffset.y);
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
      if (_tileRuns.empty() || _tileRuns.back().first != texture) _tileRuns.emplace_back(texture, 0);
      ++_tileRuns.back().second;
      _tileQuads.push_back(q);
    }
    GLProgramState* state = GLProgramState::forNode(this, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    size_t start = 0;
    for (const auto& run : _tileRuns) {
      QuadCommand command;
      command.init(_globalZOrder, run.first->getName(), state, getBlendFunc(), _tileQuads.data() + start,
                   static_cast<ssize_t>(run.second), transform);
      renderer->addCommand(&command);
      start += run.second;
    }
  }
  SpriteBatchNode::draw(renderer, transform, flags);
}

}  // namespace mirel2d
