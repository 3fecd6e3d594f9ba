#include "2d/TMXLayer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "2d/Sprite.h"
#include "2d/TMXTilesetImage.h"
#include "base/Create.h"
#include "base/Log.h"
#include "platform/Image.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/RenderCommand.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "renderer/VisibleRect.h"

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

// Rounded and clamped to [lo, hi] (NaN gives lo): sizes and coordinates a
// script set may be anything.
long clampedFloor(double v, long lo, long hi) {
  if (!(v > lo)) return lo;
  return v >= hi ? hi : static_cast<long>(std::floor(v));
}
long clampedCeil(double v, long lo, long hi) {
  if (!(v > lo)) return lo;
  return v >= hi ? hi : static_cast<long>(std::ceil(v));
}

}  // namespace

TMXLayer* TMXLayer::create(TMXTilesetInfo* tilesetInfo, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo) {
  return createAutoreleased<TMXLayer>(
      [&](TMXLayer* l) { return l->initWithTilesetInfo(tilesetInfo, layerInfo, mapInfo); });
}

TMXLayer::~TMXLayer() {
  if (_tileSet) _tileSet->release();
  forgetTilesetImages();
}

void TMXLayer::forgetTilesetImages() {
  std::vector<TilesetImage> images;
  images.swap(_tilesetImages);
  for (const TilesetImage& entry : images)
    if (entry.texture) entry.texture->release();
  _tileReachKnown = false;
  invalidateQuads();
}

bool TMXLayer::initWithTilesetInfo(TMXTilesetInfo* tilesetInfo, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo) {
  if (!layerInfo || !mapInfo) return false;
  // Made again: the old tiles and their sprites go, and the images found for
  // the old tilesets (kept by their addresses, which new ones may take).
  if (!_tiles.empty() || !_tileSprites.empty()) releaseMap();
  forgetTilesetImages();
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
  if (_tileSet && _tileSet != info) {
    // Images are kept by the tileset's address: a tileset made later at the
    // same address must not find this one's.
    auto it = std::find_if(_tilesetImages.begin(), _tilesetImages.end(),
                           [this](const TilesetImage& entry) { return entry.tileset == _tileSet; });
    if (it != _tilesetImages.end()) {
      Texture2D* texture = it->texture;
      _tilesetImages.erase(it);
      if (texture) texture->release();
    }
  }
  if (_tileSet) _tileSet->release();
  _tileSet = info;
  _tileReachKnown = false;
  invalidateQuads();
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
  if (!tileset) return nullptr;
  for (const TilesetImage& entry : _tilesetImages)
    if (entry.tileset == tileset) return entry.texture;
  Texture2D* texture = tilesetTexture(*tileset);
  if (texture) {
    texture->retain();
  } else if (!tileset->_sourceImage.empty()) {
    log("TMXLayer: the image of tileset '%s' cannot be read; its tiles are not drawn", tileset->_name.c_str());
  }
  _tilesetImages.push_back(TilesetImage{tileset, texture, texture ? texture->getCellStamp() : 0});
  return texture;
}

Value TMXLayer::getProperty(const std::string& name) const {
  auto it = _properties.find(name);
  return it == _properties.end() ? Value() : it->second;
}

long TMXLayer::columns() const { return clampedFloor(_layerSize.width, 0, static_cast<long>(_tiles.size())); }

long TMXLayer::tileIndex(const Vec2& pos) const {
  if (!coordinateInSize(pos, _layerSize)) return -1;
  const long w = columns();
  // In doubles: exact while below the array's size, and never wraps.
  const double x = std::floor(pos.x), index = std::floor(pos.y) * static_cast<double>(w) + x;
  return x < static_cast<double>(w) && index < static_cast<double>(_tiles.size()) ? static_cast<long>(index) : -1;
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
  invalidateQuad(index);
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
  // Held: the sprite's exit handler below may replace the tileset or drop the image.
  RefPtr<Sprite> keepSprite(sprite);
  RefPtr<TMXTilesetInfo> keepTileset(tileset);
  RefPtr<Texture2D> keepTexture(texture);
  if (sprite->getTexture() != texture) {
    // Into the batch or out of it, with the new tile's image.
    SpriteBatchNode::removeChild(sprite, false);
    // The exit handler may have changed the tile or the layer (or put the
    // sprite back through a call of its own): the sprite goes on only as this
    // tile's, and only when nothing did it meanwhile.
    auto still = _tileSprites.find(index);
    const bool ours = still != _tileSprites.end() && still->second == sprite;
    if (!ours || sprite->getParent() == this || static_cast<size_t>(index) >= _tiles.size() ||
        _tiles[static_cast<size_t>(index)] != raw) {
      if (ours && sprite->getParent() != this) {
        _tileSprites.erase(still);
        invalidateQuad(index);
      }
      return;
    }
    sprite->setTexture(texture);
    attachTileSprite(sprite, index);
    if (sprite->getParent() != this) {
      _tileSprites.erase(index);
      invalidateQuad(index);
      return;
    }
  }
  sprite->setTextureRect(tileset->getRectForGID(raw));
  const long w = columns();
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
  invalidateQuad(index);
  dropTileSprite(index);
}

