// The tile-map parser and nodes without a GL context: object outlines in the
// map's space, chunked layers, data that does not decode to the layer,
// numbers out of any range, and tile sprites whose exit handlers change their
// layer.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "2d/TMXTiledMap.h"
#include "TestSupport.h"
#include "base/AutoreleasePool.h"
#include "platform/Image.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

using namespace mirel2d;

namespace {

// The layerSize text is spliced inside the width attribute, so the caller's string closes that
// quote and opens the next one: the default 3" height="2 becomes width="3" height="2". Only the
// layer takes this size; the map itself stays 3 x 2 tiles of 10 x 10.
std::string mapWith(const std::string& layerData, const std::string& objects = "",
                    const std::string& layerSize = "3\" height=\"2") {
  return "<map orientation=\"orthogonal\" width=\"3\" height=\"2\" tilewidth=\"10\" tileheight=\"10\">"
         "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"10\" tileheight=\"10\"/>"
         "<layer name=\"L\" width=\"" +
         layerSize + "\">" + layerData +
         "</layer>"
         "<objectgroup name=\"G\">" +
         objects + "</objectgroup></map>";
}

// Gives back an autoreleased info, or null when the XML is refused, so callers compare with
// nullptr and must not release the result. Whoever needs it past the next clearing of the pool has
// to retain it.
TMXMapInfo* parse(const std::string& xml) {
  auto* info = new TMXMapInfo();
  const bool ok = info->initWithXML(xml, "");
  // A refused info never reaches the autorelease pool, so the reference from new is dropped here
  // by hand.
  if (!ok) {
    info->release();
    return nullptr;
  }
  info->autorelease();
  return info;
}

}  // namespace

// One object of each outline kind goes through the parser and then through a group built by hand.
// The object without an outline child gets the four corners of its width and height, starting at
// its top left and running down to y = -2.
TEST(TileMapObjects, OutlinesAreInTheMapSpaceRelativeToTheObject) {
  TMXMapInfo* info = parse(mapWith("<data encoding=\"csv\">1,0,0,0,0,1</data>",
                                   "<object id=\"1\" x=\"5\" y=\"4\" width=\"6\" height=\"2\"/>"
                                   "<object id=\"2\" x=\"10\" y=\"10\"><polygon points=\"0,0 4,-2 3,5\"/></object>"
                                   "<object id=\"3\" x=\"1\" y=\"1\"><polyline points=\"0,0 2,0\"/></object>"));
  ASSERT_NE(info, nullptr);
  // The group comes from new and belongs to the test until the release at the end, while the info
  // stays with the autorelease pool.
  auto* group = new TMXObjectGroup(info->getObjectGroups().at(0), info);
  ASSERT_EQ(group->getObjects().size(), 3u);
  // Worked for the polygon: the object's y of 10 becomes 20 - 10 = 10, and its point 4,-2 becomes
  // (4, 2), because the points are relative to the object and only change sign. The rectangle's y
  // of 4 becomes 20 - 4 = 16.
  struct Case {
    int type;
    Vec2 offset;
    std::vector<Vec2> points;
  };
  // Map height 20: y flips about it; outline points flip about the object.
  const Case cases[] = {
      {TMXObjectRect, Vec2(5, 16), {Vec2(0, 0), Vec2(6, 0), Vec2(6, -2), Vec2(0, -2)}},
      {TMXObjectPolygon, Vec2(10, 10), {Vec2(0, 0), Vec2(4, 2), Vec2(3, -5)}},
      {TMXObjectPolyline, Vec2(1, 19), {Vec2(0, 0), Vec2(2, 0)}},
  };
  for (size_t i = 0; i < 3; ++i) {
    TMXObject* o = group->getObjects().at(i);
    EXPECT_EQ(o->getType(), cases[i].type) << i;
    EXPECT_EQ(o->getOffset(), cases[i].offset) << i;
    // The sizes must agree before the loop below indexes both arrays with the same k.
    ASSERT_EQ(o->getPoints().size(), cases[i].points.size()) << i;
    for (size_t k = 0; k < cases[i].points.size(); ++k)
      EXPECT_EQ(o->getPoints()[k], cases[i].points[k]) << i << "/" << k;
    ASSERT_NE(o->getNode(), nullptr);
    // The node that stands for an object has to be a child of the group.
    EXPECT_EQ(o->getNode()->getParent(), group);
  }
  group->release();
}

