#include "actions/ActionInterval.h"

#include <cmath>
#include <limits>

namespace mirel2d {

namespace {
// Float steps summed in double land within this of the exact total.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

float FiniteTimeAction::durationFrom(double seconds) {
  if (!(seconds > 0.0)) return 0.0f;
  return seconds < std::numeric_limits<float>::max() ? static_cast<float>(seconds) : std::numeric_limits<float>::max();
}

bool ActionInterval::initWithDuration(float duration) {
  _duration = durationFrom(duration);
  _elapsed = 0.0;
  _done = false;
  ++_starts;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  _elapsed = 0.0;
  _done = false;
  ++_starts;
}

void ActionInterval::step(float dt) {
  if (_done) return;
  if (dt > 0.0f) _elapsed += dt;
  const bool finished = _elapsed + kTimeEpsilon >= _duration;
  float t = 1.0f;
  if (!finished) {
    t = static_cast<float>(_elapsed / _duration);
    if (!(t > 0.0f)) t = 0.0f;
  }
  const unsigned run = _starts;
  update(t);
  // Started again from its own last callback: the new run goes on.
  if (run == _starts) _done = finished;
}

}  // namespace mirel2d
