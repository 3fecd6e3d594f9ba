// A label is laid out before its transform is made: the frame right after a
// change of its text, font or size draws it where it then stays, whatever
// the kind of label and whatever node holds it, and a scene drawn into a
// texture once (the incoming scene of a cross-fade) shows its labels in
// place. Frames are read back from the window under a virtual X server.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "2d/Label.h"
#include "2d/Layer.h"
#include "2d/Menu.h"
#include "2d/MenuItem.h"
#include "2d/Scene.h"
#include "2d/Transition.h"
#include "TestSupport.h"
#include "base/Director.h"
#include "renderer/Renderer.h"
#include "test_png.h"
#include "ui/UIControls.h"
#include "ui/UIEditBox.h"
#include "ui/UILayout.h"
#include "ui/UIRichText.h"
#include "ui/UIText.h"
#include "window_test.h"

using namespace mirel2d;
namespace fs = std::filesystem;

namespace {

// Shot indexes its bytes by kWidth, so every read-back has to cover the whole window. The tests
// also compare node positions with pixels directly, which needs one unit to be one pixel.
constexpr int kWidth = 320, kHeight = 200;
// A character map of two letters, 'a' and 'b': solid cells of kCell pixels
// with a blank column and row around the ink.
constexpr int kCell = 10;

// One frame of the window, rows bottom to top.
struct Shot {
  // Four bytes per pixel, red first. A default Shot is empty, so it must be assigned a frame
  // before red() or ink() is called.
  std::vector<unsigned char> rgba;
  // Pixel (2, 1) starts at byte (1 * 320 + 2) * 4 = 1288. Nothing checks the range, so callers
  // keep x and y inside the frame.
  int red(int x, int y) const { return rgba[(size_t(y) * kWidth + size_t(x)) * 4]; }
  // Red alone is enough because the tests draw white or red text on black. Faint edge pixels of 64
  // or less do not count as ink.
  bool ink(int x, int y) const { return red(x, y) > 64; }
  // The smallest rectangle holding every inked pixel within `area` (bottom-left origin).
  Rect inkBox(const Rect& area = Rect(0, 0, kWidth, kHeight)) const {
    // The limits start inside out, so the first inked pixel sets all four of them, and x1 stays at
    // -1 when there is none.
    int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
    // The area is cut to whole pixels, and its top row and right column are exclusive. It has to
    // lie within the frame, since ink() reads unchecked.
    for (int y = int(area.y); y < int(area.getMaxY()); ++y)
      for (int x = int(area.x); x < int(area.getMaxX()); ++x)
        if (ink(x, y)) {
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x);
          y1 = std::max(y1, y);
        }
    // x1 and y1 are the last inked pixels, hence the + 1: ink in columns 20 to 29 is 10 wide.
    // Tests recognise a frame without ink by the width of the default Rect.
    return x1 < 0 ? Rect() : Rect(float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1));
  }
};

// Boxes are compared as this text, so a failed check prints both of them readably. Nothing is lost
// for ink boxes, whose numbers are whole; a node's bounding box loses its fractions.
std::string describe(const Rect& r) {
  return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.width)) +
         " x " + std::to_string(int(r.height)) + ")";
}

class LabelPlacement : public mirel2d_test::WindowTest<mirel2d_test::EngineTest> {
 protected:
  LabelPlacement() : WindowTest(true, Size(kWidth, kHeight)) {}
  // frame() moves this clock by hand, so how far a transition has run depends on the number of
  // frames drawn and not on the speed of the machine.
  void beforeWindow() override { clock = useFixedClock(); }
  void SetUp() override {
    WindowTest::SetUp();
    // Returning here leaves dir empty, which is how TearDown knows that no folder was made.
    if (unready()) return;
    // The process id keeps test processes that run side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("mx_label_placement_" + std::to_string(getpid()));
    fs::create_directories(dir);
    ASSERT_TRUE(mirel2d_test::writePng((dir / "charmap.png").string(), 2 * kCell, kCell, [](int x, int y) {
      // The column within the cell: x = 9 and x = 10 give 9 and 0, both blank, so two blank
      // columns part the letters. Ink covers 1 to 8 in each direction, a block of 8 x 8.
      const int cx = x % kCell;
      const bool inked = cx > 0 && cx < kCell - 1 && y > 0 && y < kCell - 1;
      return inked ? mirel2d_test::Rgba8{255, 255, 255, 255} : mirel2d_test::Rgba8{0, 0, 0, 0};
    }));
  }
  void TearDown() override {
    WindowTest::TearDown();
    if (!dir.empty()) fs::remove_all(dir);
  }

