// Buttons, check buttons, radio groups, tabs, bars, sliders and text widgets
// driven by touches through the dispatcher.

#include <functional>
#include <string>
#include <vector>

#include "../assets/asset_test_support.h"
#include "2d/Label.h"
#include "TestSupport.h"
#include "base/Director.h"
#include "event/EventDispatcher.h"
#include "event/EventTouch.h"
#include "event/Touch.h"
#include "renderer/TextureCache.h"
#include "ui/UIControls.h"
#include "ui/UILayout.h"
#include "ui/UIText.h"

using namespace mirel2d;

namespace {

// Drives widgets the way a player would: a test places a widget under a root node, sends touches
// through the director's event dispatcher, and compares the resulting state and recorded events
// with what is expected. The root is entered by hand, since no scene is run here. Listeners append
// short words to a shared log, which is joined into one string so that both the order and the
// number of events are checked. A press must come before a move or release, because those reuse
// the touch it made. The tear-down lets go of nodes, touches and pooled objects before the texture
// cache and the director.
class ControlsTest : public AssetTest {
 protected:
  void SetUp() override {
    AssetTest::SetUp();
    // The expected numbers rest on these sizes, not on the colours: buttons are 40 x 20, the bar
    // is 100 long so that one percent is one unit of x, and the digits image has room for ten
    // glyphs 10 wide.
    writePng("btn.png", 40, 20, [](int, int) { return 0xff0000ffu; });
    writePng("down.png", 40, 20, [](int, int) { return 0x00ff00ffu; });
    writePng("bar.png", 100, 10, [](int, int) { return 0x0000ffffu; });
    writePng("ball.png", 8, 8, [](int, int) { return 0xffffffffu; });
    writePng("digits.png", 100, 16, [](int, int) { return 0xffffffffu; });
    root = new Node();
    root->setContentSize(Size(480, 320));
    root->onEnter();
  }
  void TearDown() override {
    // The root was made with new, so the fixture owns it and releases it itself, after taking it
    // out of the running state.
    root->onExit();
    root->release();
    for (Touch* t : touches) t->release();
    // Emptying the pool here lets go of what it still holds while the texture cache and the
    // director exist.
    PoolManager::getInstance()->getCurrentPool()->clear();
    TextureCache::destroyInstance();
    AssetTest::TearDown();
    Director::destroyInstance();
  }

  // Returns the widget with its own type, so that a test can create, place and keep it in one
  // expression. The widget must not be null, as its position is set at once.
  template <class W>
  W* place(W* w, float x, float y) {
    w->setPosition(Vec2(x, y));
    root->addChild(w);
    return w;
  }

  void touch(EventTouch::EventCode code, const Vec2& world) {
    // A press starts a new touch, and later moves and releases go on with the same object, so the
    // dispatcher sees one finger from start to end. The touches are kept until the tear-down, so
    // that nothing can be left pointing at a freed one.
    if (code == EventTouch::EventCode::BEGAN) {
      current = new Touch();
      touches.push_back(current);
    }
    // Tests give points in world space, but a touch is fed view coordinates; the conversion is
    // applied here so that no test has to do it.
    const Vec2 view = Touch::viewToGL(world);
    current->setTouchInfo(0, view.x, view.y);
    EventTouch event;
    event.setEventCode(code);
    event.setTouches({current});
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
  }
  void press(const Vec2& p) { touch(EventTouch::EventCode::BEGAN, p); }
  void move(const Vec2& p) { touch(EventTouch::EventCode::MOVED, p); }
  void release(const Vec2& p) { touch(EventTouch::EventCode::ENDED, p); }
  void tap(const Vec2& p) {
    press(p);
    release(p);
  }
  // Joins the words with single spaces and without a leading one; an empty log gives an empty
  // string.
  std::string joined() const {
    std::string out;
    for (const auto& s : log) out += (out.empty() ? "" : " ") + s;
    return out;
  }

