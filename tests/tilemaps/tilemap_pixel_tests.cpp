// A tile map drawn in a real window: tiles (with flips) where the map puts
// them, the background elsewhere, and the same pixels once tiles have become
// sprites. A layer painted from two tilesets draws each tile from its own
// tileset's image, with that tileset's margin, spacing and tile offset. The
// tileset images are written here.

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/TMXTiledMap.h"
#include "base/Director.h"
#include "platform/GLViewImpl.h"
#include "renderer/Renderer.h"
#include "test_png.h"
#include "window_test.h"

using namespace mirel2d;

namespace {

using RGB = std::array<int, 3>;
const RGB kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kYellow{255, 255, 0}, kWhite{255, 255, 255};
// Margins and spacing of the tilesets: never drawn.
const RGB kGutter{255, 0, 255};

mirel2d_test::Rgba8 opaque(const RGB& c) {
  return {static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]), static_cast<unsigned char>(c[2]), 255};
}

// A row of solid 8 x 8 tiles with the given margin and spacing, gutters elsewhere.
bool writeTileRow(const std::string& path, const std::vector<RGB>& tiles, int margin, int spacing) {
  const int n = static_cast<int>(tiles.size());
  const int width = 2 * margin + n * 8 + (n - 1) * spacing, height = 2 * margin + 8;
  return mirel2d_test::writePng(path, width, height, [&](int x, int y) {
    const int step = 8 + spacing, column = (x - margin) / step, inTile = (x - margin) % step;
    const bool tile = x >= margin && y >= margin && y < margin + 8 && column < n && inTile < 8;
    return opaque(tile ? tiles[static_cast<size_t>(column)] : kGutter);
  });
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
    dir = std::filesystem::temp_directory_path() / ("mx_tilemap_pixels_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // 16 x 8: tile 1 is red on its left half and blue on its right, tile 2 green.
    image = (dir / "tiles.png").string();
    ASSERT_TRUE(mirel2d_test::writePng(image, 16, 8, [](int x, int) {
      return opaque(x < 4 ? kRed : x < 8 ? kBlue : kGreen);
    }));
  }
  void TearDown() override {
    WindowTest::TearDown();
    if (!dir.empty()) std::filesystem::remove_all(dir);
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
  // The whole window, rows bottom up.
  std::vector<unsigned char> windowPixels() {
    std::vector<unsigned char> rgba;
    glReadBuffer(GL_BACK);
    EXPECT_TRUE(Renderer::readPixels(0, 0, 200, 100, &rgba));
    rgba.resize(200 * 100 * 4);
    return rgba;
  }
  std::filesystem::path dir;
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

namespace {

// Two tilesets of 8 x 8 tiles, each with margin, spacing and tile offset of its own.
struct TilesetSpec {
  const char* name;
  uint32_t firstGid;
  int margin, spacing;
  int offsetX, offsetY;  // map pixels, y down
  std::vector<RGB> tiles;
};
const TilesetSpec kFirst{"first", 1, 1, 2, 0, 0, {kRed, kGreen}};
const TilesetSpec kSecond{"second", 3, 2, 1, 2, 2, {kBlue, kYellow, kWhite}};
const TilesetSpec* const kTilesets[] = {&kFirst, &kSecond};

const TilesetSpec& tilesetOf(uint32_t gid) { return gid >= kSecond.firstGid ? kSecond : kFirst; }

std::string tilesetXML(const TilesetSpec& t, const std::string& image) {
  const int n = static_cast<int>(t.tiles.size());
  return "<tileset firstgid=\"" + std::to_string(t.firstGid) + "\" name=\"" + t.name +
         "\" tilewidth=\"8\" tileheight=\"8\" margin=\"" + std::to_string(t.margin) + "\" spacing=\"" +
         std::to_string(t.spacing) + "\"><tileoffset x=\"" + std::to_string(t.offsetX) + "\" y=\"" +
         std::to_string(t.offsetY) + "\"/><image source=\"" + image + "\" width=\"" +
         std::to_string(2 * t.margin + n * 8 + (n - 1) * t.spacing) + "\" height=\"" +
         std::to_string(2 * t.margin + 8) + "\"/></tileset>";
}

// A 4 x 2 map of one layer painted from both tilesets.
std::string twoTilesetMap(const std::string& dir, const std::vector<uint32_t>& gids) {
  std::string csv;
  for (uint32_t g : gids) csv += (csv.empty() ? "" : ",") + std::to_string(g);
  return "<map orientation=\"orthogonal\" width=\"4\" height=\"2\" tilewidth=\"8\" tileheight=\"8\">" +
         tilesetXML(kFirst, dir + "/first.png") + tilesetXML(kSecond, dir + "/second.png") +
         "<layer name=\"L\" width=\"4\" height=\"2\"><data encoding=\"csv\">" + csv + "</data></layer></map>";
}

// Window pixels per map pixel: a pixel's centre is a texel's centre, which
// filtering gives unmixed.
constexpr int kScale = 3;

// What the window shows at (x, y), y up, with the map drawn kScale times its size:
// the colour of the last tile drawn there (with its tileset's offset), else
// the background.
RGB expectedAt(const std::vector<uint32_t>& gids, int x, int y, const RGB& background) {
  RGB colour = background;
  for (size_t i = 0; i < gids.size(); ++i) {
    const uint32_t gid = gids[i] & kTMXFlippedMask;
    if (gid == 0) continue;
    const TilesetSpec& t = tilesetOf(gid);
    const int column = static_cast<int>(i % 4), row = static_cast<int>(i / 4);
    const int left = kScale * (8 * column + t.offsetX), top = kScale * (16 - 8 * row - t.offsetY);
    if (x >= left && x < left + 8 * kScale && y < top && y >= top - 8 * kScale) colour = t.tiles[gid - t.firstGid];
  }
  return colour;
}

struct TwoTilesetCase {
  const char* name;
  std::vector<uint32_t> gids;  // row by row from the top
  const char* layerTileset;    // the tileset of the layer's first tile
};

// Second-tileset tiles sit where their offset moves them onto empty cells.
const TwoTilesetCase kTwoTilesetCases[] = {
    {"the layer starts with the first tileset", {1, 3, 0, 5, 2, 0, 4 | kTMXTileHorizontalFlag, 0}, "first"},
    {"the layer starts with the second tileset", {0, 3, 0, 5, 2, 0, 4, 0}, "second"},
};

}  // namespace

class TwoTilesetPixels : public TileMapPixels {
 protected:
  void SetUp() override {
    TileMapPixels::SetUp();
    if (unready()) return;
    for (const TilesetSpec* t : kTilesets)
      ASSERT_TRUE(writeTileRow((dir / (std::string(t->name) + ".png")).string(), t->tiles, t->margin, t->spacing));
  }
  // Every map pixel's centre (and around the map, where offsets reach) shows
  // what the tiles say; returns the number of wrong pixels, naming a few.
  int wrongPixels(const std::vector<uint32_t>& gids, const std::string& what) {
    const std::vector<unsigned char> rgba = windowPixels();
    auto at = [&](int x, int y) {
      const unsigned char* p = &rgba[(static_cast<size_t>(y) * 200 + static_cast<size_t>(x)) * 4];
      return RGB{p[0], p[1], p[2]};
    };
    const RGB background = at(190, 90);
    int wrong = 0;
    for (int mx = 0; mx < 40; ++mx)
      for (int my = 0; my < 16; ++my) {
        const int x = kScale * mx + 1, y = kScale * (16 - my) - 2;
        const RGB want = expectedAt(gids, x, y, background);
        if (near(at(x, y), want)) continue;
        if (++wrong <= 5)
          ADD_FAILURE() << what << ": at " << x << ", " << y << " want " << want[0] << "," << want[1] << "," << want[2]
                        << " " << near(at(x, y), want).message();
      }
    return wrong;
  }
};

TEST_F(TwoTilesetPixels, EachTileDrawsFromItsOwnTileset) {
  for (const TwoTilesetCase& c : kTwoTilesetCases) {
    SCOPED_TRACE(c.name);
    Scene* scene = Scene::create();
    TMXTiledMap* map = TMXTiledMap::createWithXML(twoTilesetMap(dir.string(), c.gids), "");
    ASSERT_NE(map, nullptr);
    map->setScale(kScale);
    scene->addChild(map);
    TMXLayer* layer = map->getLayer("L");
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getTileSet(), nullptr);
    EXPECT_EQ(layer->getTileSet()->_name, c.layerTileset) << "the layer's tileset is its first tile's";
    frame(scene);
    EXPECT_EQ(wrongPixels(c.gids, "tiles"), 0);

    // As sprites: each with its own tileset's image; the batch takes those of the layer's tileset.
    for (size_t i = 0; i < c.gids.size(); ++i) {
      if (c.gids[i] == 0) continue;
      Sprite* sprite = layer->getTileAt(Vec2(static_cast<float>(i % 4), static_cast<float>(i / 4)));
      ASSERT_NE(sprite, nullptr) << "tile " << i;
      const bool own = std::string(tilesetOf(c.gids[i]).name) == c.layerTileset;
      EXPECT_EQ(sprite->getTexture() == layer->getTexture(), own) << "tile " << i;
      EXPECT_EQ(sprite->getParent(), layer);
    }
    frame(scene);
    EXPECT_EQ(wrongPixels(c.gids, "sprites"), 0);

    // A sprite's tile changed to the other tileset takes that tileset's image.
    std::vector<uint32_t> changed = c.gids;
    changed[4] = 4;
    Sprite* moved = layer->getTileAt(Vec2(0, 1));
    layer->setTileGID(4, Vec2(0, 1));
    EXPECT_EQ(layer->getTileAt(Vec2(0, 1)), moved) << "the same sprite";
    EXPECT_EQ(moved->getParent(), layer);
    frame(scene);
    EXPECT_EQ(wrongPixels(changed, "a sprite moved to the other tileset"), 0);
    layer->setTileGID(2, Vec2(0, 1));
    frame(scene);
    EXPECT_EQ(wrongPixels(c.gids, "and back"), 0);
  }
}
