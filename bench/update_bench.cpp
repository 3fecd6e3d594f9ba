// 10,000 nodes of a running scene, each moved every frame by its update(dt):
// - nodes of a C++ subclass scheduled in the engine;
// - nodes of a script class whose update override moves them, scheduled with
//   scheduleUpdate, so the engine scheduler dispatches the 10,000 calls;
// - the same script nodes unscheduled, and one script loop (a per-frame
//   timer) making the same update(dt) calls every frame.
// Prints the time of the scheduler's part of a frame for each, and the ratio
// of engine-dispatched script updates to the script loop (the cost of
// dispatch), all measured in one run.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "base/Scheduler.h"
#include "base/ScriptSupport.h"
#include "bench_world.h"

namespace {

constexpr int kNodes = 10000;
constexpr int kRounds = 9;
constexpr int kFramesPerBlock = 60;

class Mover : public mirel2d::Node {
 public:
  void update(float dt) override { setPositionX(getPositionX() + 10.0f * dt); }
};

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// CPU milliseconds of the scheduler's update per frame over one block of
// frames: CPU time, so other load on the machine counts little.
double scheduler_block_ms() {
  mirel2d::Scheduler* scheduler = mirel2d::Director::getInstance()->getScheduler();
  const double start = thread_cpu_ms();
  for (int i = 0; i < kFramesPerBlock; ++i) scheduler->update(1.0f / 60.0f);
  return (thread_cpu_ms() - start) / kFramesPerBlock;
}

}  // namespace

int main() {
  auto owned = std::make_unique<mirel2d::FixedStepClock>();
  mirel2d::FixedStepClock* clock = owned.get();
  mirel2d::setFrameClock(std::move(owned));
  auto* director = mirel2d::Director::getInstance();

  // C++ updates.
  auto* scene = mirel2d::Scene::create();
  for (int i = 0; i < kNodes; ++i) {
    auto* node = new Mover();
    scene->addChild(node);
    node->scheduleUpdate();
    node->release();
  }
  director->runWithScene(scene);
  director->mainLoop();
  const double nativeFrame = bench_frame_ms(clock, kFramesPerBlock);
  double native = 1e300;
  for (int round = 0; round < kRounds; ++round) native = std::min(native, scheduler_block_ms());
  director->popScene();
  director->mainLoop();
  director->destroyInstance();
  mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();

  // Script updates, dispatched by the engine and then by one script loop.
  std::filesystem::path dir;
  ScriptingCore* core = start_bench_world(MX_FRAMEWORK_DIR, &dir);
  if (!core) return 1;
  mirel2d::ScriptEngineManager::getInstance()->setScriptEngine(core);
  char script[1100];
  std::snprintf(
      script, sizeof script,
      "var Mover = mx.Node.extend({ update: function (dt) { this.setPositionX(this.getPositionX() + 10 * dt); } });"
      "var scene = new mx.Scene(); var nodes = [];"
      "for (var i = 0; i < %d; i++) { var n = new Mover(); scene.addChild(n); n.scheduleUpdate(); nodes.push(n); }"
      "var director = mx.Director.getInstance();"
      "director.runWithScene(scene);"
      // A timer, not an update target: the engine's update call site keeps seeing only Mover.
      "var loop = function (dt) { for (var i = 0; i < nodes.length; i++) nodes[i].update(dt); };"
      "function useLoop(on) {"
      "  nodes.forEach(function (n) { if (on) n.unscheduleUpdate(); else n.scheduleUpdate(); });"
      "  if (on) director.getScheduler().schedule(loop, scene, 0, 4294967294, 0, false, 'loop');"
      "  else director.getScheduler().unschedule('loop', scene);"
      "}",
      kNodes);
  if (!core->evaluateScript(script)) return 1;
  director = mirel2d::Director::getInstance();
  director->mainLoop();
  const double dispatchedFrame = bench_frame_ms(clock, kFramesPerBlock);
  if (!core->evaluateScript("useLoop(true);")) return 1;
  const double loopFrame = bench_frame_ms(clock, kFramesPerBlock);
  // Alternating blocks, the best of each.
  double dispatched = 1e300, loop = 1e300;
  for (int round = 0; round < kRounds; ++round) {
    if (!core->evaluateScript("useLoop(false);")) return 1;
    dispatched = std::min(dispatched, scheduler_block_ms());
    if (!core->evaluateScript("useLoop(true);")) return 1;
    loop = std::min(loop, scheduler_block_ms());
  }

  std::printf("%d nodes moved by update(dt) every frame; ms per frame (scheduler's part, CPU / whole frame, wall):\n",
              kNodes);
  std::printf("  C++ update, engine-dispatched          %7.3f / %7.3f\n", native, nativeFrame);
  std::printf("  script update, engine-dispatched       %7.3f / %7.3f  (%.2fx the C++ update)\n", dispatched,
              dispatchedFrame, dispatched / native);
  std::printf("  script update, one script loop         %7.3f / %7.3f\n", loop, loopFrame);
  std::printf("engine-dispatched script updates / script loop: %.2fx (target: at most 1.5x)\n", dispatched / loop);
  mirel2d::ScriptEngineManager::getInstance()->removeScriptEngine();
  mirel2d::Director::destroyInstance();
  delete core;
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
