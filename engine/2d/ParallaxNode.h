#pragma once
// A node whose children move at their own ratio of the node's movement: when
// the node (or an ancestor) moves by d, a child with ratio r moves by
// (r - 1) * d relative to the node, so it appears to move by r * d.
// Children come in through the four-argument addChild only.

#include <string>
#include <vector>

#include "2d/Node.h"

namespace mirel2d {

class ParallaxNode : public Node {
 public:
  static ParallaxNode* create();
  ParallaxNode();
  ~ParallaxNode() override;

  virtual void addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset);
  // Without a ratio a child has no place here: refused with a log line.
  void addChild(Node* child) override;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
  // Places every child for the node's current absolute position.
  void updateParallax();
  std::string getDescription() const override;

 protected:
  struct Point {
    Node* child;  // retained
    Vec2 ratio;
    Vec2 offset;
  };
  // The node's position summed with its ancestors' positions.
  Vec2 absolutePosition() const;
  void place(const Point& point, const Vec2& absolute);
  void forget(Node* child);

  std::vector<Point> _points;
  Vec2 _lastPosition{-100.0f, -100.0f};
  bool _placed = false;
};

}  // namespace mirel2d
