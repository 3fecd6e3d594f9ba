// Engine actions driven frame by frame through an action manager at a fixed
// 1/60 s step: values at exact frames, composition, reversal, easing curves,
// and actions on sprites and progress timers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "2d/Animation.h"
#include "2d/Node.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "TestSupport.h"
#include "actions/ActionManager.h"
#include "actions/ActionTypes.h"
#include "actions/TweenFunctions.h"
#include "base/Director.h"
#include "renderer/Texture2D.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using mirel2d_test::LogCapture;

namespace {

// The first update after runAction already advances an action by a full step, so n calls cover
// n/60 s: 30 steps are half of a one-second action and 60 finish it. The step counts below are all
// worked out from that.
constexpr float kDt = 1.0f / 60.0f;

// The node gets a manager of its own, so that actions advance only when a test calls frames().
// Both objects come from new and are held by raw pointer, which leaves their release to TearDown.
// Actions come from create() and are kept by the current pool, so a test may go on using one after
// the manager has dropped it.
class Actions : public EngineTest {
 protected:
  void SetUp() override {
    manager = new ActionManager();
    node = new Node();
    node->setActionManager(manager);
    // No scene runs here to enter the node, so the fixture does it by hand and pairs it with
    // onExit in TearDown.
    node->onEnter();
  }
  void TearDown() override {
    // Order matters: the actions go while their target is still alive, then the node, then the
    // manager it was given. The pool is cleared last of the four, which drops the actions the test
    // created before the base class finishes.
    manager->removeAllActions();
    node->onExit();
    node->release();
    manager->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
    EngineTest::TearDown();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) manager->update(kDt);
  }
  // Applies the action at progress t directly (started on the node first).
  void at(FiniteTimeAction* action, float t) {
    // Starting takes the node's present state as the beginning, so calls in a row build on each
    // other for relative actions: a second MoveBy starts where the first left the node. The
    // manager is not involved, t is a share of the duration rather than seconds, and the action is
    // left started.
    action->startWithTarget(node);
    action->update(t);
  }

  ActionManager* manager = nullptr;
  Node* node = nullptr;
};

TEST_F(Actions, MoveByRepeatedTwiceReaches200AtTwoSeconds) {
  node->runAction(Repeat::create(MoveBy::create(1, Vec2(100, 0)), 2));
  frames(30);
  EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
  frames(30);
  EXPECT_FLOAT_EQ(node->getPositionX(), 100);
  // After 60 + 59 = 119 of 120 steps the node is at about 198.3. The second round therefore has to
  // be under way with the action still registered, and only step 120 may end it.
  frames(59);
  EXPECT_LT(node->getPositionX(), 200);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1);
  frames(1);
  EXPECT_FLOAT_EQ(node->getPositionX(), 200);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Actions, SequenceRunsOneAfterTheOther) {
  // One second and then half a second make 90 steps. At step 60 the move is complete while the
  // rotation is still exactly 0. 15 steps later the rotation is halfway through its 30 steps, at
  // 45 degrees.
  node->runAction(Sequence::createWithTwoActions(MoveTo::create(1, Vec2(60, 30)), RotateBy::create(0.5f, 90)));
  frames(60);
  EXPECT_FLOAT_EQ(node->getPositionX(), 60);
  EXPECT_FLOAT_EQ(node->getPositionY(), 30);
  EXPECT_FLOAT_EQ(node->getRotation(), 0);
  frames(15);
  EXPECT_NEAR(node->getRotation(), 45, 1e-3);
  frames(15);
  EXPECT_FLOAT_EQ(node->getRotation(), 90);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Actions, SpawnRunsSideBySideForTheLongest) {
  // The scale lasts 30 steps and the move 60. The shorter action has to reach its end value at
  // step 30, while the spawn itself stays registered until the longer one is done.
  node->runAction(Spawn::create({MoveBy::create(1, Vec2(100, 0)), ScaleTo::create(0.5f, 2)}));
  frames(30);
  EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
  EXPECT_FLOAT_EQ(node->getScale(), 2);
  frames(30);
  EXPECT_FLOAT_EQ(node->getPositionX(), 100);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Actions, RepeatForeverRunsUntilStoppedByTag) {
  Action* forever = RepeatForever::create(RotateBy::create(1, 360));
  forever->setTag(7);
  node->runAction(forever);
  // 90 steps are one and a half turns, and the angle is expected to add up to 540 instead of
  // wrapping at 360. The tolerance is wider than elsewhere because the value crosses a round
  // boundary.
  frames(90);
  EXPECT_NEAR(node->getRotation(), 540, 1e-2);
  EXPECT_FALSE(forever->isDone());
  node->stopActionByTag(7);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
  // Compared exactly afterwards: once the action is stopped nothing writes the rotation, so not
  // even a rounding difference is allowed.
  const float stopped = node->getRotation();
  frames(10);
  EXPECT_EQ(node->getRotation(), stopped);
}

TEST_F(Actions, SpeedDoublesTheRate) {
  node->runAction(Speed::create(MoveBy::create(1, Vec2(100, 0)), 2));
  // 15 steps are 0.25 s, which at rate 2 is 0.5 s of the inner move, or 50 units. The whole second
  // of movement is used up after 30 steps.
  frames(15);
  EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
  frames(15);
  EXPECT_FLOAT_EQ(node->getPositionX(), 100);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Actions, ByActionsFollowedByTheirReverseComeBack) {
  // The position is away from zero, so a reverse that returned to the origin instead of the start
  // would show up in the checks below.
  node->setPosition(10, 20);
  // Mid-range channels leave room for the tint: 100 becomes 150, 40 and 120 at the far end.
  // Nothing is cut off at 0 or 255, so the way back can restore the colour exactly.
  node->setColor(Color3B(100, 100, 100));
  const std::vector<std::function<ActionInterval*()>> makers = {
      [] { return MoveBy::create(0.5f, Vec2(30, -40)); },
      [] { return JumpBy::create(0.5f, Vec2(30, 0), 20, 2); },
      [] { return RotateBy::create(0.5f, 120, 60); },
      [] { return ScaleBy::create(0.5f, 2, 4); },
      [] { return SkewBy::create(0.5f, 10, -20); },
      [] { return TintBy::create(0.5f, 50, -60, 20); },
      [] {
        // The control points are offsets from where the node stands when the action starts. The
        // list begins at (0, 0) so that the path begins at the node.
        return CardinalSplineBy::create(
            0.5f,
            [] {
              PointArray* p = PointArray::create(3);
              p->addControlPoint(Vec2(0, 0));
              p->addControlPoint(Vec2(10, 40));
              p->addControlPoint(Vec2(30, 10));
              return p;
            }(),
            0.2f);
      },
  };
  // One node serves all the makers without being reset, so each round trip also starts from what
  // the previous one left. The index in the messages tells which maker broke the chain.
  for (size_t i = 0; i < makers.size(); ++i) {
    ActionInterval* forward = makers[i]();
    ActionInterval* back = forward->reverse();
    ASSERT_NE(back, nullptr) << i;
    node->runAction(Sequence::createWithTwoActions(forward, back));
    // Forward and back take 0.5 s each, which is 60 steps. The extra step absorbs rounding in the
    // summed time, so that the sequence is surely finished when it is checked.
    frames(61);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0) << i;
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3) << i;
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3) << i;
    EXPECT_NEAR(node->getRotationSkewX(), 0, 1e-3) << i;
    EXPECT_NEAR(node->getRotationSkewY(), 0, 1e-3) << i;
    EXPECT_NEAR(node->getScaleX(), 1, 1e-5) << i;
    EXPECT_NEAR(node->getScaleY(), 1, 1e-5) << i;
    EXPECT_NEAR(node->getSkewX(), 0, 1e-3) << i;
    EXPECT_EQ(node->getColor(), Color3B(100, 100, 100)) << i;
  }
  // Absolute actions have no reverse.
  EXPECT_EQ(MoveTo::create(1, Vec2(1, 1))->reverse(), nullptr);
  EXPECT_EQ(RotateTo::create(1, 10)->reverse(), nullptr);
}

TEST_F(Actions, DelayThenInstantActionsAtTheirFrame) {
  int calls = 0;
  Node* seen = nullptr;
  node->runAction(Sequence::create(
      {DelayTime::create(0.5f), Place::create(Vec2(5, 6)), Hide::create(), CallFuncN::create([&](Node* n) {
         ++calls;
         seen = n;
       })}));
  // 29 steps stop one short of the 0.5 s delay, so none of the instant actions may have acted.
  // Step 30 ends the delay, and the placing, the hiding and the callback all have to happen within
  // that same update.
  frames(29);
  EXPECT_EQ(node->getPosition(), Vec2(0, 0));
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(node->getPosition(), Vec2(5, 6));
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, node);
  frames(30);
  EXPECT_EQ(calls, 1) << "an instant action runs once";
}

