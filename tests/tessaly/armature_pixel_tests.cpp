// What an armature's colours draw, read back from a real GL window: a bone
// shows a white square over black, tinted by one movement, then played into
// movements without colour, at once or through a blend.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "2d/Layer.h"
#include "2d/Scene.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "ArmatureFixture.h"
#include "renderer/Texture2D.h"
#include "window_test.h"

using namespace mireltessaly;
using mirel2d_test::Rgba;
using tessaly_test::kDt;

namespace {

// Bone "lamp" alone. "tint": red at alpha 128; "plain": no colour; "fade":
// no colour, reached by a blend of 4 frames.
const char* kLamp = R"({
  "armatures": [{"name": "lamp", "bones": [{"name": "lamp"}]}],
  "animations": [{"name": "lamp", "movements": [
    {"name": "tint", "duration": 4, "bones": [
      {"name": "lamp", "frames": [{"index": 0, "color": {"a": 128, "r": 255, "g": 0, "b": 0}}]}]},
    {"name": "plain", "duration": 4, "bones": [{"name": "lamp", "frames": [{"index": 0}]}]},
    {"name": "fade", "duration": 4, "durationTo": 4, "bones": [{"name": "lamp", "frames": [{"index": 0}]}]}]}]
})";

class ArmaturePixels : public mirel2d_test::WindowTest<> {};

::testing::AssertionResult near(const Rgba& got, int r, int g, int b) {
  // Red, green and blue are compared, alpha is not. The slack of 3 absorbs rounding in the blend:
  // red at alpha 128 over black gives 255 * 128 / 255 = 128, so 125 to 131 pass. The first channel
  // outside it ends the check.
  const int want[3] = {r, g, b};
  for (int c = 0; c < 3; ++c)
    if (std::abs(got[c] - want[c]) > 3)
      return ::testing::AssertionFailure() << "got (" << int(got[0]) << ", " << int(got[1]) << ", " << int(got[2])
                                           << ") want (" << r << ", " << g << ", " << b << ")";
  return ::testing::AssertionSuccess();
}

TEST_F(ArmaturePixels, AMovementWithoutColourDrawsTheDisplayUntinted) {
  // 16 * 16 pixels of 4 bytes, all 255: opaque white, so the colour read back is the bone's tint
  // itself and not a mix with the image's.
  std::vector<unsigned char> white(16 * 16 * 4, 255);
  auto* texture = new mirel2d::Texture2D();
  texture->initWithData(white.data(), static_cast<ssize_t>(white.size()), mirel2d::Texture2D::PixelFormat::RGBA8888, 16,
                        16, mirel2d::Size(16, 16));
  // The name put in the shared cache here is the one the skin below is made from.
  mirel2d::SpriteFrameCache::getInstance()->addSpriteFrame(
      mirel2d::SpriteFrame::createWithTexture(texture, mirel2d::Rect(0, 0, 16, 16)), "lamp_white");
  // Starts from an empty manager, so that "lamp" can come from this file alone.
  ArmatureDataManager::destroyInstance();
  ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(tessaly_test::writeFile("lamp.json", kLamp)));
  struct Row {
    const char* next;
    int blend;       // frames played half way through the next movement's blend
    // Half way from red at 128 to white at 255 is (255, 128, 128) at opacity 192. Over black that
    // leaves 255 * 192 / 255 = 192 and 128 * 192 / 255 = 96.
    int halfway[3];  // colour then (over black: colour times opacity)
  } rows[] = {{"plain", 0, {0, 0, 0}}, {"fade", 2, {192, 96, 96}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("tint, then ") + row.next);
    mirel2d::Scene* scene = mirel2d::Scene::create();
    scene->addChild(mirel2d::LayerColor::create(mirel2d::Color4B(0, 0, 0, 255)));
    Armature* armature = Armature::create("lamp");
    ASSERT_NE(armature, nullptr);
    Bone* lamp = armature->getBone("lamp");
    lamp->addDisplay(Skin::createWithSpriteFrameName("lamp_white"), 0);
    lamp->changeDisplayWithIndex(0, true);
    armature->setPosition(50, 50);
    scene->addChild(armature);
    if (director->getRunningScene())
      director->replaceScene(scene);
    else
      director->runWithScene(scene);
    director->mainLoop();
    armature->unscheduleUpdate();  // stepped by hand below
    // The 0 asks for no blend: frame 0's colour is on the bone when play returns, so the draw
    // needs no update before it.
    armature->getAnimation()->play("tint", 0);
    director->drawScene();
    EXPECT_TRUE(near(mirel2d_test::backBufferPixel(50, 50), 128, 0, 0)) << "red at half alpha";
    // The image is 16 wide and stands at x 50, so it cannot reach x 70.
    EXPECT_TRUE(near(mirel2d_test::backBufferPixel(70, 50), 0, 0, 0)) << "black beside it";
    mirel2d_test::keepShot(mirel2d_test::backBufferRegion(0, 0, 100, 100), 100, 100, "armature_tinted");
    // Without a second argument the movement's own "durationTo" counts: none for "plain", 4 frames
    // for "fade".
    armature->getAnimation()->play(row.next);
    if (row.blend) {
      for (int i = 0; i < row.blend; ++i) armature->update(kDt);
      director->drawScene();
      EXPECT_TRUE(near(mirel2d_test::backBufferPixel(50, 50), row.halfway[0], row.halfway[1], row.halfway[2]))
          << "half way";
    }
    // "plain" gets 1 update. "fade" gets 3 after the 2 above, 5 in all: the 4 of its blend and one
    // inside the movement, where no trace of red may be left.
    for (int i = 0; i < row.blend + 1; ++i) armature->update(kDt);
    director->drawScene();
    EXPECT_TRUE(near(mirel2d_test::backBufferPixel(50, 50), 255, 255, 255)) << "white once the movement plays";
    mirel2d_test::keepShot(mirel2d_test::backBufferRegion(0, 0, 100, 100), 100, 100,
                           std::string("armature_untinted_after_") + row.next);
  }
  ArmatureDataManager::destroyInstance();
  // Gives up the reference taken by new, which the test held throughout.
  texture->release();
}

}  // namespace
