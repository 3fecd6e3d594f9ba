// A page view with the page indicator on, beside the plain counterpart (the
// indicator off): ms to make and add 1,000 pages one by one, and to remove
// them one by one from the end, each change followed by a look at the
// indicator (as a frame would draw it), the ratios on / off (target at most
// 2) and what the indicator adds per page; then the same at 4,000 pages, per
// page against 1,000 (near 1 when a change costs the same however many pages
// there are). CPU time of this thread, best of interleaved rounds.

#include <algorithm>
#include <cstdio>

#include "base/AutoreleasePool.h"
#include "bench_compare.h"
#include "ui/UIScrollView.h"

using namespace mirel2d;
using namespace mirel2d::ui;

namespace {

struct Times {
  double addMs = 1e30, removeMs = 1e30;
};

void run(int count, bool indicator, Times* best) {
  PageView* view = PageView::create();
  view->retain();
  view->setContentSize(Size(200, 100));
  view->setIndicatorEnabled(indicator);
  double start = bench::cpuSeconds();
  for (int i = 0; i < count; ++i) {
    view->addPage(Layout::create());
    view->getIndicator();
  }
  best->addMs = std::min(best->addMs, (bench::cpuSeconds() - start) * 1e3);
  PoolManager::getInstance()->getCurrentPool()->clear();  // the pages are the view's alone
  start = bench::cpuSeconds();
  for (int i = count - 1; i >= 0; --i) {
    view->removePageAtIndex(i);
    view->getIndicator();
  }
  best->removeMs = std::min(best->removeMs, (bench::cpuSeconds() - start) * 1e3);
  view->release();
  PoolManager::getInstance()->getCurrentPool()->clear();
}

}  // namespace

int main() {
  const int rounds = 5;
  Times on1, off1, on4, off4;
  for (int r = 0; r < rounds; ++r) {
    run(1000, true, &on1);
    run(1000, false, &off1);
    run(4000, true, &on4);
    run(4000, false, &off4);
  }
  std::printf("1,000 pages made and added: %.2f ms with the indicator, %.2f ms without: %.2fx (target at most 2)\n",
              on1.addMs, off1.addMs, on1.addMs / off1.addMs);
  std::printf("1,000 pages removed:        %.2f ms with the indicator, %.2f ms without: %.2fx (target at most 2)\n",
              on1.removeMs, off1.removeMs, on1.removeMs / off1.removeMs);
  std::printf("the indicator's own cost per page, of 1,000: %.2f us to add, %.2f us to remove\n",
              (on1.addMs - off1.addMs) * 1e3 / 1000, (on1.removeMs - off1.removeMs) * 1e3 / 1000);
  std::printf("4,000 pages made and added: %.2f ms with the indicator, %.2f ms without: %.2fx\n", on4.addMs, off4.addMs,
              on4.addMs / off4.addMs);
  std::printf("4,000 pages removed:        %.2f ms with the indicator, %.2f ms without: %.2fx\n", on4.removeMs,
              off4.removeMs, on4.removeMs / off4.removeMs);
  std::printf("with the indicator, time per page at 4,000 against 1,000: add %.2fx, remove %.2fx (1 is constant)\n",
              (on4.addMs / 4000) / (on1.addMs / 1000), (on4.removeMs / 4000) / (on1.removeMs / 1000));
  return 0;
}
