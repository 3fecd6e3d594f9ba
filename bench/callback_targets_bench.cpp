// Many script callbacks filed under one target against as many spread one
// per target: n callbacks scheduled, one frame run, then all unscheduled, in
// the ways a game files them:
// - node.schedule(fn, interval) with a closure of its own each, and
//   node.unschedule(fn);
// - node.scheduleOnce(fn, delay) (a manager node filing every bullet's);
// - scheduler.schedule(fn, target, interval, repeat, delay, paused, key) and
//   scheduler.unschedule(key, target);
// - scheduler.scheduleCallbackForTarget(target, fn, interval) and
//   scheduler.unscheduleCallbackForTarget(target, fn).
// Prints the CPU time per callback for each and the ratio of one target to
// spread targets: 1 when filing under one target costs what filing under
// many does, n-fold when each call searches the target's others.
//   callback_targets_bench [rounds=3]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/AutoreleasePool.h"
#include "bench_world.h"

namespace {

constexpr int kCallbacks = 16000;

const char kScript[] = R"(
var scene = new mx.Scene();
mx.Director.getInstance().runWithScene(scene);
var scheduler = mx.Director.getInstance().getScheduler();
var targets = [], fns = [];
// n closures, and the targets they are filed under: one node, or one each.
function setUp(n, spread) {
  targets = [];
  fns = [];
  var one = new mx.Node();
  scene.addChild(one);
  for (var i = 0; i < n; i++) {
    var node = one;
    if (spread) {
      node = new mx.Node();
      scene.addChild(node);
    }
    targets.push(node);
    fns.push(function (dt) {});
  }
}
function fileAll(kind) {
  var i, n = fns.length;
  if (kind === 'schedule') for (i = 0; i < n; i++) targets[i].schedule(fns[i], 1);
  if (kind === 'once') for (i = 0; i < n; i++) targets[i].scheduleOnce(fns[i], 1);
  if (kind === 'keyed') for (i = 0; i < n; i++) scheduler.schedule(fns[i], targets[i], 1, 10, 0, false, 'k' + i);
  if (kind === 'target') for (i = 0; i < n; i++) scheduler.scheduleCallbackForTarget(targets[i], fns[i], 1);
}
function takeAll(kind) {
  var i, n = fns.length;
  if (kind === 'schedule' || kind === 'once') for (i = 0; i < n; i++) targets[i].unschedule(fns[i]);
  if (kind === 'keyed') for (i = 0; i < n; i++) scheduler.unschedule('k' + i, targets[i]);
  if (kind === 'target') for (i = 0; i < n; i++) scheduler.unscheduleCallbackForTarget(targets[i], fns[i]);
}
function tearDown() {
  scene.removeAllChildren();
  targets = [];
  fns = [];
}
)";

// Best CPU nanoseconds per callback (filed, a frame, taken away) over the rounds.
double ns_per_callback(ScriptingCore* core, const char* kind, bool spread, int rounds) {
  double best = 1e300;
  const std::string setUp = "setUp(" + std::to_string(kCallbacks) + ", " + (spread ? "true" : "false") + ")";
  const std::string file = std::string("fileAll('") + kind + "')";
  const std::string take = std::string("takeAll('") + kind + "')";
  for (int round = 0; round < rounds; ++round) {
    JS_GC(core->scriptContext());  // the last round's garbage is not this one's
    core->evaluateScript(setUp.c_str());
    const double start = bench_thread_cpu_ms();
    core->evaluateScript(file.c_str());
    mirel2d::Director::getInstance()->mainLoop();
    core->evaluateScript(take.c_str());
    mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
    best = std::min(best, (bench_thread_cpu_ms() - start) * 1e6 / kCallbacks);
    core->evaluateScript("tearDown()");
    mirel2d::Director::getInstance()->mainLoop();
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir;
  ScriptingCore* core = start_bench_script(MX_FRAMEWORK_DIR, kScript, &dir);
  if (!core) return 1;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

  std::printf("ns per callback (CPU, best of %d rounds): %d callbacks filed, a frame, all taken away\n", rounds,
              kCallbacks);
  std::printf("  %-52s %12s %12s  %s\n", "", "one target", "spread", "ratio");
  const char* kinds[][2] = {{"schedule", "node.schedule(fn, 1) / node.unschedule(fn)"},
                            {"once", "node.scheduleOnce(fn, 1) / node.unschedule(fn)"},
                            {"keyed", "scheduler.schedule(fn, t, ..., key) / unschedule(key, t)"},
                            {"target", "scheduleCallbackForTarget / unscheduleCallbackForTarget"}};
  double worst = 0;
  for (const auto& kind : kinds) {
    const double one = ns_per_callback(core, kind[0], false, rounds);
    const double spread = ns_per_callback(core, kind[0], true, rounds);
    worst = std::max(worst, one / spread);
    std::printf("  %-52s %12.0f %12.0f  %.2fx\n", kind[1], one, spread, one / spread);
  }
  std::printf("worst ratio %.2fx (target: at most 2x, filing under one target costs what spreading does)\n", worst);
  end_bench_world(core, dir);
  return 0;
}
