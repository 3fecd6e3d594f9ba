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
#include "window_test.h"

using namespace mirel2d;

namespace {

using mirel2d_test::backBufferPixel;

class Pixels : public mirel2d_test::WindowTest<> {
 protected:
  Pixels() : WindowTest(false) {}
  // Draws one frame without presenting it, so the back buffer can be read.
  void drawFrame() {
    director->mainLoop();  // applies the scene change
    view->pollEvents();
  }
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
  auto inside = backBufferPixel(145, 50);
  auto outside = backBufferPixel(20, 80);
  EXPECT_EQ(inside[2], 200) << "blue patch";
  EXPECT_EQ(inside[0], 20);
  EXPECT_EQ(outside[0], 200) << "red background";
  EXPECT_EQ(outside[2], 20);
}

}  // namespace
