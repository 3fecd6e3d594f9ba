// The nine-slice sprite: where its pieces go and what part of the texture
// each shows.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../assets/asset_test_support.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "renderer/TextureCache.h"
#include "ui/UIScale9Sprite.h"

using namespace mirel2d;
using ui::Scale9Sprite;

namespace {

// A 64 x 32 sheet: "plain" a 30 x 30 region at (0, 0); "turned" 12 x 10
// stored rotated at (32, 0), trimmed out of a 20 x 16 original at offset (2, -1).
const char* kSheet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
    "<key>frames</key><dict>"
    "<key>plain</key><dict><key>frame</key><string>{{0,0},{30,30}}</string><key>offset</key><string>{0,0}</string>"
    "<key>rotated</key><false/><key>sourceSize</key><string>{30,30}</string></dict>"
    "<key>turned</key><dict><key>frame</key><string>{{32,0},{12,10}}</string><key>offset</key><string>{2,-1}</string>"
    "<key>rotated</key><true/><key>sourceSize</key><string>{20,16}</string></dict>"
    "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
    "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>";

// Builds nine-slice sprites from small generated images and compares the geometry they produce
// with numbers worked out by hand. The set-up writes a 30 x 30 box and a sheet with its plist,
// then loads the sheet's frames into the shared cache, where the rotated-frame test finds them by
// name. The tests size a sprite, then read its quads, either directly or through a helper that
// reduces them to sorted cut positions along one axis. The tear-down drops the frame cache, then
// the texture cache, and then runs the base tear-down, so that no frame or texture carries over to
// the next test.
class Scale9Test : public AssetTest {
 protected:
  void SetUp() override {
    AssetTest::SetUp();
    writePng("box.png", 30, 30, [](int, int) { return 0xffffffffu; });
    writePng("sheet.png", 64, 32, [](int, int) { return 0xff00ffffu; });
    write("sheet.plist", kSheet);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
  }
  void TearDown() override {
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    AssetTest::TearDown();
  }

