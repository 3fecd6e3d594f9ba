// Rich text: wrapping per word and per character with DejaVu metrics, line
// breaks, images, nested XML styles as runs, malformed XML and link taps.

#include <string>
#include <vector>

#include "../assets/asset_test_support.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "TestSupport.h"
#include "base/Director.h"
#include "base/StringUTF8.h"
#include "event/EventDispatcher.h"
#include "event/EventTouch.h"
#include "event/Touch.h"
#include "renderer/TextureCache.h"
#include "ui/UILayout.h"
#include "ui/UIText.h"

using namespace mirel2d;
using ui::RichElement;
using ui::RichElementText;
using ui::RichText;

namespace {

// The width cases are counted in letters, which works because a monospaced face gives each letter
// the same advance. Both fonts are read from these absolute paths, so the tests need them
// installed there.
const char* const kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const char* const kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Works on its own copy of the string and strips plain spaces only, not tabs or line feeds. The
// empty check comes first because back() on an empty string is undefined; a string of nothing but
// blanks therefore ends as "".
std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class RichTextTest : public AssetTest {
 protected:
  // The base class is set up first. The node comes from new rather than create(), so the fixture
  // owns its reference and must release it in TearDown. It is entered by hand because no scene is
  // run here to do so.
  void SetUp() override {
    AssetTest::SetUp();
    root = new Node();
    root->onEnter();
  }
  // The order matters: the root leaves the stage before its reference is dropped, and the pool
  // then gives up what the create() calls left in it while the texture cache and the Director
  // still exist. The Director goes last, after the base class has torn down.
  void TearDown() override {
    root->onExit();
    root->release();
    if (touch) touch->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
    TextureCache::destroyInstance();
    AssetTest::TearDown();
    Director::destroyInstance();
  }

  // A rich text `width` wide (0: unwrapped) holding one text run per string.
  RichText* textOf(const std::vector<std::string>& runs, float width, RichText::WrapMode mode, const char* font = kMono,
                   float size = 20) {
    RichText* rt = RichText::create();
    // With a width the size has to be fixed, or the text would take its size from its content and
    // have nothing to wrap at. The height of 100 is only a starting value, as formatting replaces
    // it with the height of the stacked lines.
    if (width > 0) {
      rt->ignoreContentAdaptWithSize(false);
      rt->setContentSize(Size(width, 100));
    }
    rt->setWrapMode(mode);
    // Each string becomes an element of its own, so a caller can check how a second run continues
    // on the line the first one began.
    for (const auto& run : runs) rt->pushBackElement(RichElementText::create(0, Color3B::WHITE, 255, run, font, size));
    // Formatting is forced here because callers read getRenderedLines() straight away, without the
    // text ever being drawn.
    rt->formatText();
    return rt;
  }

  // The text of each laid-out line, labels joined, trailing blanks dropped.
  static std::vector<std::string> lineTexts(RichText* rt) {
    std::vector<std::string> out;
    // A line without labels still adds an entry, "", so the result keeps one entry per laid-out
    // line: "one\ntwo\n\nthree" gives four, the third of them empty. Trimming keeps the result the
    // same whether or not a line holds on to the blank at which it was broken.
    for (const auto& line : rt->getRenderedLines()) {
      std::string text;
      for (Node* node : line)
        if (auto* label = dynamic_cast<Label*>(node)) text += label->getString();
      out.push_back(trimmed(text));
    }
    return out;
  }

  // The advance of one letter of the monospaced face at 20 px.
  static float monoAdvance() {
    // Measuring ten zeros and dividing spreads any rounding of the label's width over ten letters.
    // The size must equal the default size in textOf, since callers build their wrap widths from
    // this value.
    Label* label = Label::createWithTTF("0000000000", kMono, 20);
    return label->getContentSize().width / 10;
  }

  // Sends a press and a release at one point with the same Touch object, as a dispatcher has to
  // match the two. The object from the previous tap is released only when the next one begins, and
  // the last one in TearDown.
  void tapAt(const Vec2& world) {
    for (auto code : {EventTouch::EventCode::BEGAN, EventTouch::EventCode::ENDED}) {
      if (code == EventTouch::EventCode::BEGAN) {
        if (touch) touch->release();
        touch = new Touch();
      }
      // The touch takes view coordinates while callers pass world ones. Converting with viewToGL
      // in this direction relies on the conversion being its own inverse, as a vertical flip is.
      const Vec2 view = Touch::viewToGL(world);
      touch->setTouchInfo(0, view.x, view.y);
      EventTouch event;
      event.setEventCode(code);
      event.setTouches({touch});
      Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    }
  }

  Node* root = nullptr;
  // Null until the first tap, which is why both places that release it check first. The fixture
  // owns the reference.
  Touch* touch = nullptr;
};

TEST_F(RichTextTest, BreaksAtTheWidthPerWordAndPerCharacter) {
  const float adv = monoAdvance();
  // Guards the cases below: if the font gave no advance, the width would come out as 0, which
  // textOf takes to mean unwrapped, and each case would then fail for a misleading reason.
  ASSERT_GT(adv, 5);
  // Per word, "alpha beta" fills ten letters and "gamma delta" would need eleven, so gamma stands
  // alone. Per character the same text breaks after each tenth letter, and the blank at the break
  // is dropped: "gamma delt", then "a epsilon". The 16-letter word first moves to a new line and
  // is split only there, into ten and six letters.
  struct Case {
    const char* what;
    RichText::WrapMode mode;
    std::vector<std::string> runs;
    std::vector<std::string> lines;
  } cases[] = {
      {"words",
       RichText::WrapMode::WRAP_PER_WORD,
       {"alpha beta gamma delta epsilon"},
       {"alpha beta", "gamma", "delta", "epsilon"}},
      {"characters",
       RichText::WrapMode::WRAP_PER_CHAR,
       {"alpha beta gamma delta epsilon"},
       {"alpha beta", "gamma delt", "a epsilon"}},
      {"a word longer than the line",
       RichText::WrapMode::WRAP_PER_WORD,
       {"ab abcdefghijklmnop"},
       {"ab", "abcdefghij", "klmnop"}},
      {"runs continue on the line",
       RichText::WrapMode::WRAP_PER_WORD,
       {"alpha ", "beta gamma"},
       {"alpha beta", "gamma"}},
      {"a run that cannot start on the line",
       RichText::WrapMode::WRAP_PER_CHAR,
       {"abcdefghij", "klm"},
       {"abcdefghij", "klm"}},
      {"multi-byte letters", RichText::WrapMode::WRAP_PER_CHAR, {"ééééééééééééé"}, {"éééééééééé", "ééé"}},
      {"text line breaks", RichText::WrapMode::WRAP_PER_WORD, {"one\ntwo\n\nthree"}, {"one", "two", "", "three"}},
  };
  for (const auto& c : cases) {
    // Ten and a half advances: ten letters fit with half a letter to spare and eleven do not, so
    // small rounding in the metrics cannot move a break.
    RichText* rt = textOf(c.runs, adv * 10.5f, c.mode);
    EXPECT_EQ(lineTexts(rt), c.lines) << c.what;
    for (const auto& line : rt->getRenderedLines())
      for (Node* node : line) {
        auto* label = dynamic_cast<Label*>(node);
        ASSERT_NE(label, nullptr);
        // Whole UTF-8 characters only.
        EXPECT_EQ(utf32_to_utf8(utf8_to_utf32(label->getString())), label->getString()) << c.what;
        // The x position is taken as the node's left edge, so adding the width gives its right
        // edge. The extra 0.01 only absorbs float rounding.
        EXPECT_LE(node->getPosition().x + node->getContentSize().width, adv * 10.5f + 0.01f) << c.what;
      }
  }
}

// With proportional letters and kerning the exact breaks are not predicted. What is checked for
// each mode and width is what must hold wherever they fall: no node passes the edge, no letter is
// lost, and word mode splits no word.
TEST_F(RichTextTest, ProportionalTextStaysInsideTheWidthAndKeepsEveryWord) {
  const std::string text =
      "The quick brown fox jumps over the lazy dog while five boxing wizards jump quickly; "
      "AVA WAVE Type Yo kerning pairs sit at the edges of lines too.";
  for (auto mode : {RichText::WrapMode::WRAP_PER_WORD, RichText::WrapMode::WRAP_PER_CHAR}) {
    for (float width : {90.0f, 137.0f, 251.0f}) {
      RichText* rt = textOf({text}, width, mode, kSans, 17);
      std::string joined;
      for (const auto& line : rt->getRenderedLines()) {
        for (Node* node : line) {
          EXPECT_LE(node->getPosition().x + node->getContentSize().width, width + 0.01f);
          joined += static_cast<Label*>(node)->getString();
        }
        // The bar marks a line end. It does not occur in the sample text, so it can be told apart
        // from the content later. Empty lines get none.
        if (mode == RichText::WrapMode::WRAP_PER_WORD && !line.empty()) joined += '|';
      }
      // Breaks may fall inside words here and blanks at a break may vanish, so both sides are
      // compared with their spaces removed.
      if (mode == RichText::WrapMode::WRAP_PER_CHAR) {
        std::string compact, want;
        for (char ch : joined)
          if (ch != ' ') compact += ch;
        for (char ch : text)
          if (ch != ' ') want += ch;
        EXPECT_EQ(compact, want) << width;
      } else {
        // Lines end between words: each line's text is a run of whole words.
        std::string words;
        // Each mark becomes exactly one space, whether or not the line kept its own trailing
        // blank. A word split over two lines would show up, as "qui|ck" would turn into "qui ck"
        // and no longer match.
        for (size_t i = 0; i < joined.size(); ++i) {
          if (joined[i] == '|') {
            while (!words.empty() && words.back() == ' ') words.pop_back();
            words += ' ';
          } else {
            words += joined[i];
          }
        }
        // The mark after the last line leaves one space at the end, which trimmed removes before
        // the comparison.
        EXPECT_EQ(trimmed(words), text) << width;
      }
      EXPECT_EQ(rt->getContentSize().width, width);
    }
  }
}

TEST_F(RichTextTest, NewLinesImagesAndVerticalSpaceStackTheLines) {
  writePng("box.png", 30, 20, [](int, int) { return 0xff0000ffu; });
  const float adv = monoAdvance();
  RichText* rt = RichText::create();
  rt->ignoreContentAdaptWithSize(false);
  // Six advances wide. "abc" ends at the new line element, and "de" leaves four advances, too few
  // for the five-advance image. That image leaves about one, too little for the 30-wide box, so
  // four lines result.
  rt->setContentSize(Size(adv * 6, 10));
  rt->setVerticalSpace(4);
  rt->pushBackElement(RichElementText::create(0, Color3B::WHITE, 255, "abc", kMono, 20));
  rt->pushBackElement(ui::RichElementNewLine::create(0, Color3B::WHITE, 255));
  rt->pushBackElement(RichElementText::create(0, Color3B::WHITE, 255, "de", kMono, 20));
  auto* big = ui::RichElementImage::create(0, Color3B::WHITE, 255, "box.png");
  big->setWidth(static_cast<int>(adv * 5));  // wider than what is left: a line of its own
  big->setHeight(50);
  rt->pushBackElement(big);
  rt->pushBackElement(ui::RichElementImage::create(0, Color3B::WHITE, 255, "box.png"));
  // A file that cannot be found adds no node and no line: the last line is expected to hold the
  // box alone.
  rt->pushBackElement(ui::RichElementImage::create(0, Color3B::WHITE, 255, "missing.png"));
  rt->formatText();

  const auto& lines = rt->getRenderedLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].size(), 1u);
  EXPECT_EQ(lines[1].size(), 1u);
  ASSERT_EQ(lines[2].size(), 1u);
  ASSERT_EQ(lines[3].size(), 1u);
  auto* image = dynamic_cast<Sprite*>(lines[2][0]);
  ASSERT_NE(image, nullptr);
  // The image is sized by scaling, so its shown width is content size times scale. The expected
  // value repeats the cast to int because setWidth was given the truncated number.
  EXPECT_FLOAT_EQ(image->getContentSize().width * image->getScaleX(), float(int(adv * 5)));
  EXPECT_FLOAT_EQ(image->getContentSize().height * image->getScaleY(), 50);
  EXPECT_EQ(dynamic_cast<Sprite*>(lines[3][0])->getContentSize(), Size(30, 20));
  // Lines go down from the top, each at its tallest node, 4 apart.
  const float textH = lines[0][0]->getContentSize().height;
  // Two text lines, the 50-high image, the 20-high box and three gaps of 4 make twice the text
  // height plus 82. Positions are bottom edges counted from the lowest line at 0, so the tall
  // image stands at 20 + 4 = 24.
  const float total = textH * 2 + 50 + 20 + 3 * 4;
  EXPECT_FLOAT_EQ(rt->getContentSize().height, total);
  EXPECT_FLOAT_EQ(lines[0][0]->getPosition().y, total - textH);
  EXPECT_FLOAT_EQ(lines[1][0]->getPosition().y, total - 2 * textH - 4);
  EXPECT_FLOAT_EQ(lines[2][0]->getPosition().y, 20 + 4);
  EXPECT_FLOAT_EQ(lines[3][0]->getPosition().y, 0);

  // A new width lays the same elements out again.
  rt->setContentSize(Size(adv * 40, 10));
  rt->formatText();
  // At 40 advances "de" and both images fit side by side, so the new line element causes the only
  // break left.
  EXPECT_EQ(rt->getRenderedLines().size(), 2u);
}