TEST(TileMapLayers, ChunksLandAtTheirCoordinatesAndOutsideTilesAreLeftOut) {
  TMXMapInfo* info =
      parse(mapWith("<data encoding=\"csv\"><chunk x=\"1\" y=\"0\" width=\"3\" height=\"1\">4,5,6</chunk>"
                    "<chunk x=\"0\" y=\"1\" width=\"1\" height=\"1\">7</chunk></data>"));
  ASSERT_NE(info, nullptr);
  // The first chunk covers columns 1 to 3 of row 0: 4 and 5 land at indices 1 and 2, and 6 falls
  // in column 3 of a layer three wide, so it is dropped rather than wrapped into row 1. The 7
  // lands at 1 * 3 + 0 = 3. Cells that no chunk covers stay 0.
  const std::vector<uint32_t> want{0, 4, 5, 7, 0, 0};
  EXPECT_EQ(info->getLayers().at(0)->_tiles, want);
}

// The layer is 3 x 2, so exactly six tiles are wanted. A mismatch has to fail both the bare parse
// and the creation of the map node, instead of leaving a layer partly filled.
TEST(TileMapLayers, DataThatDoesNotFillTheLayerFailsTheMap) {
  const std::string bad[] = {
      "<data encoding=\"csv\">1,2,3</data>",                         // too few
      "<data encoding=\"csv\">1,2,3,4,5,6,7</data>",                 // too many
      "<data encoding=\"csv\">1,x,3,4,5,6</data>",                   // not a number
      "<data encoding=\"base64\">AQAAAA==</data>",                   // one tile of six
      "<data encoding=\"base64\" compression=\"zlib\">AAAA</data>",  // not a zlib stream
      "<data encoding=\"base64\" compression=\"lzma\">AAAA</data>",  // unknown compression
      "<data encoding=\"base64\">!!!!</data>",                       // not base64
      "<data><tile gid=\"1\"/></data>",                              // too few tiles
  };
  for (const std::string& data : bad) {
    EXPECT_EQ(parse(mapWith(data)), nullptr) << data;
    EXPECT_EQ(TMXTiledMap::createWithXML(mapWith(data), ""), nullptr) << data;
  }
  // 100000 x 100000 is ten thousand million tiles, more than 32 bits can count, so the product
  // must not wrap to a small number on its way to the limit check.
  EXPECT_EQ(parse(mapWith("<data encoding=\"csv\">1,2,3,4,5,6</data>", "", "100000\" height=\"100000")), nullptr)
      << "a layer past the tile limit";
  // The same helper with six good values does parse, which shows that the failures above come from
  // the data and not from the surrounding XML.
  EXPECT_NE(parse(mapWith("<data encoding=\"csv\">1,2,3,4,5,6</data>")), nullptr);
}

TEST(TileMapLayers, WritesOutsideTheLayerOrItsArrayChangeNothing) {
  TMXTiledMap* map = TMXTiledMap::createWithXML(mapWith("<data encoding=\"csv\">1,2,3,4,5,6</data>"), "");
  ASSERT_NE(map, nullptr);
  TMXLayer* layer = map->getLayer("L");
  ASSERT_NE(layer, nullptr);
  // This is a copy, not a reference, so the comparison at the end would notice a write to the
  // layer's own array.
  const std::vector<uint32_t> before = layer->getTiles();
  // The first three places are one step past the left, right and bottom edges of the 3 x 2 layer.
  // The huge ones would overflow an index worked out before the range check.
  const Vec2 outside[] = {Vec2(-1, 0), Vec2(3, 0), Vec2(0, 2), Vec2(1e9f, 1e9f), Vec2(-1e9f, 0)};
  for (const Vec2& p : outside) {
    layer->setTileGID(9, p, kTMXTileHorizontalFlag);
    layer->removeTileAt(p);
    EXPECT_EQ(layer->getTileGIDAt(p), 0u);
    EXPECT_EQ(layer->getTileAt(p), nullptr);
  }
  // The declared size grows but the array keeps its six tiles. Cell (40, 40) now lies inside the
  // size, yet counted row by row its index is 40 * 50 + 40 = 2040, so a check against the size
  // alone is not enough.
  layer->setLayerSize(Size(50, 50));
  layer->setTileGID(9, Vec2(40, 40));
  layer->removeTileAt(Vec2(49, 49));
  EXPECT_EQ(layer->getTileGIDAt(Vec2(40, 40)), 0u);
  EXPECT_EQ(layer->getTiles(), before);
}

