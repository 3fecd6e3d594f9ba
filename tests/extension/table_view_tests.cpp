// Scroll views and table views without scripts: offsets clamped or
// bouncing back, animated offsets on time, a fling that slows down, and
// tables that ask only for the cells in view and reuse the others.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

// Runs scroll views and tables through offsets, animations, zooms, flings and gestures, with
// touches and time supplied by hand. Rows serves as both data source and delegate: it reports the
// count and size the test has set, notes the indices it is asked for and takes a cell from the
// reuse queue before making one. A test changes the row count first and then tells the table about
// it. The later tests remove a view in the middle of a gesture and let a data source change the
// table from inside its own callbacks.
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
  // The view is 100 by 100, so the content may move by 100 - 300 = -200 and 100 - 400 = -300 until
  // its far edges meet the view's.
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
  // The animation starts from the overshoot at 30: halfway to -100 is (30 - 100) / 2 = -35.
  EXPECT_NEAR(view->getContentOffset().x, -35, 1e-3) << "halfway";
  scheduler()->update(0.25f);
  EXPECT_EQ(view->getContentOffset(), Vec2(-100, -100));
  // Four offsets set directly and two animated steps moved the view; the bound does not fix the
  // exact number of calls.
  EXPECT_GE(told.scrolled, 5);
  view->setMinScale(0.5f);
  view->setMaxScale(2);
  view->setZoomScale(4);
  EXPECT_FLOAT_EQ(view->getZoomScale(), 2) << "clamped";
  // Setting the limits tells the delegate nothing, since the scale of 1 already lies within them.
  EXPECT_EQ(told.zoomed, 1);
  view->onExit();
}

