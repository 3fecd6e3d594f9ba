// Scroll views and table views without scripts: offsets clamped or
// bouncing back, animated offsets on time, a fling that slows down, and
// tables that ask only for the cells in view and reuse the others.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "TestSupport.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "event/Touch.h"
#include "extension/TableView.h"

using namespace mirel2d;
using namespace mirel2d::extension;
using mirel2d_test::EngineTest;

namespace {

struct Rows : TableViewDataSource, TableViewDelegate {
  long count = 100;
  float height = 20;
  std::vector<long> asked;
  int recycled = 0, scrolled = 0;
  Size tableCellSizeForIndex(TableView*, long) override { return Size(100, height); }
  TableViewCell* tableCellAtIndex(TableView* table, long idx) override {
    asked.push_back(idx);
    TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = TableViewCell::create();
    cell->setContentSize(Size(100, height));
    return cell;
  }
  long numberOfCellsInTableView(TableView*) override { return count; }
  void tableCellWillRecycle(TableView*, TableViewCell*) override { ++recycled; }
  void scrollViewDidScroll(ScrollView*) override { ++scrolled; }
};

struct Told : ScrollViewDelegate {
  int scrolled = 0, zoomed = 0;
  void scrollViewDidScroll(ScrollView*) override { ++scrolled; }
  void scrollViewDidZoom(ScrollView*) override { ++zoomed; }
};

class ScrollingTest : public EngineTest {
 protected:
  Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
};

TEST_F(ScrollingTest, OffsetsStayInBoundsUnlessBouncingAndAnimateOnTime) {
  ScrollView* view = ScrollView::create(Size(100, 100), nullptr);
  ASSERT_NE(view, nullptr);
  Told told;
  view->setDelegate(&told);
  view->setContentSize(Size(300, 400));
  EXPECT_EQ(view->minContainerOffset(), Vec2(-200, -300));
  EXPECT_EQ(view->maxContainerOffset(), Vec2::ZERO);
  view->setBounceable(false);
  struct Case {
    Vec2 asked, expected;
  } cases[] = {{Vec2(-50, -60), Vec2(-50, -60)}, {Vec2(20, 10), Vec2(0, 0)}, {Vec2(-500, -500), Vec2(-200, -300)}};
  for (const Case& c : cases) {
    view->setContentOffset(c.asked);
    EXPECT_EQ(view->getContentOffset(), c.expected);
  }
  view->setBounceable(true);
  view->setContentOffset(Vec2(30, 0));
  EXPECT_EQ(view->getContentOffset(), Vec2(30, 0)) << "a bounceable view may overshoot";
  view->onEnter();
  view->setContentOffsetInDuration(Vec2(-100, -100), 0.5f);
  scheduler()->update(0.25f);
  EXPECT_NEAR(view->getContentOffset().x, -35, 1e-3) << "halfway";
  scheduler()->update(0.25f);
  EXPECT_EQ(view->getContentOffset(), Vec2(-100, -100));
  EXPECT_GE(told.scrolled, 5);
  view->setMinScale(0.5f);
  view->setMaxScale(2);
  view->setZoomScale(4);
  EXPECT_FLOAT_EQ(view->getZoomScale(), 2) << "clamped";
  EXPECT_EQ(told.zoomed, 1);
  view->onExit();
}

TEST_F(ScrollingTest, ATableAsksOnlyForTheCellsInViewAndReusesTheRest) {
  Rows rows;
  TableView* table = TableView::create(&rows, Size(100, 100));
  ASSERT_NE(table, nullptr);
  table->setDelegate(&rows);
  table->setDirection(ScrollView::Direction::VERTICAL);
  table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
  table->reloadData();
  EXPECT_EQ(table->getContentSize(), Size(100, 2000));
  // Top down: the first rows show, at the top of the container.
  std::set<long> shown(rows.asked.begin(), rows.asked.end());
  EXPECT_EQ(shown, (std::set<long>{0, 1, 2, 3, 4, 5}));
  ASSERT_NE(table->cellAtIndex(0), nullptr);
  EXPECT_FLOAT_EQ(table->cellAtIndex(0)->getPositionY(), 1980);
  EXPECT_EQ(table->cellAtIndex(50), nullptr);
  // Scroll to the middle: the old cells are recycled, only the new range is asked.
  rows.asked.clear();
  rows.recycled = 0;
  table->setContentOffset(Vec2(0, -1000));
  shown = std::set<long>(rows.asked.begin(), rows.asked.end());
  EXPECT_EQ(*shown.begin(), 45);
  EXPECT_GE(*shown.rbegin(), 49) << "rows 45 to 49 fill the view; 50 only touches its edge";
  EXPECT_LE(*shown.rbegin(), 50);
  EXPECT_LE(table->liveCellCount(), 6u);
  EXPECT_EQ(rows.recycled, 6) << "once per cell that left the view";
  EXPECT_LE(table->liveCellCount() + table->reuseQueueSize(), 12u) << "cells are reused, not made anew";
  // Insert and remove keep the indices in order.
  rows.count = 101;
  table->insertCellAtIndex(47);
  ASSERT_NE(table->cellAtIndex(48), nullptr);
  EXPECT_EQ(table->cellAtIndex(48)->getIdx(), 48);
  rows.count = 100;
  table->removeCellAtIndex(47);
  EXPECT_EQ(table->getContentSize(), Size(100, 2000));
  for (long i = 45; i <= 49; ++i) EXPECT_NE(table->cellAtIndex(i), nullptr) << i;
  rows.count = 0;
  table->reloadData();
  EXPECT_EQ(table->liveCellCount(), 0u);
}

TEST_F(ScrollingTest, BottomUpAndHorizontalTablesPlaceCellsFromTheirStart) {
  Rows rows;
  rows.count = 10;
  TableView* table = TableView::create(&rows, Size(100, 100));
  table->setDirection(ScrollView::Direction::VERTICAL);
  table->reloadData();
  ASSERT_NE(table->cellAtIndex(0), nullptr);
  EXPECT_FLOAT_EQ(table->cellAtIndex(0)->getPositionY(), 0);
  EXPECT_FLOAT_EQ(table->cellAtIndex(3)->getPositionY(), 60);
  rows.height = 30;  // the width, for a horizontal table
  TableView* across = TableView::create(&rows, Size(100, 100));
  across->setDirection(ScrollView::Direction::HORIZONTAL);
  across->reloadData();
  EXPECT_EQ(across->getContentSize(), Size(1000, 100));
}

TEST_F(ScrollingTest, AFlingGlidesPastTheDragAndSettlesWithinBounds) {
  for (bool bounce : {true, false}) {
    ScrollView* view = ScrollView::create(Size(100, 100), nullptr);
    view->setContentSize(Size(100, 1000));
    view->setDirection(ScrollView::Direction::VERTICAL);
    view->setBounceable(bounce);
    view->setContentOffset(Vec2(0, -900));
    view->onEnter();
    auto* touch = new Touch();
    auto place = [&](float y) {
      const Vec2 v = Touch::viewToGL(Vec2(50, y));
      touch->setTouchInfo(0, v.x, v.y);
    };
    place(20);
    ASSERT_TRUE(view->onTouchBegan(touch, nullptr));
    for (float y = 30; y <= 80; y += 10) {
      place(y);
      view->onTouchMoved(touch, nullptr);
    }
    EXPECT_TRUE(view->isTouchMoved());
    const float dragged = view->getContentOffset().y;
    EXPECT_NEAR(dragged, -900 + 50, 1e-3) << "the first move past the threshold only starts the drag";
    view->onTouchEnded(touch, nullptr);
    float last = dragged;
    bool monotonic = true;
    for (int i = 0; i < 200; ++i) {
      Director::getInstance()->getScheduler()->update(1 / 60.0f);
      const float now = view->getContentOffset().y;
      if (now < last - 1e-3f && i < 30) monotonic = false;
      last = now;
    }
    EXPECT_TRUE(monotonic);
    EXPECT_GT(view->getContentOffset().y, dragged + 50) << "it glides on";
    EXPECT_LE(view->getContentOffset().y, 0) << "and ends within bounds";
    touch->release();
    view->onExit();
  }
}

}  // namespace
