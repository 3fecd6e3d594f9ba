/*
 * Turns the parsed records of a map's object group into scene nodes. The group walks its list of
 * value maps and builds one object per entry; the object reads its fields, maps its position and
 * outline into the y-up space of the map node, then creates either a tile sprite or a line
 * drawing. That node's constructor reads the half-built object back, so the object's fields must
 * be filled before the node is made. The object holds its own reference to the node, and the group
 * shows it by adding it as a child.
 */
#include "2d/TMXObjectGroup.h"

#include <cmath>

#include "2d/TMXTilesetImage.h"
#include "base/ClampTo.h"

namespace mirel2d {

namespace {

constexpr int kEllipseSegments = 32;

// A missing key reads as 0, so objects without a size, rotation or gid need no special case.
double map_number(const ValueMap& m, const char* key) {
  auto it = m.find(key);
  return it == m.end() ? 0.0 : it->second.asDouble();
}

// Maps the editor's object coordinates (pixels, y down; on isometric maps
// measured along the tile axes) to the map node's space (y up).
struct ObjectSpace {
  int orientation = TMXOrientationOrtho;
  Size mapSize;   // tiles
  Size tileSize;  // points
  float heightPx = 0;

  Vec2 operator()(double x, double y) const {
    // Both isometric axes are divided by the tile height, since the editor measures them in that
    // unit. On a 10x10 map of 64x32 tiles, (32, 0) is one tile along x: sx = 320 + 32 = 352, sy =
    // 16, and with a height of 320 the result is (352, 304).
    if (orientation == TMXOrientationIso && tileSize.height > 0) {
      const double tx = x / tileSize.height, ty = y / tileSize.height;
      const double sx = mapSize.height * tileSize.width / 2 + (tx - ty) * tileSize.width / 2;
      const double sy = (tx + ty) * tileSize.height / 2;
      return Vec2(static_cast<float>(sx), static_cast<float>(heightPx - sy));
    }
    return Vec2(static_cast<float>(x), static_cast<float>(heightPx - y));
  }
};

// Without a map, the space stays orthogonal and y is flipped about the height passed in.
ObjectSpace spaceOf(TMXMapInfo* mapInfo, const Size& mapSizePoints) {
  ObjectSpace s;
  s.heightPx = mapSizePoints.height;
  if (!mapInfo) return s;
  s.orientation = mapInfo->getOrientation();
  s.mapSize = mapInfo->getMapSize();
  s.tileSize = mapInfo->getTileSize();
  s.heightPx = s.orientation == TMXOrientationIso ? (s.mapSize.width + s.mapSize.height) * s.tileSize.height / 2
                                                  : s.mapSize.height * s.tileSize.height;
  return s;
}

Color4F shapeColor(const Color3B& c) { return Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f); }

}  // namespace

TMXObject::TMXObject(ValueMap d, TMXMapInfo* mapInfo, const Size& mapSize, const Color3B& color) : _color(color) {
  _id = clamp_to<int>(map_number(d, "id"));
  // Read as unsigned because the flip flags share this number with the tile's id; they are masked
  // off only where the tileset is looked up.
  _gid = clamp_to<uint32_t>(map_number(d, "gid"));
  auto text = [&](const char* key) {
    auto it = d.find(key);
    return it == d.end() ? std::string() : it->second.asString();
  };
  _objectName = text("name");
  _objectRotation = static_cast<float>(map_number(d, "rotation"));
  _objectSize = Size(static_cast<float>(map_number(d, "width")), static_cast<float>(map_number(d, "height")));
  auto visible = d.find("visible");
  // Objects are visible unless the record says otherwise.
  _objectVisible = visible == d.end() || visible->second.asBool();
  auto props = d.find("properties");
  if (props != d.end() && props->second.getType() == Value::Type::MAP) _properties = props->second.asValueMap();
  const std::string shape = text("shape");
  // A named shape wins over a gid: the gid alone makes a tile only when no shape is given. Unknown
  // or missing shapes fall back to a rectangle.
  _type = shape == "tile" || (_gid != 0 && shape.empty()) ? TMXObjectImageType
          : shape == "ellipse"                            ? TMXObjectEllipse
          : shape == "polygon"                            ? TMXObjectPolygon
          : shape == "polyline"                           ? TMXObjectPolyline
          : shape == "point"                              ? TMXObjectPoint
                                                          : TMXObjectRect;

  const ObjectSpace space = spaceOf(mapInfo, mapSize);
  const double x = map_number(d, "x"), y = map_number(d, "y");
  const double w = _objectSize.width, h = _objectSize.height;
  _offset = space(x, y);
  // Maps the absolute point first and subtracts the origin after, so outlines are relative to the
  // node's position and an isometric rectangle comes out as a skewed one.
  auto add = [&](double px, double py) { _points.push_back(space(x + px, y + py) - _offset); };
  switch (_type) {
    case TMXObjectRect:
      add(0, 0), add(w, 0), add(w, h), add(0, h);
      break;
    case TMXObjectEllipse:
      for (int i = 0; i < kEllipseSegments; ++i) {
        const double a = 2 * M_PI * i / kEllipseSegments;
        // The ellipse fills the box from (0, 0) to (w, h): for 40x20, step 0 gives (40, 10) and
        // step 8 gives (20, 20).
        add(w / 2 + w / 2 * std::cos(a), h / 2 + h / 2 * std::sin(a));
      }
      break;
    case TMXObjectPolygon:
    case TMXObjectPolyline: {
      auto pts = d.find("points");
      if (pts != d.end() && pts->second.getType() == Value::Type::VECTOR)
        for (const Value& p : pts->second.asValueVector())
          if (p.getType() == Value::Type::MAP) add(map_number(p.asValueMap(), "x"), map_number(p.asValueMap(), "y"));
      break;
    }
    default:
      break;
  }

  Node* node = nullptr;
  if (_type == TMXObjectImageType) {
    node = new TMXObjectImage(this, mapInfo);
  } else {
    node = new TMXObjectShape(this, mapInfo, color);
  }
  node->setPosition(_offset);
  // The editor turns objects clockwise about their origin.
  node->setRotation(_objectRotation);
  node->setVisible(_objectVisible);
  _node = node;
}

