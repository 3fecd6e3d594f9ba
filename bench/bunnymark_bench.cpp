// Bunnymark: 10,000 sprites of one texture, each moved every frame with one
// setPosition, by a script loop (a per-frame timer, as a game moves its
// sprites) and by the same loop written in C++, in one run:
// - hidden: the sprites are invisible, so a frame is the loop, the calls and
//   the visit;
// - offscreen: the sprites are visible but their parent is moved off
//   screen, so a frame adds to the hidden one each sprite's transform and
//   its test against the window (nothing is drawn);
// - drawn: the sprites are drawn into a 960x540 window nobody looks at (run
//   under xvfb-run), adding transforms, quad batching and GL submission.
// Prints ns per sprite per frame for each mode beside C++, and the ratio.
// With --against OTHER_bunnymark_bench it runs this binary and another build
// of the same source alternately and prints each figure beside the other's.
// Each figure is the best of a few interleaved blocks of frames, timed in the
// main thread's CPU time so that other work on the machine counts little.
// Without a display the drawn mode is left out. MX_BENCH_ONLY, a list of
// modes (hidden, offscreen, drawn), runs only those.
// With --only MODE SIDE FRAMES (MODE hidden, offscreen or drawn; SIDE script
// or C++) it runs just that many frames of one figure and prints nothing, for
// a profiler or an instruction count (the count of FRAMES less that of 0
// frames is the frames' own).
//   xvfb-run -a -s "-screen 0 1280x1024x24" bunnymark_bench [rounds=7] [--against OTHER]
//   xvfb-run -a -s "-screen 0 1280x1024x24" bunnymark_bench --only offscreen script 300

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Scheduler.h"
#include "bench_compare.h"
#include "bench_world.h"
#include "platform/GLViewImpl.h"
#include "platform/Image.h"
#include "renderer/Renderer.h"

using namespace mirel2d;

namespace {

constexpr int kSprites = 10000;
int gRounds = 7;
constexpr int kFramesPerBlock = 30;
constexpr float kWidth = 960, kHeight = 540;

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// CPU milliseconds per frame over one block of whole frames.
double frame_block_ms(FixedStepClock* clock) {
  Director* director = Director::getInstance();
  const double start = thread_cpu_ms();
  for (int i = 0; i < kFramesPerBlock; ++i) {
    clock->advance(1.0 / 60.0);
    director->mainLoop();
  }
  if (director->getOpenGLView()) glFinish();
  return (thread_cpu_ms() - start) / kFramesPerBlock;
}

// A 26x37 opaque texture file, in the current (benchmark) directory.
bool write_texture(const char* name) {
  const int w = 26, h = 37;
  std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 4), 200);
  mirel2d::RefPtr<Image> image(new Image());
  image->release();
  return image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), w, h, 8) &&
         image->saveToFile(name, false);
}

// The same bunnies on both sides: positions and speeds from one small
// generator (exact in script numbers), bouncing off the window's edges.
struct Bunny {
  Sprite* sprite;
  float x, y, vx, vy;
};

// After a line setting COUNT, W and H.
const char kScript[] = R"(
var bunnies = [], scene = new mx.Scene(), layer = new mx.Node(), seed = 1;
scene.addChild(layer);
function rand() { seed = (seed * 16807) % 2147483647; return seed / 2147483647; }
for (var i = 0; i < COUNT; i++) {
  var s = new mx.Sprite();
  s.initWithFile("bunny.png");
  layer.addChild(s);
  bunnies.push({s: s, x: rand() * W, y: rand() * H, vx: rand() * 4 - 2, vy: rand() * 4 - 2});
}
function step(dt) {
  for (var i = 0; i < bunnies.length; i++) {
    var b = bunnies[i];
    b.x += b.vx; b.y += b.vy;
    if (b.x < 0 || b.x > W) b.vx = -b.vx;
    if (b.y < 0 || b.y > H) b.vy = -b.vy;
    b.s.setPosition(b.x, b.y);
  }
}
function offscreen(on) { layer.setPosition(on ? -100000 : 0, 0); }
function showAll(on) { for (var i = 0; i < bunnies.length; i++) bunnies[i].s.setVisible(on); }
function useScript(on) {
  var scheduler = mx.Director.getInstance().getScheduler();
  if (on) scheduler.schedule(step, scene, 0, 4294967294, 0, false, "bunnies");
  else scheduler.unschedule("bunnies", scene);
}
mx.Director.getInstance().runWithScene(scene);
)";

