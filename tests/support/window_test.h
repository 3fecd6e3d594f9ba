// The fixture of the tests that draw in a real GL window (run under a virtual
// X server by tests/window/with_display.sh): a window with the director
// drawing into it, and what the back buffer holds.
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Director.h"
#include "platform/GLViewImpl.h"
#include "renderer/Renderer.h"
#include "test_png.h"

namespace mirel2d_test {

using Rgba = std::array<unsigned char, 4>;

// The RGBA rows, bottom to top, of the w x h region at window (x, y),
// bottom-left origin, of the frame drawn but not yet presented (zeros when
// nothing could be read).
inline std::vector<unsigned char> backBufferRegion(int x, int y, int w, int h) {
  std::vector<unsigned char> rgba;
  glReadBuffer(GL_BACK);
  EXPECT_TRUE(mirel2d::Renderer::readPixels(x, y, w, h, &rgba)) << "no GL context to read from";
  rgba.resize(size_t(w) * size_t(h) * 4);
  return rgba;
}

// The pixel at window (x, y) of that frame.
inline Rgba backBufferPixel(int x, int y) {
  const std::vector<unsigned char> rgba = backBufferRegion(x, y, 1, 1);
  return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// A look at what a test drew: `rgba` (w x h, rows bottom to top, as read back)
// saved opaque as <name>.png in the folder MX_SHOT_DIR names, when it names one.
inline void keepShot(const std::vector<unsigned char>& rgba, int w, int h, const std::string& name) {
  const char* dir = std::getenv("MX_SHOT_DIR");
  if (!dir) return;
  EXPECT_TRUE(writePng(std::string(dir) + "/" + name + ".png", w, h, [&](int x, int y) {
    const unsigned char* p = &rgba[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
    return Rgba8{p[0], p[1], p[2], 255};
  }));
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