TEST_F(Actions, InstantActionsInARepeatRunOncePerRound) {
  int calls = 0;
  // The repeated action takes no time, so all three rounds fall into a single update instead of
  // one per frame.
  node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
  frames(1);
  EXPECT_EQ(calls, 3);
  node->runAction(
      Repeat::create(Sequence::createWithTwoActions(DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })), 4));
  // Each round is 0.25 s, or 15 steps, so four rounds end at step 60 and bring the counter from 3
  // to 7.
  frames(60);
  EXPECT_EQ(calls, 7);
}

// Rounds passed in one update are bounded: a repeat of an instant action a
// billion times, or a huge step over a long repeat, runs the last rounds only.
TEST_F(Actions, ARepeatRunsBoundedRoundsInOneUpdate) {
  constexpr unsigned int kMax = Repeat::kMaxRoundsPerUpdate;
  // times and roundLength describe the repeat, step is the single time step given to the manager,
  // and calls is how many rounds may really run the callback. With a round length of 0 the
  // callback itself is repeated; otherwise it follows a delay of that many seconds.
  struct Case {
    const char* what;
    unsigned int times;
    float roundLength;
    float step;
    unsigned int calls;
  } cases[] = {
      {"a few instant rounds", 3, 0, kDt, 3},
      {"as many instant rounds as the bound", kMax, 0, kDt, kMax},
      {"billions of instant rounds", 4000000000u, 0, kDt, kMax},
      {"a huge step over long rounds", 4000000000u, 1, 1e12f, kMax},
  };
  for (const Case& c : cases) {
    unsigned int calls = 0;
    // Declared ahead of the callback, which captures it by reference. It is filled in by
    // Repeat::create below, before the manager can run the callback for the first time.
    Repeat* repeat = nullptr;
    FiniteTimeAction* call = CallFunc::create([&] {
      // Ends an unbounded loop at once, so the test does not wait on it.
      if (++calls > kMax && repeat->isRunning()) repeat->stop();
    });
    FiniteTimeAction* round =
        c.roundLength > 0 ? Sequence::createWithTwoActions(DelayTime::create(c.roundLength), call) : call;
    repeat = Repeat::create(round, c.times);
    node->runAction(repeat);
    // One update has to carry the whole repeat to its end. In the last case the step of 1e12 s
    // lies beyond the full length of 4e9 rounds of one second, so the repeat is finished although
    // no more than kMax rounds were played.
    manager->update(c.step);
    EXPECT_EQ(calls, c.calls) << c.what;
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0) << c.what;
    node->stopAllActions();
  }
}

TEST_F(Actions, RemoveSelfInASequenceTakesTheNodeOffDuringTheTick) {
  auto* parent = new Node();
  parent->setActionManager(manager);
  parent->onEnter();
  parent->addChild(node);
  // The delay ends on step 6, and the removal then happens while the manager is going through this
  // node's actions, with the rotation still among them. The fixture's own reference keeps the node
  // alive after its parent lets go of it.
  node->runAction(Sequence::createWithTwoActions(DelayTime::create(0.1f), RemoveSelf::create()));
  node->runAction(RotateBy::create(1, 90));
  frames(6);
  EXPECT_EQ(node->getParent(), nullptr);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0) << "cleanup stopped the node's actions";
  // Two more ticks make sure the manager can go on after a target's actions vanished in the middle
  // of an update.
  frames(2);
  parent->onExit();
  parent->release();
}

TEST_F(Actions, BezierMidpointsMatchTheCubicCurve) {
  _mxBezierConfig config;
  config.controlPoint_1 = Vec2(0, 100);
  config.controlPoint_2 = Vec2(100, 100);
  config.endPosition = Vec2(100, 0);
  node->setPosition(10, 10);
  // At t = 1/2 the weights are 1/8, 3/8, 3/8 and 1/8. The offset is then x = 0.375 * 100 + 0.125 *
  // 100 = 50 and y = 0.375 * 100 + 0.375 * 100 = 75, added to the start at (10, 10).
  at(BezierBy::create(1, config), 0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 60);
  EXPECT_FLOAT_EQ(node->getPositionY(), 85);
  at(BezierBy::create(1, config), 0.25f);
  // (1-t)^3 0 + 3t(1-t)^2 c1 + 3t^2(1-t) c2 + t^3 end at t = 1/4, from (60,
  // 85).
  EXPECT_FLOAT_EQ(node->getPositionX(), 60 + 15.625f);
  EXPECT_FLOAT_EQ(node->getPositionY(), 85 + 56.25f);
  // Back to the known start, because BezierTo takes its points as absolute positions and the
  // node's own position enters as the first point of the curve, with weight 1/8 at the middle.
  node->setPosition(10, 10);
  at(BezierTo::create(1, config), 0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 0.125f * 10 + 0.375f * 0 + 0.375f * 100 + 0.125f * 100);
  EXPECT_FLOAT_EQ(node->getPositionY(), 0.125f * 10 + 0.375f * 100 + 0.375f * 100 + 0.125f * 0);
}

TEST_F(Actions, SplineMidpointsMatchTheCardinalFormula) {
  auto points = [] {
    PointArray* p = PointArray::create(3);
    p->addControlPoint(Vec2(0, 0));
    p->addControlPoint(Vec2(100, 0));
    p->addControlPoint(Vec2(100, 100));
    return p;
  };
  struct Case {
    float tension;
    float t;
    Vec2 expected;
  };
  // Hand-computed: s = (1 - tension) / 2, basis at local time 1/2.
  const Case cases[] = {{0.5f, 0.25f, Vec2(50, -3.125f)},
                        {0.5f, 0.75f, Vec2(103.125f, 50)},
                        {0.0f, 0.25f, Vec2(50, -6.25f)},
                        {0.5f, 0.5f, Vec2(100, 0)},
                        {0.5f, 1.0f, Vec2(100, 100)}};
  for (const Case& c : cases) {
    node->setPosition(0, 0);
    at(CardinalSplineTo::create(1, points(), c.tension), c.t);
    EXPECT_NEAR(node->getPositionX(), c.expected.x, 1e-4) << c.tension << " " << c.t;
    EXPECT_NEAR(node->getPositionY(), c.expected.y, 1e-4) << c.tension << " " << c.t;
  }
  node->setPosition(0, 0);
  at(CatmullRomTo::create(1, points()), 0.25f);
  EXPECT_NEAR(node->getPositionY(), -3.125f, 1e-4) << "Catmull-Rom is tension 0.5";
  // The relative spline adds its start: the tension 0.5 result at t = 0.75, (103.125, 50), moves
  // by (5, 5).
  node->setPosition(5, 5);
  at(CatmullRomBy::create(1, points()), 0.75f);
  EXPECT_NEAR(node->getPositionX(), 108.125f, 1e-4);
  EXPECT_NEAR(node->getPositionY(), 55, 1e-4);
}

TEST_F(Actions, SplinesWithNoOrOnePointDoNotDivideByZero) {
  node->setPosition(7, 8);
  // With no points there is no path, and the node is expected to stay where it is. A single point
  // has no segment to walk along either, so the node goes straight to it.
  at(CardinalSplineTo::create(1, PointArray::create(0), 0.5f), 0.5f);
  EXPECT_EQ(node->getPosition(), Vec2(7, 8));
  PointArray* one = PointArray::create(1);
  one->addControlPoint(Vec2(3, 4));
  at(CardinalSplineTo::create(1, one, 0.5f), 0.5f);
  EXPECT_EQ(node->getPosition(), Vec2(3, 4));
  // The node already stands at (3, 4) from the line before, and the relative form adds the point
  // once more, which gives (6, 8).
  at(CatmullRomBy::create(1, one), 1.0f);
  EXPECT_EQ(node->getPosition(), Vec2(6, 8));
}

