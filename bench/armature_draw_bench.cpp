// Draw calls of 200 armatures of 30 bones whose displays all come from one
// sprite-sheet atlas, played and drawn by the director: draw calls and
// vertices per frame against the displays drawn, and µs per frame. With an X
// display (xvfb-run) it draws through GL; without one the textures have no GL
// names, so the count is the renderer's batching alone.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "2d/Scene.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "platform/GLViewImpl.h"
#include "renderer/Renderer.h"
#include "tessaly/TessalyTypes.h"

namespace {

using namespace mireltessaly;
// Plays a grid of armatures in a real scene and reports how many displays the renderer fits into
// one draw call, with the time per frame. The sprite sheet and the rig are generated as text,
// written to temporary files and loaded through the data manager, so the part names in sheetPlist
// and armatureFile must agree. The GL view, when there is one, is set before anything is loaded.
// Warm-up frames run before the timed ones, and the renderer's counters are read after the last.
constexpr int kArmatures = 200;
constexpr int kBones = 30;
constexpr int kParts = 10;  // images in the atlas
constexpr int kWarmup = 30;
constexpr int kFrames = 300;
constexpr float kStep = 1.f / 60.f;

// kParts frames of 12 x 12 pixels from the 128 x 128 atlas image.
std::string sheetPlist() {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>";
  for (int i = 0; i < kParts; ++i) {
    // Cells are 16 pixels apart, eight to a row of the 128-pixel image: part 7 sits at (112, 0)
    // and part 9 at (16, 16). With 12-pixel parts, 4 pixels stay free between neighbours.
    const int x = (i % 8) * 16, y = (i / 8) * 16;
    s += "<key>part" + std::to_string(i) + ".png</key><dict><key>textureRect</key><string>{{" + std::to_string(x) +
         "," + std::to_string(y) + "},{12,12}}</string><key>spriteSize</key><string>{12,12}</string>" +
         "<key>spriteOffset</key><string>{0,0}</string><key>spriteSourceSize</key><string>{12,12}</string>" +
         "<key>textureRotated</key><false/></dict>";
  }
  return s + "</dict><key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict></plist>\n";
}

// One armature "rig": kBones bones in three chains, each showing a part of
// the atlas, and a looping movement swinging every bone.
std::string armatureFile() {
  std::string s = "{\"armatures\": [{\"name\": \"rig\", \"bones\": [";
  for (int b = 0; b < kBones; ++b) {
    s += (b ? "," : "") + std::string("{\"name\": \"b") + std::to_string(b) + "\"";
    if (b >= 3) s += ", \"parent\": \"b" + std::to_string(b - 3) + "\"";
    // Part names repeat after kParts bones, so b0, b10 and b20 share part0.png; each name must be
    // a key in the sheet.
    s += ", \"x\": 6, \"displays\": [{\"name\": \"part" + std::to_string(b % kParts) + ".png\"}]}";
  }
  s += "]}], \"animations\": [{\"name\": \"rig\", \"movements\": [{\"name\": \"swing\", \"duration\": 40, "
       "\"loop\": true, \"bones\": [";
  for (int b = 0; b < kBones; ++b) {
    s += (b ? "," : "") + std::string("{\"name\": \"b") + std::to_string(b) +
         "\", \"delay\": " + std::to_string(b % 4) +
         ", \"frames\": [{\"index\": 0}, {\"index\": 20, \"skewX\": 15, \"skewY\": 15}, " + "{\"index\": 40}]}";
  }
  return s + "]}]}]}";
}

std::string writeTemp(const std::string& name, const std::string& text) {
  // The process id keeps runs at the same time from overwriting each other's files.
  const std::string path = "/tmp/armature_draw_bench_" + std::to_string(::getpid()) + "_" + name;
  // The unnamed stream is closed at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

}  // namespace

int main() {
  auto owned = std::make_unique<mirel2d::FixedStepClock>();
  mirel2d::FixedStepClock* clock = owned.get();
  mirel2d::setFrameClock(std::move(owned));
  mirel2d::Director* director = mirel2d::Director::getInstance();
  // A set DISPLAY commits the run to GL: if the view then fails to open, the run ends with 1 and
  // does not fall back to headless.
  const bool gl = std::getenv("DISPLAY") != nullptr;
  if (gl) {
    mirel2d::GLView* view =
        mirel2d::GLViewImpl::createWithRect("armature_draw_bench", mirel2d::Rect(0, 0, 960, 540), 1.0f, false);
    if (!view) {
      std::printf("armature_draw_bench: no GL view could be opened\n");
      return 1;
    }
    director->setOpenGLView(view);
  }

  const std::string plist = writeTemp("sheet.plist", sheetPlist());
  const std::string rig = writeTemp("rig.json", armatureFile());
  ArmatureDataManager* data = ArmatureDataManager::getInstance();
  data->addSpriteFrameFromFile(plist, std::string(ARMATURE_ATLAS_IMAGE), "");
  const bool loaded = data->addArmatureFileInfo(rig);
  // Both files are removed before the result is checked, so a failed load leaves none behind.
  std::remove(plist.c_str());
  std::remove(rig.c_str());
  if (!loaded) {
    std::printf("armature_draw_bench: the armature file was not read\n");
    return 1;
  }

  mirel2d::Scene* scene = mirel2d::Scene::create();
  for (int i = 0; i < kArmatures; ++i) {
    Armature* armature = Armature::create("rig");
    armature->getAnimation()->play("swing");
    armature->setScale(0.5f);
    // Twenty to a row and ten rows: the last armature, i = 199, lands at (885, 480), inside the
    // 960 x 540 view.
    armature->setPosition(30.f + (i % 20) * 45.f, 30.f + (i / 20) * 50.f);
    scene->addChild(armature);
  }
  director->runWithScene(scene);
  auto frames = [&](int count) {
    // The comma operator keeps both calls in the loop body, with the clock moved on before the
    // frame that reads it.
    for (int i = 0; i < count; ++i) clock->advance(kStep), director->mainLoop();
  };
  frames(kWarmup);
  const auto t0 = std::chrono::steady_clock::now();
  frames(kFrames);
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / kFrames;
  mirel2d::Renderer* renderer = director->getRenderer();
  // These are printed as they are, not divided by kFrames, which relies on the renderer counting
  // afresh each frame.
  const long batches = static_cast<long>(renderer->getDrawnBatches());
  const long vertices = static_cast<long>(renderer->getDrawnVertices());
  const long displays = static_cast<long>(kArmatures) * kBones;
  std::printf(
      "armature_draw_bench: %d armatures of %d bones, displays from one atlas of %d images, %s\n"
      "  %ld draw calls and %ld vertices per frame for %ld displays (%.1f displays per draw call)\n"
      "  %.1f us per frame (%.2f us per armature)\n",
      kArmatures, kBones, kParts, gl ? "drawn through GL" : "headless (no GL names: batching only)", batches, vertices,
      displays, batches > 0 ? double(displays) / batches : 0.0, us, us / kArmatures);
  return 0;
}
