// Frame times of a game-like script (300,000 live objects, 5,000 short-lived
// objects a frame, a few entities respawned a frame) in two set-ups, one run:
//   host     the host's own script world and GC settings, the script's frame
//            work done by a node's update(dt), frames driven by the director
//   default  a bare script context with the engine's default GC settings, the
//            same script called once a frame, then one 2 ms incremental GC
//            slice when a collection is in progress
// A pause is a frame's whole time: the worst frame is what a player sees.
// The set-ups take turns for a few rounds; each prints its best round's mean
// and its lowest worst frame, so that a busy machine's stalls weigh less.
//   gc_bench [frames=400] [rounds=3]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "bench_world.h"
#include "js/CompilationAndEvaluation.h"
#include "js/GCAPI.h"
#include "js/Initialization.h"
#include "js/SliceBudget.h"
#include "js/SourceText.h"
#include "jsapi.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 30;
constexpr double kNoFrames = 1e300;

// frame(dt) is the whole per-frame work; both set-ups run this same text.
const char kWorkload[] = R"(
var live = new Array(300000);
function spawn(i) { return {id: i, x: i % 1000, y: (i / 1000) | 0, vx: 1, vy: -1, hp: 100}; }
for (var i = 0; i < live.length; i++) live[i] = spawn(i);
var cursor = 0, respawned = 0, temps = null, checksum = 0;
function frame(dt) {
  var made = new Array(5000);
  for (var k = 0; k < 5000; k++) {
    var o = live[cursor];
    var step = {x: o.vx * dt, y: o.vy * dt};
    o.x += step.x;
    o.y += step.y;
    made[k] = step;
    if (++cursor === live.length) cursor = 0;
  }
  for (var r = 0; r < 100; r++) {
    var j = (respawned++ * 7919) % live.length;
    live[j] = spawn(j);
  }
  temps = made;
  checksum += made[4999].x;
}
)";

struct Frames {
  double meanMs = kNoFrames;
  double worstMs = kNoFrames;
  void keepBest(const Frames& round) {
    meanMs = std::min(meanMs, round.meanMs);
    worstMs = std::min(worstMs, round.worstMs);
  }
};

template <class Frame>
Frames time_frames(int frames, Frame frame) {
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  std::vector<double> ms;
  ms.reserve(frames);
  for (int i = 0; i < frames; ++i) {
    Clock::time_point start = Clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  Frames result;
  result.meanMs = 0;
  for (double m : ms) result.meanMs += m / frames;
  result.worstMs = *std::max_element(ms.begin(), ms.end());
  return result;
}

// Runs in core's started world, then ends it.
bool host_frames(ScriptingCore* core, int frames, Frames* out) {
  auto owned = std::make_unique<mirel2d::FixedStepClock>();
  mirel2d::FixedStepClock* clock = owned.get();
  mirel2d::setFrameClock(std::move(owned));
  mirel2d::ScriptEngineManager::getInstance()->setScriptEngine(core);
  std::string script = std::string(kWorkload) +
                       "var Game = mx.Node.extend({ update: function (dt) { frame(dt); } });"
                       "var scene = new mx.Scene(); var game = new Game(); scene.addChild(game); game.scheduleUpdate();"
                       "mx.Director.getInstance().runWithScene(scene);";
  bool ok = core->evaluateScript(script.c_str());
  auto* director = mirel2d::Director::getInstance();
  if (ok) {
    out->keepBest(time_frames(frames, [&] {
      clock->advance(1.0 / 60.0);
      director->mainLoop();
    }));
  }
  mirel2d::Director::destroyInstance();
  mirel2d::ScriptEngineManager::getInstance()->removeScriptEngine();
  core->shutdownContext();  // the engine stays initialised for the bare context
  return ok;
}

const JSClass kBareGlobalClass = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr,
                                  nullptr};

bool default_frames(int frames, Frames* out) {
  // A second context is allowed once the first is destroyed.
  JSContext* cx = JS_NewContext(JS::DefaultHeapMaxBytes);
  if (!cx) return false;
  // Incremental collection is off by default for embedders; the slice needs
  // it. The default heap limit (32 MiB) would be hit by this workload's
  // live set itself; the host has none either.
  JS_SetGCParameter(cx, JSGC_INCREMENTAL_GC_ENABLED, 1);
  JS_SetGCParameter(cx, JSGC_MAX_BYTES, 0xffffffff);
  JS_SetGCParameter(cx, JSGC_SLICE_TIME_BUDGET_MS, 2);
  bool ok = JS::InitSelfHostedCode(cx);
  {
    JS::RealmOptions options;
    JS::RootedObject global(cx);
    if (ok) global = JS_NewGlobalObject(cx, &kBareGlobalClass, nullptr, JS::FireOnNewGlobalHook, options);
    ok = global != nullptr;
    if (ok) {
      JSAutoRealm realm(cx, global);
      JS::CompileOptions compile(cx);
      JS::SourceText<mozilla::Utf8Unit> source;
      JS::RootedValue rval(cx);
      ok = JS::InitRealmStandardClasses(cx) &&
           source.init(cx, kWorkload, sizeof kWorkload - 1, JS::SourceOwnership::Borrowed) &&
           JS::Evaluate(cx, compile, source, &rval);
      JS::RootedValueArray<1> args(cx);
      args[0].setDouble(1.0 / 60.0);
      if (ok) {
        out->keepBest(time_frames(frames, [&] {
          if (!JS_CallFunctionName(cx, global, "frame", args, &rval)) ok = false;
          if (JS::IsIncrementalGCInProgress(cx))
            JS::IncrementalGCSlice(cx, JS::GCReason::API, js::SliceBudget(js::TimeBudget(2)));
        }));
      }
    }
  }
  JS_DestroyContext(cx);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 400;
  int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  Frames host, bare;
  const char* failed = nullptr;
  std::filesystem::path dir;
  ScriptingCore* core = start_bench_world(MX_FRAMEWORK_DIR, &dir);
  for (int round = 0; round < rounds && !failed; ++round) {
    if (!core || (round > 0 && !restart_bench_world(core)) || !host_frames(core, frames, &host))
      failed = "the host world";
    else if (!default_frames(frames, &bare))
      failed = "the bare context";
  }
  delete ScriptingCore::getInstance();  // shuts the engine down
  std::filesystem::current_path("/");
  if (!dir.empty()) std::filesystem::remove_all(dir);
  if (failed) {
    std::fprintf(stderr, "gc_bench: %s could not run the workload\n", failed);
    return 1;
  }
  std::printf("300,000 live objects, 5,000 short-lived objects a frame, %d frames (after %d warm-up), best of %d:\n",
              frames, kWarmUpFrames, rounds);
  std::printf("  host set-up     mean %7.3f ms per frame, worst %7.2f ms\n", host.meanMs, host.worstMs);
  std::printf("  default GC      mean %7.3f ms per frame, worst %7.2f ms\n", bare.meanMs, bare.worstMs);
  std::printf("  host/default    mean %.2fx, worst %.2fx\n", host.meanMs / bare.meanMs, host.worstMs / bare.worstMs);
  std::fflush(stdout);
  return 0;
}