TEST_F(Actions, JumpHopsAreParabolas) {
  auto* jump = JumpBy::create(1, Vec2(100, 0), 50, 2);
  // Two hops split the duration in halves, so t = 0.25 is the top of the first parabola, at the
  // full height of 50. At t = 0.5 the node touches down between the hops, while x simply runs in
  // proportion to t.
  at(jump, 0.25f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 25);
  EXPECT_FLOAT_EQ(node->getPositionY(), 50);
  jump->update(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 50);
  EXPECT_FLOAT_EQ(node->getPositionY(), 0);
  jump->update(1.0f);
  EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(Actions, TintFadeAndBlinkChangeHowTheNodeLooks) {
  node->setColor(Color3B(255, 255, 255));
  // Half of 255 is 127.5, and the expected 127 shows that channels are cut down to whole numbers,
  // not rounded.
  at(TintTo::create(1, 255, 0, 0), 0.5f);
  EXPECT_EQ(node->getColor(), Color3B(255, 127, 127));
  node->setColor(Color3B(50, 50, 50));
  // Red would go to 50 - 100 = -50 and blue to 50 + 300 = 350. Both have to stop at the ends of
  // the byte range instead of wrapping around.
  at(TintBy::create(1, -100, 0, 300), 1.0f);
  EXPECT_EQ(node->getColor(), Color3B(0, 50, 255)) << "channels stay within 0..255";

  node->setOpacity(200);
  node->runAction(Sequence::createWithTwoActions(FadeOut::create(0.5f), DelayTime::create(0.1f)));
  frames(36);
  EXPECT_EQ(node->getOpacity(), 0);
  auto* fadeIn = FadeIn::create(0.5f);
  node->runAction(fadeIn);
  frames(30);
  EXPECT_EQ(node->getOpacity(), 255);
  auto* out = FadeOut::create(0.5f);
  // The reverse is asked for before the fade out has started, at a time when the opacity it has to
  // return to has not been taken from the node yet.
  node->runAction(Sequence::createWithTwoActions(out, out->reverse()));
  frames(61);
  EXPECT_EQ(node->getOpacity(), 255) << "the reverse fades back to where the fade out began";

  auto* blink = Blink::create(1, 2);
  // Two blinks in the duration take half of it each. 0.1 and 0.6 both lie 0.1 into a blink, where
  // the node is hidden, and 0.3 lies in the later part of the first, where it shows.
  at(blink, 0.1f);
  EXPECT_FALSE(node->isVisible());
  blink->update(0.3f);
  EXPECT_TRUE(node->isVisible());
  blink->update(0.6f);
  EXPECT_FALSE(node->isVisible());
  // Stopped while the node is hidden: stopping has to bring back the visibility, or an interrupted
  // blink would leave the node invisible.
  blink->stop();
  EXPECT_TRUE(node->isVisible());
}

// Without a window the screen is the director's visible area, as in one.
TEST_F(Actions, FollowCentresTheFollowedNodeInsideItsBoundary) {
  const Size screen = Director::getInstance()->getVisibleSize();
  // The expected positions below are written out for 960 x 540, so another screen size ends the
  // test here instead of failing in every row.
  ASSERT_EQ(screen, Size(960, 540));
  auto* followed = new Node();
  followed->setActionManager(manager);
  followed->onEnter();
  Action* follow = Follow::create(followed, Rect(0, 0, 2000, 1000));
  node->runAction(follow);
  // The layer moves opposite to the followed node: half the screen minus its position, held within
  // 960 - 2000 = -1040 to 0 across and 540 - 1000 = -460 to 0 up. In the last row x would be 480 +
  // 20 = 500 and is held at 0, while y = 270 - 700 = -430 is in range and stays.
  struct Case {
    const char* what;
    Vec2 followed, layer;
  };
  const Case cases[] = {
      {"inside: centred", {1000, 500}, {480 - 1000, 270 - 500}},
      {"near the world's bottom left: clamped to it", {30, 40}, {0, 0}},
      {"near the top right: clamped to it", {1900, 990}, {960 - 2000, 540 - 1000}},
      {"left of the world, high up", {-20, 700}, {0, 270 - 700}},
  };
  for (const Case& c : cases) {
    followed->setPosition(c.followed);
    frames(1);
    EXPECT_EQ(node->getPosition(), c.layer) << c.what;
  }
  node->stopAllActions();
  // A world smaller than the screen sits in its middle wherever the node goes.
  node->runAction(Follow::create(followed, Rect(0, 0, 100, 100)));
  followed->setPosition(30, 40);
  frames(1);
  EXPECT_EQ(node->getPosition(), Vec2((960 - 100) / 2, (540 - 100) / 2));
  // Leaving alone has to end the follow on the next tick. The followed node is released only after
  // that, so the check does not depend on its memory.
  followed->onExit();
  frames(1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0) << "done once the followed node leaves";
  followed->release();
  EXPECT_EQ(Follow::create(nullptr), nullptr);
}

TEST_F(Actions, ReverseTimeTargetedAndFloat) {
  auto* other = new Node();
  std::vector<float> values;
  // The other node has neither a manager nor been entered. It moves only because the targeted
  // action, run by this node, passes its updates on to it, and this node must not move itself.
  node->runAction(Spawn::create({TargetedAction::create(other, MoveTo::create(0.5f, Vec2(40, 0))),
                                 ActionFloat::create(0.5f, 10, 20, [&](float v) { values.push_back(v); })}));
  frames(30);
  EXPECT_EQ(other->getPosition(), Vec2(40, 0));
  EXPECT_EQ(node->getPosition(), Vec2(0, 0));
  // One value for each step and none for the start. The 15th value, at index 14, therefore belongs
  // to progress 15/30 and is halfway between 10 and 20.
  ASSERT_EQ(values.size(), 30u);
  EXPECT_NEAR(values[14], 15, 1e-3);
  EXPECT_FLOAT_EQ(values.back(), 20);
  node->setScale(1);
  // Progress 0.25 is handed to the inner action as 0.75, so the scale is 1 + 2 * 0.75 = 2.5. The
  // scale is set to 1 first because ScaleTo starts from the node's own.
  at(ReverseTime::create(ScaleTo::create(1, 3)), 0.25f);
  EXPECT_FLOAT_EQ(node->getScale(), 2.5f);
  other->release();
}

TEST_F(Actions, PausedTargetsHoldStillAndResume) {
  node->runAction(MoveBy::create(1, Vec2(60, 0)));
  frames(10);
  manager->pauseTarget(node);
  // At one unit per step the node stands at 10 when paused. The ten steps in between must be lost,
  // not caught up on: after resuming, ten more steps lead to 20 and not to 30.
  frames(10);
  EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
  EXPECT_TRUE(manager->isTargetPaused(node));
  manager->resumeTarget(node);
  frames(10);
  EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
}

TEST_F(Actions, NullInnerActionsAndTargetsAreRefused) {
  // Collects what the refusals log. There are eleven calls up to the size check, and each has to
  // leave at least one line as well as give null. A single null in a list refuses the whole spawn.
  LogCapture log;
  EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
  EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
  EXPECT_EQ(Speed::create(nullptr, 2), nullptr);
  EXPECT_EQ(ReverseTime::create(nullptr), nullptr);
  EXPECT_EQ(TargetedAction::create(nullptr, DelayTime::create(1)), nullptr);
  EXPECT_EQ(TargetedAction::create(node, nullptr), nullptr);
  EXPECT_EQ(Sequence::create({}), nullptr);
  EXPECT_EQ(Spawn::create({DelayTime::create(1), nullptr}), nullptr);
  EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
  EXPECT_EQ(CardinalSplineTo::create(1, nullptr, 0), nullptr);
  EXPECT_EQ(Animate::create(nullptr), nullptr);
  EXPECT_GE(log.lines.size(), 11u);
  // Started without a target, every kind updates and stops without touching
  // one.
  PointArray* points = PointArray::create(2);
  points->addControlPoint(Vec2(1, 1));
  points->addControlPoint(Vec2(2, 2));
  _mxBezierConfig config;
  const std::vector<Action*> all = {MoveBy::create(1, Vec2(1, 1)),
                                    MoveTo::create(1, Vec2(1, 1)),
                                    JumpTo::create(1, Vec2(1, 1), 1, 1),
                                    BezierTo::create(1, config),
                                    ScaleBy::create(1, 2),
                                    RotateTo::create(1, 20),
                                    SkewBy::create(1, 1, 1),
                                    TintTo::create(1, 1, 2, 3),
                                    TintBy::create(1, 1, 2, 3),
                                    FadeIn::create(1),
                                    Blink::create(1, 3),
                                    CardinalSplineBy::create(1, points, 0),
                                    Show::create(),
                                    ToggleVisibility::create(),
                                    RemoveSelf::create(),
                                    Place::create(Vec2(1, 1)),
                                    CallFuncN::create(nullptr),
                                    EaseBounceOut::create(MoveBy::create(1, Vec2())),
                                    Sequence::createWithTwoActions(Hide::create(), MoveBy::create(1, Vec2())),
                                    OrbitCamera::create(1, 1, 0, 0, 90, 0, 0),
                                    Speed::create(RotateBy::create(1, 1), 2),
                                    Repeat::create(FadeOut::create(1), 2)};
  // Calls the steps of an action's life directly, since a manager needs a target to file an action
  // under. The jump to 1 after a half-way step also takes the composites through the code that
  // finishes their inner actions.
  for (Action* action : all) {
    action->startWithTarget(nullptr);
    action->step(0.5f);
    action->update(1.0f);
    action->stop();
  }
}

// One easing curve as data. The action is wrapped by a function instead of being stored, because
// the tests need several separate actions with the same curve.
struct EaseCase {
  const char* name;
  std::function<ActionInterval*(ActionInterval*)> make;
  float expected[5];  // at t = 0, 0.25, 0.5, 0.75, 1
};

// Every easing curve, around the action given.
std::vector<EaseCase> every_ease() {
  // From SineIn on, and for the Expo rows, In and Out mirror each other: Out(t) = 1 - In(1 - t),
  // as in QuadOut at 0.25, which is 1 - 0.5625 = 0.4375. The rate eases do not: with rate 2,
  // EaseIn is t squared and EaseOut the square root of t, so 0.25 gives 0.0625 and 0.5. Back and
  // elastic rows leave the range 0 to 1 on purpose. The wrapped action is expected at exactly 0
  // and 1 at the ends of every curve.
  return {
      {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2); }, {0, 0.0625f, 0.25f, 0.5625f, 1}},
      {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2); }, {0, 0.5f, 0.707106781f, 0.866025404f, 1}},
      {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, {0, 0.125f, 0.5f, 0.875f, 1}},
      {"ExpoIn",
       [](ActionInterval* a) { return EaseExponentialIn::create(a); },
       {0, 0.00552427173f, 0.03125f, 0.176776695f, 1}},
      {"ExpoOut",
       [](ActionInterval* a) { return EaseExponentialOut::create(a); },
       {0, 0.823223305f, 0.96875f, 0.994475728f, 1}},
      {"ExpoInOut",
       [](ActionInterval* a) { return EaseExponentialInOut::create(a); },
       {0, 0.015625f, 0.5f, 0.984375f, 1}},
      {"SineIn",
       [](ActionInterval* a) { return EaseSineIn::create(a); },
       {0, 0.0761204675f, 0.292893219f, 0.617316568f, 1}},
      {"SineOut",
       [](ActionInterval* a) { return EaseSineOut::create(a); },
       {0, 0.382683432f, 0.707106781f, 0.923879533f, 1}},
      {"SineInOut",
       [](ActionInterval* a) { return EaseSineInOut::create(a); },
       {0, 0.146446609f, 0.5f, 0.853553391f, 1}},
      {"QuadIn", [](ActionInterval* a) { return EaseQuadraticActionIn::create(a); }, {0, 0.0625f, 0.25f, 0.5625f, 1}},
      {"QuadOut", [](ActionInterval* a) { return EaseQuadraticActionOut::create(a); }, {0, 0.4375f, 0.75f, 0.9375f, 1}},
      {"QuadInOut",
       [](ActionInterval* a) { return EaseQuadraticActionInOut::create(a); },
       {0, 0.125f, 0.5f, 0.875f, 1}},
      {"CubicIn", [](ActionInterval* a) { return EaseCubicActionIn::create(a); }, {0, 0.015625f, 0.125f, 0.421875f, 1}},
      {"CubicOut",
       [](ActionInterval* a) { return EaseCubicActionOut::create(a); },
       {0, 0.578125f, 0.875f, 0.984375f, 1}},
      {"CubicInOut", [](ActionInterval* a) { return EaseCubicActionInOut::create(a); }, {0, 0.0625f, 0.5f, 0.9375f, 1}},
      {"QuartIn",
       [](ActionInterval* a) { return EaseQuarticActionIn::create(a); },
       {0, 0.00390625f, 0.0625f, 0.31640625f, 1}},
      {"QuartOut",
       [](ActionInterval* a) { return EaseQuarticActionOut::create(a); },
       {0, 0.68359375f, 0.9375f, 0.99609375f, 1}},
      {"QuartInOut",
       [](ActionInterval* a) { return EaseQuarticActionInOut::create(a); },
       {0, 0.03125f, 0.5f, 0.96875f, 1}},
      {"QuintIn",
       [](ActionInterval* a) { return EaseQuinticActionIn::create(a); },
       {0, 0.0009765625f, 0.03125f, 0.237304688f, 1}},
      {"QuintOut",
       [](ActionInterval* a) { return EaseQuinticActionOut::create(a); },
       {0, 0.762695312f, 0.96875f, 0.999023438f, 1}},
      {"QuintInOut",
       [](ActionInterval* a) { return EaseQuinticActionInOut::create(a); },
       {0, 0.015625f, 0.5f, 0.984375f, 1}},
      {"CircIn",
       [](ActionInterval* a) { return EaseCircleActionIn::create(a); },
       {0, 0.0317541634f, 0.133974596f, 0.338562172f, 1}},
      {"CircOut",
       [](ActionInterval* a) { return EaseCircleActionOut::create(a); },
       {0, 0.661437828f, 0.866025404f, 0.968245837f, 1}},
      {"CircInOut",
       [](ActionInterval* a) { return EaseCircleActionInOut::create(a); },
       {0, 0.0669872981f, 0.5f, 0.933012702f, 1}},
      {"BackIn",
       [](ActionInterval* a) { return EaseBackIn::create(a); },
       {0, -0.0641365625f, -0.0876975f, 0.182590312f, 1}},
      {"BackOut",
       [](ActionInterval* a) { return EaseBackOut::create(a); },
       {0, 0.817409688f, 1.0876975f, 1.06413656f, 1}},
      {"BackInOut",
       [](ActionInterval* a) { return EaseBackInOut::create(a); },
       {0, -0.0996818437f, 0.5f, 1.09968184f, 1}},
      {"BounceIn",
       [](ActionInterval* a) { return EaseBounceIn::create(a); },
       {0, 0.02734375f, 0.234375f, 0.52734375f, 1}},
      {"BounceOut",
       [](ActionInterval* a) { return EaseBounceOut::create(a); },
       {0, 0.47265625f, 0.765625f, 0.97265625f, 1}},
      {"BounceInOut",
       [](ActionInterval* a) { return EaseBounceInOut::create(a); },
       {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
      {"ElasticIn",
       [](ActionInterval* a) { return EaseElasticIn::create(a); },
       {0, -0.00552427173f, -0.015625f, 0.0883883476f, 1}},
      {"ElasticOut",
       [](ActionInterval* a) { return EaseElasticOut::create(a); },
       {0, 0.911611652f, 1.015625f, 1.00552427f, 1}},
      {"ElasticInOut",
       [](ActionInterval* a) { return EaseElasticInOut::create(a); },
       {0, -0.0078125f, 0.5f, 1.0078125f, 1}},
  };
}

