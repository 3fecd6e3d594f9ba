// A label drawn into a render texture has ink where its glyphs are and none
// elsewhere (read back from a real GL context under a virtual X server).

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "2d/Label.h"
#include "2d/RenderTexture.h"
#include "base/Director.h"
#include "platform/GLViewImpl.h"
#include "platform/Image.h"
#include "window_test.h"

using namespace mirel2d;

namespace {

class LabelPixels : public mirel2d_test::WindowTest<> {
 protected:
  // Red channel of a 128 x 64 texture, rows bottom to top.
  std::vector<int> draw(Label* label) {
    RenderTexture* rt = RenderTexture::create(128, 64);
    rt->beginWithClear(0, 0, 0, 1);
    label->visit();
    rt->end();
    Image* image = rt->newImage(false);
    std::vector<int> red;
    for (int i = 0; i < 128 * 64; ++i) red.push_back(image->getData()[i * 4]);
    return red;
  }
};

// Ink inside a rectangle (bottom-left origin) and outside all rectangles.
int ink_in(const std::vector<int>& red, const Rect& r) {
  int n = 0;
  for (int y = int(r.y); y < int(r.getMaxY()); ++y)
    for (int x = int(r.x); x < int(r.getMaxX()); ++x)
      if (x >= 0 && y >= 0 && x < 128 && y < 64 && red[y * 128 + x] > 128) ++n;
  return n;
}

TEST_F(LabelPixels, GlyphsLeaveInkInTheirBoxesOnly) {
  TTFConfig config;
  config.fontFilePath = MX_DEJAVU;
  config.fontSize = 32;
  Label* label = Label::createWithTTF(config, "I I");
  ASSERT_NE(label, nullptr);
  label->setAnchorPoint(Vec2(0, 0));
  label->setPosition(10, 10);
  std::vector<int> red = draw(label);
  Rect first = label->getLetterRect(0), second = label->getLetterRect(2);
  ASSERT_GT(first.width, 0);
  auto placed = [](Rect r) { return Rect(r.x + 10, r.y + 10, r.width, r.height); };
  // An "I" is a solid bar: most of its box is ink.
  EXPECT_GT(ink_in(red, placed(first)), first.width * first.height / 2);
  EXPECT_GT(ink_in(red, placed(second)), second.width * second.height / 2);
  Rect gap(first.getMaxX() + 10 + 2, first.y + 10, second.x - first.getMaxX() - 4, first.height);
  ASSERT_GT(gap.width, 0);
  EXPECT_EQ(ink_in(red, gap), 0) << "the blank between the bars";
  EXPECT_EQ(ink_in(red, Rect(0, 0, 128, 8)), 0) << "below the label";

  label->setTextColor(Color4B(0, 255, 0, 255));
  red = draw(label);
  EXPECT_EQ(ink_in(red, placed(first)), 0) << "green text has no red";
}

}  // namespace