  // Draws one frame and reads it back.
  Shot frame() {
    // The clock moves before the loop runs, so the frame about to be drawn sees exactly one
    // interval gone by.
    clock->advance(director->getAnimationInterval());
    director->mainLoop();
    return Shot{mirel2d_test::backBufferRegion(0, 0, kWidth, kHeight)};
  }
  void keep(const Shot& shot, const std::string& name) { mirel2d_test::keepShot(shot.rgba, kWidth, kHeight, name); }
  // A scene of `node` alone on black, shown from the next frame.
  Scene* show(Node* node) {
    Scene* scene = Scene::create();
    scene->addChild(node);
    // Only the first scene may be started with runWithScene. The tests that loop over labels call
    // show() repeatedly, and each later scene replaces the one running.
    if (director->getRunningScene()) {
      director->replaceScene(scene);
    } else {
      director->runWithScene(scene);
    }
    return scene;
  }

  FixedStepClock* clock = nullptr;
  fs::path dir;
};

// Every kind of label, with no text yet.
struct LabelKind {
  const char* name;
  // The folder is passed in for the character map, whose image the fixture writes there; the other
  // makers ignore it.
  std::function<Label*(const fs::path& dir)> make;
  // The typewriter test also needs each text to be long enough for three lines at 120 pixels.
  const char* typed;  // letters the font has
};

std::vector<LabelKind> label_kinds() {
  return {
      {"TrueType",
       [](const fs::path&) {
         TTFConfig config;
         config.fontFilePath = MX_DEJAVU;
         config.fontSize = 20;
         return Label::createWithTTF(config, "");
       },
       "The quick brown fox jumps over the lazy dog"},
      {"system font", [](const fs::path&) { return Label::createWithSystemFont("", "DejaVu Sans", 20); },
       "The quick brown fox jumps over the lazy dog"},
      {"bitmap font",
       [](const fs::path&) {
         return Label::createWithBMFont(std::string(MX_BMFONT_DIR) + "/open-sans-32-white.txt.fnt", "", nullptr);
       },
       "Pack my box with five dozen jugs"},
      {"character map",
       [](const fs::path& dir) { return Label::createWithCharMap((dir / "charmap.png").string(), kCell, kCell, 'a'); },
       "abbaababbabaabbaababbaababbaab"},
  };
}

}  // namespace

TEST_F(LabelPlacement, ATypewriterLabelNeverLeavesItsBoxOnAnyFrame) {
  // Anchored by its top-left corner, wrapped at 120 pixels: every frame adds
  // one letter, and every letter must be drawn below the top edge and within
  // the wrap width, also on the frame where it starts a new line.
  const float left = 20, top = 180, wrap = 120;
  for (const LabelKind& kind : label_kinds()) {
    SCOPED_TRACE(kind.name);
    Label* label = kind.make(dir);
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(Vec2(0, 1));
    label->setPosition(left, top);
    label->setMaxLineWidth(wrap);
    show(label);
    const std::string text = kind.typed;
    int lines = 0;
    // Counting starts at one letter, since an empty text has no ink and would fail the check
    // below. Cutting by bytes is fine because the texts are plain ASCII.
    for (size_t n = 1; n <= text.size(); ++n) {
      label->setString(text.substr(0, n));
      const Shot shot = frame();
      const Rect box = shot.inkBox();
      SCOPED_TRACE(std::to_string(n) + " letters, ink " + describe(box));
      ASSERT_GT(box.width, 0) << "nothing drawn";
      // getMaxY() is one past the highest inked row: ink in row 179 gives 180 and passes, ink in
      // row 180 fails.
      EXPECT_LE(box.getMaxY(), top) << "ink above the top edge";
      // One pixel of slack on either side allows for glyph edges that spill over: ink may span x
      // from 19 up to, but not including, 141.
      EXPECT_GE(box.x, left - 1) << "ink left of the label";
      EXPECT_LE(box.getMaxX(), left + wrap + 1) << "ink beyond the wrap width";
      lines = label->getStringNumLines();
    }
    // Three lines mean that the loop went through at least two frames on which a letter started a
    // new line, the case this test is after.
    EXPECT_GE(lines, 3) << "the text wraps";
  }
}

