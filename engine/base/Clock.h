#pragma once

#include <memory>

namespace mirel2d {

// The engine's single source of frame time; tests swap it for a virtual one.
class Clock {
 public:
  virtual ~Clock();
  // Seconds, monotonic.
  virtual double now() const = 0;
  virtual void sleepFor(double seconds) = 0;
};

class RealClock : public Clock {
 public:
  RealClock();
  double now() const override;
  void sleepFor(double seconds) override;

 private:
  double _origin;
};

// Virtual time starting at 0; sleeping advances it instantly.
class FixedStepClock : public Clock {
 public:
  double now() const override;
  void sleepFor(double seconds) override;
  void advance(double seconds) { sleepFor(seconds); }

 private:
  double _now = 0.0;
};

// Never null: a RealClock unless replaced.
Clock* getFrameClock();
// Null restores a RealClock.
void setFrameClock(std::unique_ptr<Clock> clock);

}  // namespace mirel2d
