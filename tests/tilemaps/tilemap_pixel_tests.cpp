// A tile map drawn in a real window: tiles (with flips) where the map puts
// them, the background elsewhere, and the same pixels once tiles have become
// sprites. A layer painted from two tilesets draws each tile from its own
// tileset's image, with that tileset's margin, spacing and tile offset. The
// tileset images are written here.

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "2d/Layer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/TMXTiledMap.h"
#include "2d/TMXTilesetImage.h"
#include "base/Configuration.h"
#include "base/Director.h"
#include "platform/GLViewImpl.h"
#include "renderer/GLProgram.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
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

// Tile sprites taken away all at once take their tiles, as one taken away does.
TEST_F(TileMapPixels, RemovingEveryChildTakesTheTilesOfTheTileSprites) {
  Scene* scene = Scene::create();
  TMXTiledMap* map = TMXTiledMap::createWithXML(mapXML(image), "");
  ASSERT_NE(map, nullptr);
  map->setScale(4);
  scene->addChild(map);
  TMXLayer* layer = map->getLayer("L");
  ASSERT_NE(layer, nullptr);
  frame(scene);
  for (const Vec2& p : {Vec2(0, 0), Vec2(2, 0)}) ASSERT_NE(layer->getTileAt(p), nullptr);
  director->mainLoop();  // the sprites are the layer's alone
  layer->removeAllChildren();
  director->mainLoop();
  EXPECT_EQ(layer->getChildrenCount(), 0);
  layer->setTileOpacity(200);
  const RGB background = window(150, 80);
  struct Case {
    Vec2 tile;
    uint32_t gid;
    int x, y;
    RGB rgb;
  };
  const Case cases[] = {
      {Vec2(0, 0), 0, 8, 48, background},  // was a sprite
      {Vec2(2, 0), 0, 80, 48, background},
      {Vec2(1, 0), 1, 56, 48, kRed},  // never a sprite: drawn by the layer
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layer->getTileGIDAt(c.tile), c.gid) << c.tile.x;
    EXPECT_EQ(layer->getTileAt(c.tile) != nullptr, c.gid != 0) << c.tile.x;
  }
  layer->setTileOpacity(255);
  frame(scene);
  for (const Case& c : cases) EXPECT_TRUE(near(window(c.x, c.y), c.rgb)) << c.tile.x;
}