void TMXLayer::dropTileSprite(long index) {
  auto it = _tileSprites.find(index);
  if (it == _tileSprites.end()) return;
  Sprite* sprite = it->second;
  _tileSprites.erase(it);
  invalidateQuad(index);
  SpriteBatchNode::removeChild(sprite, true);
}

void TMXLayer::clearTile(long index) {
  if (static_cast<size_t>(index) < _tiles.size()) _tiles[static_cast<size_t>(index)] = 0;
  invalidateQuad(index);
}

// A tile sprite taken away takes its tile with it.
void TMXLayer::removeChild(Node* child, bool cleanup) {
  for (auto it = _tileSprites.begin(); it != _tileSprites.end(); ++it) {
    if (it->second != child) continue;
    clearTile(it->first);
    _tileSprites.erase(it);
    break;
  }
  SpriteBatchNode::removeChild(child, cleanup);
}

void TMXLayer::removeAllChildrenWithCleanup(bool cleanup) {
  for (const auto& entry : _tileSprites) clearTile(entry.first);
  _tileSprites.clear();
  SpriteBatchNode::removeAllChildrenWithCleanup(cleanup);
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
  const long w = columns();
  placeTileSprite(sprite, static_cast<int>(index % w), static_cast<int>(index / w), raw);
  attachTileSprite(sprite, index);
  if (sprite->getParent() != this) return nullptr;
  _tileSprites[index] = sprite;
  invalidateQuad(index);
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
  const long big = 1L << 30;
  return tileCorner(static_cast<int>(clampedFloor(pos.x, -big, big)), static_cast<int>(clampedFloor(pos.y, -big, big)));
}