TEST_F(RichTextTest, ALayoutPlacesARichTextByItsElementsBeforeItIsDrawn) {
  // A column lays its children out before they are visited: the rich text's
  // size must already be that of its elements, not the empty one it had.
  const float adv = monoAdvance();
  ui::VBox* column = ui::VBox::create(Size(200, 300));
  root->addChild(column);
  RichText* rt = RichText::create();
  rt->pushBackElement(RichElementText::create(0, Color3B::WHITE, 255, "two\nlines", kMono, 20));
  column->addChild(rt);
  ui::Widget* below = ui::Widget::create();
  below->ignoreContentAdaptWithSize(false);
  below->setContentSize(Size(10, 10));
  column->addChild(below);
  // Neither formatText nor a draw comes before this, so the text has to work out its size during
  // the layout pass itself.
  column->forceDoLayout();
  const Size size = rt->getContentSize();
  // "lines" is the longer row with five letters. Widgets are anchored at their centre and stacked
  // from the top at 300: were the text 48 high, its centre would be at 300 - 24 = 276 and that of
  // the 10-high widget at 300 - 48 - 5 = 247.
  EXPECT_FLOAT_EQ(size.width, adv * 5);
  EXPECT_GT(size.height, 40);
  EXPECT_EQ(rt->getPosition(), Vec2(size.width / 2, 300 - size.height / 2));
  EXPECT_EQ(below->getPosition(), Vec2(5, 300 - size.height - 5));
  // New elements: the next layout pass finds their size too.
  rt->pushBackElement(RichElementText::create(0, Color3B::WHITE, 255, "\nthree", kMono, 20));
  column->requestDoLayout();
  column->forceDoLayout();
  EXPECT_GT(rt->getContentSize().height, size.height);
  EXPECT_EQ(below->getPosition(), Vec2(5, 300 - rt->getContentSize().height - 5));
}

