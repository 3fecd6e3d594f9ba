#pragma once
// Actions with a duration. An interval action turns the time stepped into
// progress t in [0, 1] and calls update(t); the last step always reaches
// t = 1 exactly, so a finished action leaves its target at its end value.

#include "actions/Action.h"

namespace mirel2d {

class FiniteTimeAction : public Action {
 public:
  FiniteTimeAction() = default;

  float getDuration() const { return _duration; }
  // As durations are kept: NaN and negative ones are 0, and one past the
  // largest float (Infinity) is the largest float, so that composites adding
  // and multiplying durations keep numbers.
  void setDuration(float duration) { _duration = durationFrom(duration); }
  static float durationFrom(double seconds);

  FiniteTimeAction* clone() const override { return nullptr; }
  FiniteTimeAction* reverse() const override { return nullptr; }

 protected:
  float _duration = 0.0f;
};

class ActionInterval : public FiniteTimeAction {
 public:
  ActionInterval() = default;

  // A negative or NaN duration becomes 0 (done at the first step); see
  // durationFrom().
  bool initWithDuration(float duration);

  float getElapsed() const { return durationFrom(_elapsed); }
  float getAmplitudeRate() const { return _amplitudeRate; }
  void setAmplitudeRate(float rate) { _amplitudeRate = rate; }

  bool isDone() const override { return _done; }
  // Every step advances by dt, the first one included.
  void step(float dt) override;
  void startWithTarget(Node* target) override;

  ActionInterval* clone() const override { return nullptr; }
  ActionInterval* reverse() const override { return nullptr; }

 protected:
  // Whether, since `run` and `target` were read, a callback stopped this action,
  // started it again or gave it new contents: what the old run had left to do
  // must then not happen.
  bool runChanged(unsigned run, Node* target) const { return run != _starts || _target != target; }

  // Elapsed time in double so that many small float steps add up exactly
  // enough.
  double _elapsed = 0.0;
  // Counts starts and initialisations: a callback run by update() may start
  // this action again or initialise it anew, and what update() then did to
  // the old run must not touch the new one.
  unsigned _starts = 0;
  bool _done = false;
  float _amplitudeRate = 1.0f;
};

// The factories' one shape: a new autoreleased T once init(T*) accepts it, else
// null.
template <class T, class Init>
T* make_action(Init&& init) {
  T* action = new T();
  if (init(action)) {
    action->autorelease();
    return action;
  }
  action->release();
  return nullptr;
}

}  // namespace mirel2d
