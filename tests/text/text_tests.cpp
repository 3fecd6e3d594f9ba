// Label layout over real fonts: DejaVu Sans through FreeType (sizes from
// FreeType's own advances), a bitmap font from a common tool (widths from
// the numbers in its file), the .fnt text parser, and text fields fed
// through the input-method entry points.

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>

#include "2d/FontFNT.h"
#include "2d/Label.h"
#include "2d/TextFieldTTF.h"
#include "base/IMEDispatcher.h"

using namespace mirel2d;

namespace {

// The text form of the font. The XML form from the same folder is used below only to show that it
// is refused.
const std::string kBitmapFont = std::string(MX_BMFONT_DIR) + "/open-sans-32-white.txt.fnt";

// Advances and kerning of a line as FreeType gives them, apart from the label.
float freetype_width(const std::u32string& text, int size) {
  FT_Library lib;
  FT_Face face;
  // A failure returns -1, which no label's width can match, so the comparison fails instead of
  // passing by accident.
  if (FT_Init_FreeType(&lib)) return -1;
  float width = -1;
  if (!FT_New_Face(lib, MX_DEJAVU, 0, &face)) {
    FT_Set_Pixel_Sizes(face, 0, size);
    width = 0;
    FT_UInt previous = 0;
    for (char32_t c : text) {
      FT_UInt index = FT_Get_Char_Index(face, c);
      // Kerning belongs to a pair, so the first character has none; index 0 stands for no glyph
      // before this one.
      if (previous && FT_HAS_KERNING(face)) {
        FT_Vector k;
        FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &k);
        // FreeType gives these distances in 64ths of a pixel: -64 is one pixel closer, and an
        // advance of 736 is 11.5 pixels.
        width += k.x / 64.0f;
      }
      // Default loading applies hinting, which can change the advance, so it is read from the
      // glyph slot after the load.
      FT_Load_Glyph(face, index, FT_LOAD_DEFAULT);
      width += face->glyph->advance.x / 64.0f;
      previous = index;
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  return width;
}

// The default size equals the 20 that the tests pass to freetype_width; the two have to change
// together. The result is null when the font cannot be opened.
Label* ttf(const std::string& text, float size = 20) {
  TTFConfig config;
  config.fontFilePath = MX_DEJAVU;
  config.fontSize = size;
  return Label::createWithTTF(config, text);
}

}  // namespace

TEST(BMFontParser, ReadsTheTextFormFieldsQuotedTabbedAndFractional) {
  BMFontConfiguration config;
  // One text packs the odd cases together: tabs between fields, a carriage return before a line
  // end, blanks inside quotes, an indented line, negative offsets and fractions.
  ASSERT_TRUE(
      config.parse("info face=\"My Font Bold\" size=24 bold=1\n"
                   "common\tlineHeight=30 base=22 scaleW=256 scaleH=256 pages=1\r\n"
                   "page id=0 file=\"my font.png\"\n"
                   "chars count=2\n"
                   "char id=65\tx=1 y=2 width=10 height=12 xoffset=-1 yoffset=3 xadvance=11.5 page=0\n"
                   "  char id=66 x=20 y=2 width=9 height=12 xoffset=0 yoffset=3 xadvance=10 page=0\n"
                   "kerning first=65 second=66 amount=-1.5\n"));
  EXPECT_EQ(config.face, "My Font Bold");
  EXPECT_EQ(config.pages.at(0), "my font.png");
  EXPECT_FLOAT_EQ(config.lineHeight, 30);
  EXPECT_FLOAT_EQ(config.base, 22);
  const BMFontGlyph* a = config.glyph('A');
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->xAdvance, 11.5f);
  EXPECT_FLOAT_EQ(a->xOffset, -1);
  EXPECT_EQ(a->rect, Rect(1, 2, 10, 12));
  EXPECT_NE(config.glyph('B'), nullptr) << "a line that starts with blanks";
  // The order of the pair matters: the file names 65 then 66, so the reverse pair has no kerning.
  EXPECT_FLOAT_EQ(config.kerning('A', 'B'), -1.5f);
  EXPECT_FLOAT_EQ(config.kerning('B', 'A'), 0);
  EXPECT_EQ(config.glyph('C'), nullptr);

