// Layers, the protected node and the parallax node.

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "2d/Layer.h"
#include "2d/ParallaxNode.h"
#include "2d/ProtectedNode.h"
#include "2d/Scene.h"
#include "TestSupport.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using mirel2d_test::LogCapture;

namespace {

void expect_colour(const Color4F& actual, const Color4F& expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(actual.r, expected.r, 1e-5);
  EXPECT_NEAR(actual.g, expected.g, 1e-5);
  EXPECT_NEAR(actual.b, expected.b, 1e-5);
  EXPECT_NEAR(actual.a, expected.a, 1e-5);
}

using LayerTest = EngineTest;

TEST_F(LayerTest, ColourLayerFillsItsSizeWithItsColourAndOpacity) {
  LayerColor* layer = LayerColor::create(Color4B(255, 0, 51, 128), 40.0f, 20.0f);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getContentSize(), Size(40.0f, 20.0f));
  EXPECT_EQ(layer->getOpacity(), 128);
  for (int corner = 0; corner < 4; ++corner)
    expect_colour(layer->getCornerColor(corner), Color4F(1.0f, 0.0f, 0.2f, 128 / 255.0f), "corner");
  layer->setColor(Color3B(0, 255, 0));
  layer->setOpacity(255);
  expect_colour(layer->getCornerColor(3), Color4F(0.0f, 1.0f, 0.0f, 1.0f), "after setColor");
  layer->changeWidthAndHeight(5.0f, 6.0f);
  layer->changeWidth(7.0f);
  EXPECT_EQ(layer->getContentSize(), Size(7.0f, 6.0f));
  EXPECT_EQ(layer->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);

  LogCapture capture;
  // Three refused inputs, one line each: a negative height, a width that is no number, and a
  // corner past 3. The failed change must leave the size at 7 by 6.
  layer->changeHeight(-1.0f);
  EXPECT_EQ(LayerColor::create(Color4B::WHITE, std::nanf(""), 1.0f), nullptr);
  layer->getCornerColor(4);
  EXPECT_EQ(layer->getContentSize(), Size(7.0f, 6.0f));
  EXPECT_EQ(capture.lines.size(), 3u);

  LayerColor* plain = LayerColor::create();
  EXPECT_EQ(plain->getContentSize(), Size(Director::kDefaultDesignWidth, Director::kDefaultDesignHeight));
  EXPECT_EQ(plain->getOpacity(), 0);
}

TEST_F(LayerTest, GradientBlendsAlongItsVector) {
  struct Case {
    const char* name;
    Vec2 vector;
    bool compressed;
    float lowerLeft, lowerRight, upperLeft, upperRight;  // share of the start colour
  };
  // Along (2, 1) without compression the corners miss the full colours.
  const float c = std::sqrt(2.0f), k = 1.0f / std::sqrt(5.0f);
  // Share of the start colour at a corner, with x and y being -1 or 1. The unit direction is (2k,
  // k), and the projection on it is spread over -c to c. For the lower left that is (1.414 +
  // 1.342) / 2.828, about 0.974, so even the nearest corner falls short of 1.
  auto share = [&](float x, float y) { return (c - x * 2.0f * k - y * k) / (2.0f * c); };
  // The compressed cases divide by the sum of the vector's parts, taken without sign, instead. For
  // (2, 1) the lower right projects to 2 - 1 = 1 out of 3, which leaves (3 - 1) / 6 = 1/3 of the
  // start colour.
  const Case cases[] = {
      {"downwards: start at the top", Vec2(0.0f, -1.0f), true, 0.0f, 0.0f, 1.0f, 1.0f},
      {"to the right: start on the left", Vec2(1.0f, 0.0f), true, 1.0f, 0.0f, 1.0f, 0.0f},
      {"diagonal: full colours at the corners", Vec2(1.0f, 1.0f), true, 1.0f, 0.5f, 0.5f, 0.0f},
      {"shallow, compressed: still full colours at the corners", Vec2(2.0f, 1.0f), true, 1.0f, 1.0f / 3.0f, 2.0f / 3.0f,
       0.0f},
      {"shallow, not compressed", Vec2(2.0f, 1.0f), false, share(-1, -1), share(1, -1), share(-1, 1), share(1, 1)},
      {"no direction: the start colour only", Vec2(0.0f, 0.0f), true, 1.0f, 1.0f, 1.0f, 1.0f},
  };
  // Going from opaque white to all zeros makes every channel, alpha included, equal to the share,
  // so one number per corner is enough.
  LayerGradient* layer = LayerGradient::create(Color4B(255, 255, 255, 255), Color4B(0, 0, 0, 0));
  ASSERT_NE(layer, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer->setCompressedInterpolation(c.compressed);
    layer->setVector(c.vector);
    const float shares[4] = {c.lowerLeft, c.lowerRight, c.upperLeft, c.upperRight};
    for (int i = 0; i < 4; ++i)
      expect_colour(layer->getCornerColor(i), Color4F(shares[i], shares[i], shares[i], shares[i]), "corner");
  }
  // The cast wraps 256 to 0 before the call, so the setter sees 0.
  layer->setStartOpacity(static_cast<uint8_t>(256));
  EXPECT_EQ(layer->getStartOpacity(), 0);
  layer->setEndColor(Color3B::RED);
  EXPECT_EQ(layer->getEndColor(), Color3B::RED);
  layer->setStartColor(Color3B::BLUE);
  EXPECT_EQ(layer->getStartColor(), Color3B::BLUE);
}

