/*
 * Checks sprites, animations, batches, progress timers and outline tracing against numbers worked
 * out by hand, on small images and property lists written for each test. The sheet list names
 * regions of one 64 × 32 image, and the animation list strings those names into a timed walk.
 * Frames, animations and textures sit in process-wide caches, which the fixture destroys after
 * each test so that none carries over. Asynchronous loads deliver their results only while a test
 * steps the director's scheduler by hand.
 */
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "2d/Animation.h"
#include "2d/AutoPolygon.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "asset_test_support.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "renderer/TextureCache.h"

using namespace mirel2d;

namespace {
// A sheet of 64 × 32 in the packer's format 2: "walk1" plain, "walk2" stored
// rotated and trimmed (offset 2, -1 inside a 20 × 16 original).
const char* kSheet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
    "<key>frames</key><dict>"
    "<key>walk1</key><dict><key>frame</key><string>{{0,0},{16,16}}</string><key>offset</key><string>{0,0}</string>"
    "<key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>"
    "<key>walk2</key><dict><key>frame</key><string>{{16,0},{12,10}}</string><key>offset</key><string>{2,-1}</string>"
    "<key>rotated</key><true/><key>sourceSize</key><string>{20,16}</string></dict>"
    "</dict>"
    "<key>metadata</key><dict><key>format</key><integer>2</integer>"
    "<key>textureFileName</key><string>sheet.png</string></dict>"
    "</dict></plist>";

// The list names its own sheet, so loading it alone also brings in walk1 and walk2. The delays add
// up to 1 + 2 = 3 units of 0.1 s, so one pass lasts 0.3 s; the 3 loops are not counted in that
// duration.
const char* kAnimations =
    "<plist version=\"1.0\"><dict><key>properties</key><dict><key>format</key><integer>2</integer>"
    "<key>spritesheets</key><array><string>sheet.plist</string></array></dict>"
    "<key>animations</key><dict><key>walk</key><dict><key>delayPerUnit</key><real>0.1</real>"
    "<key>loops</key><integer>3</integer><key>frames</key><array>"
    "<dict><key>spriteframe</key><string>walk1</string><key>delayUnits</key><integer>1</integer></dict>"
    "<dict><key>spriteframe</key><string>walk2</string><key>delayUnits</key><integer>2</integer>"
    "<key>notification</key><dict><key>step</key><string>left</string></dict></dict>"
    "</array></dict></dict></dict></plist>";

class SpriteTest : public AssetTest {
 protected:
  void SetUp() override {
    AssetTest::SetUp();
    writePng("sheet.png", 64, 32, [](int x, int) { return x < 16 ? 0xff0000ffu : 0x0000ffffu; });
    write("sheet.plist", kSheet);
    write("anims.plist", kAnimations);
  }
  // Empties the caches before the base class cleans up, so a later test cannot be handed a frame,
  // an animation or a texture that was read from this test's files.
  void TearDown() override {
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    AssetTest::TearDown();
  }
};
}  // namespace