  Node* root = nullptr;
  Touch* current = nullptr;
  std::vector<Touch*> touches;
  std::vector<std::string> log;
};

TEST_F(ControlsTest, ButtonClicksOnlyOnAReleaseInsideAndLooksPressedWhileHeld) {
  auto* b = place(ui::Button::create("btn.png", "down.png"), 100, 100);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getContentSize(), Size(40, 20));
  int clicks = 0;
  b->addClickEventListener([&](Ref*) { ++clicks; });
  struct Step {
    const char* what;
    Vec2 down, up;
    bool enabled;
    int clicks;
  };
  // Both ends of the touch decide: a click needs the press and the release inside the button and
  // the button enabled. The disabled row has to stay last, because the gray check after the loop
  // looks at the state it leaves behind.
  const Step steps[] = {
      {"inside, released inside", {100, 100}, {105, 102}, true, 1},
      {"inside, released outside", {100, 100}, {200, 200}, true, 0},
      {"outside", {200, 200}, {100, 100}, true, 0},
      {"disabled", {100, 100}, {100, 100}, false, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The counter is shared by the rows, so it starts again at zero for each.
    clicks = 0;
    b->setEnabled(s.enabled);
    // Being enabled and looking bright are set separately: the first decides whether touches
    // count, the second how the button is drawn.
    b->setBright(s.enabled);
    press(s.down);
    // The pressed look is expected only if an enabled button was hit. It is checked before the
    // move and release, while the finger is still down.
    const bool held = s.enabled && b->hitTest(s.down);
    EXPECT_EQ(b->getRendererClicked()->isVisible(), held);
    EXPECT_EQ(b->getRendererNormal()->isVisible(), !held);
    move(s.up);
    release(s.up);
    EXPECT_EQ(clicks, s.clicks);
    // The pressed look has to end with the touch in every row, also when the release lands outside
    // and gives no click.
    EXPECT_EQ(b->getRendererClicked()->isVisible(), false);
  }
  // Disabled without a disabled texture: the normal one in gray.
  EXPECT_EQ(b->getRendererNormal()->getState(), ui::Scale9Sprite::State::GRAY);
}

TEST_F(ControlsTest, ListenersThatReplaceOrClearThemselvesFinishTheirCall) {
  auto* button = place(ui::Button::create("btn.png", "down.png"), 100, 100);
  auto* tabs = place(ui::TabControl::create(), 1000, 1000);  // out of the button's way; selected by calls
  for (int i = 0; i < 3; ++i)
    tabs->insertTab(i, ui::TabHeader::create("tab", "btn.png", "ball.png"), ui::Layout::create());
  int nextTab = 1;
  using Listener = std::function<void()>;
  // What each row sets calls the given listener (an empty one clears it).
  struct Row {
    const char* what;
    std::function<void(const Listener&)> set;
    std::function<void()> drive;
    bool replace;
    const char* heard;
  };
  const auto onTouch = [&](const Listener& f) {
    // An empty listener must become an empty callback. Wrapped in a lambda it would count as set,
    // and calling the empty function inside would throw.
    button->addTouchEventListener(f ? [f](Ref*, ui::Widget::TouchEventType) { f(); } : ui::Widget::TouchCallback());
  };
  const auto onClick = [&](const Listener& f) {
    button->addClickEventListener(f ? [f](Ref*) { f(); } : ui::Widget::ClickCallback());
  };
  const auto onTab = [&](const Listener& f) {
    tabs->setTabChangedEventListener(f ? [f](int, ui::TabControl::EventType) { f(); }
                                       : ui::TabControl::TabControlCallback());
  };
  const auto tapButton = [&] { tap(Vec2(100, 100)); };
  // Selects a different tab on each call, 1 and then 2, so that each call is a real change of tab.
  const auto nextTabSelected = [&] { tabs->setSelectTab(nextTab++); };
  // A tap sends two touch events, a press and a release, but one click. Two taps therefore give
  // four touch calls, the first to the old listener and three to the new, against two calls for a
  // click. Two tab changes likewise give two calls.
  const Row rows[] = {
      {"touch, replaced", onTouch, tapButton, true, "old new new new"},
      {"touch, cleared", onTouch, tapButton, false, "old"},
      {"click, replaced", onClick, tapButton, true, "old new"},
      {"click, cleared", onClick, tapButton, false, "old"},
      {"tab changed, replaced", onTab, nextTabSelected, true, "old new"},
      {"tab changed, cleared", onTab, nextTabSelected, false, "old"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    log.clear();
    nextTab = 1;
    // Returns to tab 0 before the row's listener is set, so this change is not logged and the
    // first drive moves to tab 1.
    tabs->setSelectTab(0);
    // The first listener still reads what it holds once it is no longer set.
    const std::string name = "old";
    // The running listener replaces itself first and reads its captured name afterwards. That
    // works only if the widget keeps the callable alive until the call returns; if setting a new
    // one destroyed it at once, the name would be read from freed memory.
    row.set([this, &row, name] {
      row.set(row.replace ? Listener([this] { log.push_back("new"); }) : Listener());
      log.push_back(name);
    });
    // The first drive runs the old listener, which swaps or clears itself; the second shows what
    // is set from then on.
    row.drive();
    row.drive();
    EXPECT_EQ(joined(), row.heard);
    // Clears the row's listener. A touch listener left in place would also log during the taps of
    // the click rows.
    row.set(nullptr);
  }
}

TEST_F(ControlsTest, ButtonWithoutPressedTextureZoomsAndKeepsItsTitle) {
  auto* b = place(ui::Button::create("btn.png"), 100, 100);
  b->setZoomScale(0.5f);
  // The title label is made on demand: there is none until a text is set.
  EXPECT_EQ(b->getTitleRenderer(), nullptr);
  b->setTitleText("OK");
  Label* title = b->getTitleRenderer();
  ASSERT_NE(title, nullptr);
  b->setTitleFontSize(20);
  b->setTitleColor(Color3B(1, 2, 3));
  EXPECT_EQ(b->getTitleRenderer(), title);  // made once
  EXPECT_EQ(b->getTitleText(), "OK");
  EXPECT_EQ(b->getTitleColor(), Color3B(1, 2, 3));
  press(Vec2(100, 100));
  // The zoom is added to the normal scale while the button is held: 1 + 0.5 = 1.5. The release
  // brings it back to 1.
  EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleX(), 1.5f);
  release(Vec2(100, 100));
  EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleX(), 1.0f);
  // A nine-slice button stretches its renderers to its size.
  b->setScale9Enabled(true);
  // With nine-slice on, the button takes the size given instead of its picture's 40 x 20, and
  // passes it on to the renderer.
  b->setContentSize(Size(120, 60));
  EXPECT_EQ(b->getRendererNormal()->getPreferredSize(), Size(120, 60));
  EXPECT_EQ(b->getContentSize(), Size(120, 60));
}