// The script's bunnies moved by C++ instead, with the same arithmetic.
class NativeMover {
 public:
  NativeMover(Scene* scene, Node* layer) : _scene(scene) {
    unsigned long long seed = 1;
    auto rand = [&seed] {
      seed = (seed * 16807ULL) % 2147483647ULL;
      return static_cast<double>(seed) / 2147483647.0;
    };
    for (Node* child : layer->getChildren()) {
      const double x = rand() * kWidth, y = rand() * kHeight, vx = rand() * 4 - 2, vy = rand() * 4 - 2;
      _bunnies.push_back({static_cast<Sprite*>(child), static_cast<float>(x), static_cast<float>(y),
                          static_cast<float>(vx), static_cast<float>(vy)});
    }
  }
  void use(bool on) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (on)
      scheduler->schedule([this](float) { step(); }, _scene, 0, MX_REPEAT_FOREVER, 0, false, "native-bunnies");
    else
      scheduler->unschedule("native-bunnies", _scene);
  }

 private:
  void step() {
    for (Bunny& b : _bunnies) {
      b.x += b.vx;
      b.y += b.vy;
      if (b.x < 0 || b.x > kWidth) b.vx = -b.vx;
      if (b.y < 0 || b.y > kHeight) b.vy = -b.vy;
      b.sprite->setPosition(b.x, b.y);
    }
  }

  Scene* _scene;
  std::vector<Bunny> _bunnies;
};

struct ModeResult {
  double script = 1e300, native = 1e300;
};

ModeResult measure(ScriptingCore* core, NativeMover& mover, FixedStepClock* clock, bool visible, bool offscreen) {
  ModeResult r;
  core->evaluateScript(visible ? "showAll(true);" : "showAll(false);");
  core->evaluateScript(offscreen ? "offscreen(true);" : "offscreen(false);");
  for (int round = 0; round < gRounds; ++round) {
    core->evaluateScript("useScript(true);");
    r.script = std::min(r.script, frame_block_ms(clock));
    core->evaluateScript("useScript(false);");
    mover.use(true);
    r.native = std::min(r.native, frame_block_ms(clock));
    mover.use(false);
  }
  return r;
}

// One figure's frames alone (--only).
void run_only(ScriptingCore* core, NativeMover& mover, FixedStepClock* clock, const std::string& mode,
              const std::string& side, int frames) {
  const bool visible = mode != "hidden", offscreen = mode == "offscreen";
  core->evaluateScript(visible ? "showAll(true);" : "showAll(false);");
  core->evaluateScript(offscreen ? "offscreen(true);" : "offscreen(false);");
  if (side == "script")
    core->evaluateScript("useScript(true);");
  else
    mover.use(true);
  Director* director = Director::getInstance();
  for (int i = 0; i < frames; ++i) {
    clock->advance(1.0 / 60.0);
    director->mainLoop();
  }
  if (director->getOpenGLView()) glFinish();
}

void print_mode(const char* name, const ModeResult& r) {
  const double perSprite = 1e6 / kSprites;
  std::printf("  %-9s script %7.1f ns  C++ %7.1f ns  (script / C++ %.2fx)\n", name, r.script * perSprite,
              r.native * perSprite, r.script / r.native);
}

}  // namespace

