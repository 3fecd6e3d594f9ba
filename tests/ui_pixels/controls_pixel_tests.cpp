// What the controls draw: pixels read back from a real GL window.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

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
#include "ui/UILayout.h"
#include "window_test.h"

using namespace mirel2d;

namespace {

using mirel2d_test::Rgba;

// Draws single controls over a black scene in a real window and compares pixels read back with
// colours worked out by hand. SetUp writes small test images and starts the scene; each test then
// adds a control and probes it through pixelAt, which draws afresh on each call. touch() feeds the
// director's event dispatcher, so a press shows in the next pixelAt. Points for both are in the
// scene's coordinates, with y upwards.
class ControlPixels : public mirel2d_test::WindowTest<AssetTest> {
 protected:
  ControlPixels() : WindowTest(false) {}
  void SetUp() override {
    WindowTest::SetUp();
    if (unready()) return;
    // 30 x 30: red 10 x 10 corners, blue elsewhere.
    writePng("corners.png", 30, 30, [](int x, int y) {
      // For example (5, 25) is a red corner, while (15, 5) lies between two corners and is blue.
      const bool corner = (x < 10 || x >= 20) && (y < 10 || y >= 20);
      return corner ? 0xff0000ffu : 0x0000ffffu;
    });
    writePng("green.png", 100, 10, [](int, int) { return 0x00ff00ffu; });
    writePng("white.png", 40, 20, [](int, int) { return 0xffffffffu; });
    scene = Scene::create();
    // The opaque backdrop makes a point that no control covers read as 0, 0, 0, 255.
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    director->runWithScene(scene);
  }
  void TearDown() override {
    // The fixture owns the touch it made with new; it is null in tests that never touch.
    if (finger) finger->release();
    if (director) TextureCache::destroyInstance();
    WindowTest::TearDown();
  }
  Rgba pixelAt(int x, int y) {
    // A whole loop runs before the draw that is read, so a scene just handed to runWithScene, or a
    // change made since the last probe, is in the pixel.
    director->mainLoop();
    view->pollEvents();
    director->drawScene();
    return mirel2d_test::backBufferPixel(x, y);
  }
  void touch(EventTouch::EventCode code, const Vec2& world) {
    // One Touch with id 0 serves the whole test, so BEGAN and ENDED belong to the same finger.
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
  // The middle 10 x 10 stretches, leaving borders of 10 pixels on each side of the 30 x 30 image.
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
  // The points (55, 25) and (45, 35) tell the cases apart: 15 pixels in from an edge is past a
  // kept corner, yet inside a stretched one.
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
  // Half of 100 pixels ends at x 100, so 98 and 102 bracket the edge by 2 pixels.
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
  // Red tells the images apart, since white and green both have full green.
  EXPECT_EQ(pressed[0], 0);
  EXPECT_EQ(pressed[1], 255);
  EXPECT_EQ(after, normal);
}

TEST_F(ControlPixels, ATabControlGivenASizeShowsTheSelectedPageInIt) {
  // A tab control made and sized as a script does, without turning "ignore
  // content size" off first: 160 x 80 at (20, 10), headers 20 high on top.
  auto* tabs = ui::TabControl::create();
  tabs->setAnchorPoint(Vec2());
  tabs->setPosition(Vec2(20, 10));
  tabs->setContentSize(Size(160, 80));
  // Two headers of 40 reach from x 20 to 100; a height of 20 leaves 80 - 20 = 60 for the page.
  tabs->setHeaderWidth(40);
  tabs->setHeaderHeight(20);
  tabs->setHeaderSelectedZoom(0);
  const Color3B colours[] = {Color3B(0, 255, 0), Color3B(255, 0, 0)};
  for (int i = 0; i < 2; ++i) {
    auto* page = ui::Layout::create();
    page->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    page->setBackGroundColor(colours[i]);
    tabs->insertTab(i, ui::TabHeader::create("", "white.png", "white.png"), page);
  }
  scene->addChild(tabs);
  struct Probe {
    int x, y;
    Rgba want;
  };
  const Rgba green{0, 255, 0, 255}, red{255, 0, 0, 255}, black{0, 0, 0, 255}, white{255, 255, 255, 255};
  // The page fills x 20..180, y 10..70; the headers x 20..100, y 70..90.
  const Probe first[] = {{22, 12, green},  {178, 68, green}, {100, 40, green}, {18, 40, black},
                         {182, 40, black}, {100, 8, black},  {30, 80, white},  {150, 80, black}};
  // No tab has been selected explicitly yet, so green also shows that page 0 is the initial one.
  for (const Probe& p : first) {
    SCOPED_TRACE("first page at " + std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_EQ(pixelAt(p.x, p.y), p.want);
  }
  tabs->setSelectTab(1);
  // Opposite corners, each 2 pixels inside the edges, show that the second page fills the same
  // area.
  for (const Probe& p : {Probe{22, 12, red}, Probe{178, 68, red}, Probe{182, 40, black}}) {
    SCOPED_TRACE("second page at " + std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_EQ(pixelAt(p.x, p.y), p.want);
  }
}

}  // namespace