// Tile images are kept by tileset: one made where a replaced tileset was
// freed shows its own image.
TEST_F(TileMapPixels, ATilesetMadeWhereAReplacedOneWasShowsItsOwnImage) {
  const std::string yellow = (dir / "yellow.png").string();
  ASSERT_TRUE(mirel2d_test::writePng(yellow, 16, 8, [](int, int) { return opaque(kYellow); }));
  auto tileset = [](const std::string& source) {
    auto* t = new TMXTilesetInfo();
    t->_firstGid = 1;
    t->_tileSize = Size(8, 8);
    t->_sourceImage = source;
    t->_imageSize = Size(16, 8);
    return t;
  };
  Scene* scene = Scene::create();
  TMXTiledMap* map = TMXTiledMap::createWithXML(mapXML(image), "");
  ASSERT_NE(map, nullptr);
  map->setScale(4);
  scene->addChild(map);
  TMXLayer* layer = map->getLayer("L");
  ASSERT_NE(layer, nullptr);
  TMXTilesetInfo* own = layer->getTileSet();
  TMXTilesetInfo* first = tileset(image);
  layer->setTileSet(first);
  first->release();
  frame(scene);
  EXPECT_TRUE(near(window(8, 48), kRed));
  const void* freed = first;
  layer->setTileSet(own);
  // Allocators mostly give the freed place to one of the next tilesets made
  // (not those that hold freed memory back, as the address sanitizer does).
  std::vector<TMXTilesetInfo*> made;
  for (int i = 0; i < 4096 && (made.empty() || made.back() != freed); ++i) made.push_back(tileset(yellow));
  TMXTilesetInfo* later = made.back();
  layer->setTileSet(later);
  for (TMXTilesetInfo* t : made) t->release();
  if (later != freed) GTEST_SKIP() << "no new tileset is where the freed one was";
  frame(scene);
  EXPECT_TRUE(near(window(8, 48), kYellow));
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

// A tile sprite's exit handler may load another tileset's image (moving the
// layer's kept ones) while its tile changes tileset.
TEST_F(TwoTilesetPixels, ATileSpriteLeavingTheBatchMayLoadAnotherTileset) {
  const TilesetSpec third{"third", 6, kFirst.margin, kFirst.spacing, 0, 0, kFirst.tiles};
  std::string xml = twoTilesetMap(dir.string(), {1, 2, 0, 0, 1, 0, 0, 0});
  xml.insert(xml.find("<layer"), tilesetXML(third, dir.string() + "/first.png"));
  Scene* scene = Scene::create();
  TMXTiledMap* map = TMXTiledMap::createWithXML(xml, "");
  ASSERT_NE(map, nullptr);
  scene->addChild(map);
  TMXLayer* layer = map->getLayer("L");
  ASSERT_NE(layer, nullptr);
  frame(scene);
  Sprite* sprite = layer->getTileAt(Vec2(0, 0));
  ASSERT_NE(sprite, nullptr);
  layer->setTileGID(third.firstGid, Vec2(3, 1));
  sprite->setOnExitCallback([layer] { layer->getTileAt(Vec2(3, 1)); });
  layer->setTileGID(kSecond.firstGid, Vec2(0, 0));
  sprite->setOnExitCallback(nullptr);
  ASSERT_EQ(layer->getTileAt(Vec2(0, 0)), sprite);
  TMXMapInfo* info = TMXMapInfo::createWithXML(xml, "");
  ASSERT_NE(info, nullptr);
  TMXTilesetInfo* second = info->getTilesets().at(1);
  EXPECT_EQ(sprite->getTexture(), tilesetTexture(*second));
  EXPECT_EQ(sprite->getTextureRect(), second->getRectForGID(kSecond.firstGid));
}

namespace {

// A 24 x 12 map of 16 x 16 tiles from one tileset row of four tiles, with a
// tile object lying exactly on a tile of its own kind (so it changes no pixel).
constexpr int kSeamTile = 16, kSeamColumns = 24, kSeamRows = 12;
const RGB kSeamColours[] = {{200, 120, 120}, {120, 200, 120}, {120, 120, 200}, {200, 200, 120}};
const RGB kBlack{0, 0, 0};

// The tileset's texel (x, y) of a tile: solid, or graded so that a texel
// taken for its neighbour shows.
RGB seamTexel(int tile, int x, int y, bool graded) {
  if (!graded) return kSeamColours[tile];
  return {40 * tile + 7 * x, 10 + 9 * y, 200 - 6 * x - 5 * y};
}

struct SeamCase {
  const char* name;
  int margin, spacing;    // the gutters are black
  std::vector<int> used;  // tiles of the map, cycled through
  bool graded;
  float scale, rotation;
  Vec2 position;
  bool exact;  // every pixel the texel it shows; else within the used tiles' colours
};

const SeamCase kSeamCases[] = {
    {"black margin and spacing, scaled to fit, between pixels",
     1,
     1,
     {0, 1, 2, 3},
     false,
     0.3375f,
     0,
     Vec2(10.37f, 12.61f),
     false},
    {"black margin and spacing, turned and zoomed out",
     1,
     1,
     {0, 1, 2, 3},
     false,
     0.5f,
     30,
     Vec2(60.3f, -20.8f),
     false},
    {"black margin and spacing, zoomed in between pixels",
     1,
     1,
     {0, 1, 2, 3},
     false,
     2.3f,
     0,
     Vec2(-7.45f, -3.3f),
     false},
    {"tiles packed edge to edge, only one used", 0, 0, {0}, false, 0.45f, 0, Vec2(5.5f, 3.25f), false},
    {"scale 1 on whole pixels", 1, 1, {0, 1, 2, 3}, true, 1, 0, Vec2(3, 5), true},
    {"scale 1 on whole pixels, packed", 0, 0, {0, 1, 2, 3}, true, 1, 0, Vec2(-20, -7), true},
    {"scale 1 on whole pixels, a quarter turn", 1, 1, {0, 1, 2, 3}, true, 1, 90, Vec2(150, 96), true},
};

int seamTileAt(const SeamCase& c, int column, int row) {
  return c.used[static_cast<size_t>(column + row) % c.used.size()];
}

std::string seamMapXML(const SeamCase& c, const std::string& image) {
  const int n = 4, width = 2 * c.margin + n * kSeamTile + (n - 1) * c.spacing, height = 2 * c.margin + kSeamTile;
  std::string csv;
  for (int row = 0; row < kSeamRows; ++row)
    for (int column = 0; column < kSeamColumns; ++column)
      csv += (csv.empty() ? "" : ",") + std::to_string(seamTileAt(c, column, row) + 1);
  const int objectColumn = 2, objectRow = 3;
  return "<map orientation=\"orthogonal\" width=\"24\" height=\"12\" tilewidth=\"16\" tileheight=\"16\">"
         "<tileset firstgid=\"1\" name=\"seams\" tilewidth=\"16\" tileheight=\"16\" margin=\"" +
         std::to_string(c.margin) + "\" spacing=\"" + std::to_string(c.spacing) + "\"><image source=\"" + image +
         "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\"/></tileset><layer name=\"L\" width=\"24\" height=\"12\"><data encoding=\"csv\">" + csv +
         "</data></layer><objectgroup name=\"O\"><object id=\"1\" gid=\"" +
         std::to_string(seamTileAt(c, objectColumn, objectRow) + 1) + "\" x=\"" +
         std::to_string(objectColumn * kSeamTile) + "\" y=\"" + std::to_string((objectRow + 1) * kSeamTile) +
         "\" width=\"16\" height=\"16\"/></objectgroup></map>";
}

}  // namespace

class SeamPixels : public TileMapPixels {
 protected:
  void everyTileASprite(TMXLayer* layer) {
    for (int row = 0; row < kSeamRows; ++row)
      for (int column = 0; column < kSeamColumns; ++column)
        ASSERT_NE(layer->getTileAt(Vec2(static_cast<float>(column), static_cast<float>(row))), nullptr);
  }
  // The case's tileset image (four tiles in a row, black gutters), named for it.
  std::string writeSeamTileset(const SeamCase& c, const std::string& name) {
    const std::string image = (dir / (name + ".png")).string();
    const int width = 2 * c.margin + 4 * kSeamTile + 3 * c.spacing, height = 2 * c.margin + kSeamTile;
    const bool ok = mirel2d_test::writePng(image, width, height, [&](int x, int y) {
      const int step = kSeamTile + c.spacing, column = (x - c.margin) / step, inTile = (x - c.margin) % step;
      const bool tile = x >= c.margin && y >= c.margin && y < c.margin + kSeamTile && column < 4 && inTile < kSeamTile;
      return opaque(tile ? seamTexel(column, inTile, y - c.margin, c.graded) : kBlack);
    });
    EXPECT_TRUE(ok) << image;
    return image;
  }
  // Pixels of the map (away from its outline) that are not what the case
  // says, naming a few.
  int wrongPixels(const SeamCase& c, TMXTiledMap* map, const std::string& what) {
    const std::vector<unsigned char> rgba = windowPixels();
    RGB low{255, 255, 255}, high{0, 0, 0};
    for (int tile : c.used)
      for (int k = 0; k < 3; ++k) {
        low[k] = std::min(low[k], kSeamColours[tile][k]);
        high[k] = std::max(high[k], kSeamColours[tile][k]);
      }
    const float edge = 1.5f / c.scale, W = kSeamColumns * kSeamTile, H = kSeamRows * kSeamTile;
    int wrong = 0, checked = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) {
        const Vec2 p = map->convertToNodeSpace(Vec2(x + 0.5f, y + 0.5f));
        if (p.x < edge || p.y < edge || p.x > W - edge || p.y > H - edge) continue;
        ++checked;
        const unsigned char* px = &rgba[(static_cast<size_t>(y) * 200 + static_cast<size_t>(x)) * 4];
        const RGB got{px[0], px[1], px[2]};
        bool ok = true;
        RGB want = low;
        if (c.exact) {
          const int mx = static_cast<int>(std::floor(p.x)), myDown = static_cast<int>(H - 1 - std::floor(p.y));
          want = seamTexel(seamTileAt(c, mx / kSeamTile, myDown / kSeamTile), mx % kSeamTile, myDown % kSeamTile,
                           c.graded);
          ok = got == want;
        } else {
          for (int k = 0; k < 3; ++k) ok = ok && got[k] >= low[k] - 2 && got[k] <= high[k] + 2;
        }
        if (ok) continue;
        if (++wrong <= 5)
          ADD_FAILURE() << what << ": at " << x << ", " << y << " got " << got[0] << "," << got[1] << "," << got[2]
                        << (c.exact ? " want " : " outside the tiles' colours from ") << want[0] << "," << want[1]
                        << "," << want[2] << " (map point " << p.x << ", " << p.y << ")";
      }
    EXPECT_GT(checked, 2000) << what << ": the map covers much of the window";
    return wrong;
  }
};

