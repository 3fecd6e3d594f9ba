#pragma once
// Actions that run other actions (sequence, spawn, repeats, speed, reversed
// time, another target) and the timing-only actions (delay, float, tween,
// follow, animate). Composites retain what they run; a null inner action
// makes init fail and create give null. An init while the composite runs, or
// one that would make an action run itself, fails too (logged).

#include <functional>
#include <string>
#include <vector>

#include "2d/AnimationTypes.h"
#include "2d/Node.h"
#include "actions/ActionInterval.h"
#include "math/Geometry.h"

namespace mirel2d {

// Runs its actions one after the other.
class Sequence : public ActionInterval {
 public:
  Sequence() = default;
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

  // False (logged) for an empty list, a null action, an action that runs
  // this one, or while this sequence runs.
  bool init(const std::vector<FiniteTimeAction*>& actions);
  bool initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void visitInnerActions(InnerVisitor visit, void* data) const override {
    for (const auto& action : _actions) visit(action.get(), data);
  }
  Sequence* clone() const override;
  Sequence* reverse() const override;

 private:
  void enter(long index);
  // Stops the action started and not yet stopped, if any.
  void leave();
  std::vector<RefPtr<FiniteTimeAction>> _actions;
  std::vector<double> _ends;  // when each action ends, from the sequence's start
  long _current = -1;         // the action started and not yet stopped
};

// Runs its actions side by side; lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  Spawn() = default;
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

  // Refused as a sequence's init is.
  bool init(const std::vector<FiniteTimeAction*>& actions);
  bool initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void visitInnerActions(InnerVisitor visit, void* data) const override {
    for (const auto& action : _actions) visit(action.get(), data);
  }
  Spawn* clone() const override;
  Spawn* reverse() const override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> _actions;
};

// Runs its action `times` rounds. One update runs at most kMaxRoundsPerUpdate
// whole rounds: when it passes more (an action of no length repeated a
// billion times, a huge step), the earliest of them are skipped, so a frame
// never loops a billion times.
class Repeat : public ActionInterval {
 public:
  static constexpr unsigned int kMaxRoundsPerUpdate = 1u << 16;

  Repeat() = default;
  static Repeat* create(FiniteTimeAction* action, unsigned int times);

  bool initWithAction(FiniteTimeAction* action, unsigned int times);
  FiniteTimeAction* getInnerAction() const { return _inner.get(); }
  // Null, and an action that runs this one, are refused (logged).
  void setInnerAction(FiniteTimeAction* action);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void visitInnerActions(InnerVisitor visit, void* data) const override {
    if (_inner) visit(_inner.get(), data);
  }
  Repeat* clone() const override;
  Repeat* reverse() const override;

 private:
  void replaceInner(FiniteTimeAction* action);
  RefPtr<FiniteTimeAction> _inner;
  unsigned int _times = 0;
  unsigned int _total = 0;
  bool _innerRunning = false;
};

// Restarts its action each time it ends; never done.
class RepeatForever : public ActionInterval {
 public:
  RepeatForever() = default;
  static RepeatForever* create(ActionInterval* action);

  bool initWithAction(ActionInterval* action);
  ActionInterval* getInnerAction() const { return _inner.get(); }
  void setInnerAction(ActionInterval* action);

  bool isDone() const override { return false; }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  void visitInnerActions(InnerVisitor visit, void* data) const override {
    if (_inner) visit(_inner.get(), data);
  }
  RepeatForever* clone() const override;
  RepeatForever* reverse() const override;

 private:
  RefPtr<ActionInterval> _inner;
};

// Runs its action at a multiple of the frame time.
class Speed : public Action {
 public:
  Speed() = default;
  static Speed* create(ActionInterval* action, float speed);

  bool initWithAction(ActionInterval* action, float speed);
  float getSpeed() const { return _speed; }
  void setSpeed(float speed) { _speed = speed; }
  ActionInterval* getInnerAction() const { return _inner.get(); }
  void setInnerAction(ActionInterval* action);

  bool isDone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  void visitInnerActions(InnerVisitor visit, void* data) const override {
    if (_inner) visit(_inner.get(), data);
  }
  Speed* clone() const override;
  Speed* reverse() const override;

 private:
  RefPtr<ActionInterval> _inner;
  float _speed = 1.0f;
};

// Plays its action backwards in time.
class ReverseTime : public ActionInterval {
 public:
  ReverseTime() = default;
  static ReverseTime* create(FiniteTimeAction* action);

  bool initWithAction(FiniteTimeAction* action);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void visitInnerActions(InnerVisitor visit, void* data) const override {
    if (_other) visit(_other.get(), data);
  }
  ReverseTime* clone() const override;
  ReverseTime* reverse() const override;