void TMXLayer::releaseMap() {
  // The tiles go first, then their sprites: exit handlers find none of either.
  std::vector<RefPtr<Sprite>> sprites;
  for (auto& entry : _tileSprites) sprites.emplace_back(entry.second);
  _tileSprites.clear();
  std::vector<uint32_t>().swap(_tiles);
  _cells.clear();
  _liveBlocks.clear();
  for (const RefPtr<Sprite>& sprite : sprites)
    if (sprite->getParent() == this) SpriteBatchNode::removeChild(sprite.get(), true);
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

void TMXLayer::invalidateQuad(long index) {
  const size_t block = static_cast<size_t>(index) / kCellBlock;
  if (index >= 0 && block < _cells.size() && _cells[block].cells)
    _cells[block].cells[static_cast<size_t>(index) % kCellBlock].stamp = 0;
}

void TMXLayer::sweepBlocks() {
  const uint32_t draws = _draws;
  auto stale = [this, draws](size_t block) {
    CellBlock& b = _cells[block];
    if (draws - b.lastDraw <= kKeptDraws) return false;
    b.cells.reset();
    return true;
  };
  _liveBlocks.erase(std::remove_if(_liveBlocks.begin(), _liveBlocks.end(), stale), _liveBlocks.end());
}

const Rect& TMXLayer::tileReach() {
  if (_tileReachKnown) return _tileReach;
  // Without a tileset nothing is drawn, whatever the reach.
  bool first = true;
  auto reach = [&](const TMXTilesetInfo* t) {
    if (!t) return;
    const Rect r(t->_tileOffset.x, -t->_tileOffset.y, t->_tileSize.width, t->_tileSize.height);
    _tileReach = first ? r : _tileReach.unionWithRect(r);
    first = false;
  };
  reach(_tileSet);
  for (const TMXTilesetInfo* t : _mapTilesets) reach(t);
  _tileReachKnown = true;
  return _tileReach;
}

const TMXLayer::Cell& TMXLayer::cellAt(size_t index, const Color4B& straight, const Color4B& premultiplied) {
  const size_t block = index / kCellBlock;
  if (block >= _cells.size()) _cells.resize(_tiles.size() / kCellBlock + 1);
  CellBlock& b = _cells[block];
  if (!b.cells) {
    b.cells = std::make_unique<Cell[]>(kCellBlock);
    _liveBlocks.push_back(block);
  }
  b.lastDraw = _draws;
  Cell& cell = b.cells[index % kCellBlock];
  if (cell.stamp == _quadStamp) return cell;
  cell.stamp = _quadStamp;
  cell.texture = nullptr;
  const uint32_t raw = _tiles[index];
  if ((raw & kTMXFlippedMask) == 0 || _tileSprites.count(static_cast<long>(index))) return cell;
  TMXTilesetInfo* tileset = tilesetFor(raw);
  Texture2D* texture = textureOf(tileset);
  if (!texture) return cell;
  const Size tex = texture->getContentSize();
  if (tex.width <= 0 || tex.height <= 0) return cell;
  const Rect r = tileset->getRectForGID(raw);
  if (!_warnedOutside && (r.x + r.width > tex.width || r.y + r.height > tex.height)) {
    _warnedOutside = true;
    log("TMXLayer '%s': tile %u lies outside the image of tileset '%s'", _layerName.c_str(), raw & kTMXFlippedMask,
        tileset->_name.c_str());
  }
  const long w = columns(), i = static_cast<long>(index);
  const Vec2 c = tileCorner(static_cast<int>(i % w), static_cast<int>(i / w)) +
                 Vec2(tileset->_tileOffset.x, -tileset->_tileOffset.y);
  V3F_C4B_T2F_Quad& q = cell.quad;
  q.bl.vertices = Vec3(c.x, c.y, 0);
  q.br.vertices = Vec3(c.x + r.width, c.y, 0);
  q.tl.vertices = Vec3(c.x, c.y + r.height, 0);
  q.tr.vertices = Vec3(c.x + r.width, c.y + r.height, 0);
  q.bl.texCoords = flippedCorner(0, 1, raw, r, tex);
  q.br.texCoords = flippedCorner(1, 1, raw, r, tex);
  q.tl.texCoords = flippedCorner(0, 0, raw, r, tex);
  q.tr.texCoords = flippedCorner(1, 0, raw, r, tex);
  // Sampled within the tile only, however the layer is scaled or placed.
  cell.cellCopy = texture->fitToCell(r, &q);
  // Premultiplied textures take premultiplied vertex colours.
  q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = texture->hasPremultipliedAlpha() ? premultiplied : straight;
  cell.texture = texture;
  return cell;
}

namespace {

// The tiles of a layer a frame looks at: rows first to last, and in each row
// the columns a row range gives.
struct TileWindow {
  long firstRow = 0, lastRow = -1;
  std::function<std::pair<long, long>(long)> columns;
};

// Layer space: the bounds of what shows of a window rectangle (one point
// wider on every side) under a plane transform; false when nothing can
// show (a flat transform).
bool visibleInLayer(const float* m, const Rect& visible, Rect* out) {
  const double det = static_cast<double>(m[0]) * m[5] - static_cast<double>(m[4]) * m[1];
  if (det == 0 || !std::isfinite(det)) return false;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int k = 0; k < 4; ++k) {
    const double X = (k & 1 ? visible.x + visible.width + 1 : visible.x - 1) - m[12];
    const double Y = (k & 2 ? visible.y + visible.height + 1 : visible.y - 1) - m[13];
    const double x = (m[5] * X - m[4] * Y) / det, y = (m[0] * Y - m[1] * X) / det;
    minX = k ? std::min(minX, x) : x, maxX = k ? std::max(maxX, x) : x;
    minY = k ? std::min(minY, y) : y, maxY = k ? std::max(maxY, y) : y;
  }
  *out = Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX),
              static_cast<float>(maxY - minY));
  return true;
}

// A quad's centre and half extents, as boundsOutside takes them.
void boundsOf(const V3F_C4B_T2F_Quad& q, float out[4]) {
  const float hx = (q.br.vertices.x - q.bl.vertices.x) / 2, hy = (q.tl.vertices.y - q.bl.vertices.y) / 2;
  out[0] = q.bl.vertices.x + hx, out[1] = q.bl.vertices.y + hy, out[2] = hx, out[3] = hy;
}

