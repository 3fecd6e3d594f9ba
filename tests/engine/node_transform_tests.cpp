// Node transforms checked against matrices worked out by hand.

#include <cmath>

#include "2d/Node.h"
#include "TestSupport.h"
#include "event/Touch.h"
#include "platform/GLView.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using mirel2d_test::LogCapture;

namespace {

// An absolute bound per entry. Near 300 neighbouring floats lie about 3e-5 apart, so it leaves
// room for a few rounding steps there, and for a cosine of 90 degrees that comes out close to 0.
constexpr float kTolerance = 1e-4f;

// The affine part of a node transform written as on paper: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  float a, b, c, d, tx, ty;
};

// Mat4 stores its columns one after another, so the X axis is in entries 0 and 1, the Y axis in 4
// and 5 and the translation in 12 and 13. The entries for z are not looked at here.
void expectAffine(const Mat4& m, const Affine& e, const std::string& what) {
  EXPECT_NEAR(m.m[0], e.a, kTolerance) << what << " a";
  EXPECT_NEAR(m.m[1], e.b, kTolerance) << what << " b";
  EXPECT_NEAR(m.m[4], e.c, kTolerance) << what << " c";
  EXPECT_NEAR(m.m[5], e.d, kTolerance) << what << " d";
  EXPECT_NEAR(m.m[12], e.tx, kTolerance) << what << " tx";
  EXPECT_NEAR(m.m[13], e.ty, kTolerance) << what << " ty";
}

void expectNear(const Vec2& actual, const Vec2& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what << " x";
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what << " y";
}

void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what << " x";
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what << " y";
  EXPECT_NEAR(actual.width, expected.width, kTolerance) << what << " width";
  EXPECT_NEAR(actual.height, expected.height, kTolerance) << what << " height";
}

// Owns a node for the length of a test.
RefPtr<Node> makeNode() {
  // The RefPtr takes a reference of its own, so the one that came with new is given up afterwards.
  // Releasing first would destroy the node before anything held it.
  RefPtr<Node> node(new Node());
  node->release();
  return node;
}

class NodeTransformTest : public EngineTest {};

