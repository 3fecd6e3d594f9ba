// Action timelines stepped frame by frame: tweened and switched frames on a
// real node, ranges, loops, speed and callbacks; easing curves; bone skins.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <functional>

#include "2d/Node.h"
#include "2d/Sprite.h"
#include "TestSupport.h"
#include "tessaly/timeline/ActionTimeline.h"
#include "tessaly/timeline/BoneNode.h"

using namespace mireltessaly::timeline;
using mirel2d::Node;
using mirel2d_test::EngineTest;
using mirel2d_test::LogCapture;

namespace {

// One step of this length moves a timeline on by one frame at speed 1, so the tests below can
// count steps as frames.
constexpr float kDt = 1.0f / 60.0f;

// Holds one tagged node and one timeline action for each test. Both carry a reference of the
// fixture's own, so a test may empty the autorelease pool halfway and still use them.
class Timelines : public EngineTest {
 protected:
  void SetUp() override {
    node = new Node();
    // Tag 7 is also the default tag in timelineWith, so a timeline made without naming a tag binds
    // to this node.
    node->setUserObject(ActionTimelineData::create(7));
    action = ActionTimeline::create();
    action->retain();
  }
  void TearDown() override {
    // The fixture's references go first, then the pool drops what the test made with create(), all
    // before the base class tears the engine down.
    action->release();
    node->release();
    mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
    EngineTest::TearDown();
  }
  // Call this before the action starts, because starting is what looks up the node for each
  // timeline's tag. Callers list the frames by rising index.
  Timeline* timelineWith(std::vector<Frame*> frames, int tag = 7) {
    Timeline* timeline = Timeline::create();
    timeline->setActionTag(tag);
    for (Frame* frame : frames) timeline->addFrame(frame);
    action->addTimeline(timeline);
    return timeline;
  }
  template <class F>
  F* at(F* frame, unsigned index) {
    frame->setFrameIndex(index);
    return frame;
  }
  // The tween type shapes the stretch from this key frame to the next one, so it has no effect on
  // the last frame. With y fixed at 0, the tests need to read x only.
  PositionFrame* position(unsigned index, float x, int tween = Linear) {
    PositionFrame* frame = at(PositionFrame::create(), index);
    frame->setPosition(mirel2d::Vec2(x, 0));
    frame->setTweenType(static_cast<TweenType>(tween));
    return frame;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) action->step(kDt);
  }

  Node* node = nullptr;
  ActionTimeline* action = nullptr;
};

TEST_F(Timelines, LinearPositionInterpolatesAtEveryFrame) {
  timelineWith({position(0, 0), position(10, 100)});
  action->startWithTarget(node);
  action->gotoFrameAndPlay(0, 10, false);
  // The jump itself applies frame 0, before any step is taken.
  EXPECT_FLOAT_EQ(node->getPositionX(), 0);
  for (int frame = 1; frame <= 10; ++frame) {
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 10.0f * frame, 1e-3) << "frame " << frame;
  }
}

// One step into a four-frame tween is t = 0.25, and x runs from 0 to 100, so the expected number
// is 100 times the curve's value there. Quad in gives 0.25 * 0.25 = 0.0625, hence 6.25. The bezier
// gives 3 * 0.75 * 0.0625 + 0.015625 = 0.15625, hence 15.625; its control points at x = 1/3 and
// 2/3 make x equal to t. Four parameters mean the same curve with its ends at (0, 0) and (1, 1)
// implied.
TEST_F(Timelines, EasedAndCustomTweensFollowTheirCurves) {
  struct Case {
    const char* name;
    int type;
    std::vector<float> params;
    float atQuarter;
  } cases[] = {
      {"quad in", Quad_EaseIn, {}, 6.25f},
      {"bezier, four points", CUSTOM_EASING, {0, 0, 1.0f / 3, 0, 2.0f / 3, 1, 1, 1}, 15.625f},
      {"bezier, two controls", CUSTOM_EASING, {1.0f / 3, 0, 2.0f / 3, 1}, 15.625f},
      {"bad parameter count is linear", CUSTOM_EASING, {0.5f}, 25.0f},
  };
  for (const Case& c : cases) {
    Node* target = Node::create();
    target->setUserObject(ActionTimelineData::create(1));
    ActionTimeline* run = ActionTimeline::create();
    Timeline* timeline = Timeline::create();
    timeline->setActionTag(1);
    PositionFrame* from = position(0, 0, c.type);
    from->setEasingParams(c.params);
    timeline->addFrame(from);
    timeline->addFrame(position(4, 100));
    run->addTimeline(timeline);
    run->startWithTarget(target);
    run->gotoFrameAndPlay(0, 4, false);
    run->step(kDt);
    EXPECT_NEAR(target->getPositionX(), c.atQuarter, 1e-2) << c.name;
    run->stop();
  }
}

