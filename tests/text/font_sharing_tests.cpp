// Labels of one font file and size share a font source (face, glyph texture
// and metrics); glyphs one label adds must not disturb what others drew.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2d/Label.h"
#include "renderer/Texture2D.h"

using namespace mirel2d;

namespace {

// A label whose quads (of its font's first page) a test can read.
class ProbeLabel : public Label {
 public:
  const std::vector<V3F_C4B_T2F_Quad>& quads() {
    getFontTexture();  // follows the shared texture as drawing does
    static const std::vector<V3F_C4B_T2F_Quad> none;
    return _quads.empty() ? none : _quads[0];
  }
};

ProbeLabel* probe(const std::string& text, float size) {
  auto* label = new ProbeLabel();
  TTFConfig config;
  config.fontFilePath = MX_DEJAVU;
  config.fontSize = size;
  if (!label->setTTFConfig(config)) {
    label->release();
    return nullptr;
  }
  label->setString(text);
  return label;
}

// The texture pixels (RGBA) a quad samples, row by row.
std::vector<unsigned char> sampled(const Texture2D* texture, const V3F_C4B_T2F_Quad& q) {
  const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
  const int x0 = int(q.tl.texCoords.u * w + 0.5f), x1 = int(q.tr.texCoords.u * w + 0.5f);
  const int y0 = int(q.tl.texCoords.v * h + 0.5f), y1 = int(q.bl.texCoords.v * h + 0.5f);
  std::vector<unsigned char> out;
  const auto& pixels = texture->getPixelData();
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      out.insert(out.end(), &pixels[(size_t(y) * w + x) * 4], &pixels[(size_t(y) * w + x) * 4 + 4]);
  return out;
}

}  // namespace

TEST(SharedFont, OneSourcePerFileAndSizeReleasedWithTheLastLabel) {
  const size_t before = Label::sharedFontCount();
  ProbeLabel* a = probe("Hello", 21);
  ProbeLabel* b = probe("World", 21);
  ProbeLabel* c = probe("Hello", 23);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(Label::sharedFontCount(), before + 2);
  a->getContentSize();
  b->getContentSize();  // adds its glyphs after a's: a follows the new texture
  EXPECT_EQ(a->getFontTexture(), b->getFontTexture()) << "one size shares one texture";
  EXPECT_NE(a->getFontTexture(), c->getFontTexture()) << "another size has its own";
  Label* system = Label::createWithSystemFont("Hello", MX_DEJAVU, 21);
  system->getContentSize();
  EXPECT_EQ(system->getFontTexture(), a->getFontTexture()) << "a system font of the same file shares it too";
  a->release();
  EXPECT_EQ(Label::sharedFontCount(), before + 2);
  b->release();
  system->setSystemFontSize(30);  // lets go of size 21
  system->getContentSize();
  EXPECT_EQ(Label::sharedFontCount(), before + 2) << "size 21 closed, size 30 opened";
  c->release();
  system->setString("");
  system->setSystemFontSize(31);  // opens nothing until there is text again
  system->getContentSize();
  EXPECT_EQ(Label::sharedFontCount(), before);
}

TEST(SharedFont, LabelsBuiltEarlierStillSampleTheirGlyphsAfterOthersAddSome) {
  ProbeLabel* first = probe("Label", 40);
  ASSERT_NE(first, nullptr);
  Texture2D* oldTexture = first->getFontTexture();
  oldTexture->retain();
  const std::vector<V3F_C4B_T2F_Quad> oldQuads = first->quads();
  ASSERT_EQ(oldQuads.size(), 5u);

  // Enough new glyphs to grow the texture.
  std::u32string many;
  for (char32_t c = 0x100; c < 0x180; ++c) many += c;
  for (char32_t c = 0x410; c < 0x450; ++c) many += c;
  std::string utf8;
  for (char32_t c : many) {
    utf8 += char(0xC0 | (c >> 6));
    utf8 += char(0x80 | (c & 0x3F));
  }
  ProbeLabel* second = probe(utf8, 40);
  ASSERT_NE(second, nullptr);
  ASSERT_FALSE(second->quads().empty());
  Texture2D* newTexture = first->getFontTexture();
  EXPECT_EQ(newTexture, second->getFontTexture());
  EXPECT_GT(newTexture->getPixelsHigh(), oldTexture->getPixelsHigh());

  const std::vector<V3F_C4B_T2F_Quad>& newQuads = first->quads();
  ASSERT_EQ(newQuads.size(), oldQuads.size());
  for (size_t i = 0; i < oldQuads.size(); ++i) {
    const std::vector<unsigned char> was = sampled(oldTexture, oldQuads[i]);
    EXPECT_FALSE(was.empty());
    EXPECT_EQ(sampled(newTexture, newQuads[i]), was) << "letter " << i;
  }
  oldTexture->release();
  first->release();
  second->release();
}

TEST(SharedFont, AnEmptySystemFontNameDrawsTheDefaultFace) {
  auto* label = new ProbeLabel();
  label->setSystemFontName("");
  label->setSystemFontSize(18);
  label->setString("Title");
  EXPECT_GT(label->getContentSize().width, 0);
  EXPECT_EQ(label->quads().size(), 5u);
  label->release();

  TTFConfig config;  // a TrueType font still needs its file
  config.fontSize = 18;
  EXPECT_EQ(Label::createWithTTF(config, "Title"), nullptr);
}