TEST_F(ControlsTest, MissingTexturesLeaveAValidEmptyWidgetAndOneLogLine) {
  // The capture has to exist before the button is created, since the message is logged during
  // creation.
  mirel2d_test::LogCapture logs;
  auto* b = ui::Button::create("missing.png");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getContentSize(), Size(0, 0));
  // The count is taken before the image view below asks for the same missing file, so it covers
  // the button alone.
  EXPECT_EQ(logs.countContaining("ui: no texture 'missing.png'"), 1u);
  auto* v = ui::ImageView::create("missing.png");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->getContentSize(), Size(0, 0));
  auto* image = ui::ImageView::create("btn.png");
  EXPECT_EQ(image->getContentSize(), Size(40, 20));
  EXPECT_EQ(image->getRenderFile().file, "btn.png");
}

TEST_F(ControlsTest, CheckBoxTogglesOnClickWithItsEvents) {
  auto* box = place(ui::CheckBox::create("btn.png", "ball.png"), 100, 100);
  box->addEventListener([&](Ref* sender, ui::CheckBox::EventType type) {
    // A wrong sender puts a mark before the word, so the single comparison of the log at the end
    // also checks who sent the event.
    log.push_back(std::string(sender == box ? "" : "!") + (type == ui::CheckBox::EventType::SELECTED ? "on" : "off"));
  });
  tap(Vec2(100, 100));
  EXPECT_TRUE(box->isSelected());
  // The cross is the visible sign of the selection and has to follow the state.
  EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
  tap(Vec2(100, 100));
  EXPECT_FALSE(box->isSelected());
  press(Vec2(100, 100));
  move(Vec2(300, 300));
  release(Vec2(300, 300));  // released outside: nothing
  EXPECT_EQ(joined(), "on off");
}