TEST_F(Timelines, SwitchedFramesApplyAtTheirIndexOnly) {
  VisibleFrame* hidden = at(VisibleFrame::create(), 0);
  hidden->setVisible(false);
  VisibleFrame* shown = at(VisibleFrame::create(), 3);
  ZOrderFrame* z = at(ZOrderFrame::create(), 3);
  z->setZOrder(9);
  timelineWith({hidden, shown});
  timelineWith({at(ZOrderFrame::create(), 0), z});
  action->startWithTarget(node);
  action->gotoFrameAndPlay(0, 5, false);
  // Two steps reach frame 2, where the key frames at 0 still hold with no blending towards those
  // at 3. The next step lands on 3 and switches both values at once.
  frames(2);
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(node->getLocalZOrder(), 0);
  frames(1);
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->getLocalZOrder(), 9);
}

TEST_F(Timelines, LoopsCallEachFrameCallbackOncePerPassEvenWhenSkipped) {
  timelineWith({position(0, 0), position(9, 90)});
  int atFour = 0, last = 0, events = 0;
  EventFrame* event = at(EventFrame::create(), 5);
  timelineWith({at(EventFrame::create(), 0), event});
  // The key frame at 0 is an event frame too, so the listener counts only the one at 5.
  action->setFrameEventCallFunc([&](Frame* f) { events += f == event; });
  action->addFrameEndCallFunc(4, "k", [&] { ++atFour; });
  action->setLastFrameCallFunc([&] { ++last; });
  action->startWithTarget(node);
  action->gotoFrameAndPlay(0, 9, true);
  // A pass is the ten frames 0 to 9. The first pass lands on 0, 3, 6 and 9 and misses both 4 and
  // 5; the second lands on 2, 5 and 8, the third on 1, 4 and 7. Each callback must still come once
  // per pass.
  action->setTimeSpeed(3);  // three frames a step: 4 and 5 are jumped over in some passes
  frames(10 * 3);           // 30 steps = 90 frames = 9 passes of 10 frames
  EXPECT_EQ(atFour, 9);
  EXPECT_EQ(last, 9);
  EXPECT_EQ(events, 9);
  EXPECT_TRUE(action->isPlaying());
}

TEST_F(Timelines, PauseHoldsAndANonLoopingRangeStopsOnItsEnd) {
  timelineWith({position(0, 0), position(10, 100)});
  action->startWithTarget(node);
  action->gotoFrameAndPlay(0, 10, false);
  frames(3);
  action->pause();
  frames(5);
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
  action->resume();
  // Only 7 frames remain after frame 3, so the 20 steps run well past the end: x must stay at 100
  // and the action must stop.
  frames(20);
  EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
  EXPECT_FALSE(action->isPlaying());
}

TEST_F(Timelines, TimelinesFindTheirNodeByTagInTheSubtree) {
  Node* child = Node::create();
  child->setUserObject(ActionTimelineData::create(3));
  node->addChild(child);
  Timeline* onChild = timelineWith({position(0, 5)}, 3);
  // No node in the subtree has tag 99. Such a timeline stays without a node, and the others still
  // start.
  Timeline* nowhere = timelineWith({position(0, 5)}, 99);
  action->startWithTarget(node);
  EXPECT_EQ(onChild->getNode(), child);
  EXPECT_EQ(nowhere->getNode(), nullptr);
  // Starting alone already applies the first key frame; nothing here jumps or steps.
  EXPECT_NEAR(child->getPositionX(), 5, 1e-3);
  node->removeAllChildren();
}

