// The host with a fixed-step frame clock: frames run back to back and every
// frame's delta time is exactly the animation interval, so timing tests are
// exact and quick. Everything else is the real host, plus the test hooks
// of test_hooks.cpp (typing without a window, a compacting collection).

#include <memory>

#include "AppDelegate.h"
#include "base/Clock.h"

void add_test_hooks();

int main() {
  mirel2d::setFrameClock(std::make_unique<mirel2d::FixedStepClock>());
  add_test_hooks();
  return run_host();
}
