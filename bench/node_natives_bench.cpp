// Per-call cost of mx.Node natives (setRotation, getRotation, setScale(x, y))
// next to a bare native function in the same run, and the time the core
// module takes to register its classes at each start of a script world.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench_world.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/ScriptingCore.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"

namespace {
using Clock = std::chrono::steady_clock;
// Collects one registration time for each start of a script world, then times single natives in
// the last world started. The module's registration is wrapped in a timing function, which is
// handed to the world starter in the module's place, so the samples build up here while the worlds
// start. Only after that are the globals n and sum made, which the warm-up and the timed rows
// share.
std::vector<double> gRegistrationMs;

void timed_core_module(JSContext* cx, JS::HandleObject global) {
  auto start = Clock::now();
  js_mirelx_register_module(cx, global);
  gRegistrationMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
}

bool bare_native(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setInt32(7);
  return true;
}

// Declared with one argument because the rows call bare(i); the native ignores it and returns 7.
void register_bare(JSContext* cx, JS::HandleObject global) {
  JS_DefineFunction(cx, global, "bare", bare_native, 1, JSPROP_PERMANENT);
}

}  // namespace

int main() {
  const std::filesystem::path dir = make_bench_dir(MX_FRAMEWORK_DIR);
  if (dir.empty()) return 1;
  ScriptingCore* core = ScriptingCore::getInstance();
  if (!start_bench_worlds(core, 15, {timed_core_module, register_core_manual_bindings, register_bare})) return 1;
  // The median needs sorted samples: with 15 of them, index 15 / 2 = 7 is the eighth smallest, so
  // one slow start does not shift the result.
  std::sort(gRegistrationMs.begin(), gRegistrationMs.end());
  std::printf("core module registration (254 classes): median %.2f ms per start (%zu starts)\n",
              gRegistrationMs[gRegistrationMs.size() / 2], gRegistrationMs.size());

  core->evaluateScript("var n = new mx.Node(); var sum = 0;");
  core->evaluateScript(
      "for (var i = 0; i < 200000; i++) { n.setRotation(i); sum += n.getRotation() + bare(i); n.setScale(1, 2); }");
  const BenchCallRow rows[] = {
      {"bare native function", "sum += bare(i);"},
      {"node.setRotation(r)", "n.setRotation(i);"},
      {"node.getRotation()", "sum += n.getRotation();"},
      {"node.setScale(x, y)", "n.setScale(i, 2);"},
  };
  bench_print_call_rows(core, rows, sizeof rows / sizeof rows[0], 3000000);
  delete core;
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
