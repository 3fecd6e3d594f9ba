/*
 * Builds the map's node tree from a parsed TMXMapInfo. Both init functions parse into a temporary
 * info, hand it to buildWithMapInfo and release it whether or not that worked, so what the node
 * needs later is copied out first. The build turns the info's children into layer and group nodes,
 * numbering them in their order. Layer lookups afterwards scan the node's children, while group
 * lookups use a separate list filled during the build.
 */
#include "2d/TMXTiledMap.h"

#include <algorithm>

#include "base/Create.h"
#include "base/Log.h"

namespace mirel2d {

namespace {

// The tileset of a layer: the one holding its first non-empty tile's GID.
TMXTilesetInfo* tilesetForLayer(TMXLayerInfo* layer, TMXMapInfo* mapInfo) {
  // Empty tiles need no test of their own: forGID returns null for GID 0 and masks the flip bits
  // of the others. A layer without a tile that resolves gives null.
  for (uint32_t raw : layer->_tiles)
    if (TMXTilesetInfo* found = TMXTilesetInfo::forGID(mapInfo->getTilesets(), raw)) return found;
  return nullptr;
}

}  // namespace

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
  return createAutoreleased<TMXTiledMap>([&](TMXTiledMap* m) { return m->initWithTMXFile(tmxFile); });
}

TMXTiledMap* TMXTiledMap::createWithXML(const std::string& tmxString, const std::string& resourcePath) {
  return createAutoreleased<TMXTiledMap>([&](TMXTiledMap* m) { return m->initWithXML(tmxString, resourcePath); });
}

bool TMXTiledMap::initWithTMXFile(const std::string& tmxFile) {
  if (tmxFile.empty()) return false;
  auto* info = new TMXMapInfo();
  const bool ok = info->initWithTMXFile(tmxFile) && buildWithMapInfo(info);
  if (ok) _tmxFile = tmxFile;
  info->release();
  return ok;
}

bool TMXTiledMap::initWithXML(const std::string& tmxString, const std::string& resourcePath) {
  auto* info = new TMXMapInfo();
  const bool ok = info->initWithXML(tmxString, resourcePath) && buildWithMapInfo(info);
  if (ok) _tmxFile = tmxString;
  info->release();
  return ok;
}

bool TMXTiledMap::buildWithMapInfo(TMXMapInfo* mapInfo) {
  // The map can be initialised again, so old children and groups go before the new ones are added.
  removeAllChildrenWithCleanup(true);
  _objectGroups.clear();
  _mapSize = mapInfo->getMapSize();
  _tileSize = mapInfo->getTileSize();
  _mapOrientation = mapInfo->getOrientation();
  _properties = mapInfo->getProperties();
  _tileProperties = mapInfo->getTileProperties();
  // Tiles of a tileset without one image for all (one image per tile) are
  // not drawn: said once per map and tileset rather than drawn as nothing.
  for (const TMXTilesetInfo* tileset : mapInfo->getTilesets())
    if (tileset->_sourceImage.empty())
      log("TMXTiledMap '%s': tileset '%s' has one image per tile (or none), which is not drawn",
          mapInfo->getTMXFileName().empty() ? "(from XML)" : mapInfo->getTMXFileName().c_str(), tileset->_name.c_str());
  int index = 0;
  Size size;
  for (Ref* child : mapInfo->getAllChildren()) {
    // The child list also holds the tilesets. They match neither cast and take no index: tileset,
    // layer, group, layer gives the nodes 0, 1 and 2.
    if (auto* layerInfo = dynamic_cast<TMXLayerInfo*>(child)) {
      TMXLayer* layer = TMXLayer::create(tilesetForLayer(layerInfo, mapInfo), layerInfo, mapInfo);
      // One layer that cannot be created ends the whole build, and the init function returns
      // false.
      if (!layer) return false;
      addChild(layer, index, index);
      size.width = std::max(size.width, layer->getContentSize().width);
      size.height = std::max(size.height, layer->getContentSize().height);
      ++index;
    } else if (auto* groupInfo = dynamic_cast<TMXObjectGroupInfo*>(child)) {
      auto* group = new TMXObjectGroup(groupInfo, mapInfo);
      _objectGroups.pushBack(group);
      addChild(group, index++);
      // The list and the parent node hold their own references, so the one from new is dropped
      // here.
      group->release();
    }
  }
  // Width and height are maxima taken apart: layers of 320x100 and 200x240 give 320x240. Object
  // groups do not count, and a map without layers gets a zero size.
  setContentSize(size);
  return true;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& layerName) const {
  for (Node* child : getChildren()) {
    auto* layer = dynamic_cast<TMXLayer*>(child);
    if (layer && layer->getLayerName() == layerName) return layer;
  }
  return nullptr;
}

TMXObjectGroup* TMXTiledMap::getObjectGroup(const std::string& groupName) const {
  for (TMXObjectGroup* group : _objectGroups)
    if (group->getGroupName() == groupName) return group;
  return nullptr;
}

int TMXTiledMap::getLayerNum() const {
  int n = 0;
  for (Node* child : getChildren())
    if (dynamic_cast<TMXLayer*>(child)) ++n;
  return n;
}

Value TMXTiledMap::getProperty(const std::string& propertyName) const {
  auto it = _properties.find(propertyName);
  return it == _properties.end() ? Value() : it->second;
}

Value TMXTiledMap::getPropertiesForGID(int GID) const {
  auto it = _tileProperties.find(GID);
  // The GID is looked up as passed, without masking flip bits.
  return it == _tileProperties.end() ? Value() : it->second;
}

bool TMXTiledMap::getPropertiesForGID(int GID, Value** value) {
  auto it = _tileProperties.find(GID);
  // The pointer leads into the map's own table, so writing through it changes the map, and it must
  // not be kept across another init.
  if (value) *value = it == _tileProperties.end() ? nullptr : &it->second;
  return it != _tileProperties.end();
}

}  // namespace mirel2d