TEST_F(LabelPlacement, TheFirstFrameOfANewLabelIsItsThird) {
  // Each made in one go and shown at once, centred.
  struct Holder {
    const char* name;
    std::function<Node*(const fs::path& dir)> make;
  };
  std::vector<Holder> holders;
  for (const LabelKind& kind : label_kinds()) {
    // The kind is captured by value because the makers run after this loop, when the vector it
    // refers to is gone.
    holders.push_back({kind.name, [kind](const fs::path& dir) -> Node* {
                         Label* label = kind.make(dir);
                         // Two lines of four letters, such as "The " over "quic", so that a wrong
                         // height shows as well as a wrong width.
                         label->setString(std::string(kind.typed).substr(0, 4) + "\n" +
                                          std::string(kind.typed).substr(4, 4));
                         return label;
                       }});
  }
  holders.push_back({"text widget", [](const fs::path&) -> Node* { return ui::Text::create("Text\nwidget", "", 20); }});
  holders.push_back({"button title", [](const fs::path&) -> Node* {
                       ui::Button* button = ui::Button::create("");
                       button->setTitleFontSize(20);
                       button->setTitleText("Button");
                       return button;
                     }});
  holders.push_back({"edit box", [](const fs::path&) -> Node* {
                       ui::EditBox* box = ui::EditBox::create(Size(160, 40), "");
                       box->setFontSize(20);
                       box->setText("Edit box");
                       return box;
                     }});
  holders.push_back({"menu item", [](const fs::path&) -> Node* {
                       auto* item = new MenuItemLabel();
                       item->initWithLabel(Label::createWithSystemFont("Menu\nitem", "DejaVu Sans", 20), nullptr);
                       // The reference from new goes to the autorelease pool, which leaves the
                       // menu that takes the item as its holder.
                       item->autorelease();
                       Vector<MenuItem*> items;
                       items.pushBack(item);
                       Menu* menu = Menu::createWithArray(items);
                       menu->setPosition(Vec2());
                       item->setPosition(Vec2(kWidth / 2, kHeight / 2));
                       return menu;
                     }});
  holders.push_back({"rich text", [](const fs::path&) -> Node* {
                       ui::RichText* rich = ui::RichText::create();
                       rich->pushBackElement(
                           ui::RichElementText::create(1, Color3B::WHITE, 255, "Rich ", "DejaVu Sans", 20));
                       // The second run differs in colour and size from the first. Red still
                       // counts as ink, as only the red channel is read.
                       rich->pushBackElement(ui::RichElementText::create(2, Color3B::RED, 255, "text", "", 28));
                       return rich;
                     }});
  holders.push_back({"rich text in a column", [](const fs::path&) -> Node* {
                       ui::VBox* column = ui::VBox::create(Size(200, 120));
                       // With this anchor the position set below is the column's middle: 200 x 120
                       // around (160, 100) spans x 60 to 260 and y 40 to 160, all inside the
                       // window.
                       column->setAnchorPoint(Vec2(0.5f, 0.5f));
                       ui::RichText* rich = ui::RichText::create();
                       rich->pushBackElement(
                           ui::RichElementText::create(1, Color3B::WHITE, 255, "In a column", "DejaVu Sans", 20));
                       column->addChild(rich);
                       column->addChild(ui::Text::create("and a text", "", 20));
                       return column;
                     }});
  for (const Holder& holder : holders) {
    SCOPED_TRACE(holder.name);
    Node* node = holder.make(dir);
    ASSERT_NE(node, nullptr);
    // A menu stays at the origin because its item already sits at (160, 100). Moving the menu as
    // well would put the item at (320, 200), the window's far corner.
    if (!dynamic_cast<Menu*>(node)) node->setPosition(kWidth / 2, kHeight / 2);
    show(node);
    const Shot first = frame();
    frame();
    // The third frame serves as the reference for a settled label, so the test needs no expected
    // coordinates for any font.
    const Shot third = frame();
    // Two black frames would be equal too, so the comparison means something only once there is
    // ink.
    ASSERT_GT(third.inkBox().width, 0) << "nothing drawn";
    // The boxes give a readable message on failure. The byte comparison after them also catches
    // glyphs that moved inside an unchanged box.
    EXPECT_EQ(describe(first.inkBox()), describe(third.inkBox()));
    EXPECT_TRUE(first.rgba == third.rgba) << "the first frame differs from the third";
  }
}