// How a layer places its tiles' corners, for finding the tiles a view reaches.
struct Placement {
  int orientation;
  int staggerAxis;
  float tileW, tileH, side;
  long columns, rows;
};

// The tiles whose quads may reach `shown` (layer space): those whose cell
// corner lies within it widened by how far a quad reaches from its corner.
// Rounded outwards (a frame tests each tile's own quad after this).
TileWindow tilesReaching(const Placement& p, const Rect& shown, const Rect& reach) {
  TileWindow window;
  window.lastRow = p.rows - 1;
  const long lastColumn = p.columns - 1;
  window.columns = [lastColumn](long) { return std::make_pair(0L, lastColumn); };
  const double tw = p.tileW, th = p.tileH, H = static_cast<double>(p.rows);
  if (tw <= 0 || th <= 0) return window;
  const double minX = static_cast<double>(shown.getMinX()) - reach.getMaxX();
  const double maxX = static_cast<double>(shown.getMaxX()) - reach.getMinX();
  const double minY = static_cast<double>(shown.getMinY()) - reach.getMaxY();
  const double maxY = static_cast<double>(shown.getMaxY()) - reach.getMinY();
  auto rowsFrom = [&](double lo, double hi) {
    window.firstRow = clampedFloor(lo, 0, p.rows - 1);
    window.lastRow = lo > p.rows - 1 || hi < 0 ? -1 : clampedCeil(hi, 0, p.rows - 1);
  };
  auto columnsFrom = [&](double lo, double hi) {
    const long first = clampedFloor(lo, 0, lastColumn), last = hi < 0 ? -1 : clampedCeil(hi, 0, lastColumn);
    window.columns = [first, last](long) { return std::make_pair(first, last); };
  };
  if (p.orientation == TMXOrientationIso) {
    // Corner x grows with x - y, corner y falls with x + y.
    const double W = static_cast<double>(p.columns);
    const double aLo = std::floor(minX / (tw / 2) - (W - 1)), aHi = std::ceil(maxX / (tw / 2) - (W - 1));
    const double bLo = std::floor(2 * H - 2 - maxY / (th / 2)), bHi = std::ceil(2 * H - 2 - minY / (th / 2));
    rowsFrom((bLo - aHi) / 2, (bHi - aLo) / 2);
    window.columns = [=](long y) {
      const double yy = static_cast<double>(y);
      const double lo = std::max(aLo + yy, bLo - yy), hi = std::min(aHi + yy, bHi - yy);
      return std::make_pair(clampedFloor(lo, 0, lastColumn), hi < 0 || hi < lo ? -1L : clampedCeil(hi, 0, lastColumn));
    };
  } else if (p.orientation == TMXOrientationStaggered || p.orientation == TMXOrientationHex) {
    // Every other row (or column) is moved by half a tile: allowed both ways.
    if (p.staggerAxis == TMXStaggerAxis_X) {
      const double step = (tw + p.side) / 2;
      if (step <= 0) return window;
      rowsFrom(H - 1 - maxY / th, H - 1 - (minY - th / 2) / th);
      columnsFrom(minX / step, maxX / step);
    } else {
      const double step = (th + p.side) / 2;
      if (step <= 0) return window;
      rowsFrom(H - 1 - maxY / step, H - 1 - minY / step);
      columnsFrom((minX - tw / 2) / tw, maxX / tw);
    }
  } else {
    rowsFrom(H - 1 - maxY / th, H - 1 - minY / th);
    columnsFrom(minX / tw, maxX / tw);
  }
  return window;
}

BlendFunc blendFor(const Texture2D* texture) {
  return !texture || texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                      : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

}  // namespace

