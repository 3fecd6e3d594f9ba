// Menus under touches as a game expects them, toggles, and alignment.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "2d/Menu.h"
#include "2d/MenuItem.h"
#include "event/Touch.h"

using namespace mirel2d;

namespace {

// A 40 x 20 item centred on (x, y) in the menu, noting its activations.
MenuItem* item_at(float x, float y, std::vector<std::string>* log, const std::string& name) {
  MenuItem* item = MenuItem::create([log, name](Ref*) { log->push_back(name); });
  item->setContentSize(Size(40, 20));
  item->setPosition(x, y);
  return item;
}

Touch* touch_at(float x, float y) {
  static Touch touch;
  touch.setTouchInfo(1, x, y);
  return &touch;
}

}  // namespace

class MenuTouches : public ::testing::Test {
 protected:
  void SetUp() override {
    Vector<MenuItem*> items;
    items.pushBack(a = item_at(50, 50, &log, "a"));
    items.pushBack(b = item_at(150, 50, &log, "b"));
    menu = Menu::createWithArray(items);
    ASSERT_NE(menu, nullptr);
    menu->retain();
    menu->setPosition(0, 0);  // menu space is world space
  }
  void TearDown() override { menu->release(); }
  bool began(float x, float y) { return menu->onTouchBegan(touch_at(x, y), nullptr); }
  void moved(float x, float y) { menu->onTouchMoved(touch_at(x, y), nullptr); }
  void ended() { menu->onTouchEnded(nullptr, nullptr); }
  Menu* menu = nullptr;
  MenuItem *a = nullptr, *b = nullptr;
  std::vector<std::string> log;
};

TEST_F(MenuTouches, ATouchSelectsSwitchesAndActivatesOnEnd) {
  // The view's y that lands on the items' row (the flip is its own inverse).
  float ya = touch_at(0, 50)->getLocation().y;
  ASSERT_TRUE(began(50, ya));
  EXPECT_TRUE(a->isSelected());
  moved(150, ya);
  EXPECT_FALSE(a->isSelected());
  EXPECT_TRUE(b->isSelected());
  moved(100, ya);  // between the items
  EXPECT_FALSE(b->isSelected());
  moved(150, ya);
  ended();
  EXPECT_FALSE(b->isSelected());
  EXPECT_EQ(log, std::vector<std::string>{"b"});
  EXPECT_EQ(menu->getState(), Menu::State::WAITING);
}

TEST_F(MenuTouches, DisabledItemsAndCancelledTouchesActivateNothing) {
  float y = touch_at(0, 50)->getLocation().y;
  a->setEnabled(false);
  EXPECT_FALSE(began(50, y)) << "a disabled item does not take the touch";
  EXPECT_FALSE(began(100, y)) << "nor does empty space";
  ASSERT_TRUE(began(150, y));
  menu->onTouchCancelled(nullptr, nullptr);
  EXPECT_FALSE(b->isSelected());
  ended();
  menu->setEnabled(false);
  EXPECT_FALSE(began(150, y));
  EXPECT_TRUE(log.empty());
}

TEST(MenuToggle, ActivationCyclesTheSubItems) {
  auto* toggle = new MenuItemToggle();
  ASSERT_TRUE(toggle->initWithItem(MenuItem::create()));
  toggle->addSubItem(MenuItem::create());
  toggle->addSubItem(MenuItem::create());
  std::vector<unsigned> seen;
  toggle->setCallback([&](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); });
  for (int i = 0; i < 4; ++i) toggle->activate();
  EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 0, 1}));
  toggle->setSelectedIndex(7);
  EXPECT_EQ(toggle->getSelectedIndex(), 1u) << "an index past the sub-items is ignored";
  EXPECT_EQ(toggle->getSelectedItem(), toggle->getSubItems().at(1));
  toggle->release();
}

