// Per-call cost of mx.Node natives (setRotation, getRotation, setScale(x, y))
// next to a bare native function in the same run, and the time the core
// module takes to register its classes at each start of a script world.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "ScriptingCore.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "jsb_mirelx_auto.h"
#include "mirel2d_specifics.h"

namespace {
using Clock = std::chrono::steady_clock;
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

void register_bare(JSContext* cx, JS::HandleObject global) {
  JS_DefineFunction(cx, global, "bare", bare_native, 1, JSPROP_PERMANENT);
}

double time_ms(ScriptingCore* core, const char* script) {
  auto start = Clock::now();
  core->evaluateScript(script);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
}  // namespace

int main() {
  char pattern[] = "/tmp/mxhost-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  std::filesystem::path dir = pattern;
  std::filesystem::create_directories(dir / "script");
  std::filesystem::copy_file(std::filesystem::path(MX_FRAMEWORK_DIR) / "jsb_prepare.js", dir / "script/jsb_prepare.js");
  std::filesystem::current_path(dir);

  ScriptingCore* core = ScriptingCore::getInstance();
  for (int world = 0; world < 15; ++world) {
    if (world > 0) {
      core->shutdownContext();
      core->resetRegistrations();
    }
    core->addRegistration(timed_core_module);
    core->addRegistration(register_core_manual_bindings);
    core->addRegistration(register_bare);
    if (!core->startUp()) return 1;
  }
  std::sort(gRegistrationMs.begin(), gRegistrationMs.end());
  std::printf("core module registration (254 classes): median %.2f ms per start (%zu starts)\n",
              gRegistrationMs[gRegistrationMs.size() / 2], gRegistrationMs.size());

  const int calls = 3000000;
  core->evaluateScript("var n = new mx.Node(); var sum = 0;");
  core->evaluateScript("for (var i = 0; i < 200000; i++) { n.setRotation(i); sum += n.getRotation() + bare(i); n.setScale(1, 2); }");
  struct Row {
    const char* name;
    const char* body;
  } rows[] = {
      {"bare native function", "sum += bare(i);"},
      {"node.setRotation(r)", "n.setRotation(i);"},
      {"node.getRotation()", "sum += n.getRotation();"},
      {"node.setScale(x, y)", "n.setScale(i, 2);"},
  };
  char loop[200];
  std::snprintf(loop, sizeof loop, "for (var i = 0; i < %d; i++) sum += i;", calls);
  double empty = time_ms(core, loop);
  double bareNs = 0;
  for (const Row& row : rows) {
    char script[200];
    std::snprintf(script, sizeof script, "for (var i = 0; i < %d; i++) %s", calls, row.body);
    double ns = (time_ms(core, script) - empty) * 1e6 / calls;
    if (bareNs == 0) bareNs = ns;
    std::printf("%-24s %6.1f ns per call (%.2fx the bare native)\n", row.name, ns, bareNs > 0 ? ns / bareNs : 0.0);
  }
  delete core;
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