TEST_F(RichTextTest, NestedXmlStylesBecomeRuns) {
  RichText* rt = RichText::createWithXML(
      "<font face='DejaVu Sans' size='20' color='#ff000080'>red <b>bold <i>both</i></b></font> plain"
      "<br/><a href='http://example.test/x'>link</a><small>s</small><big>B</big>"
      "<outline color='#00ff00' size='2'><shadow color='#0000ff'><glow color='#ffff00'><u><del>fx</del></u>"
      "</glow></shadow></outline>&amp;<img src='box.png' width='10' height='12'/>",
      ValueMap{{RichText::KEY_FONT_SIZE, Value(10.0f)}, {RichText::KEY_FONT_FACE, Value("DejaVu Serif")}});
  ASSERT_NE(rt, nullptr);
  // One row per expected element, in document order. A null text stands for the line break, for
  // which only the type is checked. The small and big rows show the scaling from the default 10: 8
  // is 0.8 times and 12.5 is 1.25 times. In "#ff000080" the fourth pair, 0x80, becomes the
  // opacity.
  struct Run {
    const char* text;
    const char* face;
    float size;
    Color3B color;
    uint8_t opacity;
    uint32_t flags;
  } want[] = {
      {"red ", "DejaVu Sans", 20, Color3B(255, 0, 0), 0x80, 0},
      {"bold ", "DejaVu Sans", 20, Color3B(255, 0, 0), 0x80, RichElementText::BOLD_FLAG},
      {"both", "DejaVu Sans", 20, Color3B(255, 0, 0), 0x80, RichElementText::BOLD_FLAG | RichElementText::ITALICS_FLAG},
      {" plain", "DejaVu Serif", 10, Color3B::WHITE, 255, 0},
      {nullptr, nullptr, 0, Color3B::WHITE, 255, 0},
      {"link", "DejaVu Serif", 10, Color3B(0, 0, 255), 255,
       RichElementText::URL_FLAG | RichElementText::UNDERLINE_FLAG},
      {"s", "DejaVu Serif", 8, Color3B::WHITE, 255, 0},
      {"B", "DejaVu Serif", 12.5f, Color3B::WHITE, 255, 0},
      {"fx", "DejaVu Serif", 10, Color3B::WHITE, 255,
       RichElementText::OUTLINE_FLAG | RichElementText::SHADOW_FLAG | RichElementText::GLOW_FLAG |
           RichElementText::UNDERLINE_FLAG | RichElementText::STRIKETHROUGH_FLAG},
      {"&", "DejaVu Serif", 10, Color3B::WHITE, 255, 0},
  };
  const auto& elements = rt->getElements();
  // The extra one is the image, which follows the rows of the table. The check is an ASSERT
  // because the loop and the fixed indices below would otherwise read past the end.
  ASSERT_EQ(elements.size(), std::size(want) + 1);
  for (size_t i = 0; i < std::size(want); ++i) {
    RichElement* e = elements.at(i);
    if (!want[i].text) {
      EXPECT_EQ(e->getType(), RichElement::Type::NEWLINE);
      continue;
    }
    auto* t = dynamic_cast<RichElementText*>(e);
    ASSERT_NE(t, nullptr) << i;
    EXPECT_EQ(t->getText(), want[i].text);
    EXPECT_EQ(t->getFontName(), want[i].face) << want[i].text;
    EXPECT_FLOAT_EQ(t->getFontSize(), want[i].size) << want[i].text;
    EXPECT_EQ(t->getColor(), want[i].color) << want[i].text;
    EXPECT_EQ(t->getOpacity(), want[i].opacity) << want[i].text;
    EXPECT_EQ(t->getFlags(), want[i].flags) << want[i].text;
  }
  // 5 and 8 are the positions of the "link" and "fx" rows in the table, so a row inserted before
  // them shifts these indices too.
  auto* link = static_cast<RichElementText*>(elements.at(5));
  EXPECT_EQ(link->getUrl(), "http://example.test/x");
  auto* fx = static_cast<RichElementText*>(elements.at(8));
  EXPECT_EQ(fx->getEffects().outlineColor, Color3B(0, 255, 0));
  EXPECT_EQ(fx->getEffects().outlineSize, 2);
  EXPECT_EQ(fx->getEffects().shadowColor, Color3B(0, 0, 255));
  EXPECT_EQ(fx->getEffects().glowColor, Color3B(255, 255, 0));
  auto* image = dynamic_cast<ui::RichElementImage*>(elements.at(std::size(want)));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getFilePath(), "box.png");
  EXPECT_EQ(image->getWidth(), 10);
  EXPECT_EQ(image->getHeight(), 12);
}

