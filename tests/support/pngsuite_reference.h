#pragma once
// The PNG suite's reference decodes (bmp/NAME.bmp beside the images): 32-bit
// bottom-up BMPs, BGRA in memory, read into RGBA rows top to bottom.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Empty when there is no reference for the image (or it is not 32-bit).
inline std::vector<unsigned char> pngsuite_reference_rgba(const std::string& suiteDir, const std::string& pngName,
                                                          int* w, int* h) {
  std::ifstream in(suiteDir + "/bmp/" + pngName.substr(0, pngName.size() - 4) + ".bmp", std::ios::binary);
  std::string bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto le32 = [&](size_t at) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(bmp[at + k]);
    return v;
  };
  if (bmp.size() < 54 || (le32(28) & 0xFFFF) != 32) return {};
  const uint32_t offset = le32(10);
  *w = static_cast<int>(le32(18));
  *h = static_cast<int>(le32(22));
  if (*w <= 0 || *h <= 0 || bmp.size() < offset + static_cast<size_t>(*w) * *h * 4) return {};
  std::vector<unsigned char> rgba(static_cast<size_t>(*w) * *h * 4);
  for (int y = 0; y < *h; ++y)
    for (int x = 0; x < *w; ++x) {
      const size_t from = offset + (static_cast<size_t>(*h - 1 - y) * *w + x) * 4;
      unsigned char* to = &rgba[(static_cast<size_t>(y) * *w + x) * 4];
      to[0] = static_cast<unsigned char>(bmp[from + 2]);
      to[1] = static_cast<unsigned char>(bmp[from + 1]);
      to[2] = static_cast<unsigned char>(bmp[from]);
      to[3] = static_cast<unsigned char>(bmp[from + 3]);
    }
  return rgba;
}
