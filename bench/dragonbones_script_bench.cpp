// 100 armature display nodes (30 bones, 20 image slots, a skinned mesh),
// each with a loop listener, advanced and drawn by the headless director
// while a per-frame function reads every bone's global transform: made and
// read from script, next to the same armatures built, heard and read from
// C++ (ms per frame and the ratio). Then ns per field read from script
// (`bone.global`, `global.x`) next to a bare native.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "bench_world.h"
#include "bindings/dragonBones/jsb_dragonbones_auto.h"
#include "dragonbones_bench_data.h"
#include "glue/dragonbones/MXArmatureDisplay.h"
#include "glue/dragonbones/MXFactory.h"

namespace {

// Plays one scene twice, first from C++ and then from script, and compares the time per frame. The
// script world starts first and the data is parsed once under the name "bench"; cpp_frames and the
// script each fetch the factory and build from that name. cpp_frames leaves the director running,
// so the script swaps its scene in instead of starting one. The field rows at the end use the
// script's global variables, so they must come after it and before its displays are disposed.
constexpr int kArmatures = 100;
// Must match the default bone count of makeData, because bones are looked up as b0 to b29 and then
// read without a null test.
constexpr int kBones = 30;
constexpr int kWarmup = 60;
constexpr int kFrames = 600;

const std::string kAtlasImage = std::string(DB_GLUE_DATA) + "/glue.png";

// The C++ game: the same nodes, a counting listener each, every bone's global read each frame.
double cpp_frames(mirel2d::FixedStepClock* clock, double* checksum, long* loops) {
  auto* director = mirel2d::Director::getInstance();
  dragonBones::MXFactory* factory = dragonBones::MXFactory::getFactory();
  mirel2d::Scene* scene = mirel2d::Scene::create();
  std::vector<dragonBones::MXArmatureDisplay*> displays;
  std::vector<dragonBones::Bone*> bones;
  for (int i = 0; i < kArmatures; ++i) {
    dragonBones::MXArmatureDisplay* display = factory->buildArmatureDisplay("a", "bench");
    // No measured time is negative, so main takes -1 as a failed build.
    if (!display) return -1;
    // The listener holds the caller's pointer, so the counter has to outlive the displays; they
    // are disposed before this function returns.
    display->addEvent("loopComplete", [loops](dragonBones::EventObject*) { ++*loops; });
    display->getAnimation()->play("run");
    display->setScale(0.4f);
    display->setPosition(60.f + (i % 10) * 90.f, 60.f + (i / 10) * 45.f);
    scene->addChild(display);
    displays.push_back(display);
    // Looked up once, 3,000 bones in all, to keep the search by name out of the timed frames.
    for (int b = 0; b < kBones; ++b) bones.push_back(display->getArmature()->getBone("b" + std::to_string(b)));
  }
  director->runWithScene(scene);
  double sum = 0;
  // The poses are read after mainLoop, so they are those of the frame just advanced. The sum is
  // printed later, which keeps the compiler from dropping the reads.
  auto frame = [&] {
    clock->advance(1.0 / 60.0);
    director->mainLoop();
    for (dragonBones::Bone* bone : bones) sum += bone->getGlobal().x + bone->getGlobal().y + bone->getGlobal().skewY;
  };
  // Warm-up frames also add to the sum and the loop count, so both cover 660 frames, or 11 seconds
  // of play.
  for (int i = 0; i < kWarmup; ++i) frame();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) frame();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  for (dragonBones::MXArmatureDisplay* d : displays) d->dispose();
  // The director still holds this scene after the return, so it is emptied here; the script's
  // replaceScene takes its place.
  scene->removeAllChildren();
  *checksum = sum;
  return ms / kFrames;
}