TEST_F(ControlsTest, RadioGroupKeepsOneSelected) {
  auto* group = place(ui::RadioButtonGroup::create(), 0, 0);
  ui::RadioButton* buttons[3];
  // The buttons are centred at x 50, 110 and 170, so the taps at x 110 below hit the second one.
  for (int i = 0; i < 3; ++i) buttons[i] = place(ui::RadioButton::create("btn.png", "ball.png"), 50 + 60 * i, 100);
  group->addEventListener([&](ui::RadioButton* b, int index, ui::RadioButtonGroup::EventType) {
    // A cleared selection is told as (null, -1).
    const ui::RadioButton* expected = index >= 0 && index < 3 ? buttons[index] : nullptr;
    log.push_back(std::to_string(index) + (b == expected ? "" : "!"));
  });
  // The listener is already set, so the selection of the first button as it is added is reported
  // and gives the leading 0 in the log.
  for (auto* b : buttons) group->addRadioButton(b);
  EXPECT_EQ(group->getSelectedButtonIndex(), 0);  // the first added
  tap(Vec2(110, 100));
  EXPECT_FALSE(buttons[0]->isSelected());
  EXPECT_TRUE(buttons[1]->isSelected());
  tap(Vec2(110, 100));  // a radio button only selects
  EXPECT_TRUE(buttons[1]->isSelected());
  // Changes the selection silently: the log goes from 1 to 0 with no 2 between them.
  group->setSelectedButtonWithoutEvent(2);
  EXPECT_EQ(group->getSelectedButtonIndex(), 2);
  group->setSelectedButton(buttons[0]);
  // Three events in all: the first button added, the first tap, and the last selection by call.
  // The second tap on the selected button and the silent change add nothing.
  EXPECT_EQ(joined(), "0 1 0");
  // Removing keeps the indices of the others right.
  group->removeRadioButton(buttons[0]);
  EXPECT_EQ(group->getNumberOfRadioButtons(), 2);
  EXPECT_EQ(group->getRadioButtonByIndex(0), buttons[1]);
  // The removed button was the selected one. As the group has to keep a selection, it passes to
  // the first that is left, which moved from index 1 to 0.
  EXPECT_EQ(group->getSelectedButtonIndex(), 0);
  EXPECT_FALSE(buttons[0]->isSelected());
  mirel2d_test::LogCapture logs;
  EXPECT_EQ(group->getRadioButtonByIndex(5), nullptr);
  EXPECT_EQ(group->getRadioButtonByIndex(-1), nullptr);
  group->setSelectedButton(7);
  // Each of the three calls with an index out of range logs one line, and the selection stays as
  // it was.
  EXPECT_EQ(logs.lines.size(), 3u);
  EXPECT_EQ(group->getSelectedButtonIndex(), 0);
  // Clearing needs this permission first; a null button then leaves nothing selected, which reads
  // as index -1.
  group->setAllowedNoSelection(true);
  group->setSelectedButton(nullptr);
  EXPECT_EQ(group->getSelectedButtonIndex(), -1);
}