// Twice: from the tiles' copy with repeated edges, then (away from scale 1,
// where half a texel in would show) from the image itself, as when that copy
// would pass the largest texture the GPU takes (the images are at most 69
// wide, their copies 72).
TEST_F(SeamPixels, TilesNeverShowWhatLiesBesideThemInTheTileset) {
  struct Restore {
    ~Restore() { Configuration::getInstance()->setMaxTextureSize(0); }
  } restore;
  for (int largest : {0, 70}) {
    Configuration::getInstance()->setMaxTextureSize(largest);
    for (const SeamCase& c : kSeamCases) {
      if (largest && c.exact) continue;
      SCOPED_TRACE(::testing::Message() << c.name << (largest ? ", past the largest texture" : ""));
      const std::string image =
          writeSeamTileset(c, "seams_" + std::to_string(&c - kSeamCases) + "_" + std::to_string(largest));
      Scene* scene = Scene::create();
      TMXTiledMap* map = TMXTiledMap::createWithXML(seamMapXML(c, image), "");
      ASSERT_NE(map, nullptr);
      map->setScale(c.scale);
      map->setRotation(c.rotation);
      map->setPosition(c.position);
      scene->addChild(map);
      frame(scene);
      EXPECT_EQ(wrongPixels(c, map, "tiles"), 0);
      if (largest && &c == kSeamCases + 1) mirel2d_test::keepShot(windowPixels(), 200, 100, "tileset_past_largest");
      TMXLayer* layer = map->getLayer("L");
      ASSERT_NE(layer, nullptr);
      EXPECT_EQ(layer->getTexture()->getCellCopyName() != 0, largest == 0) << "a copy within the largest texture only";

      // Every tile a sprite: the same pixels.
      everyTileASprite(layer);
      frame(scene);
      EXPECT_EQ(wrongPixels(c, map, "sprites"), 0);
    }
  }
}

