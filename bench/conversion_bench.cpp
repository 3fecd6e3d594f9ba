// Per-object cost of {x, y} records made by natives next to the same record
// made by script, in one run of one script world: node.getPosition() called
// from script and Vec2_to_jsval called from C++, against a script loop whose
// ({x, y}) escapes; an empty object made from C++, the floor of them all;
// and jsval_to_Vec2 reading a script-made record. Each
// figure is the best of a few interleaved rounds, timed in the main thread's
// CPU time so that a busy machine's other work does not count.
//   conversion_bench [calls=1000000]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "bench_world.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "js/PropertyAndElement.h"
#include "js/Realm.h"
#include "jsapi.h"

namespace {

// The calling thread's CPU time.
struct Clock {
  using time_point = std::chrono::nanoseconds;
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
  }
};

constexpr int kRounds = 5;

double ns_per_call(Clock::time_point start, long calls) {
  return static_cast<double>((Clock::now() - start).count()) / static_cast<double>(calls);
}

bool bare_native(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setInt32(7);
  return true;
}

// Functions, so that the loops run compiled like a game's code; every object
// is stored in a global, so none is optimised away.
const char kLoops[] = R"(
var sink, node = new mx.Node();
node.setPosition(3, 4);
function scriptRecords(n) { for (var i = 0; i < n; i++) sink = {x: i, y: 2}; }
function nativeRecords(n) { for (var i = 0; i < n; i++) sink = node.getPosition(); }
function bareCalls(n) { for (var i = 0; i < n; i++) sink = bare(i); }
)";

double script_ns(ScriptingCore* core, const char* fn, long calls) {
  std::string call = std::string(fn) + "(" + std::to_string(calls) + ")";
  Clock::time_point start = Clock::now();
  core->evaluateScript(call.c_str());
  return ns_per_call(start, calls);
}

}  // namespace

int main(int argc, char** argv) {
  long calls = argc > 1 ? std::max(1L, std::atol(argv[1])) : 1000000;
  std::filesystem::path dir;
  ScriptingCore* core = start_bench_world(MX_FRAMEWORK_DIR, &dir);
  if (!core) return 1;
  JSContext* cx = core->scriptContext();
  {
    JS::RootedObject global(cx, core->mainGlobalObject());
    JSAutoRealm realm(cx, global);
    JS_DefineFunction(cx, global, "bare", bare_native, 1, 0);
    if (!core->evaluateScript(kLoops)) return 1;
    for (const char* fn : {"scriptRecords", "nativeRecords", "bareCalls"}) script_ns(core, fn, 20000);

    double emptyObj = 1e300, script = 1e300, native = 1e300, bare = 1e300, toScript = 1e300, fromScript = 1e300;
    JS::RootedValue made(cx);
    JS::RootedValue point(cx);
    core->evaluateScript("({x: 1.5, y: 2})", &point);
    mirel2d::Vec2 v;
    double sum = 0;
    for (int round = 0; round < kRounds; ++round) {
      script = std::min(script, script_ns(core, "scriptRecords", calls));
      native = std::min(native, script_ns(core, "nativeRecords", calls));
      bare = std::min(bare, script_ns(core, "bareCalls", calls));

      Clock::time_point start = Clock::now();
      for (long i = 0; i < calls; ++i) made = Vec2_to_jsval(cx, mirel2d::Vec2(static_cast<float>(i), 2));
      toScript = std::min(toScript, ns_per_call(start, calls));

      start = Clock::now();
      for (long i = 0; i < calls; ++i) made = JS::ObjectValue(*JS_NewPlainObject(cx));
      emptyObj = std::min(emptyObj, ns_per_call(start, calls));

      start = Clock::now();
      for (long i = 0; i < calls; ++i) {
        jsval_to_Vec2(cx, point, &v);
        sum += v.x;
      }
      fromScript = std::min(fromScript, ns_per_call(start, calls));
    }

    std::printf("calls per measure: %ld, best of %d rounds\n", calls, kRounds);
    std::printf("script ({x, y})             %8.1f ns per object\n", script);
    std::printf("node.getPosition()          %8.1f ns per call (%.2fx the script record)\n", native, native / script);
    std::printf("bare native from script     %8.1f ns per call (%.2fx the script record)\n", bare, bare / script);
    std::printf("Vec2_to_jsval from C++      %8.1f ns per call (%.2fx the script record)\n", toScript,
                toScript / script);
    std::printf("empty object from C++       %8.1f ns per call (the floor of a native-made record)\n", emptyObj);
    std::printf("jsval_to_Vec2 from C++      %8.1f ns per call (check %g)\n", fromScript, sum / (calls * kRounds));
  }
  core->shutdownContext();
  delete core;
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