TEST_F(SpriteTest, SpriteFromASheetFrameHasTheSheetsRectOffsetAndRotation) {
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
  EXPECT_TRUE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("sheet.plist"));
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("walk2");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isRotated());
  // The rectangle keeps the upright size, 12 × 10, although the texture stores the region turned,
  // 10 wide and 12 high. Only the rotated flag tells the two apart, so the two values have to be
  // read together.
  EXPECT_EQ(frame->getRect(), Rect(16, 0, 12, 10));
  EXPECT_EQ(frame->getOffset(), Vec2(2, -1));
  EXPECT_EQ(frame->getOriginalSize(), Size(20, 16));
  EXPECT_EQ(frame->getTexture()->getPixelsWide(), 64);

  Sprite* sprite = Sprite::createWithSpriteFrameName("walk2");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTextureRect(), Rect(16, 0, 12, 10));
  EXPECT_TRUE(sprite->isTextureRectRotated());
  EXPECT_EQ(sprite->getContentSize(), Size(20, 16));
  // Trimmed to 12 × 10, centred in 20 × 16, then moved by the offset.
  EXPECT_EQ(sprite->getOffsetPosition(), Vec2(4 + 2, 3 - 1));
  const auto& quad = sprite->getQuad();
  // The quad covers just the trimmed pixels, placed in the coordinates of the 20 × 16 original: it
  // starts at the offset position (6, 2) and ends at (6 + 12, 2 + 10) = (18, 12).
  EXPECT_EQ(quad.bl.vertices, Vec3(6, 2, 0));
  EXPECT_EQ(quad.tr.vertices, Vec3(18, 12, 0));
  // Rotated: the region is 10 wide and 12 high in the texture, its top edge is the image's left.
  EXPECT_FLOAT_EQ(quad.bl.texCoords.u, 16.0f / 64);
  EXPECT_FLOAT_EQ(quad.bl.texCoords.v, 0.0f);
  // Width and height change places in the texture: the region ends at 16 + 10 = 26 across and 0 +
  // 12 = 12 down.
  EXPECT_FLOAT_EQ(quad.tr.texCoords.u, 26.0f / 64);
  EXPECT_FLOAT_EQ(quad.tr.texCoords.v, 12.0f / 32);
  EXPECT_TRUE(sprite->isFrameDisplayed(frame));
  sprite->setFlippedX(true);
  // Flipping mirrors the trim offset as well: x becomes (20 - 12) / 2 - 2 = 2, while y stays at 2.
  // Without that, a trimmed image would shift sideways inside its original frame when flipped.
  EXPECT_EQ(sprite->getOffsetPosition(), Vec2(4 - 2, 3 - 1));
  EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("nope"), nullptr);
}

TEST_F(SpriteTest, AnimationFromAPropertyListShowsEachFrameForItsTime) {
  AnimationCache::getInstance()->addAnimationsWithFile("anims.plist");
  Animation* walk = AnimationCache::getInstance()->getAnimation("walk");
  ASSERT_NE(walk, nullptr);
  ASSERT_EQ(walk->getFrames().size(), 2u);
  EXPECT_EQ(walk->getLoops(), 3u);
  EXPECT_FLOAT_EQ(walk->getTotalDelayUnits(), 3.0f);
  EXPECT_FLOAT_EQ(walk->getDuration(), 0.3f);
  EXPECT_EQ(walk->getFrames()[1]->getUserInfo().at("step").asString(), "left");
  // Frames at 60 steps per second: walk1 for 6 steps (0.1 s), then walk2 for 12.
  int shown[18];
  // The small addition moves each sample just past its step. Step 6 falls on 0.1 s, exactly where
  // walk1 gives way to walk2, and float rounding could otherwise put it on either side.
  for (int step = 0; step < 18; ++step) shown[step] = walk->frameIndexAt(step / 60.0f + 1e-5f);
  for (int step = 0; step < 18; ++step) EXPECT_EQ(shown[step], step < 6 ? 0 : 1) << step;
  Sprite* sprite = Sprite::create();
  sprite->setDisplayFrameWithAnimationName("walk", 1);
  EXPECT_EQ(sprite->getTextureRect(), Rect(16, 0, 12, 10));
  sprite->setDisplayFrameWithAnimationName("walk", 7);  // out of range: ignored
  EXPECT_EQ(sprite->getTextureRect(), Rect(16, 0, 12, 10));
}

// Delays are times: NaN, infinite and negative ones are refused where they
// enter (taken as 0 at creation), so an animation's duration stays a time.
TEST_F(SpriteTest, AnimationDelaysThatAreNoTimeAreRefused) {
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f};
  for (float delay : bad) {
    AnimationFrame* frame = AnimationFrame::create(nullptr, delay, ValueMap());
    EXPECT_EQ(frame->getDelayUnits(), 0.0f) << delay;
    // A good value goes in first, so a refused one shows up as the 2 that was kept. Creation has
    // no earlier value to keep, which is why it falls back to 0 instead.
    frame->setDelayUnits(2.0f);
    frame->setDelayUnits(delay);
    EXPECT_EQ(frame->getDelayUnits(), 2.0f) << delay;
    Animation* animation = Animation::create({frame}, delay, 1);
    EXPECT_EQ(animation->getDelayPerUnit(), 0.0f) << delay;
    animation->setDelayPerUnit(0.5f);
    animation->setDelayPerUnit(delay);
    // The frame still holds 2 units and the animation still has 0.5 s per unit, so 2 × 0.5 = 1 s.
    // A NaN or infinity let in at either place would spread through this product.
    EXPECT_EQ(animation->getDuration(), 1.0f) << delay;
  }
}