int main(int argc, char** argv) {
  std::string onlyMode, onlySide;
  int onlyFrames = 0;
  if (argc == 5 && std::strcmp(argv[1], "--only") == 0) {
    onlyMode = argv[2];
    onlySide = argv[3];
    onlyFrames = std::max(0, std::atoi(argv[4]));
    argc = 1;
  }
  const bench::Options options = bench::parseOptions(argc, argv, gRounds);
  const bool machine = options.machine;
  const std::string against = options.against;
  gRounds = options.rounds;
  if (!against.empty())
    return bench::compareAgainst("bunnymark_bench (ns per sprite per frame, thread CPU time)", against, gRounds,
                                 std::to_string(gRounds));
  FixedStepClock* clock = use_fixed_step_clock();
  Director* director = Director::getInstance();
  const bool windowed = std::getenv("DISPLAY") != nullptr;
  if (windowed) {
    GLView* view = GLViewImpl::createWithRect("bunnymark_bench", Rect(0, 0, kWidth, kHeight), 1.0f, false);
    if (!view) {
      std::printf("bunnymark_bench: no window (and so no GL context) could be made\n");
      return 1;
    }
    director->setOpenGLView(view);
  }
  std::filesystem::path dir;
  ScriptingCore* core = start_bench_world(MX_FRAMEWORK_DIR, &dir);
  if (!core || !write_texture("bunny.png")) return 1;
  ScriptEngineManager::getInstance()->setScriptEngine(core);
  const std::string script = "var COUNT = " + std::to_string(kSprites) + ", W = " + std::to_string(kWidth) +
                             ", H = " + std::to_string(kHeight) + ";" + kScript;
  if (!core->evaluateScript(script.c_str())) return 1;
  director->mainLoop();  // the scene starts
  Scene* scene = director->getRunningScene();
  if (!scene || scene->getChildrenCount() != 1 || scene->getChildren()[0]->getChildrenCount() != kSprites) return 1;
  NativeMover mover(scene, scene->getChildren()[0]);
  // Warm-up: the script loop compiled, the batches sized.
  core->evaluateScript("useScript(true);");
  frame_block_ms(clock);
  core->evaluateScript("useScript(false);");
  if (!onlyMode.empty()) {
    run_only(core, mover, clock, onlyMode, onlySide, onlyFrames);
    end_bench_world(core, dir);
    return 0;
  }

  const bool hiddenWanted = bench::wanted("hidden"), offscreenWanted = bench::wanted("offscreen");
  const bool drawnWanted = windowed && bench::wanted("drawn");
  ModeResult hidden, offscreen, drawn;
  if (hiddenWanted) hidden = measure(core, mover, clock, false, false);
  if (offscreenWanted) offscreen = measure(core, mover, clock, true, true);
  if (drawnWanted) drawn = measure(core, mover, clock, true, false);
  if (machine) {
    const double perSprite = 1e6 / kSprites;
    bench::Figures f;
    auto add = [&](bool wanted, const std::string& mode, const ModeResult& r) {
      if (!wanted) return;
      f.emplace_back(mode + ", script", r.script * perSprite);
      f.emplace_back(mode + ", C++", r.native * perSprite);
    };
    add(hiddenWanted, "hidden", hidden);
    add(offscreenWanted, "offscreen", offscreen);
    add(drawnWanted, "drawn", drawn);
    bench::printMachine(f);
    end_bench_world(core, dir);
    return 0;
  }

  std::printf(
      "%d sprites of one texture, each moved every frame with one setPosition; ns per sprite per frame "
      "(CPU, best of %d blocks of %d frames):\n",
      kSprites, gRounds, kFramesPerBlock);
  if (hiddenWanted) print_mode("hidden", hidden);
  if (offscreenWanted) print_mode("offscreen", offscreen);
  if (drawnWanted) {
    print_mode("drawn", drawn);
    std::printf("  (drawn: %zd draw call(s) per frame)\n", director->getRenderer()->getDrawnBatches());
  } else if (!windowed) {
    std::printf("  drawn: needs a display; run under xvfb-run -a -s \"-screen 0 1280x1024x24\"\n");
  }
  std::printf("targets: hidden at most 100 ns, drawn at most 250 ns per sprite; script at most 2x C++\n");
  end_bench_world(core, dir);
  return 0;
}