TEST_F(RichTextTest, MalformedXmlLeavesNoHalfBuiltContent) {
  mirel2d_test::LogCapture logs;
  // Several of these hold usable content before the error, such as "text" ahead of the stray
  // closing tag, so a parser that added runs as it went would leave some behind. The last two
  // concern entities: one declared in a DOCTYPE, one never declared.
  const char* bad[] = {
      "<b>open <i>crossed</b></i>",
      "unclosed <font color='#ff0000'>red",
      "<b>text</b></extra>",
      "<!DOCTYPE x [<!ENTITY e 'boom'>]><b>&e;</b>",
      "&undefined;",
  };
  for (const char* xml : bad) {
    EXPECT_EQ(RichText::createWithXML(xml), nullptr) << xml;
    RichText* rt = RichText::createWithXML("<b>kept</b>");
    ASSERT_NE(rt, nullptr);
    // The second way in: a text that already has content is given the bad XML. It must report
    // failure and keep exactly its old single run, neither emptied nor extended.
    EXPECT_FALSE(rt->initWithXML(xml, ValueMap(), nullptr)) << xml;
    ASSERT_EQ(rt->getElements().size(), 1u) << xml;
    EXPECT_EQ(static_cast<RichElementText*>(rt->getElements().at(0))->getText(), "kept");
  }
}