// The image's width and height are optional in tilesets (embedded or in a TSX
// file): without them the image file gives the columns. A 256 × 256 image of
// 64-px tiles has four columns, so gid 6 (firstgid 1) is the second of row two.
TEST(TileMapTilesets, ColumnsComeFromTheImageWhenItsSizeIsNotGiven) {
  // mkdtemp writes the folder's real name over the X characters, so this must be a writable array
  // and not a pointer to a literal. The slash added next lets file names be appended directly.
  char pattern[] = "/tmp/mxtilesetXXXXXX";
  const std::string dir = std::string(mkdtemp(pattern)) + "/";
  std::vector<unsigned char> rgba(256 * 256 * 4, 200);
  auto* image = new Image();
  ASSERT_TRUE(image->initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), 256, 256, 8));
  ASSERT_TRUE(image->saveToFile(dir + "tiles.png", false));
  ASSERT_TRUE(image->saveToFile(dir + "tiles.jpg", true));
  image->release();
  // The argument has to bring the quote that closes the source attribute, which also lets it carry
  // further attributes: tiles.png" width="128" adds a width.
  auto tileset = [](const std::string& image) {
    return "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"64\" tileheight=\"64\"><image source=\"" + image +
           "/></tileset>";
  };
  // Gid 6 is index 5 from firstgid 1. Four columns put it at column 1, row 1. A given width of 128
  // makes two columns, so column 1, row 2, y = 128. A width of 384 makes six, so column 5, row 0,
  // x = 320. With no image to read there is one column, so row 5, y = 320.
  struct Case {
    const char* what;
    std::string tileset;
    Rect want;
  } cases[] = {
      {"embedded, no size", tileset("tiles.png\""), Rect(64, 64, 64, 64)},
      {"embedded JPEG, no size", tileset("tiles.jpg\""), Rect(64, 64, 64, 64)},
      {"embedded, only a width", tileset("tiles.png\" width=\"128\""), Rect(64, 128, 64, 64)},
      {"embedded, the size given wins", tileset("tiles.png\" width=\"384\" height=\"384\""), Rect(320, 0, 64, 64)},
      {"external, no size", "<tileset firstgid=\"1\" source=\"walls.tsx\"/>", Rect(64, 64, 64, 64)},
      {"image missing", tileset("none.png\""), Rect(0, 320, 64, 64)},
  };
  {
    // The braces close the stream, so the TSX file is complete on disk before the loop parses the
    // map that refers to it.
    std::ofstream tsx(dir + "walls.tsx");
    // The TSX carries no firstgid; that number belongs to the tileset element in the map.
    tsx << "<?xml version=\"1.0\"?><tileset name=\"walls\" tilewidth=\"64\" tileheight=\"64\">"
           "<image source=\"tiles.png\"/></tileset>";
  }
  for (const Case& c : cases) {
    const std::string xml =
        "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"64\" "
        "tileheight=\"64\">" +
        c.tileset +
        "<layer name=\"L\" width=\"1\" height=\"1\"><data encoding=\"csv\">6</data>"
        "</layer></map>";
    auto* info = new TMXMapInfo();
    ASSERT_TRUE(info->initWithXML(xml, dir)) << c.what;
    ASSERT_EQ(info->getTilesets().size(), 1u) << c.what;
    EXPECT_EQ(info->getTilesets().at(0)->getRectForGID(6), c.want) << c.what;
    info->release();
  }
  std::filesystem::remove_all(dir);
}

TEST(TileMapTilesets, ATilesetOfOneImagePerTileIsNamedOnceWithItsMap) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("mx_tilemap_collection_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string tmx = (dir / "island.tmx").string();
  {
    std::ofstream out(tmx);
    // "sheet" has one image for all its tiles (no tile uses it), "collection"
    // one image per tile.
    out << "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"10\" tileheight=\"10\">"
           "<tileset firstgid=\"1\" name=\"sheet\" tilewidth=\"10\" tileheight=\"10\">"
           "<image source=\"sheet.png\" width=\"10\" height=\"10\"/></tileset>"
           "<tileset firstgid=\"2\" name=\"collection\" tilewidth=\"10\" tileheight=\"10\">"
           "<tile id=\"0\"><image source=\"a.png\" width=\"10\" height=\"10\"/></tile>"
           "<tile id=\"1\"><image source=\"b.png\" width=\"10\" height=\"10\"/></tile></tileset>"
           "<layer name=\"L\" width=\"2\" height=\"1\"><data encoding=\"csv\">2,3</data></layer>"
           "<layer name=\"M\" width=\"2\" height=\"1\"><data encoding=\"csv\">3,2</data></layer></map>";
  }
  // The capture must exist before the map is created, since the message is expected while loading.
  mirel2d_test::LogCapture log;
  TMXTiledMap* map = TMXTiledMap::create(tmx);
  // None of the named images is written to the folder, and the map still has to load.
  ASSERT_NE(map, nullptr);
  // Both layers use both tiles of the collection, so a message sent per tile or per layer would be
  // counted more than once here.
  EXPECT_EQ(log.countContaining("one image per tile"), 1u);
  EXPECT_EQ(log.countContaining("island.tmx"), 1u);
  EXPECT_EQ(log.countContaining("'collection'"), 1u);
  EXPECT_EQ(log.countContaining("'sheet'"), 0u) << "a tileset with one image for all is not named";
  std::filesystem::remove_all(dir);
}

