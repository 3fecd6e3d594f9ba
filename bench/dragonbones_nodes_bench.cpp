// 100 armature display nodes (30 bones, 20 image slots, a 36-vertex skinned
// mesh) self-advanced and drawn by the headless director each frame, next to
// the runtime advancing the same armatures with hooks that do nothing: µs per
// armature per frame and the ratio; then draw calls and vertices with 90 of
// the 100 off screen.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "dragonbones_bench_data.h"
#include "glue/dragonbones/MXArmatureDisplay.h"
#include "glue/dragonbones/MXFactory.h"
#include "renderer/Renderer.h"

namespace {

// Times the same animated armatures twice, first as engine nodes that the director advances and
// draws, then as plain runtime armatures in a WorldClock. Both parts parse one JSON text and use
// the same step, warm-up and frame count, so their times can be divided. The node part runs twice,
// before and after most nodes are moved away, and the renderer's counters are read after each run.
// The fixed clock must be installed before the frames start, since nodeFrames steps it by hand.
constexpr int kArmatures = 100;
// At 1/60 s a step, this is one full loop of the 30-frame, 30 fps run; kFrames covers ten.
constexpr int kWarmup = 60;
constexpr int kFrames = 600;
constexpr float kStep = 1.f / 60.f;

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// µs per armature per frame over kFrames director frames.
double nodeFrames(mirel2d::FixedStepClock* clock) {
  mirel2d::Director* director = mirel2d::Director::getInstance();
  for (int i = 0; i < kWarmup; ++i) {
    // Stepped before the loop runs, so that the frame sees exactly kStep however long it really
    // took.
    clock->advance(kStep);
    director->mainLoop();
  }
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) {
    clock->advance(kStep);
    director->mainLoop();
  }
  // A total of 0.6 s would give 10 µs: 600,000 µs over 600 frames and 100 armatures.
  return seconds(t0) * 1e6 / kFrames / kArmatures;
}

}  // namespace

int main() {
  auto owned = std::make_unique<mirel2d::FixedStepClock>();
  // Taken before the move, which leaves owned null; the pointer is used to step the clock from
  // here on.
  mirel2d::FixedStepClock* clock = owned.get();
  mirel2d::setFrameClock(std::move(owned));
  const std::string text = dbbench::makeData();

  // The engine nodes.
  mirel2d::Director* director = mirel2d::Director::getInstance();
  dragonBones::MXFactory* factory = dragonBones::MXFactory::getFactory();
  factory->parseDragonBonesData(text.c_str(), "bench");
  factory->parseTextureAtlasData(dbbench::makeAtlas(), std::string(DB_GLUE_DATA) + "/glue.png", "bench");
  mirel2d::Scene* scene = mirel2d::Scene::create();
  std::vector<dragonBones::MXArmatureDisplay*> displays;
  for (int i = 0; i < kArmatures; ++i) {
    dragonBones::MXArmatureDisplay* display = factory->buildArmatureDisplay("a", "bench");
    if (!display) {
      std::printf("dragonbones_nodes_bench: the armature was not built\n");
      return 1;
    }
    display->getAnimation()->play("run");
    display->setScale(0.4f);
    // Ten columns and ten rows: display 37 goes to x 690, y 195.
    display->setPosition(60.f + (i % 10) * 90.f, 60.f + (i / 10) * 45.f);
    scene->addChild(display);
    displays.push_back(display);
  }
  director->runWithScene(scene);
  const double nodesUs = nodeFrames(clock);
  mirel2d::Renderer* renderer = director->getRenderer();
  // Read before the nodes move, while the counters still tell of frames with all 100 in view.
  const long onBatches = static_cast<long>(renderer->getDrawnBatches());
  const long onVertices = static_cast<long>(renderer->getDrawnVertices());
  // The first row of ten stays. The others go far to the left, from x -6000 for display 10 to
  // -14900 for display 99, and go on playing.
  for (int i = 10; i < kArmatures; ++i) displays[i]->setPosition(-5000.f - i * 100.f, 300.f);
  const double offUs = nodeFrames(clock);
  const long offBatches = static_cast<long>(renderer->getDrawnBatches());
  const long offVertices = static_cast<long>(renderer->getDrawnVertices());

  // The runtime alone, hooks doing nothing.
  dbbench::NoopFactory noop;
  // Only the skeleton is loaded here; no atlas is given to this factory.
  noop.parseDragonBonesData(text.c_str());
  dragonBones::WorldClock world;
  std::vector<dragonBones::Armature*> armatures;
  for (int i = 0; i < kArmatures; ++i) {
    dragonBones::Armature* a = noop.buildArmature("a");
    a->getAnimation()->play("run");
    // Joined to one clock, so a single advanceTime below steps all the armatures.
    world.add(a);
    armatures.push_back(a);
  }
  for (int i = 0; i < kWarmup; ++i) world.advanceTime(kStep);
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) world.advanceTime(kStep);
  const double runtimeUs = seconds(t0) * 1e6 / kFrames / kArmatures;

  std::printf(
      "dragonbones_nodes_bench: %d armatures (30 bones, 20 image slots, 36-vertex skinned mesh)\n"
      "  display nodes advanced and drawn: %.2f us per armature per frame\n"
      "  runtime with no-op hooks:         %.2f us per armature per frame\n"
      "  ratio nodes/runtime: %.2fx\n"
      "  all on screen: %ld draw calls, %ld vertices per frame\n"
      "  90 off screen: %ld draw calls, %ld vertices per frame (%.2f us per armature per frame)\n",
      kArmatures, nodesUs, runtimeUs, runtimeUs > 0 ? nodesUs / runtimeUs : 0.0, onBatches, onVertices, offBatches,
      offVertices, offUs);

  // Armatures and displays go first, while the director, the factory and the world clock still
  // exist.
  for (dragonBones::Armature* a : armatures) a->dispose();
  for (dragonBones::MXArmatureDisplay* d : displays) d->dispose();
  mirel2d::Director::destroyInstance();
  return 0;
}