TEST_F(ControlsTest, SliderFollowsTheTouchAlongItsBar) {
  auto* s = place(ui::Slider::create("bar.png", "ball.png"), 100, 100);  // bar spans x 50..150
  s->loadProgressBarTexture("bar.png");
  EXPECT_EQ(s->getContentSize(), Size(100, 10));
  s->addEventListener([&](Ref*, ui::Slider::EventType type) {
    // The names are looked up by the numeric value of the event type, so their order must match
    // the order of the enum.
    const char* names[] = {"change", "down", "up", "cancel"};
    log.push_back(std::string(names[static_cast<int>(type)]) + std::to_string(s->getPercent()));
  });
  press(Vec2(75, 100));
  move(Vec2(75.4f, 100));  // the same percent: no change event
  move(Vec2(130, 100));
  move(Vec2(400, 100));  // clamped to the maximum
  release(Vec2(400, 100));
  // The press is reported before the percent changes, hence 0 with the first word. Then x 75 is 25
  // along the bar, which gives 25 percent, and x 130 gives 80; x 400 is past the end and is held
  // at 100. The move to 75.4 still makes 25 as a whole number, so it sends no event.
  EXPECT_EQ(joined(), "down0 change25 change80 change100 up100");
  s->setMaxPercent(50);
  // Lowering the maximum pulls the current value of 100 down to the new limit.
  EXPECT_EQ(s->getPercent(), 50);
  s->setPercent(25);
  // The progress bar and the ball follow: half the bar.
  EXPECT_FLOAT_EQ(s->getSlidBallRenderer()->getPosition().x, 50);
}

TEST_F(ControlsTest, LoadingBarCutsFromItsDirectionsSide) {
  auto* bar = ui::LoadingBar::create("bar.png", 150.0f);
  ASSERT_NE(bar, nullptr);
  // Percents are clamped to 0..100, both the 150 given at creation and the -5 set next.
  EXPECT_FLOAT_EQ(bar->getPercent(), 100);
  bar->setPercent(-5);
  EXPECT_FLOAT_EQ(bar->getPercent(), 0);
  bar->setPercent(50);
  auto* r = static_cast<ui::Scale9Sprite*>(bar->getVirtualRenderer());
  EXPECT_EQ(r->getContentSize(), Size(50, 10));
  EXPECT_FLOAT_EQ(r->getPosition().x, 0);
  ASSERT_EQ(r->getQuads().size(), 1u);
  // The bar is cut, not squeezed: at 50 percent the renderer is 50 wide and shows the image's left
  // half, with u ending at 0.5.
  EXPECT_FLOAT_EQ(r->getQuads()[0].br.texCoords.u, 0.5f);
  bar->setDirection(ui::LoadingBar::Direction::RIGHT);
  // From the right, the renderer is placed at the bar's right end and shows the other half of the
  // image, with u starting at 0.5.
  EXPECT_FLOAT_EQ(r->getPosition().x, 100);
  EXPECT_FLOAT_EQ(r->getQuads()[0].bl.texCoords.u, 0.5f);
}

TEST_F(ControlsTest, TabsDockTheirHeadersAndShowOneContainer) {
  auto* tabs = place(ui::TabControl::create(), 0, 0);
  // With the anchor and position at zero, the tab control's own coordinates equal world
  // coordinates, so header positions can be used as tap points.
  tabs->setAnchorPoint(Vec2());
  tabs->ignoreContentAdaptWithSize(false);
  tabs->setContentSize(Size(300, 200));
  tabs->setHeaderWidth(60);
  tabs->setHeaderHeight(30);
  tabs->setHeaderSelectedZoom(0.2f);
  tabs->setTabChangedEventListener([&](int index, ui::TabControl::EventType) { log.push_back(std::to_string(index)); });
  ui::TabHeader* headers[3];
  ui::Layout* pages[3];
  for (int i = 0; i < 3; ++i) {
    headers[i] = ui::TabHeader::create("tab", "btn.png", "ball.png");
    pages[i] = ui::Layout::create();
    tabs->insertTab(i, headers[i], pages[i]);
  }
  EXPECT_EQ(tabs->getSelectedTabIndex(), 0);
  // Headers are placed by their centres along the top: the second is at x 60 + 30 = 90 and y 200 -
  // 15 = 185. The page gets the height below the header row, 200 - 30 = 170.
  EXPECT_EQ(headers[1]->getPosition(), Vec2(90, 185));
  EXPECT_EQ(headers[1]->getContentSize(), Size(60, 30));
  EXPECT_EQ(pages[0]->getContentSize(), Size(300, 170));
  EXPECT_EQ(headers[2]->getIndexInTabControl(), 2);
  tap(Vec2(150, 185));  // the third header
  EXPECT_EQ(tabs->getSelectedTabIndex(), 2);
  // The selected header is enlarged by the zoom to 1 + 0.2, and the one that lost the selection
  // goes back to 1.
  EXPECT_FLOAT_EQ(headers[2]->getScaleX(), 1.2f);
  EXPECT_FLOAT_EQ(headers[0]->getScaleX(), 1.0f);
  EXPECT_TRUE(pages[2]->isVisible());
  EXPECT_FALSE(pages[0]->isVisible());
  tabs->setHeaderDockPlace(ui::TabControl::Dock::LEFT);
  // Docked left, the headers run down from the top: the second has its centre at y 200 - 30 - 15 =
  // 155. The pages start to the right of the header column, at x 60.
  EXPECT_EQ(headers[1]->getPosition(), Vec2(30, 155));
  EXPECT_EQ(pages[0]->getPosition(), Vec2(60, 0));
  mirel2d_test::LogCapture logs;
  EXPECT_EQ(tabs->getTabHeader(3), nullptr);
  EXPECT_EQ(tabs->getTabContainer(-1), nullptr);
  EXPECT_EQ(logs.lines.size(), 2u);
  tabs->removeTab(2);  // the selected one: the one before takes over
  EXPECT_EQ(tabs->getSelectedTabIndex(), 1);
  EXPECT_EQ(headers[2]->getIndexInTabControl(), -1);
  // Selecting the first tab as it is inserted is not reported, although the listener was already
  // set. The tap gives 2, and the removal of the selected tab gives 1.
  EXPECT_EQ(joined(), "2 1");
}