// A sprite item holds its images as children only: however one leaves (and
// with it its last reference), the item forgets it, and an image with another
// parent is refused rather than pointed at.
TEST(MenuItemSpriteImages, AnImageThatLeavesIsForgotten) {
  using Leave = std::function<void(MenuItemSprite*, Node*)>;
  const std::vector<std::pair<const char*, Leave>> ways = {
      {"removeFromParent", [](MenuItemSprite*, Node* image) { image->removeFromParent(); }},
      {"removeChild", [](MenuItemSprite* item, Node* image) { item->removeChild(image); }},
      {"removeAllChildren", [](MenuItemSprite* item, Node*) { item->removeAllChildren(); }},
  };
  for (const auto& [name, leave] : ways) {
    SCOPED_TRACE(name);
    auto* item = new MenuItemSprite();
    Node* normal = new Node();
    Node* selected = new Node();
    ASSERT_TRUE(item->initWithNormalSprite(normal, selected, nullptr, nullptr));
    normal->release();  // the item holds them alone now
    selected->release();
    leave(item, normal);
    if (std::string(name) != "removeAllChildren") leave(item, selected);
    EXPECT_EQ(item->getNormalImage(), nullptr);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    item->selected();  // shows and hides its images
    item->setEnabled(false);
    item->release();
  }

  auto* item = new MenuItemSprite();
  ASSERT_TRUE(item->initWithNormalSprite(nullptr, nullptr, nullptr, nullptr));
  Node* owner = new Node();
  Node* taken = new Node();
  owner->addChild(taken);
  taken->release();
  item->setDisabledImage(taken);
  EXPECT_EQ(item->getDisabledImage(), nullptr) << "an image with another parent is refused";
  owner->release();  // frees the image
  item->setEnabled(false);
  item->release();
}

// A sub-item's enter or exit handler may replace the sub-items or select
// another: the toggle keeps the selection made last and never shows a
// sub-item it no longer has.
TEST(MenuToggle, HandlersOfTheSubItemsMayChangeTheSelection) {
  auto* toggle = new MenuItemToggle();
  ASSERT_TRUE(toggle->initWithItem(MenuItem::create()));
  MenuItem* second = new MenuItem();
  MenuItem* third = new MenuItem();
  toggle->addSubItem(second);
  toggle->addSubItem(third);
  second->release();
  third->release();
  toggle->onEnter();  // running: the sub-items enter and exit as they are shown

  second->setOnEnterCallback([toggle] { toggle->setSelectedIndex(2); });
  toggle->setSelectedIndex(1);
  EXPECT_EQ(toggle->getSelectedIndex(), 2u);
  EXPECT_EQ(third->getParent(), toggle);
  EXPECT_EQ(second->getParent(), nullptr) << "the selection made last stands alone";

  third->setOnExitCallback([toggle] { toggle->setSubItems(Vector<MenuItem*>()); });
  second->setOnEnterCallback(nullptr);
  toggle->setSelectedIndex(0);  // the third leaves and empties the toggle
  EXPECT_EQ(toggle->getSubItems().size(), 0u);
  EXPECT_TRUE(toggle->getChildren().empty());

  MenuItem* only = new MenuItem();
  only->setOnEnterCallback([toggle] { toggle->setSubItems(Vector<MenuItem*>()); });
  toggle->addSubItem(only);  // empties the toggle from within its own enter handler
  only->release();
  EXPECT_TRUE(toggle->getChildren().empty());
  toggle->onExit();
  toggle->release();
}

TEST(MenuAlignment, ColumnsAndRowsPlaceItemsByCounts) {
  Vector<MenuItem*> items;
  for (int i = 0; i < 3; ++i) {
    MenuItem* item = MenuItem::create();
    item->setContentSize(Size(10, 10));
    items.pushBack(item);
  }
  Menu* menu = Menu::createWithArray(items);
  menu->alignItemsVerticallyWithPadding(5);
  EXPECT_EQ(items.at(0)->getPosition(), Vec2(0, 15));
  EXPECT_EQ(items.at(2)->getPosition(), Vec2(0, -15));
  menu->alignItemsHorizontallyWithPadding(0);
  EXPECT_EQ(items.at(0)->getPosition(), Vec2(-10, 0));
  EXPECT_EQ(items.at(1)->getPosition(), Vec2(0, 0));
  menu->alignItemsInColumnsWithArray(ValueVector{Value(2), Value(1)});
  EXPECT_EQ(items.at(0)->getPosition().y, items.at(1)->getPosition().y) << "two in the first row";
  EXPECT_GT(items.at(0)->getPosition().y, items.at(2)->getPosition().y);
  menu->alignItemsInRowsWithArray(ValueVector{Value(1), Value(2)});
  EXPECT_EQ(items.at(1)->getPosition().x, items.at(2)->getPosition().x) << "two in the second column";
  EXPECT_LT(items.at(0)->getPosition().x, items.at(1)->getPosition().x);

  // Paddings that are no finite number are refused; the items stay put.
  const Vec2 before = items.at(0)->getPosition();
  for (float padding : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    menu->alignItemsVerticallyWithPadding(padding);
    menu->alignItemsHorizontallyWithPadding(-padding);
    EXPECT_EQ(items.at(0)->getPosition(), before) << padding;
  }
  // The largest count spreads one item over a row of that many places.
  menu->alignItemsInColumnsWithArray(ValueVector{Value(INT_MAX)});
  EXPECT_TRUE(std::isfinite(items.at(2)->getPosition().x));
}
