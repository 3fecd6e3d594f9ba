// Tile-map atlases read their map from an uncompressed TGA and draw one quad
// per non-empty tile; the TGA bytes are written here by hand.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "2d/AtlasNode.h"
#include "renderer/TextureAtlas.h"

using namespace mirel2d;

namespace {

const std::string kSheet = std::string(MX_BMFONT_DIR) + "/open-sans-32-white.png";

// A width x height true-colour TGA whose pixels (rows bottom to top) have the given red values.
std::string write_tga(const char* name, int width, int height, const std::vector<int>& reds, int type = 2,
                      size_t cut = 0) {
  std::vector<unsigned char> bytes(18, 0);
  bytes[2] = static_cast<unsigned char>(type);
  bytes[12] = static_cast<unsigned char>(width);
  bytes[14] = static_cast<unsigned char>(height);
  bytes[16] = 24;
  for (int r : reds) {
    bytes.push_back(0);  // blue
    bytes.push_back(7);  // green
    bytes.push_back(static_cast<unsigned char>(r));
  }
  bytes.resize(bytes.size() - cut);
  std::string path = testing::TempDir() + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

}  // namespace

TEST(TileMapAtlas, TilesComeFromTheMapsRedChannel) {
  std::string map = write_tga("map.tga", 3, 2, {1, 0, 2, 0, 5, 0});
  TileMapAtlas* atlas = TileMapAtlas::create(kSheet, map, 16, 16);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->getTileAt(Vec2(0, 0)), Color3B(1, 7, 0));
  EXPECT_EQ(atlas->getTileAt(Vec2(1, 1)), Color3B(5, 7, 0));
  EXPECT_EQ(atlas->getTileAt(Vec2(3, 0)), Color3B()) << "outside the map";
  EXPECT_EQ(atlas->getTextureAtlas()->getTotalQuads(), 3);
  EXPECT_EQ(atlas->getQuadsToDraw(), 3);
  EXPECT_EQ(atlas->getContentSize(), Size(48, 32));
  // The quad of tile (1, 1) sits one tile up and across.
  const V3F_C4B_T2F_Quad& q = atlas->getTextureAtlas()->getQuads()[2];
  EXPECT_EQ(q.bl.vertices, Vec3(16, 16, 0));
  atlas->setTile(Color3B(0, 0, 0), Vec2(0, 0));
  atlas->setTile(Color3B(9, 0, 0), Vec2(-1, 0));
  EXPECT_EQ(atlas->getTextureAtlas()->getTotalQuads(), 2);
  atlas->releaseMap();
  EXPECT_EQ(atlas->getTileAt(Vec2(1, 1)), Color3B());
  atlas->setTile(Color3B(9, 0, 0), Vec2(1, 1));  // no map: nothing happens
}

TEST(TileMapAtlas, MapsItCannotReadAreRefused) {
  std::string rle = write_tga("rle.tga", 2, 1, {1, 1}, 10);
  std::string cut = write_tga("cut.tga", 2, 2, {1, 1, 1, 1}, 2, 4);
  for (const std::string& map : {rle, cut, std::string("/nonexistent/map.tga")})
    EXPECT_EQ(TileMapAtlas::create(kSheet, map, 16, 16), nullptr) << map;
  EXPECT_EQ(AtlasNode::create(kSheet, 0, 16, 4), nullptr) << "a tile needs a size";
  AtlasNode* node = AtlasNode::create(kSheet, 16, 16, 4);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getQuadsToDraw(), 4);
}
