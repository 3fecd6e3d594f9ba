#pragma once
// Actions that take no time: each does its one thing the first time it is
// updated after being started, and is done at once.

#include <functional>

#include "actions/ActionInterval.h"
#include "math/Vec2.h"

namespace mirel2d {

class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant() = default;

  bool isDone() const override { return _done; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  // Performs the action once per start, whatever t is.
  void update(float t) override;

 protected:
  // The one thing the action does; the target may be null.
  virtual void perform() {}
  bool _done = false;
};

class Show : public ActionInstant {
 public:
  Show() = default;
  static Show* create();
  Show* clone() const override;
  ActionInstant* reverse() const override;

 protected:
  void perform() override;
};

class Hide : public ActionInstant {
 public:
  Hide() = default;
  static Hide* create();
  Hide* clone() const override;
  ActionInstant* reverse() const override;

 protected:
  void perform() override;
};

class ToggleVisibility : public ActionInstant {
 public:
  ToggleVisibility() = default;
  static ToggleVisibility* create();
  ToggleVisibility* clone() const override;
  ToggleVisibility* reverse() const override;

 protected:
  void perform() override;
};

// Takes the target out of its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
 public:
  RemoveSelf() = default;
  static RemoveSelf* create(bool isNeedCleanUp = true);
  bool init(bool isNeedCleanUp);
  RemoveSelf* clone() const override;
  RemoveSelf* reverse() const override;

 protected:
  void perform() override;

 private:
  bool _isNeedCleanUp = true;
};

// Mirrors a sprite; nodes without a mirrored image keep the flag only.
class FlipX : public ActionInstant {
 public:
  FlipX() = default;
  static FlipX* create(bool x);
  bool initWithFlipX(bool x);
  bool isFlipped() const { return _flipped; }
  FlipX* clone() const override;
  FlipX* reverse() const override;

 protected:
  void perform() override;

 private:
  bool _flipped = false;
};

class FlipY : public ActionInstant {
 public:
  FlipY() = default;
  static FlipY* create(bool y);
  bool initWithFlipY(bool y);
  bool isFlipped() const { return _flipped; }
  FlipY* clone() const override;
  FlipY* reverse() const override;

 protected:
  void perform() override;

 private:
  bool _flipped = false;
};

class Place : public ActionInstant {
 public:
  Place() = default;
  static Place* create(const Vec2& position);
  bool initWithPosition(const Vec2& position);
  Place* clone() const override;
  Place* reverse() const override;

 protected:
  void perform() override;

 private:
  Vec2 _position;
};

// Calls a function; an empty function is never called.
class CallFunc : public ActionInstant {
 public:
  CallFunc() = default;
  static CallFunc* create(const std::function<void()>& func);
  bool initWithFunction(const std::function<void()>& func);
  virtual void execute();
  CallFunc* clone() const override;
  CallFunc* reverse() const override;

 protected:
  void perform() override { execute(); }

 private:
  std::function<void()> _function;
};

// Calls a function with the node the action runs on.
class CallFuncN : public CallFunc {
 public:
  CallFuncN() = default;
  static CallFuncN* create(const std::function<void(Node*)>& func);
  bool initWithFunction(const std::function<void(Node*)>& func);
  const std::function<void(Node*)>& getFunctionN() const { return _functionN; }
  void execute() override;
  CallFuncN* clone() const override;
  CallFuncN* reverse() const override;

 private:
  std::function<void(Node*)> _functionN;
};

}  // namespace mirel2d
