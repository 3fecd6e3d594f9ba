// Letters taken out of a label as sprites follow their letters through every
// layout change, with boxes in the label's units; every kind of font resizes
// and switches and reports the size it draws; line ends written "\r\n" and
// words too wide for a shrinking box; damaged binary .fnt page blocks.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "2d/FontFNT.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/Log.h"
#include "bmfont_fixture.h"
#include "exit_hook.h"
#include "renderer/TextureCache.h"
#include "ui/UIText.h"

using namespace mirel2d;
namespace fs = std::filesystem;

namespace {

const std::string kOpenSans = std::string(MX_BMFONT_DIR) + "/open-sans-32-white.txt.fnt";

Label* dejavu(const std::string& text, float size) {
  TTFConfig config;
  config.fontFilePath = MX_DEJAVU;
  config.fontSize = size;
  return Label::createWithTTF(config, text);
}

std::string describe(const Rect& r) {
  std::ostringstream out;
  out << r.x << "," << r.y << " " << r.width << "x" << r.height;
  return out.str();
}

// Every letter of the label taken out as a sprite (blanks have none).
std::vector<Sprite*> takeLetters(Label* label) {
  std::vector<Sprite*> letters;
  for (int i = 0; i < label->getStringLength(); ++i) letters.push_back(label->getLetter(i));
  return letters;
}

// Each sprite shows its letter where the layout puts it now: its box in the
// label is the letter's, or it is hidden where no letter is drawn.
void expectLettersFollow(Label* label, const std::vector<Sprite*>& letters, const std::string& after) {
  for (size_t i = 0; i < letters.size(); ++i) {
    if (!letters[i]) continue;
    const Rect want = label->getLetterRect(int(i));
    if (want.width <= 0) {
      EXPECT_FALSE(letters[i]->isVisible()) << after << ": letter " << i << " has nothing to show";
      continue;
    }
    EXPECT_TRUE(letters[i]->isVisible()) << after << ": letter " << i;
    const Rect got = letters[i]->getBoundingBox();
    const bool same = std::fabs(got.x - want.x) < 0.01f && std::fabs(got.y - want.y) < 0.01f &&
                      std::fabs(got.width - want.width) < 0.01f && std::fabs(got.height - want.height) < 0.01f;
    EXPECT_TRUE(same) << after << ": letter " << i << " at " << describe(got) << ", its letter at " << describe(want);
  }
}

// A folder of its own for files a test writes.
class TempDir {
 public:
  TempDir() : _path(fs::temp_directory_path() / ("mx_label_follow_" + std::to_string(getpid()))) {
    fs::create_directories(_path);
  }
  ~TempDir() { fs::remove_all(_path); }
  std::string write(const std::string& name, const std::string& bytes) const {
    std::ofstream(_path / name, std::ios::binary) << bytes;
    return (_path / name).string();
  }

 private:
  fs::path _path;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The log lines written while fn runs.
std::vector<std::string> logged(const std::function<void()>& fn) {
  std::vector<std::string> lines;
  setLogSink([&](const std::string& line) { lines.push_back(line); });
  fn();
  setLogSink(nullptr);
  return lines;
}

}  // namespace

TEST(LabelLetters, SpritesFollowTheirLettersThroughEveryLayoutChange) {
  struct Change {
    const char* name;
    std::function<void(Label*)> apply;
  };
  const Change changes[] = {
      {"right alignment", [](Label* l) { l->setHorizontalAlignment(TextHAlignment::RIGHT); }},
      {"centred", [](Label* l) { l->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER); }},
      {"a larger font",
       [](Label* l) {
         TTFConfig config = l->getTTFConfig();
         config.fontSize = 32;
         l->setTTFConfig(config);
       }},
      {"another text", [](Label* l) { l->setString("Moved along"); }},
      {"a shorter text", [](Label* l) { l->setString("Hi"); }},
      {"the text again", [](Label* l) { l->setString("Hello World"); }},
      {"a narrower box", [](Label* l) { l->setDimensions(60, 120); }},
      {"a system font", [](Label* l) { l->setSystemFontName(MX_DEJAVU); }},
      {"a larger system font", [](Label* l) { l->setSystemFontSize(26); }},
      {"a bitmap font", [](Label* l) { ASSERT_TRUE(l->setBMFontFilePath(kOpenSans, nullptr, Vec2(), 0)); }},
      {"the bitmap font at half size", [](Label* l) { l->setBMFontSize(16); }},
      {"shrunk to its box",
       [](Label* l) {
         l->setDimensions(50, 20);
         l->setOverflow(Label::Overflow::SHRINK);
       }},
  };
  Label* label = dejavu("Hello World", 20);
  ASSERT_NE(label, nullptr);
  label->retain();
  label->setDimensions(300, 120);
  const std::vector<Sprite*> letters = takeLetters(label);
  EXPECT_EQ(letters[5], nullptr) << "a blank has no letter";
  expectLettersFollow(label, letters, "taken out");
  for (const Change& change : changes) {
    change.apply(label);
    expectLettersFollow(label, letters, change.name);
  }
  EXPECT_EQ(label->getLetter(0), letters[0]) << "the same sprite stands for its letter";
  label->release();
}