// An inner action frame that would restart the timeline playing it, at once
// or through another timeline restarting this one, is refused.
TEST_F(Timelines, AnInnerActionRestartingItsOwnTimelineIsRefused) {
  auto inner = [](unsigned index) {
    InnerActionFrame* frame = InnerActionFrame::create();
    frame->setFrameIndex(index);
    frame->setInnerActionType(LoopAction);
    frame->setEndFrameIndex(5);
    return frame;
  };
  LogCapture log;
  // Its own: the timeline is bound to the node running it.
  timelineWith({inner(0)});
  timelineWith({position(0, 0), position(5, 50)});
  // The action is run through the node, not just started on it, so that the inner frame finds it
  // as the node's own running timeline.
  node->runAction(action);
  action->gotoFrameAndPlay(0, 5, true);
  frames(3);
  EXPECT_GE(log.countContaining("would restart its own timeline"), 1u);
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3) << "the timeline plays on";
  node->stopAllActions();

  // Through another: each one's frame restarts the other.
  // A timeline run on `runner` whose inner action frame plays what `shown` runs.
  auto restarting = [&](Node* runner, Node* shown) {
    ActionTimeline* run = ActionTimeline::create();
    Timeline* timeline = Timeline::create();
    timeline->addFrame(inner(0));
    timeline->setNode(shown);
    run->addTimeline(timeline);
    runner->runAction(run);
    return run;
  };
  Node* other = Node::create();
  restarting(other, node);
  ActionTimeline* first = restarting(node, other);
  // Drops the messages of the first half, so that the count below covers the mutual restart only.
  log.lines.clear();
  // The frame on this timeline restarts the one on `other`, whose frame would then restart this
  // one. That second restart is refused with a single message, which ends the cycle.
  first->gotoFrameAndPlay(0, 5, true);
  EXPECT_EQ(log.countContaining("would restart its own timeline"), 1u);
  node->stopAllActions();
  other->stopAllActions();
}

// A frame-event listener that drops the key frame after the one entered.
TEST_F(Timelines, AListenerMayDropTheNextKeyFrame) {
  Timeline* timeline = timelineWith({at(EventFrame::create(), 0), at(EventFrame::create(), 5)});
  mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();  // the timeline alone holds its frames
  int heard = 0;
  action->setFrameEventCallFunc([&](Frame*) {
    ++heard;
    // Removing the frame drops its last reference while the timeline is still entering the frame
    // before it. The size check makes the second call leave the list alone.
    if (timeline->getFrames().size() > 1) timeline->removeFrame(timeline->getFrames().at(1));
  });
  action->startWithTarget(node);
  action->gotoFrameAndPlay(0, 9, false);
  frames(10);
  // The frame at 5 is gone after the first call, so the ten steps add no further event.
  EXPECT_EQ(heard, 2) << "when bound, then at the jump to 0";
  EXPECT_EQ(timeline->getFrames().size(), 1u);
}