  // The distinct vertex x (or y) positions of all pieces, sorted.
  static std::vector<float> edges(const Scale9Sprite* s, bool alongX) {
    // Neighbouring pieces share a cut, so nine pieces give 36 values but at most four distinct
    // ones per axis. Duplicates are dropped by exact float equality: two pieces that computed the
    // same cut even slightly differently would leave an extra entry and fail the comparison.
    std::vector<float> out;
    for (const auto& q : s->getQuads())
      for (const auto* v : {&q.bl, &q.br, &q.tl, &q.tr}) out.push_back(alongX ? v->vertices.x : v->vertices.y);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }
};

TEST_F(Scale9Test, CornersKeepTheirSizeWhileTheMiddleStretches) {
  struct Case {
    const char* what;
    Size preferred;
    std::vector<float> xs, ys;
  };
  // The caps are 10 on each side. At 100 x 50 the middle gets 100 - 20 = 80 across and 50 - 20 =
  // 30 up. At width 10 the two caps need 20, so both are scaled by 10 / 20 to 5; the middle has no
  // width left, its two cuts coincide at 5, and three distinct values remain instead of four.
  const Case cases[] = {
      {"bigger: the middle takes the rest", {100, 50}, {0, 10, 90, 100}, {0, 10, 40, 50}},
      {"the image's own size", {30, 30}, {0, 10, 20, 30}, {0, 10, 20, 30}},
      {"smaller than the caps: corners shrink in proportion", {10, 40}, {0, 5, 10}, {0, 10, 30, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A zero rect for the image part stands for the whole image, which is why the original size is
    // expected to be 30 x 30 below.
    Scale9Sprite* s = Scale9Sprite::create("box.png", Rect::ZERO, Rect(10, 10, 10, 10));
    ASSERT_NE(s, nullptr);
    s->setPreferredSize(c.preferred);
    // Nine pieces are expected in the narrow case too: a middle column of zero width is still
    // built, not skipped.
    EXPECT_EQ(s->getQuads().size(), 9u);
    EXPECT_EQ(edges(s, true), c.xs);
    EXPECT_EQ(edges(s, false), c.ys);
    EXPECT_EQ(s->getContentSize(), c.preferred);
    EXPECT_EQ(s->getOriginalSize(), Size(30, 30));
  }
}

TEST_F(Scale9Test, CornerPiecesShowTheImageCorners) {
  Scale9Sprite* s = Scale9Sprite::create("box.png", Rect::ZERO, Rect(10, 10, 10, 10));
  s->setPreferredSize(Size(100, 50));
  // The bottom-left piece: vertices (0,0)-(10,10), texture u 0..1/3, v from 1 (bottom) to 2/3.
  const auto& q = s->getQuads().front();
  // The checks rely on the order of the pieces: the first is the bottom-left one and the last the
  // top-right one. Positions grow upwards while v grows down the image, hence v 1 at the bottom.
  EXPECT_EQ(q.bl.vertices, Vec3(0, 0, 0));
  EXPECT_EQ(q.tr.vertices, Vec3(10, 10, 0));
  EXPECT_FLOAT_EQ(q.bl.texCoords.u, 0.0f);
  EXPECT_FLOAT_EQ(q.bl.texCoords.v, 1.0f);
  EXPECT_FLOAT_EQ(q.tr.texCoords.u, 1.0f / 3);
  EXPECT_FLOAT_EQ(q.tr.texCoords.v, 2.0f / 3);
  // The top-right piece ends at the far corner of both.
  const auto& last = s->getQuads().back();
  EXPECT_EQ(last.tr.vertices, Vec3(100, 50, 0));
  EXPECT_FLOAT_EQ(last.tr.texCoords.u, 1.0f);
  EXPECT_FLOAT_EQ(last.tr.texCoords.v, 0.0f);
}

TEST_F(Scale9Test, InsetsAndCapInsetsConvertBothWays) {
  Scale9Sprite* s = Scale9Sprite::create("box.png");
  ASSERT_NE(s, nullptr);
  // No cap insets: the middle third.
  EXPECT_EQ(s->getCapInsets(), Rect(10, 10, 10, 10));
  // Cap insets are a rect measured from the image's top-left corner, while the four insets are
  // distances from its sides. In the 30 x 30 image the right inset is 30 - 5 - 10 = 15 and the
  // bottom one 30 - 6 - 12 = 12.
  s->setCapInsets(Rect(5, 6, 10, 12));
  EXPECT_FLOAT_EQ(s->getInsetLeft(), 5);
  EXPECT_FLOAT_EQ(s->getInsetTop(), 6);
  EXPECT_FLOAT_EQ(s->getInsetRight(), 15);
  EXPECT_FLOAT_EQ(s->getInsetBottom(), 12);
  // Changing one side keeps the opposite one in place and resizes the middle: the width becomes 30
  // - 5 - 3 = 22 and the height 30 - 6 - 4 = 20.
  s->setInsetRight(3);
  s->setInsetBottom(4);
  EXPECT_EQ(s->getCapInsets(), Rect(5, 6, 22, 20));
}

// Insets that are no number count as none: every piece still has finite
// corners and texture coordinates.
TEST_F(Scale9Test, InsetsThatAreNoNumberGiveFinitePieces) {
  const float nan = std::nanf("");
  // One setter per side, then the whole rect at once, since a bad value can enter by any of these
  // paths.
  const std::function<void(Scale9Sprite*)> setters[] = {
      [nan](Scale9Sprite* s) { s->setInsetLeft(nan); },
      [nan](Scale9Sprite* s) { s->setInsetRight(nan); },
      [nan](Scale9Sprite* s) { s->setInsetTop(nan); },
      [nan](Scale9Sprite* s) { s->setInsetBottom(nan); },
      [nan](Scale9Sprite* s) { s->setCapInsets(Rect(nan, nan, nan, nan)); },
  };
  for (const auto& set : setters) {
    Scale9Sprite* s = Scale9Sprite::create("box.png", Rect::ZERO, Rect(10, 10, 10, 10));
    ASSERT_NE(s, nullptr);
    // The sprite is sized before the bad inset is set, so the setter has to act on a sprite that
    // already has its stretched pieces.
    s->setPreferredSize(Size(100, 50));
    set(s);
    // Without pieces the loop below would check nothing and the test would pass.
    ASSERT_FALSE(s->getQuads().empty());
    for (const auto& q : s->getQuads())
      for (const auto* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        EXPECT_TRUE(std::isfinite(v->vertices.x) && std::isfinite(v->vertices.y));
        EXPECT_TRUE(std::isfinite(v->texCoords.u) && std::isfinite(v->texCoords.v));
      }
    // Finite corners are not enough: the pieces must still reach the full 100 x 50 that was asked
    // for.
    EXPECT_EQ(edges(s, true).back(), 100);
    EXPECT_EQ(edges(s, false).back(), 50);
  }
}

TEST_F(Scale9Test, SimpleTypeFlipsAndGrayState) {
  Scale9Sprite* s = Scale9Sprite::create("box.png", Rect::ZERO, Rect(10, 10, 10, 10));
  s->setPreferredSize(Size(60, 60));
  s->setRenderingType(Scale9Sprite::RenderingType::SIMPLE);
  // The simple type draws the whole image as one stretched quad, without caps. The assertion also
  // guards the indexing that follows.
  ASSERT_EQ(s->getQuads().size(), 1u);
  EXPECT_EQ(s->getQuads()[0].tr.vertices, Vec3(60, 60, 0));
  EXPECT_FALSE(s->isScale9Enabled());
  s->setFlippedX(true);
  // Mirrored: the image's left edge (u 0) is drawn at the right.
  EXPECT_FLOAT_EQ(s->getQuads()[0].bl.vertices.x, 60);
  // A flip moves the vertices and leaves the texture coordinates alone, so the corner named
  // bottom-left keeps u 0 but now lies at x 60.
  EXPECT_FLOAT_EQ(s->getQuads()[0].bl.texCoords.u, 0);
  s->setState(Scale9Sprite::State::GRAY);
  EXPECT_EQ(s->getState(), Scale9Sprite::State::GRAY);
}

TEST_F(Scale9Test, RotatedTrimmedFramesAreCutInTheirOriginalSpace) {
  // The cap insets are given in the untrimmed 20 x 16 space: 4 from each side, so the cuts fall at
  // x 4 and 16 and at y 4 and 12.
  Scale9Sprite* s = Scale9Sprite::createWithSpriteFrameName("turned", Rect(4, 4, 12, 8));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getOriginalSize(), Size(20, 16));
  // The trimmed 12 x 10 region sits at x 6..18, y 2..12 of the original
  // (centred, then moved by the offset (2, -1)).
  EXPECT_EQ(edges(s, true), (std::vector<float>{6, 16, 18}));
  // Cuts that miss the trimmed region add no edge. The cut at x 4 lies left of the region's start
  // at 6, so just 16 remains between 6 and 18; the cut at y 12 coincides with the region's top
  // edge, which leaves 2, 4 and 12.
  EXPECT_EQ(edges(s, false), (std::vector<float>{2, 4, 12}));
  // Stored a quarter turn clockwise: the region's bottom-left corner is the
  // texture's (32, 0) and its bottom-right corner lies down the texture.
  float minU = 1, minV = 1, maxV = 0;
  for (const auto& q : s->getQuads())
    for (const auto* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
      minU = std::min(minU, v->texCoords.u);
      minV = std::min(minV, v->texCoords.v);
      maxV = std::max(maxV, v->texCoords.v);
    }
  EXPECT_FLOAT_EQ(minU, 32.0f / 64);
  EXPECT_FLOAT_EQ(minV, 0.0f);
  // The region's width of 12 runs down the texture because of the rotation, so v ends at 12 of the
  // sheet's 32 rows.
  EXPECT_FLOAT_EQ(maxV, 12.0f / 32);
  // Stretched, the trimmed space stretches with it.
  s->setPreferredSize(Size(40, 16));
  // The region's right edge, 18, lies 2 inside the right cap, which starts at 16. At width 40 that
  // cap keeps its size of 4 and starts at 36, so the edge moves to 36 + 2 = 38; scaling the whole
  // frame evenly would have given 36.
  EXPECT_EQ(edges(s, true).back(), 38.0f);
}

TEST_F(Scale9Test, ResizableCopyKeepsTheImage) {
  Scale9Sprite* s = Scale9Sprite::create("box.png");
  Scale9Sprite* copy = s->resizableSpriteWithCapInsets(Rect(2, 2, 26, 26));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, s);
  EXPECT_EQ(copy->getSprite()->getTexture(), s->getSprite()->getTexture());
  EXPECT_EQ(copy->getCapInsets(), Rect(2, 2, 26, 26));
  // The copy has its own insets: changing them must leave the source at its default middle third,
  // although both use one texture.
  EXPECT_EQ(s->getCapInsets(), Rect(10, 10, 10, 10));
}

TEST_F(Scale9Test, MissingImagesGiveNothing) {
  EXPECT_EQ(Scale9Sprite::create("nowhere.png"), nullptr);
  EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("nothing"), nullptr);
  // Creating without an image is different from naming a missing one: it gives a usable sprite
  // that has no inner sprite and no pieces, and giving it a size must not produce any.
  Scale9Sprite* empty = Scale9Sprite::create();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->getSprite(), nullptr);
  EXPECT_TRUE(empty->getQuads().empty());
  empty->setPreferredSize(Size(10, 10));
  EXPECT_TRUE(empty->getQuads().empty());
}

}  // namespace
