// A tile map drawn in a real window: tiles (with flips) where the map puts
// them, the background elsewhere, and the same pixels once tiles have become
// sprites. The tileset image is written here with libpng.

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "2d/TMXTiledMap.h"
#include "base/Director.h"
#include "platform/GLViewImpl.h"
#include "renderer/Renderer.h"
#include "window_test.h"

using namespace mirel2d;

namespace {

using RGB = std::array<int, 3>;
const RGB kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

// 16 x 8: tile 1 is red on its left half and blue on its right, tile 2 green.
std::string writeTileset() {
  std::vector<unsigned char> rgba(16 * 8 * 4);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      const RGB c = x < 4 ? kRed : x < 8 ? kBlue : kGreen;
      unsigned char* p = &rgba[(y * 16 + x) * 4];
      p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
    }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 16;
  image.height = 8;
  image.format = PNG_FORMAT_RGBA;
  const std::string path = "/tmp/mx_tilemap_pixels_" + std::to_string(getpid()) + ".png";
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) return "";
  return path;
}

// Row 0: tile 1, tile 1 flipped horizontally, tile 2, nothing.
// Row 1: tile 1 flipped diagonally (red on top, blue below), then nothing.
std::string mapXML(const std::string& image) {
  return "<map orientation=\"orthogonal\" width=\"4\" height=\"2\" tilewidth=\"8\" tileheight=\"8\">"
         "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\"><image source=\"" +
         image +
         "\" width=\"16\" height=\"8\"/></tileset>"
         "<layer name=\"L\" width=\"4\" height=\"2\"><data "
         "encoding=\"csv\">1,2147483649,2,0,536870913,0,0,0</data></layer>"
         "</map>";
}

class TileMapPixels : public mirel2d_test::WindowTest<> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (unready()) return;
    image = writeTileset();
    ASSERT_FALSE(image.empty());
  }
  void TearDown() override {
    WindowTest::TearDown();
    if (!image.empty()) std::remove(image.c_str());
  }
  void frame(Scene* scene) {
    if (director->getRunningScene() != scene) {
      director->runWithScene(scene);
      director->mainLoop();
    }
    director->drawScene();
  }
  RGB window(int x, int y) {
    const mirel2d_test::Rgba rgba = mirel2d_test::backBufferPixel(x, y);
    return {rgba[0], rgba[1], rgba[2]};
  }
  ::testing::AssertionResult near(const RGB& got, const RGB& want) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(got[c] - want[c]) > 2)
        return ::testing::AssertionFailure() << "got " << got[0] << "," << got[1] << "," << got[2];
    return ::testing::AssertionSuccess();
  }
  std::string image;
};

struct Expect {
  int x, y;  // window pixels, y up; the map is drawn 4 times its size
  RGB rgb;
};

const Expect kTiles[] = {
    {8, 48, kRed},    {24, 48, kBlue},  // tile 1
    {40, 48, kBlue},  {56, 48, kRed},   // tile 1 flipped horizontally
    {80, 48, kGreen},                   // tile 2
    {16, 24, kRed},   {16, 8, kBlue},   // tile 1 flipped diagonally
};

}  // namespace

TEST_F(TileMapPixels, TilesDrawWhereTheMapPutsThemFlippedAsStored) {
  Scene* scene = Scene::create();
  TMXTiledMap* map = TMXTiledMap::createWithXML(mapXML(image), "");
  ASSERT_NE(map, nullptr);
  map->setScale(4);
  scene->addChild(map);
  frame(scene);
  const RGB background = window(150, 80);
  EXPECT_TRUE(near(window(112, 48), background)) << "an empty tile shows the background";
  EXPECT_TRUE(near(window(48, 8), background)) << "an empty tile shows the background";
  for (const Expect& e : kTiles) EXPECT_TRUE(near(window(e.x, e.y), e.rgb)) << "at " << e.x << ", " << e.y;

  // The same pixels once the tiles are sprites of the layer.
  TMXLayer* layer = map->getLayer("L");
  ASSERT_NE(layer, nullptr);
  for (const Vec2& p : {Vec2(0, 0), Vec2(1, 0), Vec2(2, 0), Vec2(0, 1)}) ASSERT_NE(layer->getTileAt(p), nullptr);
  EXPECT_EQ(layer->getChildrenCount(), 4);
  frame(scene);
  for (const Expect& e : kTiles) EXPECT_TRUE(near(window(e.x, e.y), e.rgb)) << "sprite at " << e.x << ", " << e.y;

  // A removed tile shows the background again.
  layer->removeTileAt(Vec2(2, 0));
  frame(scene);
  EXPECT_TRUE(near(window(80, 48), background));
}