  for (const char* refused :
       {"", "<font><common lineHeight=\"36\"/></font>", "common lineHeight=3\n", "page id=0 file=\"a.png\"\n"}) {
    // A fresh configuration for each text, so nothing parsed earlier can make a later one succeed.
    // The texts are an empty one, the XML form, a common line alone and a page line alone.
    BMFontConfiguration other;
    EXPECT_FALSE(other.parse(refused)) << refused;
  }
}

TEST(BitmapFontLabel, WidthIsTheSumOfAdvancesPlusKerningFromTheFile) {
  // From the file: T 20, A 21, V 21; kerning T-A, A-V and V-A each -2.
  Label* label = Label::createWithBMFont(kBitmapFont, "TAVA", nullptr);
  ASSERT_NE(label, nullptr);
  // The advances add up to 83, and the three pairs T-A, A-V and V-A take 2 each, which leaves 77.
  EXPECT_FLOAT_EQ(label->getContentSize().width, 20 + 21 + 21 + 21 - 6);
  EXPECT_FLOAT_EQ(label->getContentSize().height, 36) << "one line of the file's line height";
  EXPECT_EQ(label->getStringNumLines(), 1);
  label->setString("TAVA\nA");
  EXPECT_EQ(label->getStringNumLines(), 2);
  EXPECT_FLOAT_EQ(label->getContentSize().height, 72);
  label->setAdditionalKerning(3);
  label->setString("TAVA");
  EXPECT_FLOAT_EQ(label->getContentSize().width, 77 + 9) << "three gaps between four letters";
  // A glyph sits at its offset below the line's top.
  label->setAdditionalKerning(0);
  Rect t = label->getLetterRect(0);
  EXPECT_FLOAT_EQ(t.x, 1);
  // Letter rectangles count from the label's bottom, so y + height is the letter's top: 6 below
  // the line's top at 36 makes 30.
  EXPECT_FLOAT_EQ(t.y + t.height, 36 - 6);
  EXPECT_EQ(Label::createWithBMFont(std::string(MX_BMFONT_DIR) + "/open-sans-32-white.fnt", "A", nullptr), nullptr)
      << "the XML form is not read";
}

TEST(TrueTypeLabel, SizesAndLineCountsFollowTheFontAndTheWidth) {
  const std::string text = "Hello world again";
  Label* label = ttf(text);
  ASSERT_NE(label, nullptr);
  const float lineHeight = label->getLineHeight();
  ASSERT_GT(lineHeight, 0);
  EXPECT_NEAR(label->getContentSize().width, freetype_width(U"Hello world again", 20), 0.01);
  EXPECT_FLOAT_EQ(label->getContentSize().height, lineHeight);

  // The width at which the first two words just fit; the wrapping checks below are built around
  // it.
  const float words2 = freetype_width(U"Hello world", 20);
  struct Case {
    float width;
    bool breakWithoutSpace;
    int lines;
  } cases[] = {
      {words2 + 1, false, 2},  // "Hello world" / "again"
      {std::max({freetype_width(U"Hello", 20), freetype_width(U"world", 20), freetype_width(U"again", 20)}) + 1, false,
       3},
      {1000, false, 1},
  };
  for (const Case& c : cases) {
    label->setLineBreakWithoutSpace(c.breakWithoutSpace);
    // A height of 0 leaves the height to the text, while the width becomes the label's own, even
    // where the lines are shorter.
    label->setDimensions(c.width, 0);
    EXPECT_EQ(label->getStringNumLines(), c.lines) << c.width;
    EXPECT_FLOAT_EQ(label->getContentSize().width, c.width);
    EXPECT_FLOAT_EQ(label->getContentSize().height, c.lines * lineHeight) << c.width;
  }
  // One word longer than the width breaks between letters.
  label->setString("MMMMMM");
  // Half a pixel more than two letters need, so six letters make three lines. This holds with
  // breaking without spaces still turned off by the last case.
  label->setDimensions(freetype_width(U"MM", 20) + 0.5f, 0);
  EXPECT_EQ(label->getStringNumLines(), 3);
  label->setString(text);
  label->setDimensions(words2 + 1, 0);
  label->setLineSpacing(4);
  // Spacing counts only between lines: two lines have one gap of 4.
  EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * lineHeight + 4);
  label->enableWrap(false);
  EXPECT_EQ(label->getStringNumLines(), 1);
  // The fixed width is cleared first, so that the maximum line width alone causes the wrap checked
  // below.
  label->setDimensions(0, 0);
  label->setLineSpacing(0);
  label->setMaxLineWidth(words2 + 1);
  label->enableWrap(true);
  EXPECT_EQ(label->getStringNumLines(), 2) << "the maximum line width wraps too";
}

