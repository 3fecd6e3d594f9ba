/*
 * Supplies frame time from steady_clock, counted from the RealClock's construction, or from a
 * counter that only sleepFor() moves. One owned slot holds the clock in use, and getFrameClock()
 * fills it when it is empty.
 */
#include "base/Clock.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace mirel2d {

namespace {
double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<Clock>& clockSlot() {
  static std::unique_ptr<Clock> clock;
  return clock;
}
}  // namespace

Clock::~Clock() = default;

RealClock::RealClock() : _origin(steadySeconds()) {}

double RealClock::now() const { return steadySeconds() - _origin; }

void RealClock::sleepFor(double seconds) {
  // Written as a negation so that NaN is turned away too.
  if (!(seconds > 0.0)) return;
  if (seconds > 3600.0) seconds = 3600.0;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double FixedStepClock::now() const { return _now; }

void FixedStepClock::sleepFor(double seconds) {
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
  double next = _now + seconds;
  // A step below the resolution of _now must still move time, or a waiting loop never ends.
  if (next <= _now) next = std::nextafter(_now, std::numeric_limits<double>::infinity());
  _now = next;
}

Clock* getFrameClock() {
  auto& slot = clockSlot();
  if (!slot) slot = std::make_unique<RealClock>();
  return slot.get();
}

// The previous clock is destroyed here, so pointers obtained earlier from getFrameClock() become
// invalid.
void setFrameClock(std::unique_ptr<Clock> clock) { clockSlot() = std::move(clock); }

}  // namespace mirel2d
