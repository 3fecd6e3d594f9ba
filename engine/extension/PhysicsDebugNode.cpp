/*
 * Draws the shapes of a Chipmunk space as translucent figures. On each draw the shapes are first
 * copied into records in world coordinates, then turned into dots, segments and polygons, which
 * the base DrawNode renders. The records are rebuilt each time, so the picture follows the space
 * as it is at that moment.
 */
#include "extension/PhysicsDebugNode.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

namespace mirel2d {
namespace extension {

namespace {

Vec2 vec(cpVect v) { return Vec2(static_cast<float>(v.x), static_cast<float>(v.y)); }

const Color4F kShapeFill(1.0f, 0.0f, 0.0f, 0.5f);
const Color4F kStaticFill(0.5f, 0.5f, 0.5f, 0.5f);
const Color4F kOutline(1.0f, 1.0f, 1.0f, 1.0f);

// Chipmunk calls this for each shape, with data pointing at the record list. Shapes keep their
// points in the body's own coordinates, so an offset of (1, 0) on an unrotated body at (10, 5) is
// recorded as (11, 5).
void record_shape(cpShape* shape, void* data) {
  auto* out = static_cast<std::vector<PhysicsDebugNode::ShapeRecord>*>(data);
  cpBody* body = cpShapeGetBody(shape);
  PhysicsDebugNode::ShapeRecord r{
      PhysicsDebugNode::ShapeRecord::Circle, {}, 0.0f, cpBodyGetType(body) == CP_BODY_TYPE_STATIC};
  switch (shape->klass->type) {
    case CP_CIRCLE_SHAPE:
      r.points.push_back(vec(cpBodyLocalToWorld(body, cpCircleShapeGetOffset(shape))));
      r.radius = static_cast<float>(cpCircleShapeGetRadius(shape));
      break;
    case CP_SEGMENT_SHAPE:
      r.kind = PhysicsDebugNode::ShapeRecord::Segment;
      r.points.push_back(vec(cpBodyLocalToWorld(body, cpSegmentShapeGetA(shape))));
      r.points.push_back(vec(cpBodyLocalToWorld(body, cpSegmentShapeGetB(shape))));
      r.radius = static_cast<float>(cpSegmentShapeGetRadius(shape));
      break;
    case CP_POLY_SHAPE:
      r.kind = PhysicsDebugNode::ShapeRecord::Polygon;
      for (int i = 0, n = cpPolyShapeGetCount(shape); i < n; ++i)
        r.points.push_back(vec(cpBodyLocalToWorld(body, cpPolyShapeGetVert(shape, i))));
      r.radius = static_cast<float>(cpPolyShapeGetRadius(shape));
      break;
    // An unknown kind adds no record, because recordSpace reads points[0] and points[1] without
    // checking the count.
    default:
      return;
  }
  out->push_back(std::move(r));
}

}  // namespace

PhysicsDebugNode* PhysicsDebugNode::create(cpSpace* space) {
  auto* node = new PhysicsDebugNode();
  if (!node->init()) {
    node->release();
    return nullptr;
  }
  node->setSpace(space);
  node->autorelease();
  return node;
}

cpSpace* PhysicsDebugNode::getSpace() const { return static_cast<cpSpace*>(_space.get()); }

bool PhysicsDebugNode::setSpace(cpSpace* space) { return _space.reset(space); }

void PhysicsDebugNode::recordSpace() {
  // Cleared before the null test, so a node without a space shows nothing instead of its last
  // picture.
  _records.clear();
  clear();
  cpSpace* space = getSpace();
  if (!space) return;
  cpSpaceEachShape(space, record_shape, &_records);
  for (const ShapeRecord& r : _records) {
    const Color4F& fill = r.isStatic ? kStaticFill : kShapeFill;
    switch (r.kind) {
      case ShapeRecord::Circle:
        drawDot(r.points[0], r.radius, fill);
        break;
      case ShapeRecord::Segment:
        // Radii below 1 are drawn as 1, so a segment of radius 0 still has a width, while 5 stays
        // 5.
        drawSegment(r.points[0], r.points[1], r.radius > 1.0f ? r.radius : 1.0f, fill);
        break;
      case ShapeRecord::Polygon:
        drawPolygon(r.points, static_cast<int>(r.points.size()), fill, 1.0f, kOutline);
        break;
    }
  }
}

void PhysicsDebugNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  recordSpace();
  DrawNode::draw(renderer, transform, flags);
}

}  // namespace extension
}  // namespace mirel2d