TEST_F(Actions, EveryEasingCurveMatchesTheStandardFormulas) {
  const float ts[] = {0, 0.25f, 0.5f, 0.75f, 1};
  for (const EaseCase& c : every_ease()) {
    // Lies outside everything the curves give, so an ease that never reaches the callback fails at
    // the first point. The inner float runs from 0 to 1, which makes the value it reports the
    // eased time itself.
    float seen = -100;
    ActionInterval* ease = c.make(ActionFloat::create(1, 0, 1, [&](float v) { seen = v; }));
    ease->startWithTarget(node);
    for (int i = 0; i < 5; ++i) {
      ease->update(ts[i]);
      EXPECT_NEAR(seen, c.expected[i], 2e-6) << c.name << " at " << ts[i];
    }
  }
}

TEST_F(Actions, EaseParametersAndReverses) {
  auto* move = MoveBy::create(1, Vec2(100, 0));
  auto* bezier = EaseBezierAction::create(move);
  bezier->setBezierParamer(0, 0.2f, 0.9f, 1);
  at(bezier, 0.5f);
  // The curve's value at 0.5 is 0.375 * 0.2 + 0.375 * 0.9 + 0.125 = 0.5375, so the move of 100 is
  // expected at 53.75. The next check compares the function with that sum, so the two cannot be
  // wrong together.
  EXPECT_NEAR(node->getPositionX(), 100 * tweenfunc::bezieratFunction(0, 0.2f, 0.9f, 1, 0.5f), 1e-4);
  EXPECT_FLOAT_EQ(tweenfunc::bezieratFunction(0, 0.2f, 0.9f, 1, 0.5f), 0.375f * 0.2f + 0.375f * 0.9f + 0.125f);
  auto* rate = EaseIn::create(MoveBy::create(1, Vec2(10, 0)), 3);
  auto* rateBack = rate->reverse();
  ASSERT_NE(rateBack, nullptr);
  // The reverse of a rate ease turns the rate upside down, 3 into 1/3, because taking the power
  // 1/3 undoes taking the power 3.
  EXPECT_FLOAT_EQ(rateBack->getRate(), 1.0f / 3);
  EXPECT_NE(dynamic_cast<EaseSineOut*>(EaseSineIn::create(MoveBy::create(1, Vec2()))->reverse()), nullptr);
  EXPECT_NE(dynamic_cast<EaseElasticOut*>(EaseElasticIn::create(MoveBy::create(1, Vec2()), 0.4f)->reverse()), nullptr);
  EXPECT_EQ(EaseSineIn::create(MoveTo::create(1, Vec2()))->reverse(), nullptr) << "no reverse without the inner's";
}

