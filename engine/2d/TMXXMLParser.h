#pragma once
// The parsed description of a tile map in the TMX format (and its external
// TSX tilesets): map, tilesets, layers with their decoded tile GIDs, object
// groups with their objects, and properties at every level.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"
#include "base/Value.h"
#include "base/Vector.h"
#include "math/Geometry.h"

namespace mirel2d {

// The top bits of a GID flip the tile; the rest is the tile's GID.
using TMXTileFlags = uint32_t;
constexpr TMXTileFlags kTMXTileHorizontalFlag = 0x80000000u;
constexpr TMXTileFlags kTMXTileVerticalFlag = 0x40000000u;
constexpr TMXTileFlags kTMXTileDiagonalFlag = 0x20000000u;
constexpr TMXTileFlags kTMXFlipedAll = kTMXTileHorizontalFlag | kTMXTileVerticalFlag | kTMXTileDiagonalFlag;
constexpr TMXTileFlags kTMXFlippedMask = ~kTMXFlipedAll;

enum { TMXOrientationOrtho = 0, TMXOrientationHex = 1, TMXOrientationIso = 2, TMXOrientationStaggered = 3 };
enum { TMXStaggerAxis_X = 0, TMXStaggerAxis_Y = 1 };
enum { TMXStaggerIndex_Odd = 0, TMXStaggerIndex_Even = 1 };
enum {
  TMXLayerAttribNone = 1 << 0,
  TMXLayerAttribBase64 = 1 << 1,
  TMXLayerAttribGzip = 1 << 2,
  TMXLayerAttribZlib = 1 << 3,
  TMXLayerAttribCSV = 1 << 4,
};
enum {
  TMXPropertyNone = 0,
  TMXPropertyMap,
  TMXPropertyLayer,
  TMXPropertyObjectGroup,
  TMXPropertyObject,
  TMXPropertyTile,
};

class TMXLayerInfo : public Ref {
 public:
  TMXLayerInfo() = default;
  const ValueMap& getProperties() const { return _properties; }
  void setProperties(ValueMap properties) { _properties = std::move(properties); }

  ValueMap _properties;
  std::string _name;
  Size _layerSize;
  // GIDs with their flip bits, row by row from the top; empty when none.
  std::vector<uint32_t> _tiles;
  bool _visible = true;
  unsigned char _opacity = 255;
  Vec2 _offset;
};

class TMXTilesetInfo : public Ref {
 public:
  TMXTilesetInfo() = default;
  // The rectangle of a GID's tile in the tileset image (flip bits ignored).
  Rect getRectForGID(uint32_t gid) const;
  // Where a GID's tile (flip bits ignored) lies in the image's grid of tiles,
  // and the grid's number of columns (at least one).
  struct GridCell {
    uint32_t column = 0, row = 0, columns = 1;
  };
  GridCell getGridCellForGID(uint32_t gid) const;
  // The tileset a GID (flip bits ignored) belongs to: the one with the
  // greatest first GID not above it; null for GID 0 or when none starts low enough.
  static TMXTilesetInfo* forGID(const Vector<TMXTilesetInfo*>& tilesets, uint32_t gid);

  std::string _name;
  uint32_t _firstGid = 0;
  Size _tileSize;
  unsigned int _spacing = 0;
  unsigned int _margin = 0;
  Vec2 _tileOffset;
  std::string _sourceImage;
  Size _imageSize;
};

class TMXObjectGroupInfo : public Ref {
 public:
  TMXObjectGroupInfo() = default;
  const ValueMap& getProperties() const { return _properties; }
  void setProperties(const ValueMap& properties) { _properties = properties; }

  std::string _groupName;
  Vec2 _positionOffset;
  ValueMap _properties;
  Color3B _color{160, 160, 164};
  // One map per object: id, name, type, x, y, width, height, rotation, gid,
  // visible, shape ("rect", "ellipse", "polygon", "polyline", "point"),
  // points (a list of {x, y} relative to x, y) and properties.
  ValueVector _objects;
};

class TMXMapInfo : public Ref {
 public:
  static TMXMapInfo* create(const std::string& tmxFile);
  static TMXMapInfo* createWithXML(const std::string& tmxString, const std::string& resourcePath);

