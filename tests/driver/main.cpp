// The host with a fixed-step frame clock: frames run back to back and every
// frame's delta time is exactly the animation interval, so timing tests are
// exact and quick. Everything else is the real host.

#include <memory>

#include "AppDelegate.h"
#include "base/Clock.h"

int main() {
  mirel2d::setFrameClock(std::make_unique<mirel2d::FixedStepClock>());
  return run_host();
}
