// Per-call cost of a bound method (this-lookup through the pairing registry
// plus a trivial engine call) next to a bare native function, in one run.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "bindings/runtime/ScriptingCore.h"
#include "js/PropertyAndElement.h"
#include "js/Realm.h"
#include "jsapi.h"
#include "test_classes.h"

namespace {
// Runs three script loops of equal length: one that only adds the counter, one that calls this
// native, which returns a constant, and one that calls a bound method. The first loop's time is
// subtracted from the other two, so what remains is the cost of the calls. Both registrations are
// added before the host starts, and the setup and warm-up scripts must run before any timing,
// because the timed loops use their globals n and sum.
bool bare_native(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setInt32(7);
  return true;
}

void register_bare(JSContext* cx, JS::HandleObject global) {
  JS_DefineFunction(cx, global, "bare", bare_native, 0, JSPROP_PERMANENT);
}

double time_ms(ScriptingCore* core, const char* script) {
  auto start = std::chrono::steady_clock::now();
  core->evaluateScript(script);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

int main() {
  char pattern[] = "/tmp/mxhost-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  std::filesystem::current_path(pattern);
  ScriptingCore* core = ScriptingCore::getInstance();
  core->addRegistration(register_test_classes);
  core->addRegistration(register_bare);
  if (!core->startUp()) return 1;
  const int calls = 5000000;
  core->evaluateScript("var n = new test.Node(); var sum = 0;");
  // Warm both paths up so the JIT has settled.
  core->evaluateScript("for (var i = 0; i < 200000; i++) { sum += n.getTag() + bare(); }");
  char method[160], bare[160], loop[160];
  std::snprintf(method, sizeof method, "for (var i = 0; i < %d; i++) sum += n.getTag();", calls);
  std::snprintf(bare, sizeof bare, "for (var i = 0; i < %d; i++) sum += bare();", calls);
  std::snprintf(loop, sizeof loop, "for (var i = 0; i < %d; i++) sum += i;", calls);
  double loopMs = time_ms(core, loop);
  double bareMs = time_ms(core, bare);
  double methodMs = time_ms(core, method);
  // Milliseconds times 1e6 are nanoseconds: if the bare loop takes 50 ms longer than the empty
  // one, 50 * 1e6 / 5000000 gives 10 ns per call.
  double perBare = (bareMs - loopMs) * 1e6 / calls;
  double perMethod = (methodMs - loopMs) * 1e6 / calls;
  std::printf("bare native function:          %.1f ns per call\n", perBare);
  std::printf("bound method (lookup + call):  %.1f ns per call (%.2fx the bare native)\n", perMethod,
              perBare > 0 ? perMethod / perBare : 0.0);
  delete core;
  // The process works inside the temporary directory, so it steps out before deleting it.
  std::filesystem::current_path("/");
  std::filesystem::remove_all(pattern);
  return 0;
}