TEST_F(SpriteTest, AsyncTextureLoadCallsBackOnALaterFrameWithTheTexture) {
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  TextureCache* cache = TextureCache::getInstance();
  Texture2D* loaded = nullptr;
  int calls = 0, missing = 0;
  cache->addImageAsync("sheet.png", [&](Texture2D* t) {
    loaded = t;
    ++calls;
  });
  // A file that cannot be loaded still gets its callback, with null, so a caller waiting for an
  // answer is not left hanging.
  cache->addImageAsync("absent.png", [&](Texture2D* t) { missing += t == nullptr; });
  EXPECT_EQ(calls, 0) << "never during the call";
  // The worker needs real time and the callbacks need scheduler updates, so the loop supplies
  // both. The limit of 300 rounds turns a load that never ends into a failed assertion below
  // instead of a test that hangs.
  for (int frame = 0; frame < 300 && (calls == 0 || missing == 0); ++frame) {
    scheduler->update(1.0f / 60);
    if (calls == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(missing, 1);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->getPixelsWide(), 64);
  EXPECT_EQ(cache->getTextureForKey("sheet.png"), loaded);
  int again = 0;
  cache->addImageAsync("sheet.png", [&](Texture2D* t) { again += t == loaded; });
  // The texture is already cached, yet the callback still waits for the next update. Callers can
  // therefore rely on the same order whether or not the file was loaded before.
  EXPECT_EQ(again, 0);
  scheduler->update(1.0f / 60);
  EXPECT_EQ(again, 1);
  // The callback may take the texture out of the cache, its only holder, and still use it.
  int wide = 0;
  cache->addImageAsync("sheet.png", [&](Texture2D* t) {
    cache->removeTexture(t);
    wide = t->getPixelsWide();
  });
  scheduler->update(1.0f / 60);
  EXPECT_EQ(wide, 64);
  EXPECT_EQ(cache->getTextureForKey("sheet.png"), nullptr);
}

TEST_F(SpriteTest, BatchNodeTakesOnlySpritesOfItsTexture) {
  SpriteBatchNode* batch = SpriteBatchNode::create("sheet.png");
  ASSERT_NE(batch, nullptr);
  // No capacity was passed to create, so this pins the default.
  EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29);
  Sprite* a = Sprite::createWithTexture(batch->getTexture());
  Sprite* b = Sprite::createWithTexture(batch->getTexture());
  writePng("other.png", 4, 4, [](int, int) { return 0xffffffffu; });
  Sprite* stranger = Sprite::create("other.png");
  batch->addChild(a);
  batch->addChild(b);
  // The sprite has another texture, and the batch refuses it without failing: the counts below
  // stay at 2.
  batch->addChild(stranger);
  EXPECT_EQ(batch->getChildrenCount(), 2);
  EXPECT_EQ(batch->getDescendants().size(), 2u);
  EXPECT_EQ(b->getAtlasIndex(), 1);
  EXPECT_EQ(b->getBatchNode(), batch);
  batch->removeChild(a, true);
  // Removing a closes the gap in the atlas, so b moves from index 1 to 0. An index remembered from
  // before a removal may be out of date.
  EXPECT_EQ(b->getAtlasIndex(), 0);
  EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 1);
  EXPECT_EQ(a->getBatchNode(), nullptr);
}

