// Scrolling a table view of 100,000 rows at fixed steps, next to the same
// scroll over a table of 100 rows in the same run: µs per step and their
// ratio (the cost should not grow with the row count), and the live cells,
// which stay bounded by the rows in view plus the reuse queue.

#include <chrono>
#include <cstdio>

#include "base/Director.h"
#include "extension/TableView.h"

using namespace mirel2d;
using namespace mirel2d::extension;

namespace {
using Clock = std::chrono::steady_clock;

struct Rows : TableViewDataSource {
  long count;
  long made = 0;
  explicit Rows(long n) : count(n) {}
  Size tableCellSizeForIndex(TableView*, long) override { return Size(320, 40); }
  TableViewCell* tableCellAtIndex(TableView* table, long) override {
    TableViewCell* cell = table->dequeueCell();
    if (!cell) {
      cell = TableViewCell::create();
      ++made;
    }
    cell->setContentSize(Size(320, 40));
    return cell;
  }
  long numberOfCellsInTableView(TableView*) override { return count; }
};

struct Result {
  double usPerStep;
  size_t maxLive, maxQueued;
  long made;
};

// Scrolls `steps` times by `step` points down the table, wrapping at its end.
Result scroll(long rows, int steps, float step) {
  Rows source(rows);
  TableView* table = TableView::create(&source, Size(320, 480));
  table->retain();
  table->setDirection(ScrollView::Direction::VERTICAL);
  table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
  table->reloadData();
  const float top = table->minContainerOffset().y;
  float y = top;
  Result r{0, 0, 0, 0};
  const auto start = Clock::now();
  for (int i = 0; i < steps; ++i) {
    y += step;
    if (y > 0) y = top;
    table->setContentOffset(Vec2(0, y));
    r.maxLive = std::max(r.maxLive, table->liveCellCount());
    r.maxQueued = std::max(r.maxQueued, table->reuseQueueSize());
  }
  r.usPerStep = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / steps;
  r.made = source.made;
  table->release();
  return r;
}
}  // namespace

int main() {
  Director::getInstance();
  const int steps = 200000;
  const Result small = scroll(100, steps, 7.5f);
  const Result large = scroll(100000, steps, 7.5f);
  std::printf("table of 100 rows:     %.3f us per step, at most %zu live cells and %zu queued, %ld cells made\n",
              small.usPerStep, small.maxLive, small.maxQueued, small.made);
  std::printf("table of 100,000 rows: %.3f us per step, at most %zu live cells and %zu queued, %ld cells made\n",
              large.usPerStep, large.maxLive, large.maxQueued, large.made);
  std::printf("ratio 100,000 rows / 100 rows: %.2f\n", large.usPerStep / small.usPerStep);
  return 0;
}
