// Large but legal input stays linear: a label's and a text widget's
// setString of 1 MiB and 4 MiB of text, and a script object of 250,000 and
// 1,000,000 entries converted to a value map and back. Prints the time per
// character or entry at both sizes and the ratio (large over small; 1.0 is
// linear). CPU time of the main thread, best of a few rounds.
//   large_input_bench

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "base/Value.h"
#include "bench_world.h"
#include "bindings/mxui/jsb_mirelx_ui_auto.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "js/PropertyAndElement.h"
#include "js/Realm.h"
#include "jsapi.h"

namespace {

double cpu_ns() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

constexpr int kRounds = 3;

// Text of n characters: words, spaces and a line break now and then, so that
// layout breaks lines as it would for a game's text.
const char kScript[] = R"(
function textOf(n) {
    var line = "lorem ipsum dolor sit amet, consectetur adipiscing elit\n";
    return line.repeat(Math.ceil(n / line.length)).slice(0, n);
}
var texts = {};
function makeText(n) { texts[n] = textOf(n); }
function labelSet(n) { var l = mx.Label.create(); l.setString(texts[n]); l.getContentSize(); return l; }
function widgetSet(n) { var t = mxui.Text.create(); t.setString(texts[n]); t.getContentSize(); return t; }
function mapOf(n) { var o = {}; for (var i = 0; i < n; i++) o["key" + i] = i; return o; }
)";

// Best ns per unit of one script call over kRounds.
double script_ns(ScriptingCore* core, const std::string& call, double units) {
  double best = 1e300;
  for (int round = 0; round < kRounds; ++round) {
    const double start = cpu_ns();
    core->evaluateScript(call.c_str());
    best = std::min(best, (cpu_ns() - start) / units);
  }
  return best;
}

void report(const char* what, const char* unit, double small, double smallNs, double large, double largeNs) {
  std::printf("%s: %.1f ns per %s at %.0f, %.1f ns per %s at %.0f, ratio %.2f\n", what, smallNs, unit, small, largeNs,
              unit, large, largeNs / smallNs);
}

}  // namespace

int main() {
  std::filesystem::path dir = make_bench_dir(MX_FRAMEWORK_DIR);
  if (dir.empty()) return 1;
  ScriptingCore* core = ScriptingCore::getInstance();
  if (!start_bench_worlds(core, 1,
                          {js_mirelx_register_module, register_core_manual_bindings, js_mirelx_ui_register_module}))
    return 1;
  JSContext* cx = core->scriptContext();
  {
    JS::RootedObject global(cx, core->mainGlobalObject());
    JSAutoRealm realm(cx, global);
    if (!core->evaluateScript(kScript)) return 1;

    const double small = 1 << 20, large = 4 << 20;
    for (double n : {small, large}) core->evaluateScript(("makeText(" + std::to_string(long(n)) + ")").c_str());
    for (const char* fn : {"labelSet", "widgetSet"}) {
      const double smallNs = script_ns(core, std::string(fn) + "(" + std::to_string(long(small)) + ")", small);
      const double largeNs = script_ns(core, std::string(fn) + "(" + std::to_string(long(large)) + ")", large);
      report(fn == std::string("labelSet") ? "label setString" : "text widget setString", "character", small, smallNs,
             large, largeNs);
    }

    const double fewer = 250000, more = 1000000;
    double toMap[2], fromMap[2];
    int i = 0;
    for (double n : {fewer, more}) {
      JS::RootedValue object(cx);
      core->evaluateScript(("var made = mapOf(" + std::to_string(long(n)) + ")").c_str());
      if (!JS_GetProperty(cx, global, "made", &object) || !object.isObject()) return 1;
      toMap[i] = fromMap[i] = 1e300;
      for (int round = 0; round < kRounds; ++round) {
        mirel2d::ValueMap map;
        double start = cpu_ns();
        jsval_to_ValueMap(cx, object, &map);
        toMap[i] = std::min(toMap[i], (cpu_ns() - start) / n);
        start = cpu_ns();
        JS::RootedValue back(cx, ValueMap_to_jsval(cx, map));
        fromMap[i] = std::min(fromMap[i], (cpu_ns() - start) / n);
        if (map.size() != static_cast<size_t>(n)) std::printf("map of %zu entries, not %.0f\n", map.size(), n);
      }
      ++i;
    }
    report("script object to value map", "entry", fewer, toMap[0], more, toMap[1]);
    report("value map to script object", "entry", fewer, fromMap[0], more, fromMap[1]);
  }
  end_bench_world(core, dir);
  return 0;
}