TEST_F(NodeTransformTest, LocalTransformMatchesHandComputedMatrices) {
  const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2.0f;
  struct Case {
    const char* name;
    std::function<void(Node*)> setup;
    Affine expected;
  };
  const Case cases[] = {
      {"identity", [](Node*) {}, {1, 0, 0, 1, 0, 0}},
      {"position only", [](Node* n) { n->setPosition(10, 20); }, {1, 0, 0, 1, 10, 20}},
      // Anchor (20, 15) sits at the position; R(90 cw) S(2,3): x' = 3y - 35, y' = -2x + 60.
      {"rotation, scale and anchor",
       [](Node* n) {
         // The translation is the position less the scaled and turned anchor: (20, 15) goes to (3
         // * 15, -2 * 20) = (45, -40), so tx = 10 - 45 = -35 and ty = 20 + 40 = 60.
         n->setContentSize(Size(40, 30));
         n->setAnchorPoint(Vec2(0.5f, 0.5f));
         n->setPosition(10, 20);
         n->setRotation(90);
         n->setScale(2, 3);
       },
       {0, -2, 3, 0, -35, 60}},
      // Clockwise: the X axis turns towards -y.
      {"rotation 30", [](Node* n) { n->setRotation(30); }, {c30, -s30, s30, c30, 0, 0}},
      // Only the Y axis leans (to +x); the X axis stays.
      {"rotational skew X 30", [](Node* n) { n->setRotationSkewX(30); }, {1, 0, s30, c30, 0, 0}},
      // Only the X axis turns (clockwise); the Y axis stays.
      {"rotational skew Y 30", [](Node* n) { n->setRotationSkewY(30); }, {c30, -s30, 0, 1, 0, 0}},
      {"skew X 45", [](Node* n) { n->setSkewX(45); }, {1, 0, 1, 1, 0, 0}},
      {"skew Y 45", [](Node* n) { n->setSkewY(45); }, {1, 1, 0, 1, 0, 0}},
      // S * K = [2 0; 0 1][1 1; 0 1] = [2 2; 0 1]: the scale applies after the skew.
      {"scale then skew",
       [](Node* n) {
         n->setScale(2, 1);
         n->setSkewX(45);
       },
       {2, 0, 2, 1, 0, 0}},
      // Skew about the anchor (5, 5): x' = x + y - 10 + 7, y' = y - 5 + 8.
      {"skew about the anchor",
       [](Node* n) {
         n->setContentSize(Size(10, 10));
         n->setAnchorPoint(Vec2(0.5f, 0.5f));
         n->setPosition(7, 8);
         n->setSkewX(45);
       },
       {1, 0, 1, 1, -3, 3}},
      // The position is the lower-left corner: the anchor no longer shifts the content.
      {"ignore anchor for position",
       [](Node* n) {
         n->setContentSize(Size(40, 30));
         n->setAnchorPoint(Vec2(0.5f, 0.5f));
         n->setIgnoreAnchorPointForPosition(true);
         n->setPosition(10, 20);
       },
       {1, 0, 0, 1, 10, 20}},
      // Rotation about the centre with the corner at the position: the centre is (30, 35).
      {"ignore anchor with rotation",
       [](Node* n) {
         // The half turn takes the anchor offset (20, 15) to (-20, -15), so the content's origin
         // lands at (30 + 20, 35 + 15) = (50, 50).
         n->setContentSize(Size(40, 30));
         n->setAnchorPoint(Vec2(0.5f, 0.5f));
         n->setIgnoreAnchorPointForPosition(true);
         n->setPosition(10, 20);
         n->setRotation(180);
       },
       {-1, 0, 0, -1, 50, 50}},
      // The additional transform applies first, in the node's own space: 2 (p + (5, 0)).
      {"additional transform",
       [](Node* n) {
         // The order shows in tx: shifting before the scale gives 2 * 5 = 10, while shifting after
         // it would give 5.
         n->setScale(2);
         n->setAdditionalTransform(AffineTransform(1, 0, 0, 1, 5, 0));
       },
       {2, 0, 0, 2, 10, 0}},
      {"additional transform cleared",
       [](Node* n) {
         n->setAdditionalTransform(AffineTransform(1, 0, 0, 1, 5, 0));
         // A null Mat4 pointer takes the additional transform away again, so tx is back at 0
         // instead of 5.
         n->setAdditionalTransform(static_cast<const Mat4*>(nullptr));
       },
       {1, 0, 0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    // A new node for each case keeps the settings of one row out of the next.
    auto node = makeNode();
    c.setup(node.get());
    expectAffine(node->getNodeToParentTransform(), c.expected, c.name);
    // The affine getter is held to the same numbers by turning its result back into a 4x4 matrix;
    // the label's suffix tells which of the two forms failed.
    AffineTransform affine = node->getNodeToParentAffineTransform();
    expectAffine(affine.toMat4(), c.expected, std::string(c.name) + " (affine)");
  }
}

// Covers the z scale on the diagonal (entry 10) and the z translation (entry 14), which
// expectAffine leaves out.
TEST_F(NodeTransformTest, ScaleZAndPositionZReachTheMatrix) {
  auto node = makeNode();
  node->setScaleZ(3);
  node->setPositionZ(4);
  EXPECT_FLOAT_EQ(node->getNodeToParentTransform().m[10], 3);
  EXPECT_FLOAT_EQ(node->getNodeToParentTransform().m[14], 4);
}

// The reads between the setters are the point: a matrix kept from an earlier read has to be
// dropped when a property changes, and its inverse with it.
TEST_F(NodeTransformTest, ChangesAfterAReadAreSeen) {
  auto node = makeNode();
  node->setPosition(1, 2);
  expectAffine(node->getNodeToParentTransform(), {1, 0, 0, 1, 1, 2}, "first");
  node->setPositionX(5);
  expectAffine(node->getNodeToParentTransform(), {1, 0, 0, 1, 5, 2}, "after setPositionX");
  expectAffine(node->getParentToNodeTransform(), {1, 0, 0, 1, -5, -2}, "inverse follows");
  node->setContentSize(Size(10, 10));
  node->setAnchorPoint(Vec2(1, 1));
  // The anchor (1, 1) of a 10 by 10 content is the point (10, 10), so the translation is (5 - 10,
  // 2 - 10).
  expectAffine(node->getNodeToParentTransform(), {1, 0, 0, 1, -5, -8}, "after anchor");
}

TEST_F(NodeTransformTest, SetNodeToParentTransformHoldsUntilAPropertyChanges) {
  auto node = makeNode();
  // As equations this is x' = -y + 3 and y' = x + 4, so (1, 0) goes to (3, 5).
  Mat4 fixed = AffineTransform(0, 1, -1, 0, 3, 4).toMat4();
  node->setNodeToParentTransform(fixed);
  EXPECT_EQ(node->getNodeToParentTransform(), fixed);
  expectNear(node->convertToWorldSpace(Vec2(1, 0)), Vec2(3, 5), "uses the set matrix");
  // Setting the position discards the fixed matrix as a whole: its quarter turn goes too, and the
  // result is built from the node's properties alone.
  node->setPosition(7, 7);
  expectAffine(node->getNodeToParentTransform(), {1, 0, 0, 1, 7, 7}, "recomputed");
}

// parent: position (100, 50), scale 2; child: position (10, 0), rotation 90.
// child -> parent: (y + 10, -x); parent -> world: (2u + 100, 2v + 50).
class NodeChainTest : public NodeTransformTest {
 protected:
  void SetUp() override {
    root = makeNode();
    parent = makeNode();
    child = makeNode();
    parent->setPosition(100, 50);
    parent->setScale(2);
    child->setPosition(10, 0);
    child->setRotation(90);
    root->addChild(parent.get());
    parent->addChild(child.get());
  }
  // root keeps its default identity transform, which is why the matrix up to root equals the one
  // up to the world.
  RefPtr<Node> root, parent, child;
};

// Putting u = y + 10 and v = -x into the parent's equations gives x' = 2y + 120 and y' = -2x + 50,
// the numbers expected here; (1, 0) therefore lands on (120, 48).
TEST_F(NodeChainTest, WorldTransformIsTheProductUpTheChain) {
  expectAffine(child->getNodeToWorldTransform(), {0, -2, 2, 0, 120, 50}, "node to world");
  // The ancestor's own transform is left out: up to the parent, the scale of 2 and the shift by
  // (100, 50) do not appear.
  expectAffine(child->getNodeToParentTransform(parent.get()), {0, -1, 1, 0, 10, 0}, "up to the parent");
  expectAffine(child->getNodeToParentTransform(root.get()), {0, -2, 2, 0, 120, 50}, "up to the root");
  AffineTransform toWorld = child->getNodeToWorldAffineTransform();
  expectNear(toWorld.apply(Vec2(1, 0)), Vec2(120, 48), "affine form");
  expectAffine(child->getNodeToParentAffineTransform(parent.get()).toMat4(), {0, -1, 1, 0, 10, 0}, "affine, ancestor");
}

TEST_F(NodeChainTest, ConversionsRoundTrip) {
  expectNear(child->convertToWorldSpace(Vec2(1, 0)), Vec2(120, 48), "to world");
  expectNear(child->convertToNodeSpace(Vec2(120, 48)), Vec2(1, 0), "to node");
  expectAffine(child->getWorldToNodeTransform() * child->getNodeToWorldTransform(), {1, 0, 0, 1, 0, 0},
               "world to node inverts node to world");
  expectAffine(child->getWorldToNodeAffineTransform().toMat4() * child->getNodeToWorldTransform(), {1, 0, 0, 1, 0, 0},
               "affine inverse");
  expectAffine(child->getParentToNodeAffineTransform().toMat4() * child->getNodeToParentTransform(), {1, 0, 0, 1, 0, 0},
               "parent to node inverts node to parent");

  // Anchor, skew and uneven scale now come together on top of the rotation. No matrix is worked
  // out for this mix; the check is that the two directions undo each other, with inverses renewed
  // after the reads above.
  child->setContentSize(Size(40, 20));
  child->setAnchorPoint(Vec2(0.25f, 0.5f));
  child->setSkewY(20);
  child->setScale(1.5f, 0.5f);
  // The points take in two opposite corners of the content and two places outside it, as
  // conversions are not limited to the content.
  for (const Vec2& p : {Vec2(0, 0), Vec2(3, -7), Vec2(40, 20), Vec2(-12.5f, 8)}) {
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p, "round trip");
    expectNear(child->convertToNodeSpaceAR(child->convertToWorldSpaceAR(p)), p, "round trip AR");
  }
}

// With the anchor at (20, 15), the content's lower-left corner lies at (80, 85) in the world. The
// plain conversion measures from that corner, the AR one from the anchor.
TEST_F(NodeTransformTest, ARConversionsMeasureFromTheAnchor) {
  auto node = makeNode();
  node->setContentSize(Size(40, 30));
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setPosition(100, 100);
  expectNear(node->convertToWorldSpaceAR(Vec2::ZERO), Vec2(100, 100), "anchor lands on the position");
  expectNear(node->convertToNodeSpaceAR(Vec2(100, 100)), Vec2::ZERO, "and back");
  expectNear(node->convertToNodeSpace(Vec2(100, 100)), Vec2(20, 15), "the anchor in points");
  EXPECT_EQ(node->getAnchorPointInPoints(), Vec2(20, 15));
}

TEST_F(NodeTransformTest, BoundingBoxIsTheTransformedContentInParentSpace) {
  struct Case {
    const char* name;
    Size size;
    float rotation;
    Vec2 scale;
    Rect expected;
  };
  // Half the diagonal of a 10 by 10 square, about 7.07: how far its corners reach from the centre
  // along each axis after a turn of 45 degrees.
  const float h = 5.0f * std::sqrt(2.0f);
  // The centre stays at (100, 100), so each box is the centre less half the resulting size:
  // scaled, 40 by 20 becomes 80 by 10 and starts at (60, 95). A negative scale still gives a
  // positive width.
  const Case cases[] = {
      {"plain", {40, 20}, 0, {1, 1}, {80, 90, 40, 20}},
      {"rotated 90", {40, 20}, 90, {1, 1}, {90, 80, 20, 40}},
      {"rotated 45", {10, 10}, 45, {1, 1}, {100 - h, 100 - h, 2 * h, 2 * h}},
      {"scaled", {40, 20}, 0, {2, 0.5f}, {60, 95, 80, 10}},
      {"mirrored", {40, 20}, 0, {-1, 1}, {80, 90, 40, 20}},
  };
  for (const Case& c : cases) {
    auto node = makeNode();
    node->setContentSize(c.size);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(100, 100);
    node->setRotation(c.rotation);
    node->setScale(c.scale.x, c.scale.y);
    expectRect(node->getBoundingBox(), c.expected, c.name);
  }
}

TEST_F(NodeTransformTest, NormalizedPositionFollowsTheParentSize) {
  auto parent = makeNode();
  auto child = makeNode();
  parent->setContentSize(Size(200, 100));
  // The fractions need a parent to be turned into points. Under the 200 by 100 parent they give
  // (100, 25), and widening it to 400 moves x to 200 without another call on the child.
  child->setNormalizedPosition(Vec2(0.5f, 0.25f));
  EXPECT_EQ(child->getPosition(), Vec2::ZERO) << "no parent yet";
  parent->addChild(child.get());
  EXPECT_EQ(child->getPosition(), Vec2(100, 25));
  parent->setContentSize(Size(400, 100));
  EXPECT_EQ(child->getPosition(), Vec2(200, 25));
  EXPECT_EQ(child->getNormalizedPosition(), Vec2(0.5f, 0.25f));
  // Were the normalized position still in force, the 10 by 10 parent below would move the child to
  // (5, 2.5).
  child->setPosition(1, 1);
  parent->setContentSize(Size(10, 10));
  EXPECT_EQ(child->getPosition(), Vec2(1, 1)) << "an absolute position ends the normalized one";
}

TEST_F(NodeTransformTest, GettersReturnWhatWasSet) {
  auto node = makeNode();
  node->setRotationSkewX(10);
  node->setRotationSkewY(20);
  EXPECT_FLOAT_EQ(node->getRotationSkewX(), 10);
  EXPECT_FLOAT_EQ(node->getRotationSkewY(), 20);
  // One rotation writes both skew angles, replacing the 10 and 20 set before.
  node->setRotation(33);
  EXPECT_FLOAT_EQ(node->getRotation(), 33);
  EXPECT_FLOAT_EQ(node->getRotationSkewY(), 33);
  node->setScale(2, 3);
  EXPECT_FLOAT_EQ(node->getScaleX(), 2);
  EXPECT_FLOAT_EQ(node->getScaleY(), 3);
  // This leaves the axes at 4 and 3; getScale then answers with the X value.
  node->setScaleX(4);
  EXPECT_FLOAT_EQ(node->getScale(), 4);
  float x = 0, y = 0;
  node->setPosition(Vec2(5, 6));
  node->getPosition(&x, &y);
  // Null out-pointers are accepted, and x and y keep what the call before wrote.
  node->getPosition(nullptr, nullptr);
  EXPECT_EQ(Vec2(x, y), Vec2(5, 6));
  EXPECT_FLOAT_EQ(node->getPositionX(), 5);
  EXPECT_FLOAT_EQ(node->getPositionY(), 6);
}

// A view of a fixed size, so that touches flip from window to GL coordinates.
class SizedView : public GLView {
 public:
  // Writes the inherited frame size directly, since there is no window to supply one.
  SizedView(float w, float h) { _frameSize = Size(w, h); }
  void end() override {}
  bool isOpenGLReady() override { return false; }
  void swapBuffers() override {}
  bool windowShouldClose() override { return false; }
};

TEST_F(NodeTransformTest, TouchesTrackStartPreviousAndDelta) {
  RefPtr<Touch> touch(new Touch());
  touch->release();
  touch->setTouchInfo(3, 10, 20);
  // The second call with the same id is a move: the old point becomes the previous location, while
  // the start stays at (10, 20).
  touch->setTouchInfo(3, 15, 18, 0.5f, 1.0f);
  EXPECT_EQ(touch->getID(), 3);
  EXPECT_EQ(touch->getStartLocationInView(), Vec2(10, 20));
  EXPECT_EQ(touch->getPreviousLocationInView(), Vec2(10, 20));
  EXPECT_EQ(touch->getLocationInView(), Vec2(15, 18));
  EXPECT_FLOAT_EQ(touch->getCurrentForce(), 0.5f);
  EXPECT_FLOAT_EQ(touch->getMaxForce(), 1.0f);
  // No view is set yet, so the flip from window to GL coordinates uses the height of the
  // director's window size.
  const float height = Director::getInstance()->getWinSize().height;
  EXPECT_EQ(touch->getLocation(), Vec2(15, height - 18)) << "headless: flipped over the design area, as in a window";
  EXPECT_EQ(touch->getLocation(), Director::getInstance()->convertToGL(touch->getLocationInView()));

  auto* view = new SizedView(480, 320);
  Director::getInstance()->setOpenGLView(view);
  // The director keeps the view in use, so the test gives up its own reference. From here y is
  // flipped over 320: 320 - 18 = 302 and 320 - 20 = 300, which makes the delta (5, 2).
  view->release();
  EXPECT_EQ(touch->getLocation(), Vec2(15, 302));
  EXPECT_EQ(touch->getPreviousLocation(), Vec2(10, 300));
  EXPECT_EQ(touch->getStartLocation(), Vec2(10, 300));
  EXPECT_EQ(touch->getDelta(), Vec2(5, 2)) << "moving up the window is +y in GL";

  auto node = makeNode();
  node->setPosition(5, 2);
  node->setContentSize(Size(20, 20));
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  // The node's corner is at (5 - 10, 2 - 10) = (-5, -8), so the touch at (15, 302) reads (20, 310)
  // from the corner and (10, 300) from the anchor.
  expectNear(node->convertTouchToNodeSpace(touch.get()), Vec2(20, 310), "touch in node space");
  expectNear(node->convertTouchToNodeSpaceAR(touch.get()), Vec2(10, 300), "touch from the anchor");
  LogCapture logs;
  EXPECT_EQ(node->convertTouchToNodeSpace(nullptr), Vec2::ZERO);
  EXPECT_EQ(node->convertTouchToNodeSpaceAR(nullptr), Vec2::ZERO);
  EXPECT_EQ(logs.countContaining("touch is null"), 2u);
}

}  // namespace
