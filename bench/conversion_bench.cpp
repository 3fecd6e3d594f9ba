// Per-call cost of Vec2_to_jsval and jsval_to_Vec2 next to a bare
// ({x: 1, y: 2}) made by script, in one run of one script world.
//   conversion_bench [calls=1000000]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScriptingCore.h"
#include "js/Realm.h"
#include "js_manual_conversions_values.h"
#include "jsapi.h"

namespace {

using Clock = std::chrono::steady_clock;

double ns_per_call(Clock::time_point start, long calls) {
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(calls);
}

}  // namespace

int main(int argc, char** argv) {
  long calls = argc > 1 ? std::max(1L, std::atol(argv[1])) : 1000000;
  char pattern[] = "/tmp/mxhost-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  std::filesystem::current_path(pattern);
  ScriptingCore* core = ScriptingCore::getInstance();
  if (!core->startUp()) return 1;
  JSContext* cx = core->scriptContext();
  {
    JS::RootedObject global(cx, core->mainGlobalObject());
    JSAutoRealm realm(cx, global);

    // Script: the loop keeps each object reachable for one step, so the
    // allocation is not optimised away.
    std::string loop = "var sink; for (var i = 0; i < " + std::to_string(calls) + "; i++) sink = {x: i, y: 2};";
    core->evaluateScript("var warm; for (var i = 0; i < 10000; i++) warm = {x: i, y: 2};");
    Clock::time_point start = Clock::now();
    core->evaluateScript(loop.c_str());
    double script = ns_per_call(start, calls);

    JS::RootedValue made(cx);
    start = Clock::now();
    for (long i = 0; i < calls; ++i) made = Vec2_to_jsval(cx, mirel2d::Vec2(static_cast<float>(i), 2));
    double toScript = ns_per_call(start, calls);

    JS::RootedValue point(cx);
    core->evaluateScript("({x: 1.5, y: 2})", &point);
    mirel2d::Vec2 v;
    double sum = 0;
    start = Clock::now();
    for (long i = 0; i < calls; ++i) {
      jsval_to_Vec2(cx, point, &v);
      sum += v.x;
    }
    double fromScript = ns_per_call(start, calls);

    std::printf("calls per measure: %ld\n", calls);
    std::printf("script ({x, y})          %8.1f ns per object\n", script);
    std::printf("Vec2_to_jsval            %8.1f ns per call\n", toScript);
    std::printf("jsval_to_Vec2            %8.1f ns per call (check %g)\n", fromScript, sum / calls);
  }
  core->shutdownContext();
  delete core;
  std::filesystem::current_path("/");
  std::filesystem::remove_all(pattern);
  return 0;
}
