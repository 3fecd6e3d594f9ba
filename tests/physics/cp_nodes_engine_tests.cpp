// The physics nodes on their own (no keeper): a sprite follows its body's
// position and rotation as the space steps, and the debug node's records
// are the space's shapes in world coordinates.

#include <gtest/gtest.h>

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "extension/PhysicsDebugNode.h"
#include "extension/PhysicsSprite.h"

using mirel2d::Vec2;
using mirel2d::extension::PhysicsDebugNode;
using mirel2d::extension::PhysicsSprite;

namespace {

// Owns a Chipmunk space together with the bodies and shapes made through it, so a test that
// returns early on a failed ASSERT still frees them all.
struct Space {
  cpSpace* space = cpSpaceNew();
  std::vector<cpBody*> bodies;
  std::vector<cpShape*> shapes;
  cpBody* body(double x, double y, double angle) {
    cpBody* b = cpSpaceAddBody(space, cpBodyNew(1, 10));
    cpBodySetPosition(b, cpv(x, y));
    cpBodySetAngle(b, angle);
    bodies.push_back(b);
    return b;
  }
  // The shape must already be attached to its body. Once added here it belongs to this struct, so
  // callers must not free it.
  cpShape* add(cpShape* s) {
    shapes.push_back(cpSpaceAddShape(space, s));
    return s;
  }
  // Shapes go first because they point at their bodies, and the space goes last because both must
  // be removed from it before they are freed. The space's built-in static body is not in the list;
  // cpSpaceFree deals with it.
  ~Space() {
    for (cpShape* s : shapes) cpSpaceRemoveShape(space, s), cpShapeFree(s);
    for (cpBody* b : bodies) cpSpaceRemoveBody(space, b), cpBodyFree(b);
    cpSpaceFree(space);
  }
};

constexpr double kDeg = 180.0 / M_PI;

TEST(PhysicsNodes, SpriteFollowsItsBody) {
  mirel2d::extension::setPhysicsKeeper(nullptr);
  Space w;
  cpSpaceSetGravity(w.space, cpv(3, -50));
  cpBody* b = w.body(10, 20, 0.5);
  cpBodySetAngularVelocity(b, 2);
  PhysicsSprite* sprite = PhysicsSprite::create();
  ASSERT_NE(sprite, nullptr);
  sprite->retain();
  EXPECT_EQ(sprite->getCPBody(), nullptr);
  sprite->setPosition(1, 2);
  EXPECT_EQ(sprite->getPosition(), Vec2(1, 2)) << "without a body it is a sprite";
  sprite->setCPBody(b);
  // The sprite is never updated by hand: after each step its getters must already agree with the
  // body. The angle starts at 0.5 and grows by 2/60 a step, reaching 1.5 radians after 30 steps.
  for (int step = 0; step < 30; ++step) {
    cpSpaceStep(w.space, 1.0 / 60);
    cpVect p = cpBodyGetPosition(b);
    ASSERT_EQ(sprite->getPosition(), Vec2(static_cast<float>(p.x), static_cast<float>(p.y))) << "step " << step;
    // Chipmunk angles are counterclockwise radians, hence the minus sign and the factor.
    ASSERT_FLOAT_EQ(sprite->getRotation(), static_cast<float>(-cpBodyGetAngle(b) * kDeg)) << "clockwise degrees";
    // Elements 12 and 13 hold the translation; element 0 is the cosine of the angle because the
    // sprite is unscaled.
    const auto& m = sprite->getNodeToParentTransform();
    ASSERT_FLOAT_EQ(m.m[12], static_cast<float>(p.x)) << "the transform follows too";
    ASSERT_FLOAT_EQ(m.m[13], static_cast<float>(p.y));
    ASSERT_NEAR(m.m[0], std::cos(cpBodyGetAngle(b)), 1e-5);
  }
  sprite->setPosition(-4, 8);
  EXPECT_EQ(cpBodyGetPosition(b).x, -4) << "setting the position moves the body";
  sprite->setRotation(90);
  EXPECT_NEAR(cpBodyGetAngle(b), -M_PI / 2, 1e-6);

  sprite->setIgnoreBodyRotation(true);
  sprite->setRotation(15);
  // The body still has angular velocity 2, so one step takes it from -π/2 to about -1.537, while
  // the sprite stays at 15 degrees.
  cpSpaceStep(w.space, 1.0 / 60);
  EXPECT_FLOAT_EQ(sprite->getRotation(), 15) << "its own rotation, not the body's";
  EXPECT_NEAR(cpBodyGetAngle(b), -M_PI / 2 + 2.0 / 60, 1e-4) << "and the body keeps turning on its own";
  EXPECT_TRUE(sprite->isDirty());
  // Lets go of the body before the Space destructor frees it.
  sprite->setCPBody(nullptr);
  sprite->release();
}

TEST(PhysicsNodes, DebugNodeRecordsTheSpaceShapes) {
  mirel2d::extension::setPhysicsKeeper(nullptr);
  Space w;
  cpBody* a = w.body(5, 5, M_PI / 2);
  cpBody* b = w.body(-10, 0, 0);
  // The quarter turn takes the offset (1, 0) to (0, 1), so the centre lands at (5, 6) in the
  // world.
  w.add(cpCircleShapeNew(a, 3, cpv(1, 0)));
  w.add(cpSegmentShapeNew(cpSpaceGetStaticBody(w.space), cpv(-50, 0), cpv(50, 0), 2));
  cpVect box[] = {cpv(0, 0), cpv(0, 2), cpv(2, 2), cpv(2, 0)};
  w.add(cpPolyShapeNew(b, 4, box, cpTransformIdentity, 0));
  PhysicsDebugNode* node = PhysicsDebugNode::create(w.space);
  ASSERT_NE(node, nullptr);
  node->retain();
  EXPECT_EQ(node->getSpace(), w.space);
  node->recordSpace();
  const auto& records = node->getShapeRecords();
  ASSERT_EQ(records.size(), 3u);
  int circles = 0, segments = 0, polygons = 0;
  for (const auto& r : records) {
    switch (r.kind) {
      case PhysicsDebugNode::ShapeRecord::Circle:
        ++circles;
        EXPECT_NEAR(r.points[0].x, 5, 1e-5) << "offset turned with the body";
        EXPECT_NEAR(r.points[0].y, 6, 1e-5);
        EXPECT_FLOAT_EQ(r.radius, 3);
        EXPECT_FALSE(r.isStatic);
        break;
      case PhysicsDebugNode::ShapeRecord::Segment:
        ++segments;
        EXPECT_EQ(r.points[0], Vec2(-50, 0));
        EXPECT_EQ(r.points[1], Vec2(50, 0));
        EXPECT_FLOAT_EQ(r.radius, 2);
        EXPECT_TRUE(r.isStatic);
        break;
      case PhysicsDebugNode::ShapeRecord::Polygon:
        ++polygons;
        ASSERT_EQ(r.points.size(), 4u);
        // The body is unrotated at x = -10 and the box is 2 wide, so world x runs from -10 to -8.
        for (const Vec2& p : r.points) {
          EXPECT_GE(p.x, -10.0f);
          EXPECT_LE(p.x, -8.0f);
        }
        break;
    }
  }
  // The weights give each kind its own digit, so 111 means exactly one of each, in whatever order
  // they were recorded.
  EXPECT_EQ(circles + segments * 10 + polygons * 100, 111);
  cpSpaceStep(w.space, 1.0 / 60);
  // The records still hold three shapes here, so the next recording has to clear them.
  node->setSpace(nullptr);
  node->recordSpace();
  EXPECT_TRUE(node->getShapeRecords().empty()) << "no space, nothing recorded";
  node->release();
}

}  // namespace