TEST(LabelLetters, ABitmapFontLettersBoxIsScaledOnce) {
  for (float size : {32.0f, 64.0f, 16.0f}) {
    SCOPED_TRACE(size);
    Label* label = Label::createWithBMFont(kOpenSans, "TAV", nullptr);
    ASSERT_NE(label, nullptr);
    label->setBMFontSize(size);
    EXPECT_FLOAT_EQ(label->getBMFontSize(), size);
    Sprite* t = label->getLetter(0);
    ASSERT_NE(t, nullptr);
    const Rect box = t->getBoundingBox(), letter = label->getLetterRect(0);
    EXPECT_NEAR(box.size().width, letter.size().width, 0.01f) << "drawn " << letter.size().width << " wide";
    EXPECT_NEAR(box.size().height, letter.size().height, 0.01f);
    EXPECT_NEAR(letter.size().width, label->getLetterRect(0).size().width, 0.01f);
  }
}

// Each font kind at two sizes: the second draws larger letters and is the size reported.
TEST(LabelFonts, EveryKindResizesAndReportsTheSizeItDraws) {
  TempDir dir;
  // A text form whose size is negative (the letters' height convention).
  std::string negative = readFile(kOpenSans);
  negative.replace(negative.find("size=32"), 7, "size=-32");
  const std::string negativeFnt = dir.write("negative.fnt", negative);
  fs::copy_file(std::string(MX_BMFONT_DIR) + "/open-sans-32-white.png",
                fs::path(negativeFnt).parent_path() / "open-sans-32-white.png", fs::copy_options::overwrite_existing);
  // A font drawn from a sprite frame: its own page file is not beside it.
  const std::string framedFnt = dir.write("framed.fnt", readFile(kOpenSans));
  Texture2D* sheet = TextureCache::getInstance()->addImage(std::string(MX_BMFONT_DIR) + "/open-sans-32-white.png");
  ASSERT_NE(sheet, nullptr);
  SpriteFrame* frame = SpriteFrame::createWithTexture(sheet, Rect(0, 0, 3252, 38));

  struct Kind {
    const char* name;
    std::function<Label*()> make;
    std::function<void(Label*, float)> resize;
    std::function<float(Label*)> reported;
    float from, to;
  };
  const Kind kinds[] = {
      {"TrueType", [] { return dejavu("TAV", 20); },
       [](Label* l, float s) {
         TTFConfig c = l->getTTFConfig();
         c.fontSize = s;
         l->setTTFConfig(c);
       },
       [](Label* l) { return l->getTTFConfig().fontSize; }, 20, 40},
      {"system font", [] { return Label::createWithSystemFont("TAV", MX_DEJAVU, 20); },
       [](Label* l, float s) { l->setSystemFontSize(s); }, [](Label* l) { return l->getSystemFontSize(); }, 20, 40},
      {"bitmap font", [] { return Label::createWithBMFont(kOpenSans, "TAV", nullptr); },
       [](Label* l, float s) { l->setBMFontSize(s); }, [](Label* l) { return l->getBMFontSize(); }, 32, 64},
      {"bitmap font of a negative size", [&] { return Label::createWithBMFont(negativeFnt, "TAV", nullptr); },
       [](Label* l, float s) { l->setBMFontSize(s); }, [](Label* l) { return l->getBMFontSize(); }, 32, 64},
      {"bitmap font from a sprite frame", [&] { return Label::createWithBMFont(framedFnt, "TAV", frame); },
       [](Label* l, float s) { l->setBMFontSize(s); }, [](Label* l) { return l->getBMFontSize(); }, 32, 64},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    Label* label = kind.make();
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(kind.reported(label), kind.from);
    const float before = label->getLetterRect(0).size().height;
    ASSERT_GT(before, 0);
    kind.resize(label, kind.to);
    EXPECT_FLOAT_EQ(kind.reported(label), kind.to);
    EXPECT_NEAR(label->getLetterRect(0).size().height / before, kind.to / kind.from, 0.15) << "drawn at the new size";
    // Sizes that are none are refused, and the size drawn stays.
    for (float bad : {0.0f, -5.0f, NAN, INFINITY, 1e9f}) {
      kind.resize(label, bad);
      EXPECT_FLOAT_EQ(kind.reported(label), kind.to) << bad;
      EXPECT_GT(label->getLetterRect(0).size().height, before) << bad;
    }
  }
}