// Tile sprites, tile objects and the layer show the tileset's image itself
// with the tileset's own rectangles; a rectangle of getRectForGID cut from
// any of them shows exactly that tile, scaled, turned and between pixels,
// never its neighbours or the gutters; the image drawn whole shows all of it.
TEST_F(SeamPixels, TileSpritesAndObjectsShowTheTilesetsOwnRectanglesOfItsImage) {
  const SeamCase& c = kSeamCases[0];  // solid tiles, black margin and spacing
  const std::string path = writeSeamTileset(c, "own_rectangles");
  Scene* scene = Scene::create();
  TMXTiledMap* map = TMXTiledMap::createWithXML(seamMapXML(c, path), "");
  ASSERT_NE(map, nullptr);
  map->setScale(2.6f);
  map->setRotation(10);
  map->setPosition(Vec2(4.3f, 3.7f));
  scene->addChild(map);
  TMXLayer* layer = map->getLayer("L");
  ASSERT_NE(layer, nullptr);
  TMXTilesetInfo* ts = layer->getTileSet();
  ASSERT_NE(ts, nullptr);
  Texture2D* image = TextureCache::getInstance()->addImage(path);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(layer->getTexture(), image) << "the layer's texture is the tileset's image";
  const Vec2 at(1, 10);
  Sprite* tile = layer->getTileAt(at);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->getTexture(), image);
  EXPECT_EQ(tile->getTextureRect(), ts->getRectForGID(layer->getTileGIDAt(at)));
  TMXObjectGroup* group = map->getObjectGroup("O");
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->getObjects().size(), 1u);
  TMXObject* object = group->getObjects().at(0);
  auto* shown = dynamic_cast<Sprite*>(object->getNode());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getTexture(), image);
  EXPECT_EQ(shown->getTextureRect(), ts->getRectForGID(object->getGid()));

  // The tile animated to the next one, as a script does it.
  const int next = (seamTileAt(c, 1, 10) + 1) % 4;
  tile->setTextureRect(ts->getRectForGID(static_cast<uint32_t>(next + 1)));
  // Tile 4 cut from the layer's texture, turned and scaled between pixels.
  auto* cut = new Sprite();
  ASSERT_TRUE(cut->initWithTexture(layer->getTexture(), ts->getRectForGID(4)));
  cut->autorelease();
  cut->setScale(2.3f);
  cut->setRotation(20);
  cut->setPosition(Vec2(160.3f, 62.6f));
  scene->addChild(cut);
  // The whole image, at scale 1 on whole pixels.
  Sprite* whole = Sprite::create(path);
  ASSERT_NE(whole, nullptr);
  whole->setAnchorPoint(Vec2());
  whole->setPosition(Vec2(120, 10));
  scene->addChild(whole);
  frame(scene);
  const std::vector<unsigned char> rgba = windowPixels();
  mirel2d_test::keepShot(rgba, 200, 100, "tileset_rectangles");
  // The tile sprite's cell in the map's space.
  const float y0 = static_cast<float>((kSeamRows - 1 - 10) * kSeamTile);
  struct Box {
    Node* node;
    Rect box;
    float scale;
    RGB want;
    const char* what;
  };
  const Box boxes[] = {
      {map, Rect(16, y0, 16, 16), 2.6f, kSeamColours[next], "the animated tile sprite"},
      {cut, Rect(0, 0, 16, 16), 2.3f, kSeamColours[3], "a sprite cut from the layer's texture"},
  };
  for (const Box& b : boxes) {
    int wrong = 0, checked = 0;
    // Filtering reaches half a texel beyond a quad's edge: look from a third of a pixel in.
    const float edge = 0.35f / b.scale;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) {
        const Vec2 p = b.node->convertToNodeSpace(Vec2(x + 0.5f, y + 0.5f));
        if (p.x < b.box.getMinX() + edge || p.y < b.box.getMinY() + edge || p.x > b.box.getMaxX() - edge ||
            p.y > b.box.getMaxY() - edge)
          continue;
        ++checked;
        const unsigned char* px = &rgba[(static_cast<size_t>(y) * 200 + static_cast<size_t>(x)) * 4];
        if (!near(RGB{px[0], px[1], px[2]}, b.want) && ++wrong <= 3)
          ADD_FAILURE() << b.what << ": at " << x << ", " << y << " "
                        << near(RGB{px[0], px[1], px[2]}, b.want).message();
      }
    EXPECT_GT(checked, 500) << b.what;
    EXPECT_EQ(wrong, 0) << b.what;
  }
  // The whole image: its gutter's corner and a texel of its first tile.
  EXPECT_TRUE(near(window(120, 27), kBlack)) << "the image's top-left gutter";
  EXPECT_TRUE(near(window(129, 18), kSeamColours[0])) << "the image's first tile";
  EXPECT_TRUE(near(window(120 + 1 + 3 * 17 + 8, 18), kSeamColours[3])) << "the image's last tile";
}

