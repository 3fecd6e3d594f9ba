#pragma once
// Bones of a node skeleton. A bone is a node whose children are its child
// bones and its skins (any nodes added with addSkin); it shows its skins by
// name or by node and can draw a debug rack: a kite from its origin along
// its x axis, debugDrawLength long and debugDrawWidth wide.
//
// SkeletonNode is the root bone: it finds bones by name anywhere below it
// and switches skins by group (a group maps bone names to skin names).

#include <map>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "base/Map.h"
#include "base/Types.h"
#include "base/Vector.h"

namespace mirel2d {
class DrawNode;
}

namespace mireltessaly {
namespace timeline {

class SkeletonNode;

class BoneNode : public mirel2d::Node {
 public:
  static BoneNode* create();
  static BoneNode* create(int length);
  BoneNode();
  ~BoneNode() override;
  bool init() override;
  virtual bool init(int length);

  void addSkin(mirel2d::Node* skin, bool display);
  // hideOthers: the other skins are hidden when this one shows.
  void addSkin(mirel2d::Node* skin, bool display, bool hideOthers);
  void displaySkin(mirel2d::Node* skin, bool hideOthers);
  void displaySkin(const std::string& skinName, bool hideOthers);
  std::vector<mirel2d::Node*> getSkins() const;
  std::vector<mirel2d::Node*> getVisibleSkins() const;
  // This bone's skins and those of every bone below it.
  std::vector<mirel2d::Node*> getAllSubSkins() const;
  // The union of the visible skins' boxes, in this bone's own space
  // (zero when none shows).
  mirel2d::Rect getVisibleSkinsRect() const;

  std::vector<BoneNode*> getChildBones() const;
  // Every bone below this one, depth first.
  std::vector<BoneNode*> getAllSubBones() const;
  // The skeleton at the top of this bone's chain of bone parents, or null.
  SkeletonNode* getRootSkeletonNode() const;

  void setBlendFunc(const mirel2d::BlendFunc& blendFunc);
  const mirel2d::BlendFunc& getBlendFunc() const { return _blendFunc; }

  void setDebugDrawEnabled(bool enabled) { _debugDrawEnabled = enabled; }
  bool isDebugDrawEnabled() const { return _debugDrawEnabled; }
  void setDebugDrawLength(float length);
  float getDebugDrawLength() const { return _rackLength; }
  void setDebugDrawWidth(float width);
  float getDebugDrawWidth() const { return _rackWidth; }
  void setDebugDrawColor(const mirel2d::Color4F& color) { _rackColor = color; }
  const mirel2d::Color4F& getDebugDrawColor() const { return _rackColor; }
  // The rack's four corners in the bone's own space.
  std::vector<mirel2d::Vec2> getRackVertices() const;

  void removeChild(mirel2d::Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void draw(mirel2d::Renderer* renderer, const mirel2d::Mat4& transform, uint32_t flags) override;

 protected:
  mirel2d::Vector<mirel2d::Node*> _skins;
  mirel2d::BlendFunc _blendFunc = mirel2d::BlendFunc::ALPHA_NON_PREMULTIPLIED;
  bool _debugDrawEnabled = false;
  float _rackLength = 50;
  float _rackWidth = 20;
  mirel2d::Color4F _rackColor{1, 1, 1, 1};
  mirel2d::DrawNode* _rack = nullptr;
};

class SkeletonNode : public BoneNode {
 public:
  static SkeletonNode* create();
  SkeletonNode() = default;

  // The first bone of that name below the skeleton, or null.
  BoneNode* getBoneNode(const std::string& boneName) const;
  mirel2d::Map<std::string, BoneNode*> getAllSubBonesMap() const;
  // Shows, for each bone named in the map, the skin of the mapped name.
  void changeSkins(const std::map<std::string, std::string>& boneSkinNameMap);
  void changeSkins(const std::string& skinGroupName);
  void addSkinGroup(const std::string& groupName, const std::map<std::string, std::string>& boneSkinNameMap);

 private:
  std::map<std::string, std::map<std::string, std::string>> _skinGroups;
};

}  // namespace timeline
}  // namespace mireltessaly