TMXObject::~TMXObject() {
  // Gives up the reference taken by new in the constructor.
  if (_node) _node->release();
}

Value TMXObject::getProperty(const std::string& name) const {
  auto it = _properties.find(name);
  return it == _properties.end() ? Value() : it->second;
}

TMXObjectImage::TMXObjectImage(TMXObject* object, TMXMapInfo* mapInfo) {
  if (!object) {
    init();
    return;
  }
  const uint32_t gid = object->getGid() & kTMXFlippedMask;
  TMXTilesetInfo* ts = mapInfo ? TMXTilesetInfo::forGID(mapInfo->getTilesets(), gid) : nullptr;
  Texture2D* texture = ts ? tilesetTexture(*ts) : nullptr;
  // With no map, tileset or texture the node is still a valid, empty sprite, so the caller can
  // position it as usual.
  if (!texture) {
    init();
    return;
  }
  const Rect r = ts->getRectForGID(gid);
  initWithTexture(texture, r, false);
  const bool iso = mapInfo && mapInfo->getOrientation() == TMXOrientationIso;
  // Tile objects hang from their bottom-left corner (bottom-centre on isometric maps).
  setAnchorPoint(Vec2(iso ? 0.5f : 0.0f, 0.0f));
  const Size size = object->getObjectSize();
  // Stretches the tile to the object's size: a 32x32 tile on a 64x32 object gets scales 2 and 1. A
  // zero size keeps the tile's own.
  if (r.width > 0 && r.height > 0 && size.width > 0 && size.height > 0) {
    setScaleX(size.width / r.width);
    setScaleY(size.height / r.height);
  }
  setFlippedX(object->getGid() & kTMXTileHorizontalFlag);
  setFlippedY(object->getGid() & kTMXTileVerticalFlag);
}

TMXObjectShape::TMXObjectShape(TMXObject* object, TMXMapInfo*, const Color3B& color) {
  init();
  if (!object) return;
  // The points are relative to the object's origin, so the node must turn about that point.
  setAnchorPoint(Vec2());
  const std::vector<Vec2>& pts = object->getPoints();
  const Color4F c = shapeColor(color);
  if (object->getType() == TMXObjectPoint) {
    drawDot(Vec2(), 2, c);
    return;
  }
  const bool closed = object->getType() != TMXObjectPolyline;
  // Written as i + 1 < size because size - 1 would wrap around when there are no points.
  for (size_t i = 0; i + 1 < pts.size(); ++i) drawLine(pts[i], pts[i + 1], c);
  // Two points are already joined by the loop; closing them would draw the same line twice.
  if (closed && pts.size() > 2) drawLine(pts.back(), pts.front(), c);
}

TMXObjectGroup::TMXObjectGroup(TMXObjectGroupInfo* groupInfo, TMXMapInfo* mapInfo) {
  if (!groupInfo) return;
  _groupName = groupInfo->_groupName;
  _positionOffset = groupInfo->_positionOffset;
  _properties = groupInfo->getProperties();
  // The editor's offset grows downwards, hence the negated y.
  setPosition(Vec2(_positionOffset.x, -_positionOffset.y));
  Size mapPoints;
  if (mapInfo)
    mapPoints = Size(mapInfo->getMapSize().width * mapInfo->getTileSize().width,
                     mapInfo->getMapSize().height * mapInfo->getTileSize().height);
  for (const Value& v : groupInfo->_objects) {
    if (v.getType() != Value::Type::MAP) continue;
    auto* object = new TMXObject(v.asValueMap(), mapInfo, mapPoints, groupInfo->_color);
    _objects.pushBack(object);
    if (object->getNode()) addChild(object->getNode());
    // The list keeps the object alive from here on; this drops the reference from new.
    object->release();
  }
}

TMXObjectGroup::~TMXObjectGroup() = default;

Value TMXObjectGroup::getProperty(const std::string& name) const {
  auto it = _properties.find(name);
  return it == _properties.end() ? Value() : it->second;
}

// Names need not be unique: the first match in the group's order is returned, or null when there
// is none.
TMXObject* TMXObjectGroup::getObject(const std::string& name) const {
  for (TMXObject* o : _objects)
    if (o->getObjectName() == name) return o;
  return nullptr;
}

}  // namespace mirel2d