// Nearest filtering set on the tileset's image once the map is loaded
// reaches the tiles, drawn by the layer and as sprites: every pixel is one
// of the tileset's texels.
TEST_F(SeamPixels, NearestFilteringSetOnTheImageAfterTheMapLoadedReachesItsTiles) {
  SeamCase c = kSeamCases[2];  // zoomed in between pixels
  c.graded = true;
  const std::string path = writeSeamTileset(c, "alias_after_load");
  std::set<RGB> texels;
  for (int tile : c.used)
    for (int y = 0; y < kSeamTile; ++y)
      for (int x = 0; x < kSeamTile; ++x) texels.insert(seamTexel(tile, x, y, true));
  Scene* scene = Scene::create();
  TMXTiledMap* map = TMXTiledMap::createWithXML(seamMapXML(c, path), "");
  ASSERT_NE(map, nullptr);
  map->setScale(c.scale);
  map->setPosition(c.position);
  scene->addChild(map);
  auto notTexels = [&](const std::string& what) {
    const std::vector<unsigned char> rgba = windowPixels();
    const float edge = 1.5f / c.scale;
    int count = 0, checked = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) {
        const Vec2 p = map->convertToNodeSpace(Vec2(x + 0.5f, y + 0.5f));
        if (p.x < edge || p.y < edge || p.x > kSeamColumns * kSeamTile - edge || p.y > kSeamRows * kSeamTile - edge)
          continue;
        ++checked;
        const unsigned char* px = &rgba[(static_cast<size_t>(y) * 200 + static_cast<size_t>(x)) * 4];
        count += texels.count(RGB{px[0], px[1], px[2]}) ? 0 : 1;
      }
    EXPECT_GT(checked, 2000) << what;
    return count;
  };
  frame(scene);
  EXPECT_GT(notTexels("filtered"), 1000) << "linear filtering blends neighbouring texels";
  TextureCache::getInstance()->addImage(path)->setAliasTexParameters();
  frame(scene);
  EXPECT_EQ(notTexels("nearest, drawn by the layer"), 0);
  TMXLayer* layer = map->getLayer("L");
  ASSERT_NE(layer, nullptr);
  everyTileASprite(layer);
  frame(scene);
  EXPECT_EQ(notTexels("nearest, as sprites"), 0);
}

// A tileset image changed on disk is drawn anew: dropped from the cache, when
// its map is loaded again; reloaded into its texture, at once.
TEST_F(TileMapPixels, ATilesetImageChangedOnDiskIsDrawnAnew) {
  Scene* scene = Scene::create();
  auto load = [&] {
    scene->removeAllChildren();
    TMXTiledMap* map = TMXTiledMap::createWithXML(mapXML(image), "");
    EXPECT_NE(map, nullptr);
    if (!map) return;
    map->setScale(4);
    scene->addChild(map);
  };
  auto rewrite = [&](const RGB& c) {
    ASSERT_TRUE(mirel2d_test::writePng(image, 16, 8, [&](int, int) { return opaque(c); }));
  };
  load();
  frame(scene);
  EXPECT_TRUE(near(window(8, 48), kRed));
  rewrite(kYellow);
  TextureCache::getInstance()->removeTextureForKey(image);
  load();
  frame(scene);
  EXPECT_TRUE(near(window(8, 48), kYellow)) << "dropped and loaded again";
  EXPECT_TRUE(near(window(80, 48), kYellow));
  rewrite(kGreen);
  ASSERT_TRUE(TextureCache::getInstance()->reloadTexture(image));
  frame(scene);
  EXPECT_TRUE(near(window(8, 48), kGreen)) << "reloaded into the texture the map draws";
  int held = 0;
  for (Texture2D* t : TextureCache::getInstance()->getAllTextures())
    held += t->getPath().find(image) != std::string::npos ? 1 : 0;
  EXPECT_EQ(held, 1) << "one texture for the tileset";
}

