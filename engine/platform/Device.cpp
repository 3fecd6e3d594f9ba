#include "platform/Device.h"

// GLFW without the system's gl.h: a file compiled after this one in the same
// batch may include glew.h, which must come before any gl.h.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cmath>

#include "renderer/GLStateCache.h"

namespace mirel2d {

int Device::getDPI() {
  static int dpi = 0;
  if (dpi > 0) return dpi;
  dpi = 96;
  // Only ask the window system when one is up: initialising it here would
  // open a display connection for a headless run.
  if (GL::hasContext()) {
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
      int widthMM = 0, heightMM = 0;
      glfwGetMonitorPhysicalSize(monitor, &widthMM, &heightMM);
      const GLFWvidmode* mode = glfwGetVideoMode(monitor);
      if (mode && widthMM > 0) dpi = static_cast<int>(std::lround(mode->width * 25.4 / widthMM));
    }
  }
  return dpi;
}

void Device::setAccelerometerEnabled(bool) {}
void Device::setAccelerometerInterval(float) {}
void Device::setKeepScreenOn(bool) {}
void Device::vibrate(float) {}

}  // namespace mirel2d