// ---------------------------------------------------------------- hostile numbers and handlers

namespace {

// A 4 x 4 map of 10 x 10 tiles from two tilesets of two tiles each, written
// with their images into a folder of their own.
class TileSpriteTest : public mirel2d_test::EngineTest {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("mx_tilemap_hostile_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // 20 x 10 pixels of four bytes each, which makes two tiles of 10 x 10 per image.
    std::vector<unsigned char> rgba(20 * 10 * 4, 128);
    auto* image = new Image();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), 20, 10, 8));
    for (const char* name : {"a.png", "b.png"}) ASSERT_TRUE(image->saveToFile((dir / name).string(), false));
    image->release();
  }
  void TearDown() override {
    // The engine's own teardown runs first, so the image files are still there while it works.
    EngineTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  // Empties the current autorelease pool at once. Objects held only by the pool die here, so a
  // test must retain its map before calling this.
  static void drain() { PoolManager::getInstance()->getCurrentPool()->clear(); }
  TMXTiledMap* twoTilesetMap() {
    std::string csv;
    // Each row reads 1,2,3,4, so columns 0 and 1 show tiles of a.png and columns 2 and 3 tiles of
    // b.png.
    for (int i = 0; i < 16; ++i) csv += std::string(i ? "," : "") + std::to_string(i % 4 + 1);
    const std::string xml =
        "<map orientation=\"orthogonal\" width=\"4\" height=\"4\" tilewidth=\"10\" tileheight=\"10\">"
        "<tileset firstgid=\"1\" name=\"a\" tilewidth=\"10\" tileheight=\"10\"><image source=\"a.png\" "
        "width=\"20\" height=\"10\"/></tileset><tileset firstgid=\"3\" name=\"b\" tilewidth=\"10\" "
        "tileheight=\"10\"><image source=\"b.png\" width=\"20\" height=\"10\"/></tileset><layer name=\"L\" "
        "width=\"4\" height=\"4\"><data encoding=\"csv\">" +
        csv + "</data></layer></map>";
    return TMXTiledMap::createWithXML(xml, dir.string());
  }
  std::filesystem::path dir;
};

}  // namespace