TEST(LabelFonts, TextWidgetSwitchesBetweenTrueTypeAndSystemFonts) {
  auto* text = ui::Text::create("TAV", MX_DEJAVU, 20);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getType(), ui::Text::Type::TTF);
  const float ttf20 = text->getVirtualRendererSize().height;
  struct Step {
    const char* font;  // null: only the size changes
    float size;
    ui::Text::Type type;
    float heightRatio;  // to the TrueType font at 20
  };
  const Step steps[] = {
      {"DejaVu Sans", 20, ui::Text::Type::SYSTEM, 1}, {nullptr, 40, ui::Text::Type::SYSTEM, 2},
      {nullptr, 10, ui::Text::Type::SYSTEM, 0.5f},    {MX_DEJAVU, 10, ui::Text::Type::TTF, 0.5f},
      {nullptr, 30, ui::Text::Type::TTF, 1.5f},       {"", 30, ui::Text::Type::SYSTEM, 1.5f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.font ? step.font : "(size)");
    if (step.font) {
      text->setFontName(step.font);
    } else {
      text->setFontSize(step.size);
    }
    EXPECT_EQ(text->getType(), step.type);
    EXPECT_FLOAT_EQ(text->getFontSize(), step.size);
    EXPECT_EQ(text->getLabel()->getLabelType(),
              step.type == ui::Text::Type::TTF ? Label::LabelType::TTF : Label::LabelType::STRING_TEXTURE);
    EXPECT_NEAR(text->getVirtualRendererSize().height / ttf20, step.heightRatio, 0.15);
  }
}

TEST(LabelFonts, AFontFileThatIsMissingDrawsInTheDefaultFontWithOneLogLine) {
  const float fallback = Label::createWithSystemFont("Hello", "sans-serif", 20)->getContentSize().width;
  ASSERT_GT(fallback, 0);
  for (const char* missing : {"fonts/missing-i91.ttf", "Missing-i91.ttf"}) {
    SCOPED_TRACE(missing);
    Label* first = nullptr;
    const std::vector<std::string> lines = logged([&] {
      first = Label::createWithSystemFont("Hello", missing, 20);
      first->getContentSize();
      Label::createWithSystemFont("Hello again", missing, 20)->getContentSize();
    });
    EXPECT_FLOAT_EQ(first->getContentSize().width, fallback) << "drawn in the default font";
    ASSERT_EQ(lines.size(), 1u) << "one line for the name, however many labels use it";
    EXPECT_NE(lines[0].find(missing), std::string::npos) << lines[0];
  }
}