TEST_F(LabelPlacement, AChangeOfFontOrSizeIsInPlaceOnItsFirstFrame) {
  struct Change {
    const char* name;
    std::function<Label*(const fs::path& dir)> make;
    std::function<void(Label*)> change;
  };
  const std::vector<Change> changes = {
      {"TrueType size",
       [](const fs::path&) {
         TTFConfig config;
         config.fontFilePath = MX_DEJAVU;
         config.fontSize = 14;
         return Label::createWithTTF(config, "Grows\nup");
       },
       [](Label* label) {
         // Starting from the label's own configuration changes the size and nothing else.
         TTFConfig config = label->getTTFConfig();
         config.fontSize = 26;
         label->setTTFConfig(config);
       }},
      {"system font size", [](const fs::path&) { return Label::createWithSystemFont("Grows\nup", "DejaVu Sans", 14); },
       [](Label* label) { label->setSystemFontSize(26); }},
      {"system font to TrueType", [](const fs::path&) { return Label::createWithSystemFont("Other\nface", "", 14); },
       [](Label* label) {
         // This change swaps the kind of font as well as the size, from a system font at 14 to a
         // font file at 24.
         TTFConfig config;
         config.fontFilePath = MX_DEJAVU;
         config.fontSize = 24;
         label->setTTFConfig(config);
       }},
      {"bitmap font size",
       [](const fs::path&) {
         return Label::createWithBMFont(std::string(MX_BMFONT_DIR) + "/open-sans-32-white.txt.fnt", "Big\nger",
                                        nullptr);
       },
       [](Label* label) { label->setBMFontSize(20); }},
      {"character map text",
       [](const fs::path& dir) {
         Label* label = Label::createWithCharMap((dir / "charmap.png").string(), kCell, kCell, 'a');
         // The character map factory takes no text, so the starting text is set here. The change
         // then goes from one line to three.
         label->setString("ab");
         return label;
       },
       [](Label* label) { label->setString("abba\nbaab\nab"); }},
      {"wrap width", [](const fs::path&) { return Label::createWithSystemFont("Lines that wrap", "DejaVu Sans", 18); },
       [](Label* label) { label->setDimensions(60, 0); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    Label* label = c.make(dir);
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(kWidth / 2, kHeight / 2);
    show(label);
    frame();
    // The label is drawn twice in its old form first, so the change meets a label already laid out
    // and placed, not a new one.
    const Shot before = frame();
    c.change(label);
    const Shot first = frame();
    frame();
    const Shot third = frame();
    // If the change had no effect, the first and third frames would match trivially.
    EXPECT_NE(describe(before.inkBox()), describe(third.inkBox())) << "the change shows";
    EXPECT_EQ(describe(first.inkBox()), describe(third.inkBox()));
    EXPECT_TRUE(first.rgba == third.rgba) << "the first frame differs from the third";
  }
}

TEST_F(LabelPlacement, TheIncomingSceneOfACrossFadeShowsItsLabelsWhereTheyStay) {
  // The outgoing scene's label sits in the top band, the incoming scene's in
  // the bottom one: mid-fade, the incoming labels' ink must cover the place
  // they have once the fade is over (dimmer, but not offset).
  Scene* outgoing = show(Label::createWithSystemFont("Leaving", "DejaVu Sans", 24));
  // show() made the label the scene's only child. At y = 160 it stays clear of the lower 110 rows
  // that are measured below.
  outgoing->getChildren()[0]->setPosition(kWidth / 2, 160);
  frame();
  Scene* incoming = Scene::create();
  Label* centred = Label::createWithSystemFont("Arriving here", "DejaVu Sans", 24);
  centred->setPosition(kWidth / 2, 80);
  incoming->addChild(centred);
  Label* topLeft =
      Label::createWithBMFont(std::string(MX_BMFONT_DIR) + "/open-sans-32-white.txt.fnt", "Top left", nullptr);
  topLeft->setAnchorPoint(Vec2(0, 1));
  topLeft->setPosition(10, 60);
  incoming->addChild(topLeft);
  ui::Text* text = ui::Text::create("in a widget", "", 16);
  text->setPosition(Vec2(250, 30));
  incoming->addChild(text);
  director->replaceScene(TransitionCrossFade::create(1.0f, incoming));
  Shot mid;
  // Each turn overwrites mid, so only the last frame is kept. At an interval of about 1/60 second,
  // 31 frames are roughly half of the one-second fade, and the 40 further ones run past its end.
  for (int i = 0; i < 31; ++i) mid = frame();
  keep(mid, "cross_fade_mid");
  for (int i = 0; i < 40; ++i) frame();
  // While the fade runs, the transition itself is the running scene, so this proves that the next
  // frame shows the labels at full brightness.
  ASSERT_EQ(director->getRunningScene(), incoming);
  const Shot after = frame();
  keep(after, "cross_fade_after");
  // Limits the measurement to the incoming labels; the outgoing one, still visible mid-fade, would
  // stretch the box.
  const Rect band(0, 0, kWidth, 110);
  const Rect stays = after.inkBox(band);
  ASSERT_GT(stays.width, 0);
  // Half-way, the incoming ink is about half as bright: a lower threshold
  // finds the same pixels.
  Shot scaled = mid;
  // Doubling lets ink() find values above 32: 33 becomes 66 and counts, 32 becomes 64 and does
  // not. Without the cap, 128 would become 256 and wrap to 0, turning bright pixels black.
  for (unsigned char& v : scaled.rgba) v = (unsigned char)std::min(255, v * 2);
  const Rect shown = scaled.inkBox(band);
  EXPECT_EQ(describe(shown), describe(stays));
  for (Node* label : {static_cast<Node*>(centred), static_cast<Node*>(topLeft), static_cast<Node*>(text)}) {
    const Rect box = label->getBoundingBox();
    int covered = 0, inked = 0;
    // The labels' parent is a scene at the origin, so their boxes are window pixels. One pixel is
    // left out on each side to keep cut-off fractions and soft edges out of the count.
    for (int y = int(box.y) + 1; y < int(box.getMaxY()) - 1; ++y)
      for (int x = int(box.x) + 1; x < int(box.getMaxX()) - 1; ++x) {
        // Only pixels inked in the final frame are counted, so covered can never exceed inked.
        if (!after.ink(x, y)) continue;
        ++inked;
        if (scaled.ink(x, y)) ++covered;
      }
    // With no ink at all the ratio below would hold as 0 >= 0.
    EXPECT_GT(inked, 20) << "label at " << describe(box);
    // Nine tenths in whole numbers: 200 inked pixels need 180 covered. The rest is room for faint
    // edge pixels that fall under the threshold mid-fade.
    EXPECT_GE(covered * 10, inked * 9) << "mid-fade ink on the label's place, label at " << describe(box);
  }
}