TEST_F(LayerTest, MultiplexShowsOneLayerAtATime) {
  auto* multiplex = new LayerMultiplex();
  Vector<Layer*> layers;
  Layer* first = Layer::create();
  Layer* second = Layer::create();
  layers.pushBack(first);
  layers.pushBack(second);
  ASSERT_TRUE(multiplex->initWithArray(layers));
  EXPECT_EQ(multiplex->getChildren(), (std::vector<Node*>{first}));
  multiplex->switchTo(1);
  EXPECT_EQ(multiplex->getChildren(), (std::vector<Node*>{second}));
  EXPECT_EQ(first->getParent(), nullptr);

  // The extra reference keeps second readable after the multiplex has dropped both of its own.
  // Without it the count check could read a freed layer.
  second->retain();
  const unsigned int held = second->getReferenceCount();
  multiplex->switchToAndReleaseMe(0);
  EXPECT_EQ(multiplex->getChildren(), (std::vector<Node*>{first}));
  EXPECT_EQ(second->getReferenceCount(), held - 2) << "neither the list nor the tree holds it";
  second->release();

  LogCapture capture;
  // Index 1 lost its layer above, -1 and 2 lie outside the list, and null is no layer: four
  // refusals. Together they must leave the shown layer in place.
  multiplex->switchTo(1);  // released slot
  multiplex->switchTo(-1);
  multiplex->switchTo(2);
  multiplex->addLayer(nullptr);
  EXPECT_EQ(capture.lines.size(), 4u);
  EXPECT_EQ(multiplex->getChildren(), (std::vector<Node*>{first}));

  auto* empty = new LayerMultiplex();
  EXPECT_TRUE(empty->initWithArray(Vector<Layer*>()));
  EXPECT_TRUE(empty->getChildren().empty());
  empty->release();
  multiplex->release();
}

TEST_F(LayerTest, ParallaxChildrenMoveByTheirRatio) {
  Scene* scene = Scene::create();
  ParallaxNode* parallax = ParallaxNode::create();
  Node* far = Node::create();
  Node* near = Node::create();
  scene->addChild(parallax);
  parallax->addChild(far, 0, Vec2(0.5f, 0.0f), Vec2(10.0f, 20.0f));
  parallax->addChild(near, 1, Vec2(2.0f, 1.0f), Vec2(0.0f, 0.0f));
  EXPECT_EQ(far->getPosition(), Vec2(10.0f, 20.0f));

  parallax->setPosition(Vec2(-100.0f, 0.0f));
  // Visiting applies the ratios. A child's own position becomes node * ratio - node + offset, so
  // that adding the node's position back gives the slowed or sped up movement. For far x: -100 *
  // 0.5 + 100 + 10 = 60. For near x: -100 * 2 + 100 = -100.
  scene->visit();
  // On screen a child sits at node position + own position: far moved by half, near twice as much.
  EXPECT_EQ(far->getPosition(), Vec2(50.0f + 10.0f, 20.0f));
  EXPECT_EQ(near->getPosition(), Vec2(-100.0f, 0.0f));
  EXPECT_EQ(parallax->getPosition().x + far->getPosition().x, -50.0f + 10.0f);

  // An ancestor's movement counts too.
  scene->setPosition(Vec2(0.0f, 30.0f));
  // The node's position is summed up through its ancestors, here (-100, 30). Far has ratio 0 in y,
  // so it gets 30 * 0 - 30 + 20 = -10 and stays at 20 on screen.
  parallax->updateParallax();
  EXPECT_EQ(far->getPosition(), Vec2(60.0f, -30.0f + 20.0f));

  LogCapture capture;
  parallax->addChild(Node::create(), 0);
  EXPECT_EQ(capture.lines.size(), 1u) << "a child without ratio is refused";
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (const auto& [ratio, offset] : {std::make_pair(Vec2(nan, 1.0f), Vec2()), std::make_pair(Vec2(1.0f, inf), Vec2()),
                                      std::make_pair(Vec2(1.0f, 1.0f), Vec2(-inf, 0.0f))}) {
    Node* odd = Node::create();
    parallax->addChild(odd, 0, ratio, offset);
    EXPECT_EQ(odd->getParent(), nullptr) << "a ratio or offset that is no finite number is refused";
  }
  parallax->removeChild(near);
  EXPECT_EQ(parallax->getChildrenCount(), 1);
  far->removeFromParent();
  // Were far still followed, moving the node back to 0 would set its x to 10. Staying at 60 shows
  // that removeFromParent also ended the tracking.
  parallax->setPosition(Vec2(0.0f, 0.0f));
  parallax->updateParallax();
  EXPECT_EQ(far->getPosition(), Vec2(60.0f, -10.0f)) << "a removed child no longer follows";
}