void TMXLayer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  const long w = columns();
  if (renderer && _tileOpacity > 0 && w > 0 && !_tiles.empty()) {
    const uint8_t alpha = static_cast<uint8_t>(_tileOpacity * getDisplayedOpacity() / 255);
    const Color3B rgb = getDisplayedColor();
    const Color4B straight(rgb.r, rgb.g, rgb.b, alpha);
    const Color4B premultiplied(static_cast<uint8_t>(rgb.r * alpha / 255), static_cast<uint8_t>(rgb.g * alpha / 255),
                                static_cast<uint8_t>(rgb.b * alpha / 255), alpha);
    if (straight != _quadColor) {
      _quadColor = straight;
      invalidateQuads();
    }
    // A tileset texture sampled otherwise now (its copy made or gone, new pixels).
    for (TilesetImage& entry : _tilesetImages) {
      if (!entry.texture || entry.texture->getCellStamp() == entry.cellStamp) continue;
      entry.cellStamp = entry.texture->getCellStamp();
      invalidateQuads();
    }
    const long rows = clampedFloor(_layerSize.height, 0, static_cast<long>((_tiles.size() - 1) / w) + 1);
    TileWindow window;
    window.lastRow = rows - 1;
    window.columns = [w](long) { return std::make_pair(0L, w - 1); };
    const float* m = transform.m;
    const Rect* visible = cullingRect(renderer->getCurrentRenderQueue(), m, _glProgramState || _glProgram);
    const bool cull = visible != nullptr;
    Rect shown;
    if (cull && !visibleInLayer(m, *visible, &shown)) window.lastRow = -1;
    if (cull && window.lastRow >= 0) {
      const float side = _layerOrientation == TMXOrientationHex ? static_cast<float>(_hexSideLength) : 0.0f;
      const Placement placement{
          _layerOrientation, _staggerAxis, _mapTileSize.width, _mapTileSize.height, side, w, rows};
      window = tilesReaching(placement, shown, tileReach());
      window.lastRow = std::min(window.lastRow, rows - 1);
    }
    _tileQuads.clear();
    _tileRuns.clear();
    // Tiles in the layer's order, so that big tiles overlap as painted; a run
    // ends where the next tile's image differs.
    for (long y = window.firstRow; y <= window.lastRow; ++y) {
      const std::pair<long, long> columns = window.columns(y);
      for (long x = columns.first; x <= columns.second; ++x) {
        const size_t index = static_cast<size_t>(y * w + x);
        if (index >= _tiles.size()) break;
        const Cell& cell = cellAt(index, straight, premultiplied);
        if (!cell.texture) continue;
        if (cull) {
          float bounds[4];
          boundsOf(cell.quad, bounds);
          if (boundsOutside(*visible, m, bounds)) continue;
        }
        if (_tileRuns.empty() || _tileRuns.back().texture != cell.texture || _tileRuns.back().cellCopy != cell.cellCopy)
          _tileRuns.push_back(TileRun{cell.texture, cell.cellCopy, 0});
        ++_tileRuns.back().count;
        _tileQuads.push_back(cell.quad);
      }
    }
    queueRuns(renderer, transform);
    if (++_draws % kSweepDraws == 0) sweepBlocks();
  }
  SpriteBatchNode::draw(renderer, transform, flags);
}

void TMXLayer::queueRuns(Renderer* renderer, const Mat4& transform) {
  GLProgramState* state = GLProgramState::forNode(this, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
  // A blend the script chose holds for every run; the layer's default one
  // follows each run's own texture, as its vertex colours do.
  const bool chosenBlend = getBlendFunc() != blendFor(getTexture());
  size_t start = 0;
  for (const TileRun& run : _tileRuns) {
    QuadCommand command;
    command.init(_globalZOrder, run.cellCopy ? run.texture->getCellCopyName() : run.texture->getName(), state,
                 chosenBlend ? getBlendFunc() : blendFor(run.texture), _tileQuads.data() + start,
                 static_cast<ssize_t>(run.count), transform);
    renderer->addCommand(&command);
    start += run.count;
  }
}

}  // namespace mirel2d

// The tileset's image as a grid of its tiles (declared in TMXTilesetImage.h).

namespace mirel2d {

Texture2D* tilesetTexture(const TMXTilesetInfo& t) {
  if (t._sourceImage.empty()) return nullptr;
  Texture2D* image = TextureCache::getInstance()->addImage(t._sourceImage);
  if (!image) return nullptr;
  // Tiles of whole pixels only (others are drawn from the image as they are).
  auto whole = [](double v) { return std::isfinite(v) && v >= 1 && v <= Image::kMaxDimension && v == std::floor(v); };
  const Size& tile = t._tileSize;
  if (whole(tile.width) && whole(tile.height) && t._margin <= unsigned(Image::kMaxDimension) &&
      t._spacing <= unsigned(Image::kMaxDimension)) {
    Texture2D::CellGrid grid;
    grid.cellWidth = static_cast<int>(tile.width);
    grid.cellHeight = static_cast<int>(tile.height);
    grid.margin = static_cast<int>(t._margin);
    grid.spacing = static_cast<int>(t._spacing);
    image->setCellGrid(grid);
  }
  return image;
}

}  // namespace mirel2d
