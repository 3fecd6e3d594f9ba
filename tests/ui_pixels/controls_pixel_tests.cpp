// What the controls draw: pixels read back from a real GL window.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "../assets/asset_test_support.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "event/EventDispatcher.h"
#include "event/EventTouch.h"
#include "event/Touch.h"
#include "platform/GLViewImpl.h"
#include "renderer/TextureCache.h"
#include "ui/UIControls.h"
#include "window_test.h"

using namespace mirel2d;

namespace {

using mirel2d_test::Rgba;

class ControlPixels : public mirel2d_test::WindowTest<AssetTest> {
 protected:
  ControlPixels() : WindowTest(false) {}
  void SetUp() override {
    WindowTest::SetUp();
    if (unready()) return;
    // 30 x 30: red 10 x 10 corners, blue elsewhere.
    writePng("corners.png", 30, 30, [](int x, int y) {
      const bool corner = (x < 10 || x >= 20) && (y < 10 || y >= 20);
      return corner ? 0xff0000ffu : 0x0000ffffu;
    });
    writePng("green.png", 100, 10, [](int, int) { return 0x00ff00ffu; });
    writePng("white.png", 40, 20, [](int, int) { return 0xffffffffu; });
    scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    director->runWithScene(scene);
  }
  void TearDown() override {
    if (finger) finger->release();
    if (director) TextureCache::destroyInstance();
    WindowTest::TearDown();
  }
  Rgba pixelAt(int x, int y) {
    director->mainLoop();
    view->pollEvents();
    director->drawScene();
    return mirel2d_test::backBufferPixel(x, y);
  }
  void touch(EventTouch::EventCode code, const Vec2& world) {
    if (!finger) finger = new Touch();
    const Vec2 at = Touch::viewToGL(world);
    finger->setTouchInfo(0, at.x, at.y);
    EventTouch event;
    event.setEventCode(code);
    event.setTouches({finger});
    director->getEventDispatcher()->dispatchEvent(&event);
  }

  Scene* scene = nullptr;
  Touch* finger = nullptr;
};

TEST_F(ControlPixels, AStretchedNineSliceButtonKeepsItsCorners) {
  auto* b = ui::Button::create("corners.png");
  ASSERT_NE(b, nullptr);
  b->setScale9Enabled(true);
  b->setCapInsets(Rect(10, 10, 10, 10));
  b->setContentSize(Size(120, 60));
  b->setAnchorPoint(Vec2());
  b->setPosition(Vec2(40, 20));  // x 40..160, y 20..80
  scene->addChild(b);
  struct Probe {
    int x, y;
    bool red;
  };
  // Corners stay 10 pixels; a stretched image would have 40 x 20 corners.
  const Probe probes[] = {{45, 25, true},  {155, 75, true}, {45, 75, true},   {155, 25, true},
                          {55, 25, false}, {45, 35, false}, {100, 50, false}, {120, 75, false}};
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    const Rgba px = pixelAt(p.x, p.y);
    EXPECT_EQ(px[0], p.red ? 255 : 0);
    EXPECT_EQ(px[2], p.red ? 0 : 255);
  }
}

TEST_F(ControlPixels, AHalfFilledBarFillsHalfItsWidth) {
  auto* bar = ui::LoadingBar::create("green.png", 50);
  bar->setAnchorPoint(Vec2());
  bar->setPosition(Vec2(50, 40));  // x 50..150
  scene->addChild(bar);
  EXPECT_EQ(pixelAt(60, 45)[1], 255);
  EXPECT_EQ(pixelAt(98, 45)[1], 255);
  EXPECT_EQ(pixelAt(102, 45)[1], 0);
  EXPECT_EQ(pixelAt(140, 45)[1], 0);
}

TEST_F(ControlPixels, ThePressedLookDiffers) {
  auto* b = ui::Button::create("white.png", "green.png");
  b->setPosition(Vec2(100, 50));
  scene->addChild(b);
  const Rgba normal = pixelAt(100, 50);
  touch(EventTouch::EventCode::BEGAN, Vec2(100, 50));
  const Rgba pressed = pixelAt(100, 50);
  touch(EventTouch::EventCode::ENDED, Vec2(100, 50));
  const Rgba after = pixelAt(100, 50);
  EXPECT_EQ(normal[0], 255);
  EXPECT_EQ(pressed[0], 0);
  EXPECT_EQ(pressed[1], 255);
  EXPECT_EQ(after, normal);
}

}  // namespace