// Back and elastic curves take the time below 0 and above 1. A repeat then
// plays its first round at its start (and no round twice), fades and tints
// stop at 0 and 255, a sequence still ends at its end, and every frame ends:
// beside each action, the same curve drives a float that records the eased
// time.
TEST_F(Actions, EveryEaseAroundRepeatsFadesAndTintsStaysInRange) {
  for (const EaseCase& c : every_ease()) {
    SCOPED_TRACE(c.name);
    int rounds = 0;
    float eased = 0;
    // Everything is set back for each curve, since the same node is used for all of them. Green
    // starts at the top and falls while red rises, which tries both limits of a channel, and blue
    // has equal ends and must never move.
    node->setPosition(0, 0);
    node->setOpacity(0);
    node->setColor(Color3B(0, 255, 128));
    // Counted as the repeat starts it (a sequence would also count the mark
    // again each time the curve takes it back over it).
    ActionInterval* round =
        Spawn::createWithTwoActions(CallFuncN::create([&](Node*) { ++rounds; }), MoveBy::create(0.2f, Vec2(10, 0)));
    // Three rounds of 0.2 s match the 0.6 s of the other four actions. All five therefore see the
    // same eased time on each of the 36 steps, and one recorded value can check them all.
    node->runAction(c.make(Repeat::create(round, 3)));
    node->runAction(c.make(FadeTo::create(0.6f, 255)));
    node->runAction(c.make(TintTo::create(0.6f, 255, 0, 128)));
    node->runAction(c.make(ActionFloat::create(0.6f, 0, 1, [&](float v) { eased = v; })));
    node->setRotation(0);
    node->runAction(c.make(Sequence::createWithTwoActions(RotateBy::create(0.3f, 10), RotateBy::create(0.3f, 20))));
    // The value a channel should have: a straight blend at the eased time, then cut to the byte
    // range. With BackInOut at a quarter of the time, eased is about -0.0997, so a fade from 0 to
    // 255 would be at -25 and is expected at 0. The tolerance of 1 below covers the cut to whole
    // numbers.
    const auto channel = [&](float from, float to) { return std::clamp(from + (to - from) * eased, 0.0f, 255.0f); };
    for (int i = 0; i < 36; ++i) {
      frames(1);
      EXPECT_NEAR(node->getOpacity(), channel(0, 255), 1.0f) << "frame " << i << ", eased " << eased;
      EXPECT_NEAR(node->getColor().r, channel(0, 255), 1.0f) << "frame " << i;
      EXPECT_NEAR(node->getColor().g, channel(255, 0), 1.0f) << "frame " << i;
      EXPECT_EQ(node->getColor().b, 128);
      // The curves may run backwards between frames, so the count is checked on every step: going
      // back over the start of a round must not play it again.
      EXPECT_LE(rounds, 3);
    }
    EXPECT_EQ(rounds, 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_NEAR(node->getRotation(), 30, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
  }
}

// Durations as actions keep them: none below 0 or no number, and an endless
// one (Infinity, or sums and products past the largest float) the largest
// float, so a composite holding one still times its other actions.
TEST_F(Actions, EndlessDurationsKeepCompositesTimed) {
  const float inf = std::numeric_limits<float>::infinity(), most = std::numeric_limits<float>::max();
  for (float set : {1.5f, 0.0f, -1.0f, std::nanf(""), inf, most}) {
    auto* delay = DelayTime::create(1);
    delay->setDuration(set);
    // A NaN fails the comparison with 0 and so is kept as 0, just like a negative duration, while
    // infinity is brought down to the largest float.
    EXPECT_EQ(delay->getDuration(), set > 0 ? std::min(set, most) : 0.0f) << set;
  }
  EXPECT_EQ(DelayTime::create(inf)->getDuration(), most);
  // 1e30 s times 4e9 rounds is 4e39, beyond the largest float of about 3.4e38, so the product has
  // to be limited too, not just the durations given.
  EXPECT_EQ(Repeat::create(DelayTime::create(1e30f), 4000000000u)->getDuration(), most);
  // Each row puts a one-second move beside something endless. As a share of the whole, one second
  // is about 1 / 3.4e38, below the smallest normal float, so the move can only come out right if
  // it is not timed by that rounded share.
  struct Case {
    const char* what;
    std::function<FiniteTimeAction*(FiniteTimeAction* move)> make;
  } cases[] = {
      {"sequence, endless delay",
       [&](FiniteTimeAction* m) { return Sequence::createWithTwoActions(m, DelayTime::create(inf)); }},
      {"sequence, delays adding up past a float",
       [&](FiniteTimeAction* m) {
         return Sequence::create({m, DelayTime::create(most), DelayTime::create(most)});
       }},
      {"spawn, endless delay",
       [&](FiniteTimeAction* m) { return Spawn::createWithTwoActions(m, DelayTime::create(inf)); }},
      {"spawn, endless repeat",
       [&](FiniteTimeAction* m) { return Spawn::createWithTwoActions(m, Repeat::create(DelayTime::create(most), 9)); }},
  };
  for (const Case& c : cases) {
    node->setPosition(0, 0);
    FiniteTimeAction* action = c.make(MoveBy::create(1, Vec2(100, 0)));
    ASSERT_NE(action, nullptr) << c.what;
    EXPECT_EQ(action->getDuration(), most) << c.what;
    node->runAction(action);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 50, 0.01) << c.what;
    frames(60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100) << c.what;
    // After 90 steps the move is long finished, yet the composite must still be running because
    // its endless part is.
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 1) << c.what;
    node->stopAllActions();
  }
}

// Times handed straight to update(), as a script may: far outside [0, 1],
// infinite or no number. Each call ends at once; before the start is the
// start and after the end the end.
TEST_F(Actions, AnyTimeGivenToUpdateEndsAtTheStartOrTheEnd) {
  const float inf = std::numeric_limits<float>::infinity();
  const float times[] = {-1e30f, -inf, -2, -0.5f, std::nanf(""), 1.5f, 2, 1e30f, inf};
  int rounds = 0;
  auto* repeat = Repeat::create(
      Sequence::createWithTwoActions(CallFuncN::create([&](Node*) { ++rounds; }), MoveBy::create(0.2f, Vec2(10, 0))),
      3);
  auto* sequence = Sequence::createWithTwoActions(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(10, 0)));
  auto* fadeUp = FadeTo::create(1, 255);
  auto* fadeDown = FadeTo::create(1, 0);
  auto* tint = TintTo::create(1, 255, 0, 9);
  auto* tintBy = TintBy::create(1, 300, -300, 0);
  PointArray* points = PointArray::create(3);
  for (float x : {0.0f, 10.0f, 20.0f}) points->addControlPoint(Vec2(x, 0));
  auto* spline = CardinalSplineTo::create(1, points, 0);
  for (float t : times) {
    SCOPED_TRACE(t);
    const bool after = t > 1;  // NaN counts as before the start
    rounds = 0;
    node->setPosition(0, 0);
    at(repeat, t);
    // Before the start still means that the first round begins, so its leading callback runs once
    // while the move stays at 0. After the end all three rounds must have run, exactly once each,
    // with 3 * 10 = 30 units moved.
    EXPECT_EQ(rounds, after ? 3 : 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), after ? 30 : 0);
    node->setPosition(0, 0);
    at(sequence, t);
    if (!std::isnan(t)) {
      EXPECT_FLOAT_EQ(node->getPositionX(), after ? 20 : 0);
    }
    node->setOpacity(0);
    // A fade in each direction, so that both limits are met whichever side of the range the time
    // lies on. The opacity is set before each one because the fade takes it as its start.
    at(fadeUp, t);
    EXPECT_EQ(node->getOpacity(), after ? 255 : 0);
    node->setOpacity(255);
    at(fadeDown, t);
    EXPECT_EQ(node->getOpacity(), after ? 0 : 255);
    node->setColor(Color3B(0, 255, 9));
    at(tint, t);
    EXPECT_EQ(node->getColor(), after ? Color3B(255, 0, 9) : Color3B(0, 255, 9));
    // Continues from the colour the tint above has just left. After the end, 255 + 300 and 0 - 300
    // have to stay at 255 and 0; before the start, nothing may change.
    at(tintBy, t);
    EXPECT_EQ(node->getColor(), after ? Color3B(255, 0, 9) : Color3B(0, 255, 9));
    node->setPosition(0, 0);
    at(spline, t);
    if (std::isfinite(t) && after) {
      EXPECT_FLOAT_EQ(node->getPositionX(), 20);
    }
    // The same three objects are started again with the next time, so they are stopped first. The
    // casts give the braced list a single element type, which the loop needs.
    for (FiniteTimeAction* action : {static_cast<FiniteTimeAction*>(repeat), static_cast<FiniteTimeAction*>(sequence),
                                     static_cast<FiniteTimeAction*>(spline)})
      action->stop();
  }
}