TEST_F(SpriteTest, ProgressTimerShowsTheRightShareOfTheSprite) {
  Sprite* sprite = Sprite::create("sheet.png");
  ProgressTimer* timer = ProgressTimer::create(sprite);
  const float full = 64.0f * 32.0f;
  timer->setType(ProgressTimer::Type::BAR);
  // With the midpoint on the left edge and change along x only, the bar grows rightwards at full
  // height: 50 percent shows 32 × 32 = 1024 of 2048.
  timer->setMidpoint(Vec2(0, 0.5f));
  timer->setBarChangeRate(Vec2(1, 0));
  struct Case {
    ProgressTimer::Type type;
    float percent;
    float share;
  } cases[] = {{ProgressTimer::Type::BAR, 50, 0.5f},        {ProgressTimer::Type::BAR, 100, 1.0f},
               {ProgressTimer::Type::BAR, 0, 0.0f},         {ProgressTimer::Type::RADIAL, 25, 0.25f},
               {ProgressTimer::Type::RADIAL, 50, 0.5f},     {ProgressTimer::Type::RADIAL, 100, 1.0f},
               {ProgressTimer::Type::RADIAL, 12.5f, 0.125f}};
  // The BAR cases have to come before the RADIAL ones, because these move the midpoint to the
  // centre and nothing in the loop moves it back to the left edge.
  for (const auto& c : cases) {
    timer->setType(c.type);
    timer->setPercentage(c.percent);
    if (c.type == ProgressTimer::Type::RADIAL) timer->setMidpoint(Vec2(0.5f, 0.5f));
    // For 12.5 percent the share holds only if the angle is taken in the sprite's unit square,
    // where an eighth of a turn reaches the corner: 32 × 16 / 2 = 256 of 2048. A true 45 degrees
    // from the vertical would cut off just 16 × 16 / 2 = 128.
    EXPECT_NEAR(timer->getVisibleArea() / full, c.share, 0.01) << static_cast<int>(c.type) << " " << c.percent;
  }
  timer->setPercentage(250);
  EXPECT_EQ(timer->getPercentage(), 100.0f);
}

TEST_F(SpriteTest, AutoPolygonTracesADiscWithAPlausibleOutline) {
  writePng("disc.png", 64, 64, [](int x, int y) {
    // Half a pixel is added to measure from pixel centres, which makes the disc symmetric about
    // (32, 32): it spans columns and rows 12 to 51.
    const float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
    return dx * dx + dy * dy <= 20.0f * 20.0f ? 0xffffffffu : 0u;
  });
  PolygonInfo info = AutoPolygon::generatePolygon(dir + "disc.png");
  const float disc = 3.14159265f * 400.0f;
  // The outline is a simplified polygon, so its area may differ from the true 1256.6 by 8 percent,
  // about 100 square pixels.
  EXPECT_NEAR(info.getArea(), disc, disc * 0.08f);
  EXPECT_GE(info.getVertCount(), 8u);
  EXPECT_LE(info.getVertCount(), 64u);
  // Splitting a simple polygon of n corners into triangles that use only those corners gives n - 2
  // of them.
  EXPECT_EQ(info.getTrianglesCount(), info.getVertCount() - 2);
  // The rectangle is the area that was searched, here the whole image, and not the bounds of the
  // disc.
  EXPECT_EQ(info.rect, Rect(0, 0, 64, 64));
  PolygonInfo none = AutoPolygon::generatePolygon(dir + "missing.png");
  EXPECT_EQ(none.getVertCount(), 0u);
}

// Only the image's pixels are searched, whatever rectangle a script gives:
// one reaching far beyond it is traced as quickly as the image, and one
// that is no finite rectangle, or a threshold that is no number, trace the
// whole image.
TEST_F(SpriteTest, AutoPolygonSearchesOnlyTheImageWhateverTheRectangle) {
  writePng("disc.png", 64, 64, [](int x, int y) {
    const float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
    return dx * dx + dy * dy <= 20.0f * 20.0f ? 0xffffffffu : 0u;
  });
  const float disc = 3.14159265f * 400.0f, nan = std::numeric_limits<float>::quiet_NaN();
  // Clipped to the image, the search covers 64 × 64 = 4096 pixels; taken as given, the rectangle
  // would span 4 × 10^12.
  PolygonInfo wide = AutoPolygon::generatePolygon(dir + "disc.png", Rect(-1e6f, -1e6f, 2e6f, 2e6f));
  EXPECT_NEAR(wide.getArea(), disc, disc * 0.08f);
  // NaN compares false with everything, so clipping by comparison alone would not catch it. This
  // one call carries it in both the rectangle and the threshold.
  PolygonInfo notFinite = AutoPolygon::generatePolygon(dir + "disc.png", Rect(nan, 0, 64, 64), 2.0f, nan);
  EXPECT_EQ(notFinite.rect, Rect(0, 0, 64, 64));
  EXPECT_NEAR(notFinite.getArea(), disc, disc * 0.08f);
}
