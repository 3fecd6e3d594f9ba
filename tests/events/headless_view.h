#pragma once

#include "platform/GLView.h"

// A view without a window: input is fed through its entry points.
class HeadlessView : public mirel2d::GLView {
 public:
  HeadlessView(float w, float h) { setFrameSize(w, h); }
  void end() override {}
  bool isOpenGLReady() override { return false; }
  void swapBuffers() override {}
  bool windowShouldClose() override { return false; }
};
