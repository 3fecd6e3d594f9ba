#pragma once
// Object groups of a tile map: each object keeps its description and a node
// that shows it (an image for tile objects, a shape for the others); the
// group node holds those nodes as children.

#include <cstdint>
#include <string>
#include <vector>

#include "2d/DrawNode.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "2d/TMXXMLParser.h"

namespace mirel2d {

enum TMXObjectType {
  TMXObjectImageType = 0,
  TMXObjectRect,
  TMXObjectEllipse,
  TMXObjectPolygon,
  TMXObjectPolyline,
  TMXObjectPoint
};

class TMXObject : public Ref {
 public:
  TMXObject() = default;
  // description: one object map of TMXObjectGroupInfo; mapSize: the map's
  // size in points (used when mapInfo is null); color: the shape colour.
  TMXObject(ValueMap description, TMXMapInfo* mapInfo, const Size& mapSize, const Color3B& color);
  ~TMXObject() override;

  int getId() const { return _id; }
  uint32_t getGid() const { return _gid; }
  int getType() const { return _type; }
  const std::string& getObjectName() const { return _objectName; }
  void setObjectName(const std::string& name) { _objectName = name; }
  float getObjectRotation() const { return _objectRotation; }
  const Size& getObjectSize() const { return _objectSize; }
  bool getObjectVisible() const { return _objectVisible; }
  // Where the object sits in its group's space.
  Vec2 getOffset() const { return _offset; }
  Node* getNode() const { return _node; }
  const ValueMap& getProperties() const { return _properties; }
  void setProperties(const ValueMap& properties) { _properties = properties; }
  Value getProperty(const std::string& name) const;
  // The outline in the node's space (closed for rectangles, ellipses, polygons).
  const std::vector<Vec2>& getPoints() const { return _points; }
  const Color3B& getColor() const { return _color; }

 private:
  int _id = 0;
  uint32_t _gid = 0;
  int _type = TMXObjectRect;
  std::string _objectName;
  float _objectRotation = 0;
  Size _objectSize;
  bool _objectVisible = true;
  Vec2 _offset;
  ValueMap _properties;
  std::vector<Vec2> _points;
  Color3B _color;
  Node* _node = nullptr;
};

// A tile object shown as its tile.
class TMXObjectImage : public Sprite {
 public:
  TMXObjectImage() = default;
  TMXObjectImage(TMXObject* object, TMXMapInfo* mapInfo);
};

// A shape object drawn as lines (polylines, points) or an outline.
class TMXObjectShape : public DrawNode {
 public:
  TMXObjectShape() = default;
  TMXObjectShape(TMXObject* object, TMXMapInfo* mapInfo, const Color3B& color);
};

class TMXObjectGroup : public Node {
 public:
  TMXObjectGroup() = default;
  TMXObjectGroup(TMXObjectGroupInfo* groupInfo, TMXMapInfo* mapInfo);
  ~TMXObjectGroup() override;

  const std::string& getGroupName() const { return _groupName; }
  void setGroupName(const std::string& name) { _groupName = name; }
  const Vec2& getPositionOffset() const { return _positionOffset; }
  void setPositionOffset(const Vec2& offset) { _positionOffset = offset; }
  const ValueMap& getProperties() const { return _properties; }
  void setProperties(const ValueMap& properties) { _properties = properties; }
  Value getProperty(const std::string& name) const;
  // The first object of that name, or null.
  TMXObject* getObject(const std::string& name) const;
  const Vector<TMXObject*>& getObjects() const { return _objects; }

 private:
  std::string _groupName;
  Vec2 _positionOffset;
  ValueMap _properties;
  Vector<TMXObject*> _objects;
};

}  // namespace mirel2d