namespace {

// One layer from an RGBA tileset (an opaque tile, a half-transparent one) and
// an RGB one, over grey, at half opacity.
const RGB kGrey{90, 90, 90};
const mirel2d_test::Rgba8 kWithAlpha[] = {{220, 40, 40, 255}, {40, 220, 40, 128}};
const RGB kWithoutAlpha{40, 40, 220};

struct FadeCase {
  const char* name;
  std::vector<uint32_t> gids;  // 1, 2: the RGBA tileset's; 3: the RGB one's
  bool tileOpacity;            // the layer's tile opacity, else the node's
};

const FadeCase kFadeCases[] = {
    {"RGBA tileset first, node opacity", {1, 3, 2, 3}, false},
    {"RGB tileset first, node opacity", {3, 1, 3, 2}, false},
    {"RGBA tileset first, tile opacity", {1, 3, 2, 3}, true},
    {"RGB tileset first, tile opacity", {3, 2, 3, 1}, true},
};

}  // namespace

TEST_F(TileMapPixels, EveryTilesetOfALayerFadesByTheBlendFormula) {
  const std::string rgba = (dir / "rgba.png").string(), rgb = (dir / "rgb.png").string();
  ASSERT_TRUE(mirel2d_test::writePng(rgba, 16, 8, [](int x, int) { return kWithAlpha[x / 8]; }));
  ASSERT_TRUE(mirel2d_test::writePng(
      rgb, 8, 8, [](int, int) { return opaque(kWithoutAlpha); }, true));
  for (const FadeCase& c : kFadeCases) {
    SCOPED_TRACE(c.name);
    std::string csv;
    for (uint32_t g : c.gids) csv += (csv.empty() ? "" : ",") + std::to_string(g);
    const std::string xml =
        "<map orientation=\"orthogonal\" width=\"4\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">"
        "<tileset firstgid=\"1\" name=\"rgba\" tilewidth=\"8\" tileheight=\"8\"><image source=\"" +
        rgba +
        "\" width=\"16\" height=\"8\"/></tileset><tileset firstgid=\"3\" name=\"rgb\" tilewidth=\"8\" "
        "tileheight=\"8\"><image source=\"" +
        rgb +
        "\" width=\"8\" height=\"8\"/></tileset><layer name=\"L\" width=\"4\" height=\"1\"><data encoding=\"csv\">" +
        csv + "</data></layer></map>";
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(90, 90, 90, 255)));
    TMXTiledMap* map = TMXTiledMap::createWithXML(xml, "");
    ASSERT_NE(map, nullptr);
    map->setScale(4);
    map->setPosition(Vec2(20, 30));
    scene->addChild(map);
    TMXLayer* layer = map->getLayer("L");
    ASSERT_NE(layer, nullptr);
    if (c.tileOpacity) {
      layer->setTileOpacity(128);
    } else {
      layer->setOpacity(128);
    }
    frame(scene);
    for (size_t i = 0; i < c.gids.size(); ++i) {
      const mirel2d_test::Rgba8 texel = c.gids[i] == 3 ? opaque(kWithoutAlpha) : kWithAlpha[c.gids[i] - 1];
      // Source over: the texel's alpha times the layer's, over the grey.
      const double a = texel[3] / 255.0 * 128 / 255.0;
      RGB want;
      for (int k = 0; k < 3; ++k) want[k] = static_cast<int>(std::lround(texel[k] * a + kGrey[k] * (1 - a)));
      const RGB got = window(20 + 32 * static_cast<int>(i) + 16, 30 + 16);
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(got[k], want[k], 3) << "tile " << i << " (gid " << c.gids[i] << ") channel " << k;
    }
  }
}

