// The fixture of the tests that draw in a real GL window (run under a virtual
// X server by tests/window/with_display.sh): a window with the director
// drawing into it, and the colour of a pixel of the back buffer.
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "base/Director.h"
#include "platform/GLViewImpl.h"
#include "renderer/Renderer.h"

namespace mirel2d_test {

using Rgba = std::array<unsigned char, 4>;

// The pixel at window (x, y), bottom-left origin, of the frame drawn but not
// yet presented.
inline Rgba backBufferPixel(int x, int y) {
  std::vector<unsigned char> rgba;
  glReadBuffer(GL_BACK);
  EXPECT_TRUE(mirel2d::Renderer::readPixels(x, y, 1, 1, &rgba)) << "no GL context to read from";
  if (rgba.size() < 4) return {};
  return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// A window of `size` (200 x 100 by default) whose view the director draws
// into, with the 2D projection when `flat`; skipped without an X display.
// The director goes after each test. Base is the fixture the test builds on
// (set up after the display check, torn down after the director).
template <class Base = ::testing::Test>
class WindowTest : public Base {
 protected:
  explicit WindowTest(bool flat = true, mirel2d::Size size = mirel2d::Size(200, 100)) : flat_(flat), size_(size) {}

  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
    Base::SetUp();
    baseUp_ = true;
    beforeWindow();
    if (unready()) return;
    view = mirel2d::GLViewImpl::createWithRect("test", mirel2d::Rect(0, 0, size_.width, size_.height), 1.0f, false);
    ASSERT_NE(view, nullptr);
    director = mirel2d::Director::getInstance();
    director->setOpenGLView(view);
    if (flat_) director->setProjection(mirel2d::Director::Projection::_2D);
  }
  void TearDown() override {
    if (director) mirel2d::Director::destroyInstance();
    if (baseUp_) Base::TearDown();
  }
  // What must be in place before the window opens (a frame clock, say).
  virtual void beforeWindow() {}
  // True when the test must not go on: no display, or no window.
  bool unready() { return this->IsSkipped() || this->HasFatalFailure(); }

  mirel2d::GLView* view = nullptr;
  mirel2d::Director* director = nullptr;

 private:
  bool flat_;
  mirel2d::Size size_;
  bool baseUp_ = false;
};

}  // namespace mirel2d_test