 private:
  RefPtr<FiniteTimeAction> _other;
};

// Runs its action on another node (the forced target).
class TargetedAction : public ActionInterval {
 public:
  TargetedAction() = default;
  static TargetedAction* create(Node* target, FiniteTimeAction* action);

  bool initWithTarget(Node* target, FiniteTimeAction* action);
  Node* getForcedTarget() { return _forced.get(); }
  const Node* getForcedTarget() const { return _forced.get(); }
  void setForcedTarget(Node* target);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void visitInnerActions(InnerVisitor visit, void* data) const override {
    if (_action) visit(_action.get(), data);
  }
  TargetedAction* clone() const override;
  TargetedAction* reverse() const override;

 private:
  RefPtr<Node> _forced;
  RefPtr<FiniteTimeAction> _action;
};

class DelayTime : public ActionInterval {
 public:
  DelayTime() = default;
  static DelayTime* create(float duration);

  void update(float) override {}
  DelayTime* clone() const override;
  DelayTime* reverse() const override;
};

// Keeps the followed node in view by moving the target (a layer) against
// it, inside the boundary rectangle when one is given.
class Follow : public Action {
 public:
  Follow() = default;
  static Follow* create(Node* followed, const Rect& boundary = Rect::ZERO);
  static Follow* createWithOffset(Node* followed, float xOffset, float yOffset, const Rect& boundary = Rect::ZERO);

  bool initWithTarget(Node* followed, const Rect& boundary = Rect::ZERO);
  bool initWithTargetAndOffset(Node* followed, float xOffset, float yOffset, const Rect& boundary = Rect::ZERO);
  bool isBoundarySet() const { return _boundarySet; }
  void setBoundarySet(bool value) { _boundarySet = value; }

  // Done once the followed node leaves the stage.
  bool isDone() const override;
  void step(float dt) override;
  void stop() override;
  Follow* clone() const override;
  Follow* reverse() const override;

 private:
  RefPtr<Node> _followed;
  Rect _worldRect;
  Vec2 _offset;
  Vec2 _halfScreenSize;
  bool _boundarySet = false;
  bool _boundaryFullyCovered = false;
  float _leftBoundary = 0, _rightBoundary = 0, _topBoundary = 0, _bottomBoundary = 0;
};

// Calls back with a value going linearly from `from` to `to`.
class ActionFloat : public ActionInterval {
 public:
  using Callback = std::function<void(float)>;
  ActionFloat() = default;
  static ActionFloat* create(float duration, float from, float to, Callback callback);

  bool initWithDuration(float duration, float from, float to, Callback callback);

  void update(float t) override;
  ActionFloat* clone() const override;
  ActionFloat* reverse() const override;
  // For bindings that must reach the values their callback holds.
  const Callback& getCallback() const { return _callback; }

 private:
  float _from = 0, _to = 0;
  Callback _callback;
};

// What an ActionTween drives: a node that takes named values.
class ActionTweenDelegate {
 public:
  virtual ~ActionTweenDelegate() = default;
  virtual void updateTweenAction(float value, const std::string& key) = 0;
};

// Tweens the named value of a target that is an ActionTweenDelegate; other
// targets are left alone.
class ActionTween : public ActionInterval {
 public:
  ActionTween() = default;
  static ActionTween* create(float duration, const std::string& key, float from, float to);

  bool initWithDuration(float duration, const std::string& key, float from, float to);

  void update(float t) override;
  ActionTween* clone() const override;
  ActionTween* reverse() const override;

 private:
  std::string _key;
  float _from = 0, _to = 0;
};

// Plays an animation on a sprite for all its loops: each update shows the
// frame of that time (other targets only follow the frame index). With
// restoreOriginalFrame the sprite's frame from the start comes back on stop.
// The frames' user info is not sent as notifications.
class Animate : public ActionInterval {
 public:
  Animate() = default;
  static Animate* create(Animation* animation);

  // The duration is the animation's, times its loops.
  bool initWithAnimation(Animation* animation);
  Animation* getAnimation() { return _animation.get(); }
  const Animation* getAnimation() const { return _animation.get(); }
  void setAnimation(Animation* animation);
  // The frame shown last; -1 before the first update.
  int getCurrentFrameIndex() const { return _currentFrameIndex; }

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Animate* clone() const override;
  // The same frames and delays in the opposite order.
  Animate* reverse() const override;

 private:
  RefPtr<Animation> _animation;
  RefPtr<SpriteFrame> _originalFrame;
  int _currentFrameIndex = -1;
};

}  // namespace mirel2d