// Writes to a list it does not own, so the list must outlive the node. Life events are written
// before the base call, and draw writes its entry and paints nothing.
class Recorder : public Node {
 public:
  Recorder(std::vector<std::string>* trace, std::string name) : _trace(trace), _name(std::move(name)) {}
  void onEnter() override {
    _trace->push_back(_name + ".enter");
    Node::onEnter();
  }
  void onExit() override {
    _trace->push_back(_name + ".exit");
    Node::onExit();
  }
  void cleanup() override {
    _trace->push_back(_name + ".cleanup");
    Node::cleanup();
  }
  void draw(Renderer*, const Mat4&, uint32_t) override { _trace->push_back(_name + ".draw"); }

 private:
  std::vector<std::string>* _trace;
  std::string _name;
};

TEST_F(LayerTest, ProtectedChildrenShareLifeAndDrawingButNotTheChildList) {
  std::vector<std::string> trace;
  auto* parent = new ProtectedNode();
  auto* guarded = new Recorder(&trace, "guarded");
  auto* behind = new Recorder(&trace, "behind");
  auto* child = new Recorder(&trace, "child");
  // The second argument orders drawing across both lists: behind at -1, child at 0, guarded at 1.
  parent->addProtectedChild(guarded, 1, 7);
  parent->addProtectedChild(behind, -1);
  parent->addChild(child, 0);
  EXPECT_EQ(parent->getChildrenCount(), 1);
  EXPECT_EQ(parent->getProtectedChildByTag(7), guarded);
  EXPECT_EQ(guarded->getParent(), parent);

  Scene* scene = Scene::create();
  // The scene must be running before parent is added, so that adding it sends enter down to parent
  // and on to its protected children.
  scene->onEnter();  // as the director would
  scene->addChild(parent);
  EXPECT_TRUE(guarded->isRunning());
  trace.clear();
  scene->visit();
  EXPECT_EQ(trace, (std::vector<std::string>{"behind.draw", "child.draw", "guarded.draw"}));

  parent->removeAllChildren();
  EXPECT_EQ(parent->getProtectedChildren().size(), 2u) << "ordinary removal leaves them";
  trace.clear();
  parent->removeProtectedChildByTag(7);
  EXPECT_EQ(trace, (std::vector<std::string>{"guarded.exit", "guarded.cleanup"}));
  EXPECT_EQ(guarded->getParent(), nullptr);
  trace.clear();
  // Guarded and child are already out, so the exit and cleanup passed down reach behind alone.
  parent->removeFromParent();
  EXPECT_EQ(trace, (std::vector<std::string>{"behind.exit", "behind.cleanup"}));

  LogCapture capture;
  parent->addProtectedChild(nullptr);
  parent->addProtectedChild(behind);  // already has a parent
  parent->reorderProtectedChild(child, 3);
  EXPECT_EQ(capture.lines.size(), 3u);
  // Each came from new and still has the test's reference. Parent may go first, because behind
  // keeps that reference when parent lets go of it.
  for (Node* n : std::vector<Node*>{parent, guarded, behind, child}) n->release();
}

// A protected child's handler may take out another the walk has yet to
// reach: that one is told nothing more (and is not left running outside).
TEST_F(LayerTest, AProtectedChildTakenOutDuringAWalkIsToldNoMore) {
  auto* parent = new ProtectedNode();
  auto* first = new Node();
  auto* second = new Node();
  parent->addProtectedChild(first, -1);
  parent->addProtectedChild(second, 1);
  // Removing second now drops its last lasting owner in the middle of the walk, so the walk must
  // not count on it staying alive. The test likewise reads only the counter afterwards, not the
  // pointer.
  second->release();  // the parent holds it alone
  int secondEvents = 0;
  second->setOnEnterCallback([&secondEvents] { ++secondEvents; });
  second->setOnExitCallback([&secondEvents] { ++secondEvents; });
  // First has the lower order number and enters first, so its callback takes second out before
  // second's turn.
  first->setOnEnterCallback([parent, second] { parent->removeProtectedChild(second); });
  parent->onEnter();
  EXPECT_EQ(parent->getProtectedChildren().size(), 1u);
  // Zero covers exit too: second never entered, so removing it must not send one.
  EXPECT_EQ(secondEvents, 0);
  EXPECT_TRUE(first->isRunning());
  parent->onExit();
  parent->release();
  first->release();
}

}  // namespace
