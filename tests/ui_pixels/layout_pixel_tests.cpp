// Layouts drawn in a real window (under a virtual X server): colour,
// gradient and image backgrounds, and clipping that leaves a child's
// overhang undrawn. Expected colours are the ones the test sets.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "2d/Layer.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "platform/GLViewImpl.h"
#include "renderer/Renderer.h"
#include "ui/UILayout.h"
#include "window_test.h"

using namespace mirel2d;
using mirel2d::ui::Layout;

namespace {

using RGB = std::array<int, 3>;

::testing::AssertionResult near(const RGB& got, const RGB& want, int tolerance) {
  for (int c = 0; c < 3; ++c) {
    if (std::abs(got[c] - want[c]) > tolerance) {
      return ::testing::AssertionFailure() << "got (" << got[0] << ", " << got[1] << ", " << got[2] << ") want ("
                                           << want[0] << ", " << want[1] << ", " << want[2] << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

class LayoutPixels : public mirel2d_test::WindowTest<> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (unready()) return;
    scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop();
  }
  RGB pixel(int x, int y) {
    director->drawScene();
    const mirel2d_test::Rgba rgba = mirel2d_test::backBufferPixel(x, y);
    return {rgba[0], rgba[1], rgba[2]};
  }
  // A 60 x 40 layout at (x, y) with a red background and a green 100 x 100
  // child from (30, 10) in the layout: it overhangs to the right and top.
  Layout* overhanging(float x, float y, bool clip) {
    Layout* l = Layout::create();
    l->setContentSize(Size(60, 40));
    l->setPosition(Vec2(x, y));
    l->setBackGroundColor(Color3B(255, 0, 0));
    l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    l->setClippingEnabled(clip);
    LayerColor* child = LayerColor::create(Color4B(0, 255, 0, 255), 100, 100);
    child->setPosition(Vec2(30, 10));
    l->addChild(child);
    scene->addChild(l);
    return l;
  }
  Scene* scene = nullptr;
};

const RGB kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlack{0, 0, 0};

TEST_F(LayoutPixels, ClippingLeavesAChildsOverhangUndrawn) {
  struct Case {
    Layout::ClippingType type;
  } types[] = {{Layout::ClippingType::SCISSOR}, {Layout::ClippingType::STENCIL}};
  for (const Case& t : types) {
    scene->removeAllChildren();
    Layout* clipped = overhanging(10, 10, true);
    clipped->setClippingType(t.type);
    overhanging(110, 10, false);
    // (window x, y): what shows there.
    const struct {
      int x, y;
      RGB want;
    } cases[] = {
        {15, 15, kRed},     // the background, left of the child
        {50, 30, kGreen},   // the child inside the layout
        {90, 30, kBlack},   // the child's overhang to the right, clipped
        {50, 70, kBlack},   // and above
        {150, 30, kGreen},  // the same child without clipping
        {180, 70, kGreen},  // its overhang drawn
    };
    for (const auto& c : cases) {
      EXPECT_TRUE(near(pixel(c.x, c.y), c.want, 2))
          << "type " << static_cast<int>(t.type) << " at " << c.x << ", " << c.y;
    }
  }
}

// A 60 x 60 layout turned 45 degrees about its centre (window 100, 50): a
// diamond reaching 42.4 points from the centre along the axes (stretched,
// a turned 90 x 60 rectangle). Its green child covers the window around it;
// a red layer lies below.
TEST_F(LayoutPixels, AStencilClipFollowsATurnedLayoutsShape) {
  struct Case {
    const char* name;
    Layout::ClippingType type;
    float scaleX;
  };
  const Case cases[] = {
      {"stencil", Layout::ClippingType::STENCIL, 1.0f},
      {"stencil, stretched", Layout::ClippingType::STENCIL, 1.5f},
      {"scissor", Layout::ClippingType::SCISSOR, 1.0f},
  };
  for (const Case& c : cases) {
    scene->removeAllChildren();
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    Layout* l = Layout::create();
    l->setContentSize(Size(60, 60));
    l->setAnchorPoint(Vec2(0.5f, 0.5f));
    l->setPosition(Vec2(100, 50));
    l->setRotation(45);
    l->setScaleX(c.scaleX);
    l->setClippingType(c.type);
    l->setClippingEnabled(true);
    LayerColor* child = LayerColor::create(Color4B(0, 255, 0, 255), 400, 400);
    child->setPosition(Vec2(-170, -170));
    l->addChild(child);
    scene->addChild(l);
    const bool stencil = c.type == Layout::ClippingType::STENCIL;
    // Points on the window's axes through the centre lie inside the turned
    // shape; points 36, 36 from the centre lie inside its bounding box (at
    // least 42 points each way) but beyond the shape's edges.
    EXPECT_TRUE(near(pixel(100, 50), kGreen, 2)) << c.name << ": the centre";
    EXPECT_TRUE(near(pixel(100, 85), kGreen, 2)) << c.name << ": up the vertical axis";
    EXPECT_TRUE(near(pixel(125, 50), kGreen, 2)) << c.name << ": along the horizontal axis";
    EXPECT_TRUE(near(pixel(136, 86), stencil ? kRed : kGreen, 2)) << c.name << ": the bounding box's upper right";
    EXPECT_TRUE(near(pixel(64, 14), stencil ? kRed : kGreen, 2)) << c.name << ": its lower left";
    EXPECT_TRUE(near(pixel(100, 97), kRed, 2)) << c.name << ": above the bounding box";
  }
}

TEST_F(LayoutPixels, BackgroundsDrawColourGradientAndImage) {
  Layout* gradient = Layout::create();
  gradient->setContentSize(Size(40, 80));
  gradient->setPosition(Vec2(10, 10));
  gradient->setBackGroundColor(Color3B(255, 0, 0), Color3B(0, 0, 255));
  gradient->setBackGroundColorVector(Vec2(0, -1));  // red at the top, blue at the bottom
  gradient->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
  scene->addChild(gradient);

  Layout* image = Layout::create();
  image->setContentSize(Size(50, 50));
  image->setPosition(Vec2(70, 10));
  image->setBackGroundImage(MX_UI_PIXEL_IMAGE);
  ASSERT_NE(image->getBackGroundImageNode(), nullptr);
  EXPECT_EQ(image->getBackGroundImageTextureSize(), Size(2, 2));
  scene->addChild(image);

  Layout* half = Layout::create();
  half->setContentSize(Size(40, 40));
  half->setPosition(Vec2(140, 10));
  half->setBackGroundColor(Color3B(0, 0, 255));
  half->setBackGroundColorOpacity(128);
  half->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
  scene->addChild(half);

  const RGB top = pixel(30, 88), bottom = pixel(30, 11);
  EXPECT_GT(top[0], 230) << "red at the top";
  EXPECT_LT(top[2], 25);
  EXPECT_GT(bottom[2], 230) << "blue at the bottom";
  EXPECT_LT(bottom[0], 25);
  EXPECT_TRUE(near(pixel(30, 50), RGB{128, 0, 127}, 6)) << "half way";
  EXPECT_TRUE(near(pixel(95, 35), RGB{255, 200, 0}, 2)) << "the image stretched over the layout";
  EXPECT_TRUE(near(pixel(125, 35), kBlack, 0)) << "beside the image";
  EXPECT_TRUE(near(pixel(160, 30), RGB{0, 0, 128}, 2)) << "half opaque blue on black";
  image->removeBackGroundImage();
  EXPECT_TRUE(near(pixel(95, 35), kBlack, 0)) << "the image removed";
}

}  // namespace