TEST_F(RichTextTest, ColourStringsAndTheDefaultsMap) {
  RichText* rt = RichText::create();
  struct Case {
    const char* text;
    // When false, the colour and opacity of the row are not compared, since only the refusal and
    // the white fallback count. Accepted strings are '#' with six or eight hex digits in either
    // case; without the fourth pair the opacity is 255.
    bool ok;
    Color3B color;
    uint8_t opacity;
  } cases[] = {
      {"#ff8000", true, Color3B(255, 128, 0), 255},
      {"#FF800040", true, Color3B(255, 128, 0), 0x40},
      {"#12ab3", false, Color3B(), 0},
      {"ff8000", false, Color3B(), 0},
      {"#ggffff", false, Color3B(), 0},
      {"", false, Color3B(), 0},
  };
  for (const auto& c : cases) {
    Color3B color;
    uint8_t opacity = 0;
    EXPECT_EQ(RichText::parseColor(c.text, &color, &opacity), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(rt->color3BWithString(c.text), Color3B::WHITE) << c.text;
      continue;
    }
    EXPECT_EQ(color, c.color) << c.text;
    EXPECT_EQ(opacity, c.opacity) << c.text;
  }
  EXPECT_EQ(rt->stringWithColor3B(Color3B(255, 128, 0)), "#ff8000");
  EXPECT_EQ(rt->stringWithColor4B(Color4B(1, 2, 3, 4)), "#01020304");
  rt->setFontColor("#10203040");
  // The string getter keeps the opacity pair, while the Color3B getter drops it: 0x10, 0x20 and
  // 0x30 are 16, 32 and 48.
  EXPECT_EQ(rt->getFontColor(), "#10203040");
  EXPECT_EQ(rt->getFontColor3B(), Color3B(16, 32, 48));
  rt->setFontColor("red");  // not a colour: kept as it was
  EXPECT_EQ(rt->getFontColor(), "#10203040");

  RichText* other = RichText::create();
  // The negative height shows that the sign of the offset survives the trip through the defaults
  // map. The typed getters are checked as well as the map, so values must arrive in usable form.
  rt->setAnchorTextShadow(true, Color3B(1, 2, 3), Size(4, -5), 6);
  rt->setWrapMode(RichText::WrapMode::WRAP_PER_CHAR);
  rt->setFontFace("DejaVu Sans");
  other->setDefaults(rt->getDefaults());
  EXPECT_EQ(other->getDefaults(), rt->getDefaults());
  EXPECT_EQ(other->getAnchorTextShadowOffset(), Size(4, -5));
  EXPECT_EQ(other->getWrapMode(), RichText::WrapMode::WRAP_PER_CHAR);
}