TEST(TrueTypeLabel, AlignmentPlacesLinesInTheBox) {
  Label* label = ttf("ab\nabcd");
  // The box is much larger than the text, so each alignment puts the lines in a clearly different
  // place.
  label->setDimensions(200, 100);
  const float lineHeight = label->getLineHeight();
  struct Case {
    TextHAlignment h;
    TextVAlignment v;
  } cases[] = {{TextHAlignment::LEFT, TextVAlignment::TOP},
               {TextHAlignment::CENTER, TextVAlignment::CENTER},
               {TextHAlignment::RIGHT, TextVAlignment::BOTTOM}};
  const float shortLine = freetype_width(U"ab", 20);
  for (const Case& c : cases) {
    label->setAlignment(c.h, c.v);
    Rect a = label->getLetterRect(0);  // first letter of the short line
    // Where the short line should begin: if it were 24 pixels wide, at 0, 88 or 176.
    float lineStart = c.h == TextHAlignment::LEFT     ? 0
                      : c.h == TextHAlignment::CENTER ? (200 - shortLine) / 2
                                                      : 200 - shortLine;
    // A glyph's ink does not begin exactly at the line's start, hence the 1 pixel shift and the
    // wide tolerance.
    EXPECT_NEAR(a.x, lineStart + 1, 2.5) << int(c.h);
    // The top of the first of two lines, counted from the bottom: the box's top edge, one line
    // above the middle at 50, or two lines above the bottom edge.
    float top = c.v == TextVAlignment::TOP ? 100 : c.v == TextVAlignment::CENTER ? 50 + lineHeight : 2 * lineHeight;
    EXPECT_LT(a.y + a.height, top + 0.01f) << int(c.v);
    // Together with the check before it, this keeps the letter's top in the upper half of its
    // line.
    EXPECT_GT(a.y + a.height, top - lineHeight / 2) << int(c.v);
  }
  EXPECT_EQ(label->getContentSize(), Size(200, 100));
  // Indices count the line break too: in "ab\nabcd" it is number 2. An index past the text gives
  // null as well.
  EXPECT_EQ(label->getLetter(2), nullptr) << "a line break has no letter";
  EXPECT_NE(label->getLetter(0), nullptr);
  EXPECT_EQ(label->getLetter(99), nullptr);
}

TEST(TrueTypeLabel, FontsThatCannotBeOpenedLeaveNoLabel) {
  TTFConfig config;
  config.fontFilePath = "/nonexistent/font.ttf";
  EXPECT_EQ(Label::createWithTTF(config, "x"), nullptr);
  config.fontFilePath = MX_DEJAVU;
  config.fontSize = 0;
  EXPECT_EQ(Label::createWithTTF(config, "x"), nullptr);
  Label* system = Label::createWithSystemFont("Some text", "DejaVu Sans", 18);
  EXPECT_GT(system->getContentSize().width, 0) << "found through fontconfig";
}

// ---- Text fields through the input method.
class TextField : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test owns the reference from new, and TearDown gives it back.
    field = new TextFieldTTF();
    ASSERT_TRUE(field->initWithPlaceHolder("name?", MX_DEJAVU, 20));
  }
  void TearDown() override { field->release(); }
  // Text goes to the shared dispatcher and not to the field, so it arrives only if the field is
  // attached.
  void type(const std::string& s) { IMEDispatcher::sharedDispatcher()->dispatchInsertText(s.data(), s.size()); }
  TextFieldTTF* field = nullptr;
};