struct Reinit {
  const char* what;
  std::function<Action*(Node* other)> make;  // moves its node (or `other`) by 30 in 0.3 s
  std::function<bool(Action*)> reinit;
};

// A composite given new contents while it runs refuses them (logged) and goes
// on as its twin, left alone, does; once stopped it takes them.
TEST_F(Actions, CompositesRefuseNewContentsWhileTheyRun) {
  // Speed is the same for every distance: 10 units take 0.1 s, or 6 steps, and 30 units take 0.3
  // s, or 18 steps.
  const auto move = [](float x) { return MoveBy::create(0.1f * x / 10, Vec2(x, 0)); };
  const auto delay = [] { return DelayTime::create(0.1f); };
  const Reinit rows[] = {
      {"Sequence::init",
       [&](Node*) {
         return Sequence::create({move(10), move(10), move(10)});
       },
       [&](Action* a) { return static_cast<Sequence*>(a)->init({delay()}); }},
      {"Sequence::initWithTwoActions",
       [&](Node*) {
         return Sequence::create({move(10), move(10), move(10)});
       },
       [&](Action* a) { return static_cast<Sequence*>(a)->initWithTwoActions(delay(), delay()); }},
      {"Spawn::init",
       [&](Node*) {
         return Spawn::create({move(30), move(10)});
       },
       [&](Action* a) { return static_cast<Spawn*>(a)->init({delay()}); }},
      {"Repeat::initWithAction", [&](Node*) { return Repeat::create(move(10), 3); },
       [&](Action* a) { return static_cast<Repeat*>(a)->initWithAction(delay(), 1); }},
      {"RepeatForever::initWithAction", [&](Node*) { return RepeatForever::create(move(30)); },
       [&](Action* a) { return static_cast<RepeatForever*>(a)->initWithAction(delay()); }},
      {"Speed::initWithAction", [&](Node*) { return Speed::create(move(30), 1); },
       [&](Action* a) { return static_cast<Speed*>(a)->initWithAction(delay(), 1); }},
      {"ReverseTime::initWithAction", [&](Node*) { return ReverseTime::create(move(30)); },
       [&](Action* a) { return static_cast<ReverseTime*>(a)->initWithAction(delay()); }},
      {"TargetedAction::initWithTarget", [&](Node* other) { return TargetedAction::create(other, move(30)); },
       [&](Action* a) { return static_cast<TargetedAction*>(a)->initWithTarget(node, delay()); }},
      {"ActionEase::initWithAction", [&](Node*) { return EaseSineIn::create(move(30)); },
       [&](Action* a) { return static_cast<ActionEase*>(a)->initWithAction(delay()); }},
      {"EaseRateAction::initWithAction", [&](Node*) { return EaseIn::create(move(30), 2); },
       [&](Action* a) { return static_cast<EaseRateAction*>(a)->initWithAction(delay(), 3); }},
      {"EaseElastic::initWithAction", [&](Node*) { return EaseElasticOut::create(move(30)); },
       [&](Action* a) { return static_cast<EaseElastic*>(a)->initWithAction(delay(), 0.5f); }},
  };
  // Runs an unchanged copy of each action under the same manager, so the expected position needs
  // no formula: on each frame it is wherever the twin is.
  auto* twin = new Node();
  twin->setActionManager(manager);
  twin->onEnter();
  for (const Reinit& row : rows) {
    SCOPED_TRACE(row.what);
    node->setPosition(0, 0);
    twin->setPosition(0, 0);
    // A targeted action moves the other node: each its own twin.
    Action* changed = node->runAction(row.make(twin));
    // The arguments are crossed. For the targeted row, the action run by this node moves the twin
    // and the one run by the twin moves this node, so both still move and can be compared. The
    // other rows ignore the argument.
    twin->runAction(row.make(node));
    frames(8);  // a sequence is in its second move
    // Made after the actions have started, so that the count of exactly one covers the refusal
    // alone.
    LogCapture log;
    EXPECT_FALSE(row.reinit(changed));
    EXPECT_EQ(log.countContaining("running"), 1u);
    // 25 more steps make 33 in all, past the 18 that 0.3 s take. The comparison thus covers the
    // end of the finite actions and the second round of the endless one.
    for (int i = 0; i < 25; ++i) {
      frames(1);
      EXPECT_EQ(node->getPosition(), twin->getPosition()) << "frame " << i;
    }
    node->stopAllActions();
    twin->stopAllActions();
    // The action is stopped through its own pointer as well, and the pool still keeps it alive
    // here. Being refused must not be lasting: the same call has to succeed now.
    changed->stop();
    EXPECT_TRUE(row.reinit(changed)) << "stopped, it takes new contents";
  }
  twin->onExit();
  twin->release();
}

// Composites and eases given themselves, directly or through others, refuse
// (logged) and keep what they had: no run hangs or overflows, and no loop of
// references is left behind.
TEST_F(Actions, ActionsThatWouldContainThemselvesAreRefused) {
  const auto d = [] { return DelayTime::create(0.05f); };
  // Each makes an action, tries to have it contain itself and says whether
  // that was refused with the action unchanged.
  const std::pair<const char*, std::function<bool(Action**)>> rows[] = {
      {"a spawn given itself",
       [&](Action** made) {
         auto* a = Spawn::create({d(), d()});
         *made = a;
         // Both ways of giving contents are tried, with the action itself in a different place
         // each time, so a check that looked only at the first entry would be caught.
         return !a->init({a}) && !a->initWithTwoActions(d(), a);
       }},
      {"a sequence given itself",
       [&](Action** made) {
         auto* a = Sequence::create({d(), d()});
         *made = a;
         return !a->initWithTwoActions(a, d()) && !a->init({d(), a});
       }},
      {"a repeat given itself",
       [&](Action** made) {
         FiniteTimeAction* inner = d();
         auto* a = Repeat::create(inner, 2);
         *made = a;
         a->setInnerAction(a);
         // The setter returns nothing, so its refusal can only be read from the inner action being
         // the one it had before.
         return a->getInnerAction() == inner && !a->initWithAction(a, 2);
       }},
      {"a repeat forever given itself",
       [&](Action** made) {
         ActionInterval* inner = d();
         auto* a = RepeatForever::create(inner);
         *made = a;
         a->setInnerAction(a);
         return a->getInnerAction() == inner && !a->initWithAction(a);
       }},
      {"an ease given itself",
       [&](Action** made) {
         auto* a = EaseSineIn::create(d());
         *made = a;
         return !a->initWithAction(a);
       }},
      {"a rate ease given itself",
       [&](Action** made) {
         auto* a = EaseIn::create(d(), 2);
         *made = a;
         // A rate of 3 comes with the refused call. The old rate has to remain, which means the
         // check must come before anything is stored.
         return !a->initWithAction(a, 3) && a->getRate() == 2;
       }},
      {"an elastic ease given itself",
       [&](Action** made) {
         auto* a = EaseElasticIn::create(d(), 0.4f);
         *made = a;
         return !a->initWithAction(a, 0.5f) && a->getPeriod() == 0.4f;
       }},
      {"a reverse time given itself",
       [&](Action** made) {
         auto* a = ReverseTime::create(d());
         *made = a;
         return !a->initWithAction(a);
       }},
      {"a targeted action given itself",
       [&](Action** made) {
         auto* a = TargetedAction::create(node, d());
         *made = a;
         return !a->initWithTarget(node, a);
       }},
      {"two sequences holding each other",
       [&](Action** made) {
         auto* a = Sequence::create({d(), d()});
         auto* b = Sequence::create({a, d()});
         *made = b;
         // b already holds a, so giving b to a would close the loop a, b, a. Neither is given
         // itself directly, so the refusal has to look further down than the first level.
         return !a->init({b, d()});
       }},
      {"a spawn given the repeat of a sequence that holds it",
       [&](Action** made) {
         auto* a = Spawn::create({d(), d()});
         auto* r = Repeat::create(Sequence::create({d(), a}), 2);
         *made = r;
         // The loop here is three levels deep: the repeat holds a sequence, which holds the spawn,
         // which is offered the repeat.
         return !a->init({r});
       }},
      {"a speed and an ease given the repeat around them",
       [&](Action** made) {
         auto* ease = EaseSineIn::create(d());
         auto* speed = Speed::create(ease, 2);
         auto* r = Repeat::create(ease, 2);
         *made = r;
         speed->setInnerAction(r);  // no loop: nothing holds the speed
         // The ease is inside the repeat, so taking the repeat would close a loop and is refused.
         // The speed may take that same repeat, because no part of it leads back to the speed.
         return speed->getInnerAction() == r && !ease->initWithAction(r);
       }},
  };
  // Empties the pool before counting, so that objects left from earlier do not go into the
  // baseline and then vanish from the later counts.
  PoolManager::getInstance()->getCurrentPool()->clear();
  const long baseline = Ref::liveCount();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.first);
    LogCapture log;
    Action* made = nullptr;
    // made receives the outermost action of the row. It is run below to show that what a refusal
    // left behind still works.
    EXPECT_TRUE(row.second(&made));
    EXPECT_GE(log.countContaining("would contain itself"), 1u);
    node->runAction(made);
    frames(20);
    node->stopAllActions();
    PoolManager::getInstance()->getCurrentPool()->clear();
    // Objects that hold each other would outlive both the manager's references and the pool's, and
    // would show here as a count above the baseline.
    EXPECT_EQ(Ref::liveCount(), baseline) << "no loop of references";
  }
  // Branches shared by many parents are no loop, and are walked once each.
  FiniteTimeAction* shared = d();
  // 64 doublings give 2^64 paths through a small number of objects. A search for loops that
  // followed every path would never end, so it has to remember what it has visited.
  for (int i = 0; i < 64; ++i) shared = Spawn::create({shared, shared});
  EXPECT_NE(Sequence::create({shared, d()}), nullptr);
}

