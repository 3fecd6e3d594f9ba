#pragma once
// Device functions of a desktop: the screen's density; the motion sensor,
// keep-awake and vibration of handheld devices have no desktop counterpart
// and are accepted without effect.

namespace mirel2d {

class Device {
 public:
  // Dots per inch of the primary monitor (96 when it cannot be measured).
  static int getDPI();
  static void setAccelerometerEnabled(bool enabled);
  static void setAccelerometerInterval(float interval);
  static void setKeepScreenOn(bool keepOn);
  static void vibrate(float duration);
};

}  // namespace mirel2d
