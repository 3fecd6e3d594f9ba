// Frame time of a scrolling 960 x 540 view over a 256 x 256-tile map of two
// layers next to the same view over a 32 x 32-tile one (rounds alternate,
// best of each side), with the ratio: a layer should cost what its view
// shows, not what the map holds (aim: 1.3 at most). Needs a GL context:
// without a display run it as
//   xvfb-run -a -s "-screen 0 1280x1024x24" tilemap_view_bench

#include <GL/glew.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "2d/TMXTiledMap.h"
#include "base/Director.h"
#include "bench_compare.h"
#include "platform/GLViewImpl.h"
#include "platform/Image.h"
#include "renderer/Renderer.h"

using namespace mirel2d;

namespace {

constexpr int kTile = 32, kTilesetColumns = 8;
constexpr int kFrames = 120, kRounds = 5;
constexpr float kViewW = 960, kViewH = 540;

// 8 x 8 tiles of 32 x 32, each a shade with a darker border.
bool writeTileset(const std::string& path) {
  const int side = kTile * kTilesetColumns;
  std::vector<unsigned char> rgba(static_cast<size_t>(side) * side * 4);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int tile = (y / kTile) * kTilesetColumns + x / kTile;
      const bool border = x % kTile == 0 || y % kTile == 0;
      unsigned char* p = &rgba[(static_cast<size_t>(y) * side + x) * 4];
      p[0] = static_cast<unsigned char>(border ? 20 : 60 + tile * 3);
      p[1] = static_cast<unsigned char>(border ? 20 : 200 - tile * 2);
      p[2] = static_cast<unsigned char>(border ? 20 : 100 + tile);
      p[3] = 255;
    }
  Image image;
  return image.initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), side, side, 8, false) &&
         image.saveToFile(path, false);
}

// A ground layer of every cell and a sparse one of things on it.
std::string mapXML(int size, const std::string& tileset) {
  const std::string n = std::to_string(size);
  std::string ground, things;
  for (int i = 0; i < size * size; ++i) {
    ground += (i ? "," : "") + std::to_string(1 + (i * 7 + i / size) % 32);
    things += (i ? "," : "") + std::to_string(i % 5 == 0 ? 33 + i % 31 : 0);
  }
  auto layer = [&](const char* name, const std::string& csv) {
    return "<layer name=\"" + std::string(name) + "\" width=\"" + n + "\" height=\"" + n +
           "\"><data encoding=\"csv\">" + csv + "</data></layer>";
  };
  return "<map orientation=\"orthogonal\" width=\"" + n + "\" height=\"" + n +
         "\" tilewidth=\"32\" tileheight=\"32\"><tileset firstgid=\"1\" name=\"ground\" tilewidth=\"32\" "
         "tileheight=\"32\"><image source=\"" +
         tileset + "\" width=\"256\" height=\"256\"/></tileset>" + layer("ground", ground) + layer("things", things) +
         "</map>";
}

// The view's path: the same for both maps, within the smaller one (1024 px
// square), at fractional positions.
Vec2 scrollAt(int frame) {
  const float t = static_cast<float>(frame) / kFrames;
  return Vec2(-32 - 30 * std::sin(t * 6.2832f) - 0.37f, -240 - 220 * std::cos(t * 6.2832f) - 0.61f);
}

// CPU milliseconds per frame for the map's scene (the best of nothing: one round).
double timeRound(Director* director, Scene* scene, TMXTiledMap* map) {
  if (director->getRunningScene() != scene) {
    if (director->getRunningScene()) {
      director->replaceScene(scene);
    } else {
      director->runWithScene(scene);
    }
    director->mainLoop();
  }
  map->setPosition(scrollAt(0));
  director->mainLoop();
  glFinish();
  const double start = bench::cpuSeconds();
  for (int f = 0; f < kFrames; ++f) {
    map->setPosition(scrollAt(f));
    director->mainLoop();
  }
  glFinish();
  return (bench::cpuSeconds() - start) * 1000 / kFrames;
}

}  // namespace

int main() {
  if (!std::getenv("DISPLAY")) {
    std::printf(
        "tilemap_view_bench needs a GL context; no DISPLAY here. Run it as:\n"
        "  xvfb-run -a -s \"-screen 0 1280x1024x24\" tilemap_view_bench\n");
    return 0;
  }
  GLView* view = GLViewImpl::createWithRect("tilemap_view_bench", Rect(0, 0, kViewW, kViewH), 1.0f, false);
  if (!view) {
    std::printf("tilemap_view_bench: no window (and so no GL context) could be made\n");
    return 1;
  }
  Director* director = Director::getInstance();
  director->setOpenGLView(view);
  const std::string tileset = "/tmp/tilemap_view_bench_" + std::to_string(getpid()) + ".png";
  if (!writeTileset(tileset)) {
    std::printf("tilemap_view_bench: cannot write %s\n", tileset.c_str());
    return 1;
  }
  struct Side {
    int size;
    Scene* scene;
    TMXTiledMap* map;
    double best;
  };
  std::vector<Side> sides;
  for (int size : {32, 256}) {
    Scene* scene = Scene::create();
    TMXTiledMap* map = TMXTiledMap::createWithXML(mapXML(size, tileset), "");
    if (!map) {
      std::printf("tilemap_view_bench: the %d x %d map cannot be read\n", size, size);
      return 1;
    }
    scene->addChild(map);
    scene->retain();
    sides.push_back({size, scene, map, 1e9});
  }
  for (int r = 0; r < kRounds; ++r)
    for (size_t k = 0; k < sides.size(); ++k) {
      Side& side = sides[(k + static_cast<size_t>(r)) % sides.size()];
      side.best = std::min(side.best, timeRound(director, side.scene, side.map));
    }
  for (const Side& side : sides)
    std::printf("%3d x %3d tiles, two layers: %7.3f ms CPU per frame (best of %d rounds of %d frames)\n", side.size,
                side.size, side.best, kRounds, kFrames);
  std::printf("ratio 256 x 256 / 32 x 32: %.2f (aim: 1.30 at most)\n", sides[1].best / sides[0].best);
  for (Side& side : sides) side.scene->release();
  Director::destroyInstance();
  std::remove(tileset.c_str());
  return 0;
}