namespace {

// Maps far bigger than the window, every cell the same solid tile: wherever
// the view goes, however turned or scaled, no pixel shows the background.
const RGB kFloor{60, 180, 90};

struct OrientationCase {
  const char* name;
  const char* attributes;  // of the map element
  int tileW, tileH;
};

const OrientationCase kOrientations[] = {
    {"orthogonal", "orientation=\"orthogonal\"", 16, 16},
    {"isometric", "orientation=\"isometric\"", 32, 16},
    {"staggered rows", "orientation=\"staggered\" staggeraxis=\"y\" staggerindex=\"odd\"", 32, 16},
    {"staggered columns", "orientation=\"staggered\" staggeraxis=\"x\" staggerindex=\"even\"", 16, 32},
    {"hexagonal rows", "orientation=\"hexagonal\" staggeraxis=\"y\" staggerindex=\"even\" hexsidelength=\"8\"", 16, 16},
    {"hexagonal columns", "orientation=\"hexagonal\" staggeraxis=\"x\" staggerindex=\"odd\" hexsidelength=\"6\"", 16,
     16},
};

struct ViewStep {
  float scale, rotation;
  Vec2 scroll;  // of the map's centre from the window's
};

const ViewStep kViewSteps[] = {
    {1, 0, Vec2(0, 0)},          {1, 0, Vec2(37.3f, -21.7f)},      {1, 0, Vec2(-74.6f, 43.4f)},
    {1, 0, Vec2(111.9f, 65.1f)}, {0.7f, 30, Vec2(-20.5f, 10.25f)}, {0.7f, -120, Vec2(60, -30)},
    {1.6f, 75, Vec2(5.5f, 80)},  {2.5f, 0, Vec2(-150.3f, 7.7f)},
};

std::string floorMapXML(const OrientationCase& o, const std::string& image, int size) {
  std::string csv;
  for (int i = 0; i < size * size; ++i) csv += i ? ",1" : "1";
  const std::string n = std::to_string(size);
  return "<map " + std::string(o.attributes) + " width=\"" + n + "\" height=\"" + n + "\" tilewidth=\"" +
         std::to_string(o.tileW) + "\" tileheight=\"" + std::to_string(o.tileH) +
         "\"><tileset firstgid=\"1\" name=\"floor\" tilewidth=\"" + std::to_string(o.tileW) + "\" tileheight=\"" +
         std::to_string(o.tileH) + "\"><image source=\"" + image + "\" width=\"" + std::to_string(o.tileW) +
         "\" height=\"" + std::to_string(o.tileH) + "\"/></tileset><layer name=\"L\" width=\"" + n + "\" height=\"" +
         n + "\"><data encoding=\"csv\">" + csv + "</data></layer></map>";
}

}  // namespace

class ViewEdgePixels : public TileMapPixels {
 protected:
  // Window pixels in [x0, x1) x [y0, y1) not showing the floor.
  int bare(int x0, int y0, int x1, int y1) {
    const std::vector<unsigned char> rgba = windowPixels();
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * 200 + static_cast<size_t>(x)) * 4];
        if (!near(RGB{p[0], p[1], p[2]}, kFloor) && ++count <= 3)
          ADD_FAILURE() << "bare at " << x << ", " << y << ": " << near(RGB{p[0], p[1], p[2]}, kFloor).message();
      }
    return count;
  }
  // An orthogonal map of size x size cells, every one the floor tile (16 x 16).
  TMXTiledMap* floorMap(int size) {
    const std::string image = (dir / "floor.png").string();
    if (!mirel2d_test::writePng(image, 16, 16, [](int, int) { return opaque(kFloor); })) return nullptr;
    return TMXTiledMap::createWithXML(floorMapXML(kOrientations[0], image, size), "");
  }
};

TEST_F(ViewEdgePixels, TilesAtTheViewsEdgesAreDrawnWhereverItGoes) {
  for (const OrientationCase& o : kOrientations) {
    SCOPED_TRACE(o.name);
    const std::string image =
        (dir / (std::string("floor_") + std::to_string(o.tileW) + "x" + std::to_string(o.tileH) + ".png")).string();
    ASSERT_TRUE(mirel2d_test::writePng(image, o.tileW, o.tileH, [](int, int) { return opaque(kFloor); }));
    Scene* scene = Scene::create();
    TMXTiledMap* map = TMXTiledMap::createWithXML(floorMapXML(o, image, 64), "");
    ASSERT_NE(map, nullptr);
    map->setAnchorPoint(Vec2(0.5f, 0.5f));
    scene->addChild(map);
    for (const ViewStep& step : kViewSteps) {
      SCOPED_TRACE(::testing::Message() << "scale " << step.scale << ", turned " << step.rotation << ", scrolled "
                                        << step.scroll.x << ", " << step.scroll.y);
      map->setScale(step.scale);
      map->setRotation(step.rotation);
      map->setPosition(Vec2(100, 50) + step.scroll);
      frame(scene);
      EXPECT_EQ(bare(0, 0, 200, 100), 0);
    }
  }
}

