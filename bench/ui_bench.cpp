// Per-call cost of an mxui.Widget native next to a bare native function,
// one touch dispatched over 1,000 touch-enabled widgets (the bare engine and
// with script listeners), and the time `mxui` takes to register at each start.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "base/Director.h"
#include "bench_world.h"
#include "bindings/mxui/jsb_mirelx_ui_auto.h"
#include "bindings/runtime/ScriptingCore.h"
#include "event/EventDispatcher.h"
#include "event/EventTouch.h"
#include "event/Touch.h"
#include "ui/UIWidget.h"

namespace {
using Clock = std::chrono::steady_clock;
std::vector<double> gRegistrationMs;

void timed_ui_module(JSContext* cx, JS::HandleObject global) {
  auto start = Clock::now();
  js_mirelx_ui_register_module(cx, global);
  gRegistrationMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
}

// Nanoseconds per widget of one began+ended touch that misses every widget
// but the last (each one hit-tests it), averaged over `rounds` touches.
double touch_ns_per_widget(int widgets, int rounds) {
  auto* touch = new mirel2d::Touch();
  const mirel2d::Vec2 view = mirel2d::Touch::viewToGL(mirel2d::Vec2(5, 5));
  touch->setTouchInfo(0, view.x, view.y);
  mirel2d::EventTouch began, ended;
  began.setEventCode(mirel2d::EventTouch::EventCode::BEGAN);
  ended.setEventCode(mirel2d::EventTouch::EventCode::ENDED);
  began.setTouches({touch});
  ended.setTouches({touch});
  auto* dispatcher = mirel2d::Director::getInstance()->getEventDispatcher();
  dispatcher->dispatchEvent(&began);  // sorts the listeners once
  dispatcher->dispatchEvent(&ended);
  auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) {
    dispatcher->dispatchEvent(&began);
    dispatcher->dispatchEvent(&ended);
  }
  double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  touch->release();
  return ns / rounds / widgets;
}
}  // namespace

int main() {
  const std::filesystem::path dir = make_bench_dir(MX_FRAMEWORK_DIR);
  if (dir.empty()) return 1;
  ScriptingCore* core = ScriptingCore::getInstance();
  if (!start_bench_worlds(
          core, 15, {js_mirelx_register_module, register_core_manual_bindings, timed_ui_module, bench_register_bare}))
    return 1;
  std::sort(gRegistrationMs.begin(), gRegistrationMs.end());
  std::printf("mxui registration (37 classes): median %.2f ms per start (%zu starts)\n",
              gRegistrationMs[gRegistrationMs.size() / 2], gRegistrationMs.size());

  core->evaluateScript("var w = mxui.Widget.create(); var sum = 0;");
  const BenchCallRow rows[] = {
      {"bare native function", "sum += bare(i);"},
      {"widget.setActionTag(n)", "w.setActionTag(i);"},
      {"widget.isEnabled()", "sum += w.isEnabled();"},
  };
  bench_print_call_rows(core, rows, sizeof rows / sizeof rows[0], 3000000);

  // 1,000 touch-enabled 10x10 widgets spread over the area; the touch hits none.
  const int widgets = 1000;
  core->evaluateScript(
      "var uiRoot = new mx.Node(); uiRoot.onEnter(); var hits = 0;"
      "for (var k = 0; k < 1000; k++) { var u = mxui.Widget.create(); u.ignoreContentAdaptWithSize(false);"
      " u.setContentSize({width: 10, height: 10}); u.setPosition(50 + (k % 40) * 12, 50 + Math.floor(k / 40) * 12);"
      " u.setTouchEnabled(true); u.addTouchEventListener(function () { hits++; }); uiRoot.addChild(u); }");
  std::printf("one touch over %d widgets: %.1f ns per widget\n", widgets, touch_ns_per_widget(widgets, 2000));

  delete core;
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