// A callback that runs its spawn again (or gives a repeat, a repeat forever or
// a speed another action) while that one updates: the old update ends there,
// so the new run starts over without a jump and nothing is used once freed.
TEST_F(Actions, CompositesChangedByTheirOwnCallbacksStartOverCleanly) {
  Spawn* spawn = nullptr;
  // Lets the callback restart the spawn only once. Without it the second run would restart the
  // spawn again halfway, and so on without end.
  bool again = true;
  // The callback first: the move after it would get the old progress.
  spawn = Spawn::create({Sequence::createWithTwoActions(DelayTime::create(0.5f), CallFuncN::create([&](Node* n) {
                                                          if (!again) return;
                                                          again = false;
                                                          n->stopAllActions();
                                                          n->runAction(spawn);
                                                        })),
                         MoveBy::create(1, Vec2(100, 0))});
  node->runAction(spawn);
  float x = 0;
  for (int i = 0; i < 100; ++i) {
    frames(1);
    // At full speed the node moves 100/60 in a frame. If the interrupted update went on to the
    // move after the restart, it would apply the old progress of one half and jump by about 50.
    EXPECT_LE(std::fabs(node->getPositionX() - x), 100.0f / 60 + 1e-3f) << "frame " << i;
    x = node->getPositionX();
  }
  EXPECT_FALSE(again);
  node->stopAllActions();

  // Inner actions replaced from their own callbacks, only their composite
  // holding them.
  struct Replaced {
    const char* what;
    std::function<Action*(ActionInterval* inner)> wrap;
    std::function<void(Action* composite, ActionInterval* other)> replace;
  };
  const Replaced rows[] = {
      {"Repeat::setInnerAction", [](ActionInterval* inner) { return Repeat::create(inner, 3); },
       [](Action* a, ActionInterval* other) { static_cast<Repeat*>(a)->setInnerAction(other); }},
      {"RepeatForever::setInnerAction", [](ActionInterval* inner) { return RepeatForever::create(inner); },
       [](Action* a, ActionInterval* other) { static_cast<RepeatForever*>(a)->setInnerAction(other); }},
      {"Speed::setInnerAction", [](ActionInterval* inner) { return Speed::create(inner, 1); },
       [](Action* a, ActionInterval* other) { static_cast<Speed*>(a)->setInnerAction(other); }},
  };
  for (const Replaced& row : rows) {
    SCOPED_TRACE(row.what);
    int calls = 0;
    // The callback captures this by reference, as the composite does not exist yet when its inner
    // sequence is built.
    Action* composite = nullptr;
    composite = row.wrap(Sequence::createWithTwoActions(DelayTime::create(0.05f), CallFuncN::create([&](Node*) {
                                                          ++calls;
                                                          row.replace(composite, DelayTime::create(0.05f));
                                                        })));
    node->runAction(composite);
    // Drops the pool's references, so that the composite is held only by its running and the inner
    // sequence only by the composite. Replacing the sequence from its own callback then really
    // gives up the last outside reference while it is updating, which a filled pool would hide.
    PoolManager::getInstance()->getCurrentPool()->clear();
    frames(20);
    // The replacement is a plain delay, so a second call would mean that the old sequence had gone
    // on or come back in a later round.
    EXPECT_EQ(calls, 1);
    node->stopAllActions();
  }
}

TEST_F(Actions, ClonesRunLikeTheirOriginals) {
  auto* original = Sequence::create(
      {MoveBy::create(0.25f, Vec2(8, 0)), ScaleTo::create(0.25f, 3), EaseSineIn::create(RotateBy::create(0.25f, 30))});
  // The original is never run, so the clone has to bring its own copies of the timings and
  // targets. Three times 0.25 s are 45 steps.
  auto* copy = original->clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->getDuration(), 0.75f);
  node->runAction(copy);
  frames(45);
  EXPECT_FLOAT_EQ(node->getPositionX(), 8);
  EXPECT_FLOAT_EQ(node->getScale(), 3);
  EXPECT_FLOAT_EQ(node->getRotation(), 30);
}

// Actions whose effect depends on the kind of target: flips mirror sprites,
// progress actions drive progress timers, Animate shows animation frames.
class TargetActions : public Actions {
 protected:
  void SetUp() override {
    Actions::SetUp();
    // 8 x 4 pixels of 4 bytes each, 128 bytes. The width of 8 leaves room for the three strips of
    // 2 that walk() cuts.
    const std::vector<unsigned char> pixels(8 * 4 * 4, 0xff);
    texture = new Texture2D();
    ASSERT_TRUE(texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()),
                                      Texture2D::PixelFormat::RGBA8888, 8, 4, Size(8, 4)));
    sprite = adopt(Sprite::createWithTexture(texture));
  }
  void TearDown() override {
    // Actions are removed before their targets are released, and the texture is released only
    // after the nodes that show it. The base fixture comes last, since it takes away the manager
    // that the nodes were given.
    manager->removeAllActions();
    for (Node* n : adopted) {
      n->onExit();
      n->release();
    }
    texture->release();
    Actions::TearDown();
  }
  // Keeps the node alive and running on the test's manager.
  template <class N>
  N* adopt(N* n) {
    // What create() returns belongs to the pool. The extra reference belongs to the fixture and is
    // given back in TearDown through the adopted list.
    n->retain();
    n->setActionManager(manager);
    n->onEnter();
    adopted.push_back(n);
    return n;
  }
  // Frames 2 wide of the texture for 1, 2 and 1 units of 0.05 s: 3, 6 and 3
  // steps of 1/60 s.
  Animation* walk(unsigned loops, bool restore) {
    std::vector<AnimationFrame*> frames;
    const float units[] = {1, 2, 1};
    for (int i = 0; i < 3; ++i)
      frames.push_back(AnimationFrame::create(SpriteFrame::createWithTexture(texture, Rect(2.0f * i, 0, 2, 4)),
                                              units[i], ValueMap()));
    Animation* animation = Animation::create(frames, 0.05f, loops);
    animation->setRestoreOriginalFrame(restore);
    return animation;
  }
  // The index of the animation frame the sprite shows; -1 for none.
  int shown(const Animation* animation) const {
    // The frames cover different strips of the texture, so at most one can match. While the sprite
    // shows the whole texture none does, and the result is -1.
    const auto& frames = animation->getFrames();
    for (size_t i = 0; i < frames.size(); ++i)
      if (sprite->isFrameDisplayed(frames[i]->getSpriteFrame())) return static_cast<int>(i);
    return -1;
  }

  Texture2D* texture = nullptr;
  Sprite* sprite = nullptr;
  std::vector<Node*> adopted;
};

