// The tile-map parser and nodes without a GL context: object outlines in the
// map's space, chunked layers, and data that does not decode to the layer.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "2d/TMXTiledMap.h"
#include "TestSupport.h"
#include "platform/Image.h"

using namespace mirel2d;

namespace {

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

TMXMapInfo* parse(const std::string& xml) {
  auto* info = new TMXMapInfo();
  const bool ok = info->initWithXML(xml, "");
  if (!ok) {
    info->release();
    return nullptr;
  }
  info->autorelease();
  return info;
}

}  // namespace

TEST(TileMapObjects, OutlinesAreInTheMapSpaceRelativeToTheObject) {
  TMXMapInfo* info = parse(mapWith("<data encoding=\"csv\">1,0,0,0,0,1</data>",
                                   "<object id=\"1\" x=\"5\" y=\"4\" width=\"6\" height=\"2\"/>"
                                   "<object id=\"2\" x=\"10\" y=\"10\"><polygon points=\"0,0 4,-2 3,5\"/></object>"
                                   "<object id=\"3\" x=\"1\" y=\"1\"><polyline points=\"0,0 2,0\"/></object>"));
  ASSERT_NE(info, nullptr);
  auto* group = new TMXObjectGroup(info->getObjectGroups().at(0), info);
  ASSERT_EQ(group->getObjects().size(), 3u);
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
    ASSERT_EQ(o->getPoints().size(), cases[i].points.size()) << i;
    for (size_t k = 0; k < cases[i].points.size(); ++k)
      EXPECT_EQ(o->getPoints()[k], cases[i].points[k]) << i << "/" << k;
    ASSERT_NE(o->getNode(), nullptr);
    EXPECT_EQ(o->getNode()->getParent(), group);
  }
  group->release();
}

TEST(TileMapLayers, ChunksLandAtTheirCoordinatesAndOutsideTilesAreLeftOut) {
  TMXMapInfo* info =
      parse(mapWith("<data encoding=\"csv\"><chunk x=\"1\" y=\"0\" width=\"3\" height=\"1\">4,5,6</chunk>"
                    "<chunk x=\"0\" y=\"1\" width=\"1\" height=\"1\">7</chunk></data>"));
  ASSERT_NE(info, nullptr);
  const std::vector<uint32_t> want{0, 4, 5, 7, 0, 0};
  EXPECT_EQ(info->getLayers().at(0)->_tiles, want);
}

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
  EXPECT_EQ(parse(mapWith("<data encoding=\"csv\">1,2,3,4,5,6</data>", "", "100000\" height=\"100000")), nullptr)
      << "a layer past the tile limit";
  EXPECT_NE(parse(mapWith("<data encoding=\"csv\">1,2,3,4,5,6</data>")), nullptr);
}

TEST(TileMapLayers, WritesOutsideTheLayerOrItsArrayChangeNothing) {
  TMXTiledMap* map = TMXTiledMap::createWithXML(mapWith("<data encoding=\"csv\">1,2,3,4,5,6</data>"), "");
  ASSERT_NE(map, nullptr);
  TMXLayer* layer = map->getLayer("L");
  ASSERT_NE(layer, nullptr);
  const std::vector<uint32_t> before = layer->getTiles();
  const Vec2 outside[] = {Vec2(-1, 0), Vec2(3, 0), Vec2(0, 2), Vec2(1e9f, 1e9f), Vec2(-1e9f, 0)};
  for (const Vec2& p : outside) {
    layer->setTileGID(9, p, kTMXTileHorizontalFlag);
    layer->removeTileAt(p);
    EXPECT_EQ(layer->getTileGIDAt(p), 0u);
    EXPECT_EQ(layer->getTileAt(p), nullptr);
  }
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
  char pattern[] = "/tmp/mxtilesetXXXXXX";
  const std::string dir = std::string(mkdtemp(pattern)) + "/";
  std::vector<unsigned char> rgba(256 * 256 * 4, 200);
  auto* image = new Image();
  ASSERT_TRUE(image->initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), 256, 256, 8));
  ASSERT_TRUE(image->saveToFile(dir + "tiles.png", false));
  ASSERT_TRUE(image->saveToFile(dir + "tiles.jpg", true));
  image->release();
  auto tileset = [](const std::string& image) {
    return "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"64\" tileheight=\"64\"><image source=\"" + image +
           "/></tileset>";
  };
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
    std::ofstream tsx(dir + "walls.tsx");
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
  mirel2d_test::LogCapture log;
  TMXTiledMap* map = TMXTiledMap::create(tmx);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(log.countContaining("one image per tile"), 1u);
  EXPECT_EQ(log.countContaining("island.tmx"), 1u);
  EXPECT_EQ(log.countContaining("'collection'"), 1u);
  EXPECT_EQ(log.countContaining("'sheet'"), 0u) << "a tileset with one image for all is not named";
  std::filesystem::remove_all(dir);
}
