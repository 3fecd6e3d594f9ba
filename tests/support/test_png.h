// Small RGBA images written at test time (through the engine's own encoder),
// for fixtures whose colours a test must know pixel by pixel.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/Image.h"

namespace mirel2d_test {

using Rgba8 = std::array<unsigned char, 4>;

// Writes a width x height PNG whose pixel (x, y), rows top down, is pixel(x, y);
// without its alpha channel when rgb.
inline bool writePng(const std::string& path, int width, int height, const std::function<Rgba8(int, int)>& pixel,
                     bool rgb = false) {
  std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgba8 c = pixel(x, y);
      for (int k = 0; k < 4; ++k) rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(k)] = c[size_t(k)];
    }
  auto* image = new mirel2d::Image();
  const bool ok = image->initWithRawData(rgba.data(), ssize_t(rgba.size()), width, height, 8, false) &&
                  image->saveToFile(path, rgb);
  image->release();
  return ok;
}

}  // namespace mirel2d_test