// A zoom limit that is not finite, or a zoom scale of NaN, is refused; an
// infinite zoom scale is kept within the limits. The container keeps a finite
// scale and offset either way.
TEST_F(ScrollingTest, ZoomScalesAndLimitsThatAreNoNumberAreRefused) {
  const float inf = INFINITY;
  // Each case gets a fresh view with limits 0.5 and 2. Where a limit is refused, the zoom that
  // follows shows the old one still in force: 0.1 ends at 0.5 and 4 ends at 2.
  struct Case {
    const char* what;
    std::function<void(ScrollView*)> act;
    float zoom;
  } cases[] = {
      {"minimum NaN", [](ScrollView* v) { v->setMinScale(NAN), v->setZoomScale(0.1f); }, 0.5f},
      {"minimum -inf", [&](ScrollView* v) { v->setMinScale(-inf), v->setZoomScale(0.1f); }, 0.5f},
      {"maximum NaN", [](ScrollView* v) { v->setMaxScale(NAN), v->setZoomScale(4); }, 2},
      {"maximum inf", [&](ScrollView* v) { v->setMaxScale(inf), v->setZoomScale(4); }, 2},
      {"zoom NaN", [](ScrollView* v) { v->setZoomScale(NAN); }, 1},
      {"zoom inf", [&](ScrollView* v) { v->setZoomScale(inf); }, 2},
      {"zoom -inf", [&](ScrollView* v) { v->setZoomScale(-inf); }, 0.5f},
      {"animated zoom NaN", [](ScrollView* v) { v->setZoomScaleInDuration(NAN, 0.5f); }, 1},
      {"animated zoom inf", [&](ScrollView* v) { v->setZoomScaleInDuration(inf, 0.5f); }, 2},
  };
  for (const Case& c : cases) {
    ScrollView* view = ScrollView::create(Size(100, 100), nullptr);
    view->setContentSize(Size(300, 400));
    view->setMinScale(0.5f);
    view->setMaxScale(2);
    view->onEnter();
    c.act(view);
    // Together the two updates pass the 0.5 seconds of the animated cases, so their end scale is
    // read.
    scheduler()->update(0.25f);
    scheduler()->update(0.5f);
    EXPECT_FLOAT_EQ(view->getZoomScale(), c.zoom) << c.what;
    EXPECT_TRUE(view->getContentOffset().isFinite()) << c.what;
    view->onExit();
  }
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
  // Rows 0 to 4 fill the 100 points of the view; row 5 only touches the edge. The set drops
  // repeated questions for the same row.
  EXPECT_EQ(shown, (std::set<long>{0, 1, 2, 3, 4, 5}));
  ASSERT_NE(table->cellAtIndex(0), nullptr);
  // 100 rows of 20 make 2000, and from the top down row 0 sits at 2000 - 20.
  EXPECT_FLOAT_EQ(table->cellAtIndex(0)->getPositionY(), 1980);
  EXPECT_EQ(table->cellAtIndex(50), nullptr);
  // Scroll to the middle: the old cells are recycled, only the new range is asked.
  rows.asked.clear();
  rows.recycled = 0;
  // The view now shows 1000 to 1100 of the container. Row i starts at 1980 - 20 * i, so row 45 at
  // 1080 is the top one and row 49 at 1000 the bottom one.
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
  // The source must already count 101 rows, as the table measures them anew here. Old row 47
  // becomes 48, and its cell's index has to follow.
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
  // Without a fill order set, rows go from the bottom up: row 3 starts at 3 * 20 = 60.
  EXPECT_FLOAT_EQ(table->cellAtIndex(3)->getPositionY(), 60);
  rows.height = 30;  // the width, for a horizontal table
  TableView* across = TableView::create(&rows, Size(100, 100));
  across->setDirection(ScrollView::Direction::HORIZONTAL);
  across->reloadData();
  // Ten cells 100 wide side by side; the height is the view's 100, not the 30 of the cells.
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
    // Six moves of 10 points follow the start at 20, of which five scroll: 5 * 10 = 50.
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
    // 200 frames of 1/60 second are about 3.3 seconds, enough for the glide and a bounce to end.
    for (int i = 0; i < 200; ++i) {
      Director::getInstance()->getScheduler()->update(1 / 60.0f);
      const float now = view->getContentOffset().y;
      // The first 30 frames, half a second, must not run backwards; later a view that overshot may
      // come back to its bounds.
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

// A view taken out of the scene in the middle of a drag, or with a finger
// resting on it, hears no more of those touches (their objects may be gone):
// it ends the gesture, and back in the scene a new drag scrolls it.
TEST_F(ScrollingTest, AViewThatLeavesMidGestureEndsItAndScrollsWhenBack) {
  for (bool dragged : {true, false}) {
    Node* parent = Node::create();
    parent->retain();
    parent->onEnter();
    ScrollView* view = ScrollView::create(Size(100, 100), nullptr);
    // The test's own reference keeps the view alive between removeChild and the second addChild.
    view->retain();
    view->setContentSize(Size(100, 1000));
    view->setDirection(ScrollView::Direction::VERTICAL);
    view->setContentOffset(Vec2(0, -900));
    parent->addChild(view);
    auto place = [](Touch* touch, float y) {
      const Vec2 v = Touch::viewToGL(Vec2(50, y));
      touch->setTouchInfo(0, v.x, v.y);
    };
    auto* cut = new Touch();
    place(cut, 20);
    ASSERT_TRUE(view->onTouchBegan(cut, nullptr));
    // With dragged false no move is sent, and the finger only rests on the view.
    for (float y = 30; dragged && y <= 60; y += 10) {
      place(cut, y);
      view->onTouchMoved(cut, nullptr);
    }
    EXPECT_EQ(view->isTouchMoved(), dragged);
    parent->removeChild(view);
    EXPECT_FALSE(view->isDragging()) << (dragged ? "dragged" : "resting");
    EXPECT_FALSE(view->isTouchMoved());
    cut->release();  // the finger's touch goes with its gesture
    parent->addChild(view);
    // The cut drag may have moved the offset away from -900, so the new drag is measured from
    // here.
    const float before = view->getContentOffset().y;
    auto* again = new Touch();
    place(again, 20);
    ASSERT_TRUE(view->onTouchBegan(again, nullptr)) << (dragged ? "dragged" : "resting");
    // Were the old touch still counted, this one would be the second finger and begin a pinch
    // instead of a drag.
    EXPECT_TRUE(view->isDragging()) << "one finger drags, no pinch";
    for (float y = 30; y <= 80; y += 10) {
      place(again, y);
      view->onTouchMoved(again, nullptr);
    }
    EXPECT_NEAR(view->getContentOffset().y, before + 50, 1e-3) << "the first move only starts the drag";
    view->onTouchEnded(again, nullptr);
    again->release();
    view->release();
    parent->onExit();
    parent->release();
  }
}

// A data source or delegate that changes the table under the very walk that
// asks it: a cell's index set past the table, a count grown without a
// reload, a reload from a size query or from a recycling, a count past any
// table, sizes that are no numbers. Nothing is read outside the rows known,
// no cell is queued twice, and the table shows what the source says.
TEST_F(ScrollingTest, TablesOutliveDataSourcesThatChangeUnderThem) {
  struct Source : Rows {
    std::function<void(TableView*)> onSize, onRecycle;
    std::function<Size(long)> size;
    // Set while a hook runs. A hook that reloads the table causes more size queries and
    // recyclings, which would call it again without end.
    bool busy = false;
    Size tableCellSizeForIndex(TableView* table, long idx) override {
      if (onSize && !busy) {
        busy = true;
        onSize(table);
        busy = false;
      }
      return size ? size(idx) : Rows::tableCellSizeForIndex(table, idx);
    }
    void tableCellWillRecycle(TableView* table, TableViewCell* cell) override {
      Rows::tableCellWillRecycle(table, cell);
      if (onRecycle && !busy) {
        busy = true;
        onRecycle(table);
        busy = false;
      }
    }
  };
  struct Case {
    const char* name;
    std::function<void(Source&, TableView*)> act;
    std::function<void(Source&, TableView*)> check;
  };
  const std::vector<Case> cases = {
      {"a cell's index set far past the table, then an insert",
       [](Source& s, TableView* t) {
         // A cell in view now claims a row far beyond the ten there are, and the insert has to
         // work with that index among its live cells.
         t->cellAtIndex(1)->setIdx(1000000);
         s.count = 11;
         t->insertCellAtIndex(0);
       },
       [](Source&, TableView* t) { EXPECT_NE(t->cellAtIndex(0), nullptr); }},
      {"a count grown without a reload",
       [](Source& s, TableView* t) {
         s.count = 1000;
         // The table last heard of ten rows, so row 500 can be reached only once it asks for the
         // count again.
         t->updateCellAtIndex(500);
       },
       [](Source&, TableView* t) { EXPECT_NE(t->cellAtIndex(500), nullptr); }},
      {"a reload from a size query while the cells are placed",
       [](Source& s, TableView* t) {
         // Queries 1 to 11 measure the rows; the next one places a cell.
         auto asked = std::make_shared<int>(0);
         // The counter is shared because this hook outlives the function that sets it. Queries
         // made by the nested reload are not counted, as busy keeps the hook from running.
         s.onSize = [asked](TableView* table) {
           if (++*asked == 12) table->reloadData();
         };
         s.count = 11;
         t->insertCellAtIndex(3);
         EXPECT_GE(*asked, 12);
       },
       [](Source&, TableView* t) { EXPECT_NE(t->cellAtIndex(0), nullptr); }},
      {"a reload while a cell is recycled",
       [](Source& s, TableView* t) {
         s.onRecycle = [](TableView* table) { table->reloadData(); };
         t->setContentOffset(Vec2(0, 0));  // the last rows: the first ones go
       },
       [](Source&, TableView* t) {
         std::set<TableViewCell*> queued;
         // The size is read before the loop, since dequeuing shrinks the queue; a pointer met
         // twice makes insert report false.
         size_t n = t->reuseQueueSize();
         for (size_t i = 0; i < n; ++i) EXPECT_TRUE(queued.insert(t->dequeueCell()).second) << "queued once";
       }},
      {"a count past any table",
       [](Source& s, TableView* t) {
         s.count = 1L << 40;
         // At height 1 the content height equals the number of rows taken, 1 << 22 = 4194304,
         // which a float holds exactly.
         s.height = 1;
         t->reloadData();
       },
       [](Source&, TableView* t) { EXPECT_EQ(t->getContentSize().height, 1 << 22) << "the rows shown"; }},
      {"sizes that are no numbers, or below 0",
       [](Source& s, TableView* t) {
         s.size = [](long idx) {
           // Rows 3 and 7 of the ten get 20; NaN, infinity and negative sizes count as 0, so the
           // total is 2 * 20 = 40.
           const float odd[] = {NAN, INFINITY, -20, 20};
           return Size(100, odd[idx % 4]);
         };
         t->reloadData();
       },
       [](Source&, TableView* t) { EXPECT_EQ(t->getContentSize().height, 40) << "rows 3 and 7"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mirel2d_test::LogCapture log;
    Source source;
    source.count = 10;
    TableView* table = TableView::create(&source, Size(100, 100));
    table->retain();
    table->setDelegate(&source);
    table->setDirection(ScrollView::Direction::VERTICAL);
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    table->reloadData();
    c.act(source, table);
    c.check(source, table);
    table->setDelegate(nullptr);
    table->release();
    // The source is a local of this pass, while objects from create wait in the autorelease pool.
    // Emptying the pool here lets them go while the source they point to still exists.
    PoolManager::getInstance()->getCurrentPool()->clear();
  }
}
