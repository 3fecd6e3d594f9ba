// A list of 10,000 items made by script: the time to push them, the frame
// time while the list scrolls by itself (a clipped list visits only the items
// in view; the same list unclipped visits all of them), and the time of
// list.getItems() (a script array of 10,000 objects).

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "base/Clock.h"
#include "base/Director.h"
#include "bench_world.h"
#include "bindings/mxui/jsb_mirelx_ui_auto.h"
#include "bindings/runtime/ScriptingCore.h"
#include "renderer/Renderer.h"

int main() {
  auto owned = std::make_unique<mirel2d::FixedStepClock>();
  mirel2d::FixedStepClock* clock = owned.get();
  mirel2d::setFrameClock(std::move(owned));

  const std::filesystem::path dir = make_bench_dir(MX_FRAMEWORK_DIR);
  if (dir.empty()) return 1;
  ScriptingCore* core = ScriptingCore::getInstance();
  if (!start_bench_worlds(core, 1,
                          {js_mirelx_register_module, register_core_manual_bindings, js_mirelx_ui_register_module}))
    return 1;
  mirel2d::ScriptEngineManager::getInstance()->setScriptEngine(core);

  const int items = 10000;
  core->evaluateScript(
      "var scene = new mx.Scene(); var list = mxui.ListView.create();"
      "list.setContentSize({width: 300, height: 400}); list.setItemsMargin(2); scene.addChild(list);"
      "var made = [];"
      "for (var i = 0; i < 10000; i++) { var w = mxui.Widget.create(); w.ignoreContentAdaptWithSize(false);"
      " w.setContentSize({width: 280, height: 40}); made.push(w); }"
      "mx.Director.getInstance().runWithScene(scene);");
  const double pushMs =
      bench_time_ms(core, "for (var i = 0; i < made.length; i++) list.pushBackCustomItem(made[i]); list.doLayout();");
  std::printf("%d items: push (and one layout) %.1f ms, %.2f us per item\n", items, pushMs, pushMs * 1000 / items);

  auto* director = mirel2d::Director::getInstance();
  director->mainLoop();
  // Long enough that the scroll is still running after every measured frame.
  core->evaluateScript("list.scrollToBottom(100, false);");
  const double clippedMs = bench_frame_ms(clock, 120);
  core->evaluateScript("list.setClippingEnabled(false); list.scrollToTop(100, false);");
  const double unclippedMs = bench_frame_ms(clock, 120);
  std::printf(
      "frame while auto-scrolling: %.3f ms clipped (items in view drawn), %.3f ms unclipped (all drawn): %.1fx\n",
      clippedMs, unclippedMs, clippedMs > 0 ? unclippedMs / clippedMs : 0.0);

  const int calls = 20;
  char script[160];
  std::snprintf(script, sizeof script, "var n = 0; for (var k = 0; k < %d; k++) n += list.getItems().length;", calls);
  const double itemsMs = bench_time_ms(core, script) / calls;
  std::printf("list.getItems() of %d items: %.2f ms per call, %.0f ns per item\n", items, itemsMs,
              itemsMs * 1e6 / items);

  mirel2d::ScriptEngineManager::getInstance()->removeScriptEngine();
  mirel2d::Director::destroyInstance();
  delete core;
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