// A printf format: %d takes the armature and bone counts, and %% leaves a single % for the
// script's modulo. The variables are global because later scripts use them, and the key 'read'
// with the scene is what unschedule needs.
const char* const kScriptGame =
    "var factory = dragonBones.MXFactory.getFactory(), loops = 0, sum = 0, bones = [], displays = [];"
    "var scene = new mx.Scene();"
    "for (var i = 0; i < %d; i++) {"
    "  var d = factory.buildArmatureDisplay('a', 'bench');"
    "  d.addEventListener('loopComplete', function () { loops++; });"
    "  d.getAnimation().play('run');"
    "  d.setScale(0.4); d.setPosition(60 + (i %% 10) * 90, 60 + Math.floor(i / 10) * 45);"
    "  scene.addChild(d); displays.push(d);"
    "  var armature = d.armature();"
    "  for (var b = 0; b < %d; b++) bones.push(armature.getBone('b' + b));"
    "}"
    "function readGlobals() {"
    "  for (var i = 0; i < bones.length; i++) { var g = bones[i].global; sum += g.x + g.y + g.skewY; }"
    "}"
    "var director = mx.Director.getInstance();"
    "director.replaceScene(scene);"
    "director.getScheduler().schedule(readGlobals, scene, 0, 4294967294, 0, false, 'read');";

}  // namespace

int main() {
  mirel2d::FixedStepClock* clock = use_fixed_step_clock();

  const std::filesystem::path dir = make_bench_dir(MX_FRAMEWORK_DIR);
  if (dir.empty()) return 1;
  ScriptingCore* core = ScriptingCore::getInstance();
  if (!start_bench_worlds(
          core, 1,
          {js_mirelx_register_module, register_core_manual_bindings, js_mirelx_dragonbones_register_module,
           register_dragonbones_manual_bindings, bench_register_bare}))
    return 1;
  mirel2d::ScriptEngineManager::getInstance()->setScriptEngine(core);
  dragonBones::MXFactory* factory = dragonBones::MXFactory::getFactory();
  const std::string data = dbbench::makeData();
  factory->parseDragonBonesData(data.c_str(), "bench");
  factory->parseTextureAtlasData(dbbench::makeAtlas(), kAtlasImage, "bench");

  double cppSum = 0;
  long cppLoops = 0;
  const double cppMs = cpp_frames(clock, &cppSum, &cppLoops);
  if (cppMs < 0) {
    std::printf("dragonbones_script_bench: the armature was not built\n");
    return 1;
  }

  // snprintf cuts off text that does not fit, so this must grow with kScriptGame.
  char script[2000];
  std::snprintf(script, sizeof script, kScriptGame, kArmatures, kBones);
  if (!core->evaluateScript(script)) return 1;
  // The comma runs the warm-up first and drops its result; only the second call's time is kept.
  const double scriptMs = (bench_frame_ms(clock, kWarmup), bench_frame_ms(clock, kFrames));

  std::printf(
      "dragonbones_script_bench: %d armature displays (30 bones, 20 image slots, skinned mesh), a loop\n"
      "listener each, %d bone globals (x, y, skewY) read per frame\n",
      kArmatures, kArmatures * kBones);
  std::printf("  made, heard and read from script: %.3f ms per frame\n", scriptMs);
  std::printf("  the same from C++:                %.3f ms per frame (checksum %g, %ld loops)\n", cppMs, cppSum,
              cppLoops);
  std::printf("  script / C++: %.2fx\n", cppMs > 0 ? scriptMs / cppMs : 0.0);
  // Stops the per-frame reads and sets up the globals that the rows below work on.
  if (!core->evaluateScript("director.getScheduler().unschedule('read', scene);"
                            "var bone = bones[0], g = bone.global, v = 1;"))
    return 1;
  // Each row adds to sum so that its value is used. The second adds 1 when the getter hands back
  // the same object as g; the third reads from the held g, without the cost of bone.global.
  const BenchCallRow rows[] = {
      {"bare(v)", "sum += bare(v);"},
      {"bone.global", "sum += bone.global === g;"},
      {"global.x", "sum += g.x;"},
      {"bone.global.x", "sum += bone.global.x;"},
  };
  bench_print_call_rows(core, rows, sizeof rows / sizeof rows[0], 1000000);

  // Disposed from script, so this has to run before the script world ends.
  core->evaluateScript("displays.forEach(function (d) { d.dispose(); });");
  end_bench_world(core, dir);
  return 0;
}
