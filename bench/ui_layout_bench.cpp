// ms per forceDoLayout of a VBox of 1,000 children and of a RelativeBox of
// 1,000 siblings chained by name (each placed right of the previous one),
// and the chain's time per child at 4,000 against 1,000: near 1 when name
// lookups stay constant-time, near 4 if they were quadratic.

#include <chrono>
#include <cstdio>
#include <string>

#include "base/AutoreleasePool.h"
#include "ui/UILayout.h"

using namespace mirel2d;
using namespace mirel2d::ui;
using Clock = std::chrono::steady_clock;

namespace {

Widget* sized_child(Layout* parent) {
  Widget* w = Widget::create();
  w->ignoreContentAdaptWithSize(false);
  w->setContentSize(Size(20, 10));
  parent->addChild(w);
  return w;
}

template <class Build>
double ms_per_pass(Build build, int passes) {
  Layout* layout = build();
  layout->retain();
  layout->forceDoLayout();  // warm
  const auto start = Clock::now();
  for (int i = 0; i < passes; ++i) layout->forceDoLayout();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / passes;
  layout->release();
  PoolManager::getInstance()->getCurrentPool()->clear();
  return ms;
}

Layout* vbox(int n) {
  VBox* box = VBox::create(Size(200, 20000));
  for (int i = 0; i < n; ++i) {
    auto* p = LinearLayoutParameter::create();
    p->setGravity(LinearLayoutParameter::LinearGravity::CENTER_HORIZONTAL);
    p->setMargin(Margin(1, 2, 3, 4));
    sized_child(box)->setLayoutParameter(p);
  }
  return box;
}

// Added last to first, so every child waits for the sibling it names.
Layout* chain(int n) {
  RelativeBox* box = RelativeBox::create(Size(200, 200));
  for (int i = n - 1; i >= 0; --i) {
    auto* p = RelativeLayoutParameter::create();
    p->setRelativeName("w" + std::to_string(i));
    if (i == 0) {
      p->setAlign(RelativeLayoutParameter::RelativeAlign::PARENT_LEFT_CENTER_VERTICAL);
    } else {
      p->setAlign(RelativeLayoutParameter::RelativeAlign::LOCATION_RIGHT_OF_CENTER);
      p->setRelativeToWidgetName("w" + std::to_string(i - 1));
    }
    sized_child(box)->setLayoutParameter(p);
  }
  return box;
}

}  // namespace

int main() {
  const double v = ms_per_pass([] { return vbox(1000); }, 200);
  const double r1 = ms_per_pass([] { return chain(1000); }, 200);
  const double r4 = ms_per_pass([] { return chain(4000); }, 50);
  std::printf("VBox of 1,000 children:              %.3f ms per forceDoLayout\n", v);
  std::printf("RelativeBox of 1,000 chained names:  %.3f ms per forceDoLayout\n", r1);
  std::printf("RelativeBox of 4,000 chained names:  %.3f ms per forceDoLayout\n", r4);
  std::printf("time per child, 4,000 / 1,000:       %.2fx (1 is linear, 4 quadratic)\n", (r4 / 4000) / (r1 / 1000));
  return 0;
}