TEST_F(RichTextTest, ALinkTapCallsTheHandlerWithItsHref) {
  std::vector<std::string> opened;
  RichText* rt = RichText::createWithXML(
      "<font face='DejaVu Sans' size='20'>go <a href='https://a.test/?a=1&amp;b=&lt;2&gt;'>here</a> or not</font>",
      ValueMap(), [&](const std::string& url) { opened.push_back(url); });
  ASSERT_NE(rt, nullptr);
  rt->setPosition(Vec2(50, 50));
  root->addChild(rt);
  // The labels exist only after formatting, and their places are needed to aim the taps. The link
  // splits the sentence into three runs, so index 1 is "here".
  rt->formatText();
  const auto& line = rt->getRenderedLines().at(0);
  ASSERT_EQ(line.size(), 3u);
  Node* link = line[1];
  const Vec2 centre = link->convertToWorldSpace(Vec2(link->getContentSize().width / 2, 10));
  tapAt(centre);
  tapAt(line[0]->convertToWorldSpace(Vec2(5, 10)));  // plain text: nothing
  // The href arrives with its entities decoded, &amp; as & and &lt;2&gt; as <2>. A single entry
  // also proves that the tap on the plain run opened nothing.
  EXPECT_EQ(opened, std::vector<std::string>{"https://a.test/?a=1&b=<2>"});
  // Laid out again, the new link label still answers, once.
  rt->setVerticalSpace(1);
  rt->formatText();
  // The label has to be fetched anew, because laying out replaces the nodes and the earlier
  // pointer no longer stands for what is shown. A count of 3 below would mean that the old label
  // still answered too.
  Node* again = rt->getRenderedLines().at(0)[1];
  tapAt(again->convertToWorldSpace(Vec2(again->getContentSize().width / 2, 10)));
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(RichTextTest, NullElementsAndBadIndicesAreLoggedAndIgnored) {
  mirel2d_test::LogCapture logs;
  RichText* rt = RichText::create();
  auto* a = RichElementText::create(0, Color3B::WHITE, 255, "a", kMono, 20);
  rt->pushBackElement(a);
  rt->pushBackElement(nullptr);
  rt->insertElement(nullptr, 0);
  rt->insertElement(a, 5);
  rt->insertElement(a, -1);
  rt->removeElement(3);
  rt->removeElement(-1);
  rt->removeElement(static_cast<RichElement*>(nullptr));
  EXPECT_EQ(rt->getElements().size(), 1u);
  // One message for each of the seven refused calls: two null additions, two inserts and two
  // removals with bad indices, and the removal of null.
  EXPECT_EQ(logs.countContaining("RichText::"), 7u);
  rt->removeElement(0);
  EXPECT_TRUE(rt->getElements().empty());
}

}  // namespace