// Numbers of the file or of a script that no integer holds (NaN, infinities,
// huge, fractions of a tile) are clamped where they become integers: the map
// loads, and reads, writes and draws of its layer neither crash nor wrap.
TEST_F(TileSpriteTest, NumbersNoIntegerHoldsAreClamped) {
  const std::string xml =
      "<map orientation=\"hexagonal\" width=\"2\" height=\"1\" tilewidth=\"10\" tileheight=\"10\" "
      "hexsidelength=\"1e300\" infinite=\"1\"><tileset firstgid=\"1\" name=\"t\" tilewidth=\"nan\" "
      "tileheight=\"10\"><image source=\"a.png\" width=\"1e300\" height=\"10\"/></tileset>"
      "<layer name=\"L\" width=\"2\" height=\"1\"><data encoding=\"csv\"><chunk x=\"1e300\" y=\"-inf\" width=\"1\" "
      "height=\"1\">1</chunk><chunk x=\"0\" y=\"0\" width=\"1\" height=\"1\">1</chunk></data></layer></map>";
  TMXMapInfo* info = parse(xml);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->getHexSideLength(), std::numeric_limits<int>::max());
  ASSERT_EQ(info->getTilesets().size(), 1u);
  EXPECT_EQ(info->getTilesets().at(0)->_tileSize.width, 0.0f) << "NaN reads as no number";
  // A tile width of 0 cannot divide the image width, so the grid falls back to one column.
  EXPECT_EQ(info->getTilesets().at(0)->getGridCellForGID(5).columns, 1u);
  ASSERT_EQ(info->getLayers().size(), 1u);
  EXPECT_EQ(info->getLayers().at(0)->_tiles, (std::vector<uint32_t>{1, 0})) << "the chunk far away is left out";

  // An object a script makes from numbers no integer holds.
  ValueMap object;
  object["gid"] = Value(std::nan(""));
  object["id"] = Value(1e20);
  auto* made = new TMXObject(object, nullptr, Size(10, 10), Color3B());
  EXPECT_EQ(made->getGid(), 0u);
  EXPECT_EQ(made->getId(), std::numeric_limits<int>::max());
  made->release();

  TMXTiledMap* map = twoTilesetMap();
  ASSERT_NE(map, nullptr);
  TMXLayer* layer = map->getLayer("L");
  ASSERT_NE(layer, nullptr);
  const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
  // The last size is the layer's true one. It has to stay last, because the check after the loop
  // reads the layer as whole again.
  const Size sizes[] = {Size(0.5f, 4), Size(nan, nan), Size(inf, inf), Size(3e38f, 2), Size(-4, 4), Size(4, 4)};
  const Vec2 places[] = {Vec2(0.2f, 1), Vec2(0, 0), Vec2(nan, 0), Vec2(3e38f, -3e38f), Vec2(1, 1)};
  Renderer renderer;
  for (const Size& size : sizes) {
    SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height);
    layer->setLayerSize(size);
    for (const Vec2& p : places) {
      // The results of these calls are ignored on purpose: the point is that they return at all
      // for each pair of size and place.
      layer->getTileAt(p);
      layer->setTileGID(2, p);
      layer->getTileGIDAt(p);
      const Vec2 corner = layer->getPositionAt(p);
      // A NaN position is accepted only where the place asked for was itself NaN; a strange layer
      // size alone must not produce one.
      EXPECT_FALSE(std::isnan(corner.x) && !std::isnan(p.x)) << p.x;
    }
    layer->visit(&renderer, Mat4::createScale(0.5f, 0.5f, 1), 0);
  }
  EXPECT_EQ(layer->getTileGIDAt(Vec2(1, 1)), 2u) << "a whole layer again";
}

