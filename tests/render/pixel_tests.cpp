// What the window shows: draw frames into a real GL window (under a virtual
// X server) and read the pixels back.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "2d/Layer.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "math/Geometry.h"
#include "platform/GLViewImpl.h"

using namespace mirel2d;

namespace {

std::array<unsigned char, 4> pixel_at(int x, int y) {
  std::array<unsigned char, 4> rgba{};
  glFinish();
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

class Pixels : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
    view = GLViewImpl::createWithRect("pixels", Rect(0, 0, 200, 100), 1.0f, false);
    ASSERT_NE(view, nullptr);
    director = Director::getInstance();
    director->setOpenGLView(view);
  }
  void TearDown() override {
    if (director) Director::destroyInstance();
  }
  // Draws one frame without presenting it, so the back buffer can be read.
  void drawFrame() {
    director->mainLoop();  // applies the scene change
    view->pollEvents();
  }
  GLView* view = nullptr;
  Director* director = nullptr;
};

TEST_F(Pixels, ColourLayersFillTheirRectangleInWindowSpace) {
  Scene* scene = Scene::create();
  LayerColor* background = LayerColor::create(Color4B(200, 20, 20, 255));  // the whole window
  LayerColor* patch = LayerColor::create(Color4B(20, 20, 200, 255), 50, 40);
  patch->setPosition(120, 30);  // x 120..170, y 30..70 (y up)
  scene->addChild(background);
  scene->addChild(patch);
  director->runWithScene(scene);
  drawFrame();
  drawFrame();
  // mainLoop presented the frame: draw the same scene again and read it
  // before presenting.
  director->drawScene();
  auto inside = pixel_at(145, 50);
  auto outside = pixel_at(20, 80);
  EXPECT_EQ(inside[2], 200) << "blue patch";
  EXPECT_EQ(inside[0], 20);
  EXPECT_EQ(outside[0], 200) << "red background";
  EXPECT_EQ(outside[2], 20);
}

}  // namespace