TEST(CustomEasing, KnownCurveValues) {
  const std::vector<float> smooth{0, 0, 1.0f / 3, 0, 2.0f / 3, 1, 1, 1};
  EXPECT_NEAR(tweenTo(0.5f, CUSTOM_EASING, smooth), 0.5f, 1e-4);
  EXPECT_NEAR(tweenTo(0.25f, CUSTOM_EASING, smooth), 0.15625f, 1e-4);
  // These control points mirror each other about (0.5, 0.5), so the curve passes through its
  // middle whatever its steepness.
  EXPECT_NEAR(tweenTo(0.5f, CUSTOM_EASING, {0.42f, 0, 0.58f, 1}), 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(tweenTo(0.3f, Linear, {}), 0.3f);
}

class Bones : public EngineTest {
 protected:
  void TearDown() override {
    mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
    EngineTest::TearDown();
  }
  Node* skin(const std::string& name) {
    Node* n = Node::create();
    n->setName(name);
    n->setContentSize(mirel2d::Size(10, 10));
    return n;
  }
};

TEST_F(Bones, SkinsShowByNameOrNodeAndGroupsSwitchThem) {
  SkeletonNode* skeleton = SkeletonNode::create();
  BoneNode* arm = BoneNode::create(30);
  arm->setName("arm");
  skeleton->addChild(arm);
  Node* a = skin("a");
  Node* b = skin("b");
  // The flag tells whether the new skin is shown, so `b` joins the bone hidden.
  arm->addSkin(a, true);
  arm->addSkin(b, false);
  EXPECT_EQ(arm->getVisibleSkins(), std::vector<Node*>{a});
  // With true the other skins are hidden; with false, as below, `a` is shown beside `b`.
  arm->displaySkin(b, true);
  EXPECT_EQ(arm->getVisibleSkins(), std::vector<Node*>{b});
  arm->displaySkin("a", false);
  EXPECT_EQ(arm->getVisibleSkins().size(), 2u);
  // A group maps a bone's name to a skin's name, which is why the bone had to be named. Switching
  // to it hides `b` again.
  skeleton->addSkinGroup("plain", {{"arm", "a"}});
  skeleton->changeSkins("plain");
  EXPECT_EQ(arm->getVisibleSkins(), std::vector<Node*>{a});
  EXPECT_EQ(skeleton->getBoneNode("arm"), arm);
  EXPECT_EQ(arm->getRootSkeletonNode(), skeleton);
  EXPECT_EQ(skeleton->getAllSubSkins().size(), 2u);
  // Removing the child must also take it off the bone's skin list.
  arm->removeChild(a);
  EXPECT_EQ(arm->getSkins(), std::vector<Node*>{b});
}

// A skin that is the bone or a node above it is refused; it stays where it was.
TEST_F(Bones, ANodeAboveTheBoneIsNoSkin) {
  Node* scene = Node::create();
  SkeletonNode* skeleton = SkeletonNode::create();
  // Gives the skeleton a parent, so that the check below can tell whether a refused skin was
  // detached.
  scene->addChild(skeleton);
  BoneNode* arm = BoneNode::create(30);
  skeleton->addChild(arm);
  struct Row {
    const char* what;
    Node* skin;
  } rows[] = {{"its skeleton", skeleton}, {"itself", arm}};
  for (const Row& row : rows) {
    // A fresh capture for each row, so each refusal must log exactly one line.
    LogCapture log;
    Node* parent = row.skin->getParent();
    arm->addSkin(row.skin, true, true);
    EXPECT_EQ(row.skin->getParent(), parent) << row.what;
    EXPECT_TRUE(arm->getSkins().empty()) << row.what;
    EXPECT_EQ(log.lines.size(), 1u) << row.what;
  }
}

TEST_F(Bones, RackFollowsItsLengthAndWidth) {
  BoneNode* bone = BoneNode::create(40);
  bone->setDebugDrawWidth(10);
  std::vector<mirel2d::Vec2> rack = bone->getRackVertices();
  // Corner 2 is the tip, at the full length of 40; corners 1 and 3 lie half the width of 10 to
  // either side of the axis.
  ASSERT_EQ(rack.size(), 4u);
  EXPECT_FLOAT_EQ(rack[2].x, 40);
  EXPECT_FLOAT_EQ(rack[1].y, 5);
  EXPECT_FLOAT_EQ(rack[3].y, -5);
}

// A script may set any finite length and then call init() again.
TEST_F(Bones, InitAgainKeepsAnyRackLength) {
  // The values cover a fraction, a negative length and sizes far beyond the range of an int, none
  // of which a second init() may round, clamp or reset.
  for (float length : {40.0f, 12.5f, -3.0f, 1e30f, -1e30f}) {
    BoneNode* bone = BoneNode::create(40);
    bone->setDebugDrawLength(length);
    ASSERT_TRUE(bone->init());
    EXPECT_FLOAT_EQ(bone->getDebugDrawLength(), length);
  }
}

}  // namespace
