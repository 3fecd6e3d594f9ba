#pragma once
// A draw node that shows a Chipmunk space: each frame it records the
// space's circles, segments and polygons in world coordinates and draws them
// as the draw node draws.

#include <vector>

#include "2d/DrawNode.h"
#include "extension/PhysicsHold.h"

struct cpSpace;

namespace mirel2d {
namespace extension {

class PhysicsDebugNode : public DrawNode {
 public:
  struct ShapeRecord {
    enum Kind { Circle, Segment, Polygon } kind;
    std::vector<Vec2> points;  // centre; both ends; the vertices
    float radius;
    bool isStatic;
  };

  static PhysicsDebugNode* create(cpSpace* space);

  PhysicsDebugNode() = default;

  // The space shown, or null (none, or gone).
  cpSpace* getSpace() const;
  // False, showing nothing, when the space is not one the keeper knows.
  bool setSpace(cpSpace* space);

  // Records the space's shapes now (draw does it each frame).
  void recordSpace();
  const std::vector<ShapeRecord>& getShapeRecords() const { return _records; }

  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 private:
  PhysicsHold _space;
  std::vector<ShapeRecord> _records;
};

}  // namespace extension
}  // namespace mirel2d