TEST_F(TextField, InputReachesOnlyTheAttachedField) {
  // Typed before the field is attached, so the text is dropped; the field goes on showing its
  // placeholder in the placeholder's colour.
  type("lost");
  EXPECT_EQ(field->getString(), "");
  EXPECT_EQ(field->getDisplayedString(), "name?");
  EXPECT_EQ(field->getTextColor(), field->getColorSpaceHolder());
  ASSERT_TRUE(field->attachWithIME());
  // The accented letter takes two bytes in UTF-8, so this is six bytes but five characters. A
  // delete has to remove whole characters.
  type("h\xc3\xa9llo");
  EXPECT_EQ(field->getString(), "h\xc3\xa9llo");
  EXPECT_EQ(field->getCharCount(), 5u) << "characters, not bytes";
  IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  EXPECT_EQ(field->getString(), "h\xc3\xa9l");
  type("p\nignored");
  EXPECT_EQ(field->getString(), "h\xc3\xa9lp") << "a new line ends the input";
  EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME());
  // The new line has already detached the field, so a second detach reports false.
  EXPECT_FALSE(field->detachWithIME());
}

TEST_F(TextField, SecureEntryAndTheCursor) {
  field->setSecureTextEntry(true);
  field->setPasswordTextStyle("*");
  field->setString("abc");
  EXPECT_EQ(field->getDisplayedString(), "***");
  field->setSecureTextEntry(false);
  field->setCursorEnabled(true);
  field->attachWithIME();
  // The cursor is part of the displayed text only; getString() never contains it. It starts behind
  // the last character.
  EXPECT_EQ(field->getDisplayedString(), "abc|");
  field->setCursorPosition(1);
  // Typing inserts at the cursor and moves it on, here from 1 to 2.
  type("X");
  EXPECT_EQ(field->getString(), "aXbc");
  EXPECT_EQ(field->getDisplayedString(), "aX|bc");
  // Positions past the text are clamped, never read past the string.
  for (size_t far : {size_t(5), size_t(1000), size_t(-1)}) {
    // The text has four characters: 5 is just past the end, and size_t(-1) is the largest value,
    // where adding one would wrap to 0.
    field->setCursorPosition(far);
    EXPECT_EQ(field->getCursorPosition(), 4u) << far;
    EXPECT_EQ(field->getDisplayedString(), "aXbc|");
  }
  // The clamped cursor stands at the end, so the delete takes the last letter.
  IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  EXPECT_EQ(field->getString(), "aXb");
  field->detachWithIME();
}

// The mark is repeated once per character: a mark of any length would make
// the shown text as long as their product.
TEST_F(TextField, PasswordMarksAreOfBoundedLength) {
  field->setSecureTextEntry(true);
  field->setString("abcd");
  // Exactly the limit, which is still accepted; four characters then show four times that many
  // marks.
  const std::string longest(TextFieldTTF::kMaxPasswordMarkLength, '#');
  field->setPasswordTextStyle(longest);
  EXPECT_EQ(field->getDisplayedString().size(), 4 * longest.size());
  const std::string tooLong(TextFieldTTF::kMaxPasswordMarkLength + 1, '#');
  // One character over the limit, then about a million: both are ignored and the earlier mark
  // stays.
  field->setPasswordTextStyle(tooLong);
  field->setPasswordTextStyle(std::string(1u << 20, '*'));
  EXPECT_EQ(field->getPasswordTextStyle(), longest) << "longer marks are refused";
  EXPECT_EQ(field->getDisplayedString().size(), 4 * longest.size());
  // Counted in characters: sixteen three-byte marks are one mark.
  std::string wide;
  // Each mark is three bytes, so the whole is three times the limit in bytes and passes only
  // because characters are counted.
  for (size_t i = 0; i < TextFieldTTF::kMaxPasswordMarkLength; ++i) wide += "\xe2\x97\x8f";
  field->setPasswordTextStyle(wide);
  EXPECT_EQ(field->getPasswordTextStyle(), wide);
}
