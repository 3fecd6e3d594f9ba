// Microseconds per frame of 1,000 nodes each playing an action timeline with
// one timeline per frame kind (eight tweened kinds: position, scale,
// rotation, skew, rotational skew, anchor, colour, alpha; and the switching
// kinds: visible, z-order, blend function, event), next to the same tweened
// motion made of engine actions (a looping sequence of a Spawn of MoveTo,
// ScaleTo, RotateTo, SkewTo, TintTo and FadeTo there and back).

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "2d/Node.h"
#include "2d/Sprite.h"
#include "actions/ActionManager.h"
#include "actions/ActionTypes.h"
#include "base/AutoreleasePool.h"
#include "tessaly/timeline/ActionTimeline.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace mireltessaly::timeline;
// Measures two ways of animating the same number of sprites by handing usPerFrame a factory for
// each: everyKind builds a timeline action and sameWithActions a tree of engine actions. Each run
// has its own action manager, updated directly with a fixed step, so neither a director loop nor
// drawing enters the figure. Both motions go out and back in 2 * kSpan frames, which keeps the two
// results comparable.
constexpr int kNodes = 1000;
constexpr int kFrames = 600;
constexpr int kSpan = 30;  // frames from one key frame to the next
constexpr float kDt = 1.0f / 60.0f;

// Makes key frames at 0, 30 and 60, with the far value only in the middle one. The first and last
// are equal, so the loop closes without a jump.
template <class F>
Timeline* twoWay(const std::function<void(F*, bool)>& set) {
  Timeline* timeline = Timeline::create();
  for (int i = 0; i < 3; ++i) {
    F* frame = F::create();
    frame->setFrameIndex(i * kSpan);
    set(frame, i == 1);
    timeline->addFrame(frame);
  }
  return timeline;
}

ActionTimeline* everyKind(mirel2d::Node* node) {
  ActionTimeline* action = ActionTimeline::create();
  std::vector<Timeline*> timelines = {
      twoWay<PositionFrame>([](PositionFrame* f, bool far) { f->setPosition(mirel2d::Vec2(far ? 100 : 0, 0)); }),
      twoWay<ScaleFrame>([](ScaleFrame* f, bool far) { f->setScale(far ? 2 : 1); }),
      twoWay<RotationFrame>([](RotationFrame* f, bool far) { f->setRotation(far ? 90 : 0); }),
      twoWay<SkewFrame>([](SkewFrame* f, bool far) { f->setSkewX(far ? 20 : 0); }),
      twoWay<RotationSkewFrame>([](RotationSkewFrame* f, bool far) { f->setSkewY(far ? 20 : 0); }),
      twoWay<AnchorPointFrame>([](AnchorPointFrame* f, bool far) { f->setAnchorPoint(mirel2d::Vec2(far ? 1 : 0, 0)); }),
      twoWay<ColorFrame>([](ColorFrame* f, bool far) { f->setColor(mirel2d::Color3B(far ? 255 : 0, 0, 0)); }),
      twoWay<AlphaFrame>([](AlphaFrame* f, bool far) { f->setAlpha(far ? 255 : 0); }),
      twoWay<VisibleFrame>([](VisibleFrame* f, bool far) { f->setVisible(!far); }),
      twoWay<ZOrderFrame>([](ZOrderFrame* f, bool far) { f->setZOrder(far ? 1 : 0); }),
      twoWay<BlendFuncFrame>([](BlendFuncFrame* f, bool far) {
        f->setBlendFunc(far ? mirel2d::BlendFunc::ADDITIVE : mirel2d::BlendFunc::ALPHA_PREMULTIPLIED);
      }),
      twoWay<EventFrame>([](EventFrame* f, bool far) { f->setEvent(far ? "far" : "near"); }),
  };
  for (Timeline* timeline : timelines) {
    // The node is assigned by hand, so each timeline acts on the sprite that the action is being
    // made for.
    timeline->setNode(node);
    action->addTimeline(timeline);
  }
  // An empty receiver makes the event frames call something without adding work of its own.
  action->setFrameEventCallFunc([](Frame*) {});
  // The end frame has to match the last key frame that twoWay sets, 2 * 30 = 60.
  action->gotoFrameAndPlay(0, 2 * kSpan, true);
  return action;
}

mirel2d::Action* sameWithActions() {
  auto leg = [](bool out) -> mirel2d::FiniteTimeAction* {
    // 30 frames at 60 per second make 0.5 s, so a leg takes as long as the span between two key
    // frames. The anchor and rotational skew tweens have no counterpart among these actions, which
    // matters when reading the ratio.
    const float d = kSpan / 60.0f;
    return mirel2d::Spawn::create(
        {mirel2d::MoveTo::create(d, mirel2d::Vec2(out ? 100 : 0, 0)), mirel2d::ScaleTo::create(d, out ? 2 : 1),
         mirel2d::RotateTo::create(d, out ? 90 : 0), mirel2d::SkewTo::create(d, out ? 20 : 0, 0),
         mirel2d::TintTo::create(d, out ? 255 : 0, 0, 0), mirel2d::FadeTo::create(d, out ? 255 : 0)});
  };
  return mirel2d::RepeatForever::create(mirel2d::Sequence::createWithTwoActions(leg(true), leg(false)));
}

// Returns the mean time of one manager update over all nodes. 600 updates of 1/60 s cover ten full
// loops, so every part of the motion carries equal weight.
double usPerFrame(const std::function<mirel2d::Action*(mirel2d::Node*)>& make) {
  auto* manager = new mirel2d::ActionManager();
  std::vector<mirel2d::Node*> nodes;
  for (int i = 0; i < kNodes; ++i) {
    auto* node = mirel2d::Sprite::create();
    // The sprite comes autoreleased; without this reference the node list would not own what it
    // points to once the pool is cleared.
    node->retain();
    node->setActionManager(manager);
    manager->addAction(make(node), node, false);
    nodes.push_back(node);
  }
  // Emptying the pool here keeps the release of set-up temporaries out of the timed loop.
  mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
  auto start = Clock::now();
  for (int f = 0; f < kFrames; ++f) manager->update(kDt);
  const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kFrames;
  // The actions go first, while their target nodes are still alive; then the list's references are
  // dropped, and last the manager that the nodes were given.
  manager->removeAllActions();
  for (auto* node : nodes) node->release();
  manager->release();
  return us;
}

}  // namespace

int main() {
  const double timelines = usPerFrame([](mirel2d::Node* n) -> mirel2d::Action* { return everyKind(n); });
  const double actions = usPerFrame([](mirel2d::Node*) { return sameWithActions(); });
  std::printf("%d nodes, one timeline per frame kind: %.1f us per frame\n", kNodes, timelines);
  std::printf("%d nodes, the same motion with engine actions: %.1f us per frame\n", kNodes, actions);
  std::printf("ratio timelines / actions: %.2f\n", actions > 0 ? timelines / actions : 0.0);
  return 0;
}