  TMXMapInfo() = default;
  ~TMXMapInfo() override = default;

  bool initWithTMXFile(const std::string& tmxFile);
  bool initWithXML(const std::string& tmxString, const std::string& resourcePath);
  bool parseXMLFile(const std::string& xmlFilename);
  bool parseXMLString(const std::string& xmlString);

  int getOrientation() const { return _orientation; }
  void setOrientation(int v) { _orientation = v; }
  int getStaggerAxis() const { return _staggerAxis; }
  void setStaggerAxis(int v) { _staggerAxis = v; }
  int getStaggerIndex() const { return _staggerIndex; }
  void setStaggerIndex(int v) { _staggerIndex = v; }
  int getHexSideLength() const { return _hexSideLength; }
  void setHexSideLength(int v) { _hexSideLength = v; }
  const Size& getMapSize() const { return _mapSize; }
  void setMapSize(const Size& v) { _mapSize = v; }
  const Size& getTileSize() const { return _tileSize; }
  void setTileSize(const Size& v) { _tileSize = v; }
  int getParentElement() const { return _parentElement; }
  void setParentElement(int v) { _parentElement = v; }
  int getParentGID() const { return _parentGID; }
  void setParentGID(int v) { _parentGID = v; }
  int getLayerAttribs() const { return _layerAttribs; }
  void setLayerAttribs(int v) { _layerAttribs = v; }
  bool isStoringCharacters() const { return _storingCharacters; }
  void setStoringCharacters(bool v) { _storingCharacters = v; }
  const std::string& getCurrentString() const { return _currentString; }
  void setCurrentString(const std::string& v) { _currentString = v; }
  const std::string& getTMXFileName() const { return _TMXFileName; }
  void setTMXFileName(const std::string& v) { _TMXFileName = v; }
  const std::string& getExternalTilesetFileName() const { return _externalTilesetFilename; }
  const ValueMap& getProperties() const { return _properties; }
  void setProperties(const ValueMap& v) { _properties = v; }
  const ValueMapIntKey& getTileProperties() const { return _tileProperties; }
  void setTileProperties(const ValueMapIntKey& v) { _tileProperties = v; }

  const Vector<TMXLayerInfo*>& getLayers() const { return _layers; }
  void setLayers(const Vector<TMXLayerInfo*>& v) { _layers = v; }
  const Vector<TMXTilesetInfo*>& getTilesets() const { return _tilesets; }
  void setTilesets(const Vector<TMXTilesetInfo*>& v) { _tilesets = v; }
  const Vector<TMXObjectGroupInfo*>& getObjectGroups() const { return _objectGroups; }
  void setObjectGroups(const Vector<TMXObjectGroupInfo*>& v) { _objectGroups = v; }
  const Vector<Ref*>& getAllChildren() const { return _allChildren; }
  void setAllChildren(const Vector<Ref*>& v) { _allChildren = v; }

  // Where the map's own files are found (its folder, with a trailing '/').
  const std::string& getResourcePath() const { return _resources; }

 private:
  void reset();
  bool parseDocument(const std::string& text, const std::string& baseFile);

  int _orientation = TMXOrientationOrtho;
  int _staggerAxis = TMXStaggerAxis_Y;
  int _staggerIndex = TMXStaggerIndex_Odd;
  int _hexSideLength = 0;
  Size _mapSize;
  Size _tileSize;
  int _parentElement = TMXPropertyNone;
  int _parentGID = 0;
  int _layerAttribs = TMXLayerAttribNone;
  bool _storingCharacters = false;
  std::string _currentString;
  std::string _TMXFileName;
  std::string _externalTilesetFilename;
  std::string _resources;
  ValueMap _properties;
  ValueMapIntKey _tileProperties;
  Vector<TMXLayerInfo*> _layers;
  Vector<TMXTilesetInfo*> _tilesets;
  Vector<TMXObjectGroupInfo*> _objectGroups;
  Vector<Ref*> _allChildren;
};

}  // namespace mirel2d
