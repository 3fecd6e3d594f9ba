#pragma once
// A tile map node made from a TMX file or TMX text: one TMXLayer child per
// tile layer and one TMXObjectGroup child per object group, in file order.

#include <string>

#include "2d/Node.h"
#include "2d/TMXLayer.h"
#include "2d/TMXObjectGroup.h"
#include "2d/TMXXMLParser.h"

namespace mirel2d {

class TMXTiledMap : public Node {
 public:
  static TMXTiledMap* create(const std::string& tmxFile);
  static TMXTiledMap* createWithXML(const std::string& tmxString, const std::string& resourcePath);

  TMXTiledMap() = default;
  ~TMXTiledMap() override = default;

  bool initWithTMXFile(const std::string& tmxFile);
  bool initWithXML(const std::string& tmxString, const std::string& resourcePath);

  TMXLayer* getLayer(const std::string& layerName) const;
  TMXObjectGroup* getObjectGroup(const std::string& groupName) const;
  Vector<TMXObjectGroup*> getObjectGroups() const { return _objectGroups; }
  int getLayerNum() const;

  Value getProperty(const std::string& propertyName) const;
  const ValueMap& getProperties() const { return _properties; }
  void setProperties(const ValueMap& properties) { _properties = properties; }
  // The properties of a tile GID, or an empty value.
  Value getPropertiesForGID(int GID) const;
  // Whether the GID has properties; *value points at them then (else null).
  bool getPropertiesForGID(int GID, Value** value);

  int getMapOrientation() const { return _mapOrientation; }
  void setMapOrientation(int orientation) { _mapOrientation = orientation; }
  const Size& getMapSize() const { return _mapSize; }
  void setMapSize(const Size& size) { _mapSize = size; }
  const Size& getTileSize() const { return _tileSize; }
  void setTileSize(const Size& size) { _tileSize = size; }
  const std::string& getResourceFile() const { return _tmxFile; }

 private:
  bool buildWithMapInfo(TMXMapInfo* mapInfo);

  int _mapOrientation = TMXOrientationOrtho;
  Size _mapSize;
  Size _tileSize;
  std::string _tmxFile;
  ValueMap _properties;
  ValueMapIntKey _tileProperties;
  Vector<TMXObjectGroup*> _objectGroups;
};

}  // namespace mirel2d
