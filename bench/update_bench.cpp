// Frame time of a running scene of 10,000 nodes, each moved every frame by
// its update(dt): first nodes of a C++ subclass scheduled in the engine, then
// nodes of a script class whose update override moves them (scheduled with
// scheduleUpdate from script). The ratio is the cost of script updates.

#include <cstdio>
#include <memory>

#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "base/ScriptSupport.h"
#include "bench_world.h"

namespace {

constexpr int kNodes = 10000;
constexpr int kFrames = 300;

class Mover : public mirel2d::Node {
 public:
  void update(float dt) override { setPositionX(getPositionX() + 10.0f * dt); }
};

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
  const double native = bench_frame_ms(clock, kFrames);
  director->popScene();
  director->mainLoop();
  director->destroyInstance();
  mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();

  // Script updates.
  std::filesystem::path dir;
  ScriptingCore* core = start_bench_world(MX_FRAMEWORK_DIR, &dir);
  if (!core) return 1;
  mirel2d::ScriptEngineManager::getInstance()->setScriptEngine(core);
  char script[600];
  std::snprintf(script, sizeof script,
                "var Mover = mx.Node.extend({ update: function (dt) { this.setPositionX(this.getPositionX() + 10 * dt); } });"
                "var scene = new mx.Scene();"
                "for (var i = 0; i < %d; i++) { var n = new Mover(); scene.addChild(n); n.scheduleUpdate(); }"
                "mx.Director.getInstance().runWithScene(scene);",
                kNodes);
  core->evaluateScript(script);
  mirel2d::Director::getInstance()->mainLoop();
  const double scripted = bench_frame_ms(clock, kFrames);

  std::printf("%d nodes moved by update(dt) every frame, %d frames:\n", kNodes, kFrames);
  std::printf("  C++ update        %7.3f ms per frame\n", native);
  std::printf("  script update     %7.3f ms per frame (%.2fx the C++ update)\n", scripted, scripted / native);
  mirel2d::ScriptEngineManager::getInstance()->removeScriptEngine();
  mirel2d::Director::destroyInstance();
  delete core;
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
