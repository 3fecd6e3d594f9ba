/*
 * Reads TMX text with libxml2 into a TMXMapInfo and answers which tileset and image rectangle a
 * GID belongs to. The init functions reset the info, settle the folder that relative paths start
 * from and end in parseDocument. There a TmxReader gathers the tilesets first and then walks
 * layers, object groups and nested groups. Its lists are copied into the info only when the whole
 * document could be read. Tile data passes through decodeLayerData and decodeTiles, which insist
 * on exactly the expected number of GIDs.
 */
#include "2d/TMXXMLParser.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/ClampTo.h"
#include "base/Create.h"
#include "base/Log.h"
#include "base/ZipUtils.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"

namespace mirel2d {

namespace {

// A layer bigger than this many tiles is refused (64 MiB of GIDs).
constexpr uint64_t kMaxLayerTiles = uint64_t(1) << 24;

// Child lists also contain text and comment nodes, for instance the whitespace between elements,
// so the node type is tested along with the name.
bool named(const xmlNode* n, const char* name) {
  return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

bool hasAttr(const xmlNode* n, const char* name) {
  return xmlHasProp(const_cast<xmlNode*>(n), reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

// xmlGetProp returns an allocated copy that has to be freed with xmlFree. The fallback stands for
// a missing attribute only; one that is present but empty gives an empty string.
std::string attr(const xmlNode* n, const char* name, const std::string& fallback = "") {
  xmlChar* v = xmlGetProp(const_cast<xmlNode*>(n), reinterpret_cast<const xmlChar*>(name));
  if (!v) return fallback;
  std::string s(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return s;
}

// The file's number, or the fallback where it gives none (or NaN or an infinity).
double attrNumber(const xmlNode* n, const char* name, double fallback = 0) {
  const std::string s = attr(n, name);
  if (s.empty()) return fallback;
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  // strtod reads as far as it can, so "12px" gives 12, while "abc" leaves end at the start and
  // gives the fallback.
  return end && end != s.c_str() && std::isfinite(d) ? d : fallback;
}

uint32_t attrU32(const xmlNode* n, const char* name, uint32_t fallback = 0) {
  const std::string s = attr(n, name);
  if (s.empty()) return fallback;
  // Parsing in 64 bits keeps GIDs whose top bits are flip flags: 2147483649 arrives as 0x80000001.
  // Text without a number gives 0, not the fallback.
  return static_cast<uint32_t>(std::strtoull(s.c_str(), nullptr, 10));
}

std::string text(const xmlNode* n) {
  xmlChar* v = xmlNodeGetContent(const_cast<xmlNode*>(n));
  if (!v) return "";
  std::string s(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return s;
}

// "#aarrggbb" or "#rrggbb" (the alpha is dropped).
Color3B parseColor(std::string s) {
  // "#80ff0000" loses the '#', then the two alpha digits, and "ff0000" becomes (255, 0, 0). A
  // string of another length gives the grey below.
  if (!s.empty() && s[0] == '#') s.erase(0, 1);
  if (s.size() == 8) s.erase(0, 2);
  if (s.size() != 6) return Color3B(160, 160, 164);
  const unsigned long v = std::strtoul(s.c_str(), nullptr, 16);
  return Color3B((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

Value propertyValue(const xmlNode* p) {
  const std::string type = attr(p, "type", "string");
  // A value may stand in the attribute or, as long strings do, in the element's text. Testing for
  // the attribute rather than for an empty string keeps value="" an empty value.
  const std::string value = hasAttr(p, "value") ? attr(p, "value") : text(p);
  if (type == "int" || type == "object") return Value(static_cast<int>(std::strtol(value.c_str(), nullptr, 10)));
  if (type == "float") return Value(std::strtod(value.c_str(), nullptr));
  if (type == "bool") return Value(value == "true" || value == "1");
  return Value(value);
}

// The <properties> children of an element, merged into `into`.
void readProperties(const xmlNode* element, ValueMap& into) {
  for (const xmlNode* c = element->children; c; c = c->next) {
    if (!named(c, "properties")) continue;
    for (const xmlNode* p = c->children; p; p = p->next) {
      // A name that occurs again replaces the earlier value, also one that was in the map before
      // the call.
      if (named(p, "property")) into[attr(p, "name")] = propertyValue(p);
    }
  }
}

// "x,y x,y ..." as a list of {x, y} maps.
ValueVector parsePoints(const std::string& s) {
  ValueVector out;
  const char* p = s.c_str();
  while (*p) {
    char* end = nullptr;
    const double x = std::strtod(p, &end);
    // Parsing ends at the first pair that is not "x,y" and keeps the points before it: "0,0 10,5
    // 7" gives two points. The comma has to follow x directly.
    if (end == p || *end != ',') break;
    p = end + 1;
    const double y = std::strtod(p, &end);
    if (end == p) break;
    p = end;
    ValueMap point;
    point["x"] = Value(x);
    point["y"] = Value(y);
    out.emplace_back(std::move(point));
    while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') ++p;
  }
  return out;
}

bool layerTileCount(const Size& size, size_t* count) {
  // Written as !(x >= 0) so that NaN is refused along with negative numbers. The limit of 1e9 per
  // side keeps the product within 64 bits, so the comparison with kMaxLayerTiles cannot be fooled
  // by a wrap.
  if (!(size.width >= 0) || !(size.height >= 0) || size.width > 1e9f || size.height > 1e9f) return false;
  const uint64_t n = uint64_t(size.width) * uint64_t(size.height);
  if (n > kMaxLayerTiles) return false;
  *count = static_cast<size_t>(n);
  return true;
}

// Decodes the content of a <data> (or of one of its chunks) into exactly
// `count` GIDs, by the encoding and compression the <data> names.
bool decodeTiles(const xmlNode* data, const xmlNode* content, size_t count, std::vector<uint32_t>& tiles,
                 int* attribs) {
  // Encoding and compression are read from the <data> element even when the content is a chunk, so
  // the chunks of a layer share one format.
  const std::string encoding = attr(data, "encoding");
  const std::string compression = attr(data, "compression");
  tiles.clear();
  if (encoding == "base64") {
    *attribs = TMXLayerAttribBase64;
    std::vector<unsigned char> bytes;
    if (!base64Decode(text(content), &bytes)) return false;
    if (compression == "zlib" || compression == "gzip") {
      *attribs |= compression == "zlib" ? TMXLayerAttribZlib : TMXLayerAttribGzip;
      std::vector<unsigned char> inflated;
      if (!inflateMemory(bytes.data(), bytes.size(), &inflated, count * 4 + 1)) return false;
      bytes.swap(inflated);
    } else if (!compression.empty()) {
      log("TMX: unsupported layer compression '%s'", compression.c_str());
      return false;
    }
    // Four bytes per tile, no more and no fewer: a 10 by 10 layer has to come to 400 bytes. The
    // indexing below relies on this.
    if (bytes.size() != count * 4) return false;
    tiles.resize(count);
    for (size_t i = 0; i < count; ++i) {
      const unsigned char* b = &bytes[i * 4];
      // GIDs are stored with the lowest byte first, so the bytes 01 00 00 80 give 0x80000001 on a
      // machine of either byte order. The casts come before the shifts because a byte shifted by
      // 24 as a signed int could overflow.
      tiles[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    return true;
  }
  if (encoding == "csv") {
    *attribs = TMXLayerAttribCSV;
    const std::string s = text(content);
    const char* p = s.c_str();
    while (*p) {
      while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t' || *p == ',') ++p;
      if (!*p) break;
      char* end = nullptr;
      const unsigned long long v = std::strtoull(p, &end, 10);
      // Refuses text that is not a number, a value beyond 32 bits and more tiles than the layer
      // has, the last before the list grows past count.
      if (end == p || v > std::numeric_limits<uint32_t>::max() || tiles.size() >= count) return false;
      tiles.push_back(static_cast<uint32_t>(v));
      p = end;
    }
    return tiles.size() == count;
  }
  if (!encoding.empty()) return false;
  *attribs = TMXLayerAttribNone;
  for (const xmlNode* t = content->children; t; t = t->next) {
    if (!named(t, "tile")) continue;
    if (tiles.size() >= count) return false;
    // A <tile> without a gid attribute counts as an empty tile, GID 0, and still fills its place.
    tiles.push_back(attrU32(t, "gid"));
  }
  return tiles.size() == count;
}

// A layer's <data>: the whole layer, or chunks (infinite maps) placed at
// their tile coordinates, where tiles outside the layer are left out.
bool decodeLayerData(const xmlNode* data, const Size& layerSize, const Vec2& start, size_t count,
                     std::vector<uint32_t>& tiles, int* attribs) {
  bool chunked = false;
  for (const xmlNode* c = data->children; c; c = c->next) chunked = chunked || named(c, "chunk");
  if (!chunked) return decodeTiles(data, data, count, tiles, attribs);
  // Places that no chunk covers stay 0, which is the empty tile.
  tiles.assign(count, 0);
  const long W = static_cast<long>(layerSize.width), H = static_cast<long>(layerSize.height);
  for (const xmlNode* c = data->children; c; c = c->next) {
    if (!named(c, "chunk")) continue;
    size_t chunkCount = 0;
    const Size chunkSize(attrNumber(c, "width"), attrNumber(c, "height"));
    std::vector<uint32_t> chunk;
    // Each chunk has to pass the same size limit as a layer and decode to exactly its own number
    // of tiles, otherwise the layer fails.
    if (!layerTileCount(chunkSize, &chunkCount) || !decodeTiles(data, c, chunkCount, chunk, attribs)) return false;
    // Chunk coordinates count from the map's origin and may be negative. Taking off the layer's
    // start makes them indices: a chunk at x -16 in a layer starting at -32 begins in column 16.
    const long cx = clamp_to<int>(attrNumber(c, "x") - start.x), cy = clamp_to<int>(attrNumber(c, "y") - start.y);
    const long cw = static_cast<long>(chunkSize.width);
    for (size_t i = 0; cw > 0 && i < chunk.size(); ++i) {
      // Turns the index within the chunk into layer coordinates: in a chunk 16 wide, i = 35 is
      // column 3 of row 2. The cw > 0 test in the loop guards these divisions. Where chunks
      // overlap, the later one wins.
      const long x = cx + static_cast<long>(i) % cw, y = cy + static_cast<long>(i) / cw;
      if (x >= 0 && y >= 0 && x < W && y < H) tiles[static_cast<size_t>(y * W + x)] = chunk[i];
    }
  }
  return true;
}

}  // namespace

// Finds a tile's column and row from its GID. A row of n tiles takes n widths and n - 1 gaps, so
// one spacing is added before dividing by the step. An image 136 wide with margin 1, spacing 2 and
// tiles 32 wide gives (136 - 2 + 2) / 34 = 4 columns. With a first GID of 5, GID 11 has index 6:
// column 2, row 1. A GID below the first one counts as index 0.
TMXTilesetInfo::GridCell TMXTilesetInfo::getGridCellForGID(uint32_t gid) const {
  gid &= kTMXFlippedMask;
  const uint32_t index = gid >= _firstGid ? gid - _firstGid : 0;
  const float stepX = _tileSize.width + _spacing;
  int columns = stepX > 0 ? clamp_to<int>((_imageSize.width - 2.0 * _margin + _spacing) / stepX) : 1;
  // An image size that is missing or smaller than a tile would give no columns, and the remainder
  // and division below need at least one.
  if (columns < 1) columns = 1;
  GridCell cell;
  cell.columns = static_cast<uint32_t>(columns);
  cell.column = index % cell.columns;
  cell.row = index / cell.columns;
  return cell;
}

Rect TMXTilesetInfo::getRectForGID(uint32_t gid) const {
  const GridCell cell = getGridCellForGID(gid);
  Rect r;
  r.width = _tileSize.width;
  r.height = _tileSize.height;
  // The margin is added once and the spacing once per tile passed: with tiles 32 wide, spacing 2
  // and margin 1, column 2 starts at 2 * 34 + 1 = 69.
  r.x = static_cast<float>(cell.column) * (_tileSize.width + _spacing) + _margin;
  r.y = static_cast<float>(cell.row) * (_tileSize.height + _spacing) + _margin;
  return r;
}

// Picks the tileset with the highest first GID that is not above the tile's, whatever the order of
// the list. With first GIDs 1 and 101, GID 100 belongs to the first and 101 to the second; of two
// equal ones the later wins. The tileset's tile count is not checked, so a GID past its last tile
// still finds it.
TMXTilesetInfo* TMXTilesetInfo::forGID(const Vector<TMXTilesetInfo*>& tilesets, uint32_t gid) {
  gid &= kTMXFlippedMask;
  TMXTilesetInfo* found = nullptr;
  // GID 0 means no tile, so it has no tileset.
  if (gid == 0) return found;
  for (TMXTilesetInfo* ts : tilesets)
    if (ts->_firstGid <= gid && (!found || ts->_firstGid >= found->_firstGid)) found = ts;
  return found;
}

TMXMapInfo* TMXMapInfo::create(const std::string& tmxFile) {
  return createAutoreleased<TMXMapInfo>([&](TMXMapInfo* m) { return m->initWithTMXFile(tmxFile); });
}

TMXMapInfo* TMXMapInfo::createWithXML(const std::string& tmxString, const std::string& resourcePath) {
  return createAutoreleased<TMXMapInfo>([&](TMXMapInfo* m) { return m->initWithXML(tmxString, resourcePath); });
}

// Clears what an earlier parse left, so that one info can be initialised again. The init functions
// call it before they set the file name and the resource folder.
void TMXMapInfo::reset() {
  _layers.clear();
  _tilesets.clear();
  _objectGroups.clear();
  _allChildren.clear();
  _properties.clear();
  _tileProperties.clear();
  _mapSize = Size();
  _tileSize = Size();
  _orientation = TMXOrientationOrtho;
  _staggerAxis = TMXStaggerAxis_Y;
  _staggerIndex = TMXStaggerIndex_Odd;
  _hexSideLength = 0;
  _parentElement = TMXPropertyNone;
  _parentGID = 0;
  _layerAttribs = TMXLayerAttribNone;
  _currentString.clear();
  _storingCharacters = false;
}

bool TMXMapInfo::initWithTMXFile(const std::string& tmxFile) {
  reset();
  _TMXFileName = FileUtils::getInstance()->fullPathForFilename(tmxFile);
  if (_TMXFileName.empty()) return false;
  const size_t slash = _TMXFileName.find_last_of('/');
  // Keeps the slash, so that file names can be appended directly: "maps/a.tmx" gives "maps/".
  _resources = slash == std::string::npos ? "" : _TMXFileName.substr(0, slash + 1);
  return parseXMLFile(_TMXFileName);
}

bool TMXMapInfo::initWithXML(const std::string& tmxString, const std::string& resourcePath) {
  reset();
  _TMXFileName.clear();
  _resources = resourcePath;
  // The folder gets the closing slash that parseXMLString counts on when it appends a name. An
  // empty path stays empty rather than becoming the root folder.
  if (!_resources.empty() && _resources.back() != '/') _resources += '/';
  return parseXMLString(tmxString);
}

bool TMXMapInfo::parseXMLFile(const std::string& xmlFilename) {
  const std::string path = FileUtils::getInstance()->fullPathForFilename(xmlFilename);
  if (path.empty()) return false;
  return parseDocument(FileUtils::getInstance()->getStringFromFile(path), path);
}

bool TMXMapInfo::parseXMLString(const std::string& xmlString) {
  // The text has no file of its own, so it gets a name inside the resource folder. Relative
  // tileset and image paths are resolved against that name, and it also appears in log messages.
  return parseDocument(xmlString, _resources + "map.tmx");
}

namespace {

// Gathers the parts of one document apart from the info, so that a document failing halfway leaves
// no partial lists there.
struct TmxReader {
  TMXMapInfo* info;
  Vector<TMXLayerInfo*> layers;
  Vector<TMXTilesetInfo*> tilesets;
  Vector<TMXObjectGroupInfo*> groups;
  Vector<Ref*> children;
  ValueMapIntKey tileProperties;
  std::string externalTileset;
  int attribs = TMXLayerAttribNone;

  // A tileset element of the map, or the root of an external TSX file.
  bool readTileset(const xmlNode* n, uint32_t firstGid, const std::string& baseFile, int depth) {
    const std::string source = attr(n, "source");
    if (!source.empty()) {
      // An external tileset that itself names a source is refused, so files cannot refer to each
      // other in a circle.
      if (depth > 0) return false;
      const std::string path = FileUtils::getInstance()->fullPathFromRelativeFile(source, baseFile);
      externalTileset = path;
      const std::string tsx = FileUtils::getInstance()->getStringFromFile(path);
      xmlDoc* doc = tsx.empty() ? nullptr
                                : xmlReadMemory(tsx.data(), static_cast<int>(tsx.size()), path.c_str(), nullptr,
                                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
      const xmlNode* root = doc ? xmlDocGetRootElement(doc) : nullptr;
      // The first GID comes from the map's element, since the external file does not know its
      // place in the map. That file's path becomes the base for its own image path.
      const bool ok = root && named(root, "tileset") && readTileset(root, firstGid, path, depth + 1);
      // root points into the document, so it can be freed only after the tileset has been read
      // from it.
      if (doc) xmlFreeDoc(doc);
      if (!ok) log("TMX: cannot read the tileset '%s'", path.c_str());
      return ok;
    }
    auto* ts = new TMXTilesetInfo();
    ts->_name = attr(n, "name");
    ts->_firstGid = firstGid;
    ts->_tileSize = Size(attrNumber(n, "tilewidth"), attrNumber(n, "tileheight"));
    ts->_spacing = attrU32(n, "spacing");
    ts->_margin = attrU32(n, "margin");
    for (const xmlNode* c = n->children; c; c = c->next) {
      if (named(c, "tileoffset")) {
        ts->_tileOffset = Vec2(attrNumber(c, "x"), attrNumber(c, "y"));
      } else if (named(c, "image") && ts->_sourceImage.empty()) {
        // Only the first image with a usable path is taken. The path is relative to the file this
        // element stands in, which for an external tileset is that file and not the map.
        ts->_sourceImage = FileUtils::getInstance()->fullPathFromRelativeFile(attr(c, "source"), baseFile);
        ts->_imageSize = Size(attrNumber(c, "width"), attrNumber(c, "height"));
        // Both attributes are optional: without them the image itself says how
        // many columns of tiles it holds.
        int w = 0, h = 0;
        if ((!hasAttr(c, "width") || !hasAttr(c, "height")) && Image::readSizeOfFile(ts->_sourceImage, &w, &h))
          ts->_imageSize =
              Size(hasAttr(c, "width") ? ts->_imageSize.width : w, hasAttr(c, "height") ? ts->_imageSize.height : h);
      } else if (named(c, "tile")) {
        ValueMap props;
        readProperties(c, props);
        // The file gives ids local to the tileset, while the table is keyed by GID: id 4 in a
        // tileset starting at 101 is stored under 105. Tiles without properties get no entry.
        if (!props.empty()) tileProperties[static_cast<int>(firstGid + attrU32(c, "id"))] = Value(std::move(props));
      }
    }
    tilesets.pushBack(ts);
    children.pushBack(ts);
    // Both lists keep their own reference, so the one from new is given up.
    ts->release();
    return true;
  }

  bool readLayer(const xmlNode* n, const Vec2& parentOffset) {
    auto* layer = new TMXLayerInfo();
    layer->_name = attr(n, "name");
    layer->_layerSize = Size(attrNumber(n, "width"), attrNumber(n, "height"));
    layer->_visible = attr(n, "visible", "1") != "0";
    // Clamped to 0..1 before scaling, because converting a value out of range to unsigned char is
    // undefined. An opacity of 0.5 gives 127.
    layer->_opacity = static_cast<unsigned char>(255 * std::min(1.0, std::max(0.0, attrNumber(n, "opacity", 1))));
    layer->_offset = parentOffset + Vec2(attrNumber(n, "offsetx"), attrNumber(n, "offsety"));
    readProperties(n, layer->_properties);
    size_t count = 0;
    bool ok = layerTileCount(layer->_layerSize, &count);
    for (const xmlNode* c = n->children; ok && c; c = c->next) {
      if (named(c, "data"))
        ok = decodeLayerData(c, layer->_layerSize, Vec2(attrNumber(n, "startx"), attrNumber(n, "starty")), count,
                             layer->_tiles, &attribs);
    }
    // Also catches a layer without a <data> element, whose tile list is still empty. Such a layer
    // passes only if its size is zero.
    if (ok && layer->_tiles.size() != count) ok = false;
    if (ok) {
      layers.pushBack(layer);
      children.pushBack(layer);
    } else {
      log("TMX: the tile data of layer '%s' cannot be read", layer->_name.c_str());
    }
    layer->release();
    // A false result passes up through readContents and fails the whole map, since one unreadable
    // layer is not skipped.
    return ok;
  }

  void readObjectGroup(const xmlNode* n, const Vec2& parentOffset) {
    auto* group = new TMXObjectGroupInfo();
    group->_groupName = attr(n, "name");
    group->_positionOffset = parentOffset + Vec2(attrNumber(n, "offsetx"), attrNumber(n, "offsety"));
    if (hasAttr(n, "color")) group->_color = parseColor(attr(n, "color"));
    readProperties(n, group->_properties);
    for (const xmlNode* o = n->children; o; o = o->next) {
      if (!named(o, "object")) continue;
      ValueMap obj;
      obj["id"] = Value(static_cast<int>(attrU32(o, "id")));
      obj["name"] = Value(attr(o, "name"));
      // The class attribute is used when there is no type attribute; either way it ends up under
      // "type".
      obj["type"] = Value(attr(o, "type", attr(o, "class")));
      obj["x"] = Value(attrNumber(o, "x"));
      obj["y"] = Value(attrNumber(o, "y"));
      obj["width"] = Value(attrNumber(o, "width"));
      obj["height"] = Value(attrNumber(o, "height"));
      obj["rotation"] = Value(attrNumber(o, "rotation"));
      obj["gid"] = Value(attrU32(o, "gid"));
      obj["visible"] = Value(attr(o, "visible", "1") != "0");
      // A starting guess that the child elements below may replace: an object with an <ellipse>
      // child is an ellipse even if it has a gid. Without gid and marker it stays a rectangle.
      std::string shape = hasAttr(o, "gid") ? "tile" : "rect";
      ValueMap props;
      readProperties(o, props);
      for (const xmlNode* c = o->children; c; c = c->next) {
        if (named(c, "ellipse")) shape = "ellipse";
        if (named(c, "point")) shape = "point";
        if (named(c, "polygon") || named(c, "polyline")) {
          // The element's name is the shape's name, "polygon" or "polyline", and only these two
          // shapes get a "points" entry.
          shape = reinterpret_cast<const char*>(c->name);
          obj["points"] = Value(parsePoints(attr(c, "points")));
        }
      }
      obj["shape"] = Value(shape);
      obj["properties"] = Value(std::move(props));
      group->_objects.emplace_back(std::move(obj));
    }
    groups.pushBack(group);
    children.pushBack(group);
    group->release();
  }

  // Layers and groups of the map or of a <group> (whose offset they add).
  bool readContents(const xmlNode* parent, const Vec2& offset) {
    // Nested groups are flattened: their layers join the same lists in document order, and only
    // the offset remains. A layer with offset 5,0 in a group with offset 10,0 ends up at 15,0.
    for (const xmlNode* c = parent->children; c; c = c->next) {
      if (named(c, "layer")) {
        if (!readLayer(c, offset)) return false;
      } else if (named(c, "objectgroup")) {
        readObjectGroup(c, offset);
      } else if (named(c, "group")) {
        if (!readContents(c, offset + Vec2(attrNumber(c, "offsetx"), attrNumber(c, "offsety")))) return false;
      }
    }
    return true;
  }
};

// An orientation that is not known is treated as orthogonal; parseDocument logs it and carries on.
int orientationOf(const std::string& s) {
  if (s == "isometric") return TMXOrientationIso;
  if (s == "staggered") return TMXOrientationStaggered;
  if (s == "hexagonal") return TMXOrientationHex;
  return TMXOrientationOrtho;
}

}  // namespace

bool TMXMapInfo::parseDocument(const std::string& xml, const std::string& baseFile) {
  // xmlReadMemory takes the length as an int, so longer text has to be refused before the cast.
  if (xml.empty() || xml.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
  xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), baseFile.c_str(), nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  const xmlNode* map = doc ? xmlDocGetRootElement(doc) : nullptr;
  if (!map || !named(map, "map")) {
    if (doc) xmlFreeDoc(doc);
    log("TMX: '%s' is not a tile map", baseFile.c_str());
    return false;
  }
  const std::string orientation = attr(map, "orientation");
  if (orientation != "orthogonal" && orientation != "isometric" && orientation != "staggered" &&
      orientation != "hexagonal") {
    log("TMX: unsupported orientation '%s'", orientation.c_str());
  }
  TmxReader reader{this, {}, {}, {}, {}, {}, {}, TMXLayerAttribNone};
  bool ok = true;
  // Tilesets are read in a pass of their own, so they come before the layers and groups in the
  // child list even if the file mixes them. The first failure ends the loop.
  for (const xmlNode* c = map->children; ok && c; c = c->next) {
    if (named(c, "tileset")) ok = reader.readTileset(c, attrU32(c, "firstgid", 1), baseFile, 0);
  }
  ok = ok && reader.readContents(map, Vec2());
  // The info is filled only now, when nothing can fail any more.
  if (ok) {
    _orientation = orientationOf(orientation);
    _mapSize = Size(attrNumber(map, "width"), attrNumber(map, "height"));
    _tileSize = Size(attrNumber(map, "tilewidth"), attrNumber(map, "tileheight"));
    _staggerAxis = attr(map, "staggeraxis") == "x" ? TMXStaggerAxis_X : TMXStaggerAxis_Y;
    _staggerIndex = attr(map, "staggerindex") == "even" ? TMXStaggerIndex_Even : TMXStaggerIndex_Odd;
    _hexSideLength = clamp_to<int>(attrNumber(map, "hexsidelength"));
    readProperties(map, _properties);
    _layers = reader.layers;
    _tilesets = reader.tilesets;
    _objectGroups = reader.groups;
    _allChildren = reader.children;
    _tileProperties = reader.tileProperties;
    _externalTilesetFilename = reader.externalTileset;
    _layerAttribs = reader.attribs;
  }
  // Freed on success and failure alike. The strings and numbers that are kept were copied out, so
  // nothing in the info points into the document.
  xmlFreeDoc(doc);
  return ok;
}

}  // namespace mirel2d