TEST_F(ControlsTest, WidgetsWithoutAPictureKeepTheSizeTheyAreGiven) {
  // "Ignore content size" is on from creation: a widget with nothing of its
  // own to show takes the size given, by value or by percent of its parent;
  // one with a picture keeps the picture's.
  struct Case {
    const char* name;
    // A function instead of a ready widget, so that each one is created when its row runs.
    std::function<ui::Widget*()> make;
    bool sizedByPicture;
  };
  const Case cases[] = {
      {"widget", [] { return ui::Widget::create(); }, false},
      {"tab control", [] { return ui::TabControl::create(); }, false},
      {"radio button group", [] { return ui::RadioButtonGroup::create(); }, false},
      {"image view", [] { return ui::ImageView::create("btn.png"); }, true},
      {"button", [] { return ui::Button::create("btn.png"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Widget* w = place(c.make(), 0, 0);
    ASSERT_TRUE(w->isIgnoreContentAdaptWithSize());
    w->setContentSize(Size(300, 240));
    const Size picture(40, 20);
    EXPECT_EQ(w->getContentSize(), c.sizedByPicture ? picture : Size(300, 240));
    w->setSizeType(ui::Widget::SizeType::PERCENT);
    w->setSizePercent(Vec2(0.5f, 0.25f));  // of the 480 x 320 root
    // Percents are fractions of the parent's size: 0.5 x 480 = 240 and 0.25 x 320 = 80.
    EXPECT_EQ(w->getContentSize(), c.sizedByPicture ? picture : Size(240, 80));
    // The size passed in takes the place of the real parent's, so the same fractions now give 100
    // x 25.
    w->updateSizeAndPosition(Size(200, 100));
    EXPECT_EQ(w->getContentSize(), c.sizedByPicture ? picture : Size(100, 25));
    w->setSizeType(ui::Widget::SizeType::ABSOLUTE);
    w->setContentSize(Size(64, 32));
    // Turning on a flag that is already on makes the widget adapt its size again. With no picture
    // to adapt to, it must keep the 64 x 32 it was given.
    w->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(w->getContentSize(), c.sizedByPicture ? picture : Size(64, 32));
    if (c.sizedByPicture) continue;
    // The size given is kept when the flag goes off.
    w->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(w->getContentSize(), Size(64, 32));
    EXPECT_EQ(w->getCustomSize(), Size(64, 32));
  }
}

TEST_F(ControlsTest, ATabControlGivenASizeLaysItsPagesOutInIt) {
  auto* tabs = place(ui::TabControl::create(), 0, 0);
  tabs->setAnchorPoint(Vec2());
  // The "ignore content size" flag is left on here, unlike in the docking test, so the layout has
  // to work from the given size without turning it off.
  tabs->setContentSize(Size(300, 240));
  tabs->setHeaderWidth(60);
  tabs->setHeaderHeight(30);
  ui::TabHeader* headers[2];
  ui::Layout* pages[2];
  for (int i = 0; i < 2; ++i) {
    headers[i] = ui::TabHeader::create("tab", "btn.png", "ball.png");
    pages[i] = ui::Layout::create();
    tabs->insertTab(i, headers[i], pages[i]);
  }
  EXPECT_EQ(tabs->getContentSize(), Size(300, 240));
  // The header row takes 30 of the 240, which leaves 210 for the page; the second header is
  // centred at y 240 - 15 = 225.
  EXPECT_EQ(pages[0]->getContentSize(), Size(300, 210));
  EXPECT_EQ(pages[0]->getPosition(), Vec2(0, 0));
  EXPECT_TRUE(pages[0]->isVisible());
  EXPECT_EQ(headers[1]->getPosition(), Vec2(90, 225));
  tabs->setContentSize(Size(200, 100));
  // A new size lays everything out again, including the page that is not shown: 100 - 30 = 70
  // high, with the headers at y 100 - 15 = 85.
  EXPECT_EQ(pages[1]->getContentSize(), Size(200, 70));
  EXPECT_EQ(headers[0]->getPosition(), Vec2(30, 85));
}

TEST_F(ControlsTest, TextWidgetsAreSizedByTheirFonts) {
  auto* atlas = ui::TextAtlas::create("1234", "digits.png", 10, 16, "0");
  ASSERT_NE(atlas, nullptr);
  // Each character takes a fixed cell of 10 x 16, so four make 40 x 16 and two make 20 x 16.
  EXPECT_EQ(atlas->getContentSize(), Size(40, 16));
  atlas->setString("12");
  EXPECT_EQ(atlas->getContentSize(), Size(20, 16));
  EXPECT_EQ(atlas->getStringLength(), 2);

  // Two glyphs of advance 10 and 12, kerned by -3 as a pair.
  writePng("font.png", 32, 32, [](int, int) { return 0xffffffffu; });
  write("font.fnt",
        "info face=\"t\" size=16\ncommon lineHeight=16 base=12 scaleW=32 scaleH=32 pages=1\n"
        "page id=0 file=\"font.png\"\nchars count=2\n"
        "char id=65 x=0 y=0 width=10 height=12 xoffset=0 yoffset=0 xadvance=10 page=0\n"
        "char id=66 x=10 y=0 width=12 height=12 xoffset=0 yoffset=0 xadvance=12 page=0\n"
        "kernings count=1\nkerning first=65 second=66 amount=-3\n");
  auto* bm = ui::TextBMFont::create("AB", "font.fnt");
  ASSERT_NE(bm, nullptr);
  // "AB" is 10 + 12 - 3 = 19 wide. Kerning belongs to the ordered pair, so "BA" gets none and is
  // the full 22.
  EXPECT_FLOAT_EQ(bm->getContentSize().width, 19);
  bm->setString("BA");
  EXPECT_FLOAT_EQ(bm->getContentSize().width, 22);

  auto* text = ui::Text::create("Hello", "", 20);
  ASSERT_NE(text, nullptr);
  // A copy taken before the font grows. The later check asks just for a greater height, since
  // exact glyph sizes depend on the font.
  const Size small = text->getContentSize();
  text->setFontSize(40);
  EXPECT_GT(text->getContentSize().height, small.height);
  EXPECT_EQ(text->getContentSize(), text->getLabel()->getContentSize());
  text->setTextAreaSize(Size(200, 80));
  // A text area fixes the widget's size, whatever the text itself would need.
  EXPECT_EQ(text->getContentSize(), Size(200, 80));
  // The size the text takes without an area.
  EXPECT_GT(text->getAutoRenderSize().width, 0);
  EXPECT_LT(text->getAutoRenderSize().width, 200);
  // Asking for the size without an area must not disturb the area that is set.
  EXPECT_EQ(text->getContentSize(), Size(200, 80));
}

}  // namespace
