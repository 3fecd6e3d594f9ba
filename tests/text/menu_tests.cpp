// Menus under touches as a game expects them, toggles, and alignment.

#include <gtest/gtest.h>

#include <string>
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
}
