// Taking scheduled script callbacks away, one node at a time, at two sizes:
// n nodes each with one schedule, then every schedule removed. Ways a game
// removes them:
// - node.unschedule(fn) where fn is a method every node shares (one function
//   filed for all n nodes);
// - node.unschedule(fn) where each node has its own closure (n functions);
// - node.unscheduleUpdate();
// - the nodes removed from their running scene (their cleanup lets their
//   schedules go), one by one or all at once (removeAllChildren).
// Prints the CPU time per removal at each size and the ratio of the larger
// size to the smaller: removal that does not depend on how many other
// schedules exist shows a ratio near 1, a search through them all a ratio
// near the ratio of sizes.
//   unschedule_bench [rounds=3]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/AutoreleasePool.h"
#include "bench_world.h"

namespace {

constexpr int kSmall = 1000;
constexpr int kLarge = 20000;

const char kScript[] = R"(
var Ticker = mx.Node.extend({ tick: function () {}, update: function () {} });
var scene = new mx.Scene(), nodes = [];
mx.Director.getInstance().runWithScene(scene);
function setUp(kind, n) {
  nodes = [];
  for (var i = 0; i < n; i++) {
    var node = new Ticker();
    if (kind === 'shared') node.schedule(node.tick, 1);
    if (kind === 'own') { node.own = function () {}; node.schedule(node.own, 1); }
    if (kind === 'update') node.scheduleUpdate();
    if (kind === 'cleanup' || kind === 'removeAll') { scene.addChild(node); node.schedule(node.tick, 1); }
    nodes.push(node);
  }
}
function takeAway(kind) {
  var i, n = nodes.length;
  if (kind === 'shared') for (i = 0; i < n; i++) nodes[i].unschedule(nodes[i].tick);
  if (kind === 'own') for (i = 0; i < n; i++) nodes[i].unschedule(nodes[i].own);
  if (kind === 'update') for (i = 0; i < n; i++) nodes[i].unscheduleUpdate();
  if (kind === 'cleanup') for (i = 0; i < n; i++) nodes[i].removeFromParent();
  if (kind === 'removeAll') scene.removeAllChildren();
  nodes = [];
}
)";

// Best CPU nanoseconds per removal over the rounds.
double ns_per_removal(ScriptingCore* core, const char* kind, int n, int rounds) {
  double best = 1e300;
  for (int round = 0; round < rounds; ++round) {
    std::string setUp = std::string("setUp('") + kind + "', " + std::to_string(n) + ")";
    std::string takeAway = std::string("takeAway('") + kind + "')";
    core->evaluateScript(setUp.c_str());
    const double start = bench_thread_cpu_ms();
    core->evaluateScript(takeAway.c_str());
    mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();  // the wrappers let go count too
    best = std::min(best, (bench_thread_cpu_ms() - start) * 1e6 / n);
    JS_GC(core->scriptContext());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::filesystem::path dir;
  ScriptingCore* core = start_bench_script(MX_FRAMEWORK_DIR, kScript, &dir);
  if (!core) return 1;

  std::printf("ns per removal (CPU, best of %d rounds) with n schedules, one per node:\n", rounds);
  std::printf("  %-36s %10s %10s  %s\n", "", "n=1,000", "n=20,000", "ratio");
  const char* kinds[][2] = {{"shared", "unschedule(a method all nodes share)"},
                            {"own", "unschedule(the node's own closure)"},
                            {"update", "unscheduleUpdate()"},
                            {"cleanup", "removeFromParent() (cleanup)"},
                            {"removeAll", "the scene's removeAllChildren()"}};
  for (const auto& kind : kinds) {
    const double small = ns_per_removal(core, kind[0], kSmall, rounds);
    const double large = ns_per_removal(core, kind[0], kLarge, rounds);
    std::printf("  %-36s %10.0f %10.0f  %.2fx\n", kind[1], small, large, large / small);
  }
  std::printf("target: ratio near 1 (removal independent of the number of schedules)\n");
  end_bench_world(core, dir);
  return 0;
}