// A tile sprite moved to another tileset's image leaves the batch and comes
// back: its exit handler may replace the layer's tileset (held only by it),
// take the tile away or release the whole map meanwhile.
TEST_F(TileSpriteTest, ATileSpritesExitHandlerMayChangeItsLayer) {
  struct Case {
    const char* name;
    std::function<void(TMXLayer*)> onExit;
    bool keepsSprite;  // the sprite still shows the tile afterwards
  };
  const Case cases[] = {
      {"replaces the layer's tileset", [](TMXLayer* l) { l->setTileSet(nullptr); }, true},
      {"takes the tile away", [](TMXLayer* l) { l->setTileGID(0, Vec2(0, 0)); }, false},
      {"releases the map", [](TMXLayer* l) { l->releaseMap(); }, false},
      {"changes the tile again", [](TMXLayer* l) { l->setTileGID(1, Vec2(0, 0)); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMXTiledMap* map = twoTilesetMap();
    ASSERT_NE(map, nullptr);
    // The drain below empties the pool and one handler releases the layer's map, so the test holds
    // a reference of its own until the end of the round.
    map->retain();
    TMXLayer* layer = map->getLayer("L");
    ASSERT_NE(layer, nullptr);
    // A tileset of the layer's own, held by nothing else once the handler replaces it.
    auto* own = new TMXTilesetInfo();
    own->_name = "own";
    // With a first gid of 5 and an image two tiles wide, this tileset covers gids 5 and 6.
    own->_firstGid = 5;
    own->_tileSize = Size(10, 10);
    own->_imageSize = Size(20, 10);
    own->_sourceImage = (dir / "b.png").string();
    layer->setTileSet(own);
    own->release();
    // The map has to be running, since a node taken off a parent that is not running gets no exit
    // call.
    map->onEnter();
    Sprite* sprite = layer->getTileAt(Vec2(0, 0));
    ASSERT_NE(sprite, nullptr);
    // The handler may make the layer drop the sprite, and the checks below still read it.
    sprite->retain();
    drain();
    sprite->setOnExitCallback([&c, layer] { c.onExit(layer); });
    // The cell showed gid 1 from a.png and gid 6 lies in b.png, so the sprite has to change
    // batches. The handler therefore runs in the middle of this call.
    layer->setTileGID(6, Vec2(0, 0));
    // Cleared before the map exits further down, which would otherwise run the handler a second
    // time.
    sprite->setOnExitCallback(nullptr);
    EXPECT_EQ(sprite->getParent() == layer && layer->getTileAt(Vec2(0, 0)) == sprite, c.keepsSprite);
    // 6 - 5 = 1, the second tile, hence x = 10. The layer's tileset is already null by now, so the
    // call must have kept hold of the old one while the handler ran.
    if (c.keepsSprite) EXPECT_EQ(sprite->getTextureRect(), Rect(10, 0, 10, 10)) << "tile 6 of the replaced tileset";
    sprite->release();
    Renderer renderer;
    // Drawing after the change shows whether the layer's batches were left in a usable state, even
    // with its tiles or tileset gone.
    map->visit(&renderer, Mat4::IDENTITY, 0);
    map->onExit();
    map->release();
    drain();
  }
}

// Releasing a layer's map takes its tiles before their sprites exit: a
// handler asking for tile sprites or changing tiles meanwhile finds none.
TEST_F(TileSpriteTest, ReleasingTheMapLetsTileSpritesExitHandlersAskForTiles) {
  TMXTiledMap* map = twoTilesetMap();
  ASSERT_NE(map, nullptr);
  map->retain();
  map->onEnter();
  TMXLayer* layer = map->getLayer("L");
  ASSERT_NE(layer, nullptr);
  int exits = 0;
  // Sprites are asked for in the first two rows only, so eight of the sixteen cells have one that
  // can exit.
  for (int i = 0; i < 8; ++i) {
    Sprite* sprite = layer->getTileAt(Vec2(static_cast<float>(i % 4), static_cast<float>(i / 4)));
    ASSERT_NE(sprite, nullptr);
    sprite->setOnExitCallback([layer, &exits] {
      ++exits;
      // Each handler goes over all sixteen cells, including those whose sprites have not exited
      // yet, and tries to write a tile into each.
      for (int k = 0; k < 16; ++k) {
        const Vec2 p(static_cast<float>(k % 4), static_cast<float>(k / 4));
        EXPECT_EQ(layer->getTileAt(p), nullptr);
        layer->setTileGID(3, p);
      }
    });
  }
  // Drops the pool's references first, so that releaseMap works on sprites that no pool keeps
  // alive.
  drain();
  layer->releaseMap();
  // Exactly one exit per sprite: the writes made by the handlers must not create new sprites or
  // bring tiles back.
  EXPECT_EQ(exits, 8);
  EXPECT_EQ(layer->getChildrenCount(), 0);
  EXPECT_TRUE(layer->getTiles().empty());
  map->onExit();
  map->release();
}

// A layer made again from other infos forgets its old tiles, sprites and
// tileset images.
TEST_F(TileSpriteTest, ALayerMadeAgainForgetsItsOldTilesAndImages) {
  TMXTiledMap* first = twoTilesetMap();
  ASSERT_NE(first, nullptr);
  TMXLayer* layer = first->getLayer("L");
  ASSERT_NE(layer, nullptr);
  // Makes a sprite from a.png first, so that there is something old for the second initialisation
  // to forget.
  ASSERT_NE(layer->getTileAt(Vec2(0, 0)), nullptr);
  auto* info = new TMXMapInfo();
  ASSERT_TRUE(info->initWithXML(
      "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"10\" tileheight=\"10\">"
      "<tileset firstgid=\"1\" name=\"b\" tilewidth=\"10\" tileheight=\"10\"><image source=\"b.png\" width=\"20\" "
      "height=\"10\"/></tileset><layer name=\"M\" width=\"1\" height=\"1\"><data encoding=\"csv\">2</data></layer>"
      "</map>",
      dir.string()));
  ASSERT_TRUE(layer->initWithTilesetInfo(info->getTilesets().at(0), info->getLayers().at(0), info));
  // The test's reference goes before the layer is used, so the layer must itself hold what it
  // needs from the new infos.
  info->release();
  EXPECT_EQ(layer->getChildrenCount(), 0) << "the old tile sprites went";
  EXPECT_EQ(layer->getLayerName(), "M");
  Sprite* sprite = layer->getTileAt(Vec2(0, 0));
  ASSERT_NE(sprite, nullptr);
  // Gid 2 is the second tile of b.png, hence x = 10; the old tile in this cell was gid 1 from
  // a.png.
  EXPECT_EQ(sprite->getTextureRect(), Rect(10, 0, 10, 10));
  EXPECT_NE(sprite->getTexture()->getPath().find("b.png"), std::string::npos);
}