// Resetting a bitmap-font text whose label's exit resets it again leaves one
// label, the one it draws with.
TEST(LabelFonts, ABitmapFontTextResetFromItsLabelsExitKeepsOneLabel) {
  auto* text = ui::TextBMFont::create("TAV", kOpenSans);
  ASSERT_NE(text, nullptr);
  text->onEnter();
  auto* hook = new mirel2d_test::RunsOnExit<Node>();
  text->getVirtualRenderer()->addChild(hook);
  hook->release();
  hook->then = [text] { text->resetRender(); };
  text->resetRender();
  int labels = 0;
  for (Node* child : text->getProtectedChildren())
    if (dynamic_cast<Label*>(child)) ++labels;
  EXPECT_EQ(labels, 1);
  ASSERT_EQ(text->getVirtualRenderer()->getParent(), text);
  EXPECT_GT(text->getVirtualRendererSize().width, 0) << "its font opened again";
  text->onExit();
}

// "\r\n" ends a line as "\n" does, whatever the alignment.
TEST(LabelLayout, CarriageReturnLineEndsPlaceLettersAsNewLines) {
  const TextHAlignment alignments[] = {TextHAlignment::LEFT, TextHAlignment::CENTER, TextHAlignment::RIGHT};
  for (TextHAlignment h : alignments) {
    SCOPED_TRACE(int(h));
    Label* plain = dejavu("ab\ncd", 20);
    Label* crlf = dejavu("ab\r\ncd", 20);
    for (Label* l : {plain, crlf}) {
      l->setDimensions(300, 100);
      l->setHorizontalAlignment(h);
    }
    EXPECT_EQ(crlf->getStringNumLines(), 2);
    EXPECT_EQ(crlf->getLetterRect(2), Rect()) << "the carriage return draws nothing";
    const int letters[][2] = {{0, 0}, {1, 1}, {3, 4}, {4, 5}};
    for (const auto& pair : letters)
      EXPECT_EQ(crlf->getLetterRect(pair[1]), plain->getLetterRect(pair[0])) << "letter " << pair[0];
  }
}