TEST_F(TargetActions, FlipsMirrorSpritesAndLeaveOtherNodesAlone) {
  // A copy taken before the flip. Mirroring swaps the texture coordinates of the corners, so the
  // right corner must then have the u that the left one has here.
  const Tex2F left = sprite->getQuad().bl.texCoords;
  sprite->runAction(FlipX::create(true));
  frames(1);
  EXPECT_TRUE(sprite->isFlippedX());
  EXPECT_FALSE(sprite->isFlippedY());
  EXPECT_EQ(sprite->getQuad().br.texCoords.u, left.u) << "mirrored image";
  sprite->runAction(FlipY::create(true));
  frames(1);
  EXPECT_TRUE(sprite->isFlippedY());
  // The reverses undo them.
  sprite->runAction(FlipX::create(true)->reverse());
  sprite->runAction(FlipY::create(true)->reverse());
  frames(1);
  EXPECT_FALSE(sprite->isFlippedX());
  EXPECT_FALSE(sprite->isFlippedY());
  EXPECT_EQ(sprite->getQuad().bl.texCoords.u, left.u);

  // A plain node has no image to mirror, but the actions must still finish and be removed instead
  // of waiting on it.
  node->runAction(FlipX::create(true));
  node->runAction(FlipY::create(true));
  frames(1);
  EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0);
  // No target at all: nothing to mirror.
  FlipX* loose = FlipX::create(true);
  loose->update(1);
  EXPECT_TRUE(loose->isDone());
}

TEST_F(TargetActions, ProgressActionsDriveATimersPercentage) {
  ProgressTimer* timer = adopt(ProgressTimer::create(sprite));
  timer->setPercentage(20);
  timer->runAction(ProgressTo::create(1, 80));
  // Halfway from the timer's 20 to 80 is 50. Starting from 0 would give 40, so the check shows
  // where the action took its beginning from.
  frames(30);
  EXPECT_NEAR(timer->getPercentage(), 50, 1e-3) << "starts from the timer's";
  frames(30);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 80);

  ProgressFromTo* down = ProgressFromTo::create(0.5f, 100, 0);
  timer->runAction(Sequence::createWithTwoActions(down, down->reverse()));
  frames(1);
  // Down takes 30 steps of 100/30 each, and the first step already counts, so the timer stands at
  // about 96.67. 15 steps reach 50, 30 reach 0, and the reverse needs another 30 to get back to
  // 100.
  EXPECT_NEAR(timer->getPercentage(), 100 - 100.0f / 30, 1e-3);
  frames(14);
  EXPECT_NEAR(timer->getPercentage(), 50, 1e-3);
  frames(15);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
  frames(30);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
  EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(timer), 0);

  // Other nodes only keep the value in the action.
  ProgressTo* to = ProgressTo::create(1, 40);
  ProgressFromTo* fromTo = ProgressFromTo::create(1, 10, 30);
  node->runAction(to);
  node->runAction(fromTo);
  frames(30);
  // With no timer to read a start from, ProgressTo begins at 0 and is at 20 halfway to 40. The
  // other has both its ends given, and halfway from 10 to 30 is 20 as well.
  EXPECT_NEAR(to->getPercentage(), 20, 1e-3);
  EXPECT_NEAR(fromTo->getPercentage(), 20, 1e-3);
  frames(30);
  EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0);
}

TEST_F(TargetActions, AnimateShowsEachFrameOnTheStepItStarts) {
  // Frame of step n (n >= 1) within a 12-step loop, the last one at the end.
  const auto forward = [](int step) {
    // The units 1, 2 and 1 give steps 0 to 2, 3 to 8 and 9 to 11. Step 12 wraps to 0 and so
    // belongs to the first frame of the next loop, which is why the cases set the very last step
    // to frame 2 themselves.
    const int in = step % 12;
    return in < 3 ? 0 : in < 9 ? 1 : 2;
  };
  struct Case {
    std::string name;
    std::function<FiniteTimeAction*(Animation*)> make;
    unsigned loops;
    int steps;                         // until the last frame's end
    std::function<int(int)> expected;  // frame shown after `step` steps
  } cases[] = {
      {"two loops", [](Animation* a) { return Animate::create(a); }, 2, 24,
       [&](int n) { return n == 24 ? 2 : forward(n); }},
      // A new round starts on the step that ends the previous one.
      {"repeated", [](Animation* a) { return Repeat::create(Animate::create(a), 3); }, 1, 36,
       [&](int n) { return n == 36 ? 2 : forward(n); }},
      {"after a delay",
       [](Animation* a) { return Sequence::createWithTwoActions(DelayTime::create(0.1f), Animate::create(a)); }, 1, 18,
       [&](int n) { return n < 7     ? -1
                           : n == 18 ? 2
                                     : forward(n - 6); }},
      {"reversed", [](Animation* a) { return Animate::create(a)->reverse(); }, 1, 12,
       [](int n) { return n < 3   ? 2
                          : n < 9 ? 1
                                  : 0; }},
  };
  for (const Case& c : cases) {
    Animation* animation = walk(c.loops, false);
    // The whole texture matches no frame, so each case starts from -1. The delayed case relies on
    // this: it expects -1 for the six steps of its delay and the first frame only on step 7.
    sprite->setTextureRect(Rect(0, 0, 8, 4));
    sprite->runAction(c.make(animation));
    for (int step = 1; step <= c.steps; ++step) {
      frames(1);
      EXPECT_EQ(shown(animation), c.expected(step)) << c.name << " step " << step;
    }
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(sprite), 0) << c.name;
    EXPECT_EQ(shown(animation), c.name == "reversed" ? 0 : 2) << c.name;
  }
}

TEST_F(TargetActions, AnimateDurationIndexAndRestoredFrame) {
  Animate* animate = Animate::create(walk(2, true));
  // The units add up to 4 of 0.05 s, which is 0.2 s for one loop and 0.4 s for the two asked for.
  EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
  EXPECT_FLOAT_EQ(animate->reverse()->getDuration(), 0.4f);
  EXPECT_EQ(animate->getCurrentFrameIndex(), -1);

  // Restored when it ends and when it is stopped early.
  sprite->setTextureRect(Rect(0, 0, 8, 4));
  sprite->runAction(animate);
  frames(5);
  EXPECT_EQ(animate->getCurrentFrameIndex(), 1);
  EXPECT_EQ(sprite->getTextureRect(), Rect(2, 0, 2, 4));
  // 5 + 19 = 24 steps are the full 0.4 s. The animation ends on that step, and the sprite must
  // have its original rectangle back instead of the last frame's.
  frames(19);
  EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(sprite), 0);
  EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 8, 4));
  Animate* again = animate->clone();
  sprite->runAction(again);
  frames(10);
  EXPECT_EQ(sprite->getTextureRect(), Rect(4, 0, 2, 4));
  // Stopped at step 10, while the third frame shows. Only the action is told, not the manager, so
  // the restoring has to come from stop() itself; stopAllActions then clears the manager's entry.
  again->stop();
  EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 8, 4));
  sprite->stopAllActions();

  // Without restoring, the last frame stays.
  sprite->runAction(Animate::create(walk(1, false)));
  frames(12);
  EXPECT_EQ(sprite->getTextureRect(), Rect(4, 0, 2, 4));

  // Other nodes only follow the index; an animate without an animation and
  // an empty animation do nothing.
  Animate* onNode = Animate::create(walk(1, true));
  node->runAction(onNode);
  frames(4);
  EXPECT_EQ(onNode->getCurrentFrameIndex(), 1);
  // Built without create(), so it has no animation and is not in the pool. The test gives up its
  // own reference once the action is running.
  auto* bare = new Animate();
  node->runAction(bare);
  bare->release();
  Animate* empty = Animate::create(Animation::create());
  EXPECT_FLOAT_EQ(empty->getDuration(), 0);
  sprite->runAction(empty);
  frames(8);
  EXPECT_EQ(empty->getCurrentFrameIndex(), -1);
  EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0);
  EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(sprite), 0);
  // The third strip is still there from the run without restoring, which shows that the empty
  // animation neither showed a frame nor put one back.
  EXPECT_EQ(sprite->getTextureRect(), Rect(4, 0, 2, 4));
}

}  // namespace