TEST_F(ViewEdgePixels, TallTilesAndTileOffsetsReachIntoTheViewFromCellsOutsideIt) {
  // 16 x 48 tiles moved 40 left, on the bottom row of a 40 x 10 map of 16 x 16
  // cells placed so that every cell lies below the window or right of it.
  const std::string image = (dir / "tall.png").string();
  ASSERT_TRUE(mirel2d_test::writePng(image, 16, 48, [](int, int) { return opaque(kFloor); }));
  std::string csv;
  for (int i = 0; i < 400; ++i) csv += std::string(i ? "," : "") + (i >= 360 ? "1" : "0");
  const std::string xml =
      "<map orientation=\"orthogonal\" width=\"40\" height=\"10\" tilewidth=\"16\" tileheight=\"16\">"
      "<tileset firstgid=\"1\" name=\"tall\" tilewidth=\"16\" tileheight=\"48\"><tileoffset x=\"-40\" y=\"0\"/>"
      "<image source=\"" +
      image +
      "\" width=\"16\" height=\"48\"/></tileset><layer name=\"L\" width=\"40\" height=\"10\">"
      "<data encoding=\"csv\">" +
      csv + "</data></layer></map>";
  Scene* scene = Scene::create();
  TMXTiledMap* map = TMXTiledMap::createWithXML(xml, "");
  ASSERT_NE(map, nullptr);
  // The bottom row's cells span y -30..-14; the tiles reach up to y 18.
  map->setPosition(Vec2(-400, -30));
  scene->addChild(map);
  frame(scene);
  EXPECT_EQ(bare(0, 0, 200, 17), 0);
  // Raised into the window: the cells of x 38, 39 start right of it (at 208
  // and 224), their tiles are drawn at 168..200.
  map->setPosition(Vec2(-400, 20));
  frame(scene);
  EXPECT_EQ(bare(168, 20, 200, 68), 0);
}

// A program of the layer's own may move its vertices anywhere: the layer
// queues its tiles wherever they lie.
TEST_F(ViewEdgePixels, ALayerWithAProgramOfItsOwnDrawsTilesOutsideTheView) {
  Scene* scene = Scene::create();
  TMXTiledMap* map = floorMap(12);
  ASSERT_NE(map, nullptr);
  TMXLayer* layer = map->getLayer("L");
  ASSERT_NE(layer, nullptr);
  GLProgram* program = GLProgram::createWithByteArrays(
      "attribute vec4 a_position; attribute vec4 a_color; attribute vec2 a_texCoord; varying vec4 v_color;"
      "varying vec2 v_texCoord; void main() {"
      "  gl_Position = u_PMatrix * (a_position + vec4(400.0, 0.0, 0.0, 0.0));"
      "  v_color = a_color; v_texCoord = a_texCoord; }",
      "varying vec4 v_color; varying vec2 v_texCoord;"
      "void main() { gl_FragColor = v_color * texture2D(u_texture0, v_texCoord); }");
  ASSERT_NE(program, nullptr);
  layer->setGLProgram(program);
  // 192 x 192 map pixels left of the window, moved 400 right into it.
  map->setPosition(Vec2(-396, -40));
  scene->addChild(map);
  frame(scene);
  EXPECT_EQ(bare(6, 0, 194, 100), 0);
}

// Kept quads of the cells a view has left go after a while: a long pan over a
// big map holds only the blocks of its last views.
TEST_F(ViewEdgePixels, APanOverABigMapKeepsOnlyTheQuadsOfItsLastViews) {
  Scene* scene = Scene::create();
  // Two blocks of quads a row.
  TMXTiledMap* map = floorMap(512);
  ASSERT_NE(map, nullptr);
  TMXLayer* layer = map->getLayer("L");
  ASSERT_NE(layer, nullptr);
  scene->addChild(map);
  for (int f = 0; f < 128; ++f) {
    map->setPosition(Vec2(-62.0f * static_cast<float>(f), -62.0f * static_cast<float>(f)));
    frame(scene);
  }
  EXPECT_EQ(bare(0, 0, 200, 100), 0);
  for (int f = 0; f < 120; ++f) frame(scene);
  // The last view reaches 9 rows at most, each within one block.
  EXPECT_LE(layer->getKeptQuadBlockCount(), 9u);
  EXPECT_GT(layer->getKeptQuadBlockCount(), 0u);
  // Back where the pan began: its blocks are made again.
  map->setPosition(Vec2(0, 0));
  frame(scene);
  EXPECT_EQ(bare(0, 0, 200, 100), 0);
}
