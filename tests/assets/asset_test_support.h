/*
 * Gives each asset test a fresh directory and makes it the only search path of the shared
 * FileUtils, so bare file names resolve there. Tests fill it with text or with PNGs made from a
 * pixel function. Teardown empties the autorelease pool, resets the search paths and cached
 * entries, then deletes the directory.
 */
#pragma once
// A temporary directory per test, and small images made in the test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"

class AssetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/mxassetsXXXXXX";
    dir = mkdtemp(pattern);
    dir += "/";
    mirel2d::FileUtils::getInstance()->setSearchPaths({dir});
  }
  void TearDown() override {
    mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
    mirel2d::FileUtils::getInstance()->setSearchPaths({});
    mirel2d::FileUtils::getInstance()->purgeCachedEntries();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void write(const std::string& name, const std::string& text) { std::ofstream(dir + name, std::ios::binary) << text; }

  // A w × h RGBA PNG whose pixels come from `pixel(x, y)` (RGBA).
  template <class Pixel>
  void writePng(const std::string& name, int w, int h, Pixel pixel) {
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t p = pixel(x, y);
        unsigned char* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        o[0] = p >> 24;
        o[1] = (p >> 16) & 0xFF;
        o[2] = (p >> 8) & 0xFF;
        o[3] = p & 0xFF;
      }
    auto* image = new mirel2d::Image();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), w, h, 8));
    ASSERT_TRUE(image->saveToFile(dir + name, false));
    image->release();
  }

  // Ends with a slash, so a file name can be appended directly.
  std::string dir;
};