// A shrinking box shrinks a word that does not fit before it breaks inside it:
// every word stays on one line, and every letter inside the box.
TEST(LabelLayout, ShrinkingKeepsWordsWhole) {
  struct Case {
    const char* text;
    float width, height;
    int lines;
  };
  const Case cases[] = {
      {"Extraordinarily", 100, 60, 1},
      {"Hello World", 70, 60, 2},
      {"one two three four five six seven eight nine ten", 80, 60, 0},
      {"Incomprehensibilities", 60, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Label* label = dejavu(c.text, 20);
    label->setDimensions(c.width, c.height);
    label->setOverflow(Label::Overflow::SHRINK);
    if (c.lines > 0) {
      EXPECT_EQ(label->getStringNumLines(), c.lines);
    }
    const std::string text = c.text;
    Rect previous;
    for (size_t i = 0; i < text.size(); ++i) {
      const Rect r = label->getLetterRect(int(i));
      if (text[i] == ' ') continue;
      ASSERT_GT(r.width, 0) << "letter " << i;
      EXPECT_GE(r.x, -0.01f) << "letter " << i;
      EXPECT_LE(r.getMaxX(), c.width + 0.01f) << "letter " << i;
      EXPECT_GE(r.y, -0.5f) << "letter " << i;
      EXPECT_LE(r.getMaxY(), c.height + 0.5f) << "letter " << i;
      // Letters of one line share their heights; a word cut in two would not.
      if (i > 0 && text[i - 1] != ' ') {
        EXPECT_TRUE(r.y < previous.getMaxY() && previous.y < r.getMaxY() && r.x > previous.x)
            << "letter " << i << " at " << describe(r) << " after " << describe(previous);
      }
      previous = r;
    }
  }
  // Where a word fits at full size nothing shrinks.
  Label* fits = dejavu("Hi", 20);
  fits->setDimensions(100, 60);
  fits->setOverflow(Label::Overflow::SHRINK);
  EXPECT_FLOAT_EQ(fits->getLetterRect(0).height, dejavu("Hi", 20)->getLetterRect(0).height);
}

// A page block longer than the pages the font declares is read only as far
// as those: a block of 20 MB of zero bytes costs no more than a page name.
TEST(BitmapFontBinaryForm, DamagedPageBlocksCostNoMoreThanTheDeclaredPages) {
  using bmfont_fixture::block;
  using bmfont_fixture::put16;
  struct Case {
    const char* name;
    int declared;
    std::string pageBlock;
    size_t pages;
  };
  const Case cases[] = {
      {"20 MB of zero bytes, one page declared", 1, std::string(20u << 20, '\0'), 1},
      {"three names, one declared", 1, std::string("a.png\0b.png\0c.png\0", 18), 1},
      {"zero bytes, no page declared", 0, std::string(1000, '\0'), 0},
      {"two names, three declared", 3, std::string("a.png\0b.png\0", 12), 2},
      {"zero bytes, the most pages declared", 65535, std::string(1u << 20, '\0'), 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = "BMF";
    bytes += char(3);
    std::string info;
    put16(info, 8);
    info += std::string(12, '\0');
    info += std::string("f") + '\0';
    block(bytes, 1, info);
    std::string common;
    for (int v : {10, 8, 16, 16, c.declared}) put16(common, v);
    common += std::string(5, '\0');
    block(bytes, 2, common);
    block(bytes, 3, c.pageBlock);
    BMFontConfiguration config;
    config.parse(bytes);
    EXPECT_EQ(config.pages.size(), c.pages);
  }
}

// Metrics past any picture's size are taken at the largest a font may have,
// so that sums of them stay finite; character codes are not metrics.
TEST(BitmapFontTextForm, MetricsOutOfRangeAreTakenAtTheLargest) {
  const float most = float(1 << 20);
  BMFontConfiguration config;
  ASSERT_TRUE(
      config.parse("info face=\"f\" size=1e30\n"
                   "common lineHeight=1e30 base=-1e38 scaleW=16 scaleH=16 pages=1\n"
                   "page id=0 file=\"a.png\"\n"
                   "char id=1114000 x=1e30 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=3e38 page=0\n"
                   "kerning first=65 second=66 amount=-3e38\n"));
  EXPECT_FLOAT_EQ(config.fontSize, most);
  EXPECT_FLOAT_EQ(config.lineHeight, most);
  EXPECT_FLOAT_EQ(config.base, -most);
  const BMFontGlyph* g = config.glyph(1114000);
  ASSERT_NE(g, nullptr) << "a code above the largest metric is still its code";
  EXPECT_FLOAT_EQ(g->xAdvance, most);
  EXPECT_FLOAT_EQ(g->rect.x, most);
  EXPECT_FLOAT_EQ(config.kerning('A', 'B'), -most);
}

// A font whose every letter advances and stands as far as a font may: the
// label's box, letters and glow (sized from the line height) stay finite.
TEST(BitmapFontTextForm, ALabelOfTheLargestMetricsStaysFinite) {
  TempDir dir;
  std::string fnt = readFile(kOpenSans);
  fnt.replace(fnt.find("lineHeight=36"), 13, "lineHeight=1e30");
  for (size_t at = fnt.find("xadvance="); at != std::string::npos; at = fnt.find("xadvance=", at + 1))
    fnt.replace(at, fnt.find(' ', at) - at, "xadvance=3e38");
  const std::string path = dir.write("huge.fnt", fnt);
  fs::copy_file(std::string(MX_BMFONT_DIR) + "/open-sans-32-white.png",
                fs::path(path).parent_path() / "open-sans-32-white.png", fs::copy_options::overwrite_existing);
  Label* label = Label::createWithBMFont(path, "TAVA TAVA\nTAVA", nullptr);
  ASSERT_NE(label, nullptr);
  label->setBMFontSize(4096);
  label->enableGlow(Color4B(255, 0, 0, 255));
  const Size size = label->getContentSize();
  EXPECT_TRUE(std::isfinite(size.width) && std::isfinite(size.height)) << size.width << " x " << size.height;
  for (int i = 0; i < label->getStringLength(); ++i) {
    const Rect r = label->getLetterRect(i);
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.getMaxX()) && std::isfinite(r.getMaxY()))
        << "letter " << i;
  }
  EXPECT_EQ(label->setBMFontFilePath(kOpenSans, nullptr, Vec2(NAN, 0), 0), false) << "an offset that is no point";
}
