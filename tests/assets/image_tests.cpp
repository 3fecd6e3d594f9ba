/*
 * Checks that images decode, encode and become texture data as expected, without a GL context.
 * Suite PNGs are read from MX_PNGSUITE_DIR and judged by sizes derived from their names, by a few
 * known pixels and by reference decodes. Headers built in memory drive the size limits, and small
 * PNGs written to the fixture's directory drive the round trip and the texture formats. Decoding
 * depends on a static premultiply flag of Image, which the reference comparison turns off while it
 * runs.
 */
#include <dirent.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../support/pngsuite_reference.h"
#include "asset_test_support.h"
#include "renderer/Texture2D.h"

using mirel2d::Image;
using mirel2d::Texture2D;

namespace {

// An unreadable directory gives an empty list, so the tests that walk it also demand more than 150
// files.
std::vector<std::string> suiteFiles() {
  std::vector<std::string> files;
  if (DIR* d = opendir(MX_PNGSUITE_DIR)) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      // The length test keeps size() - 4 from wrapping below zero for short entries such as ".".
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) files.push_back(name);
    }
    closedir(d);
  }
  return files;
}

// The suite's own naming: sNN... are NN × NN, three named exceptions, the rest 32 × 32.
std::pair<int, int> expectedSize(const std::string& name) {
  if (name == "cdfn2c08.png") return {8, 32};
  if (name == "cdhn2c08.png") return {32, 8};
  if (name == "cdsn2c08.png") return {8, 8};
  if (name[0] == 's' && isdigit(name[1]) && isdigit(name[2])) {
    const int n = std::stoi(name.substr(1, 2));
    return {n, n};
  }
  return {32, 32};
}

// Bitwise CRC-32 as PNG chunks use it: the register starts as all ones and is inverted at the end.
uint32_t crc32Of(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    // 0 - 1 in unsigned arithmetic is all ones, so the polynomial is applied only when the bit
    // shifted out is 1.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A signature and a valid IHDR chunk (8-bit RGBA), nothing else.
std::string pngHeader(uint32_t w, uint32_t h) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  auto be = [](std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
  };
  std::string chunk = "IHDR";
  be(chunk, w);
  be(chunk, h);
  chunk += std::string("\x08\x06\x00\x00\x00", 5);
  // The length counts the data alone, 4 + 4 + 5 = 13 bytes, while the CRC below also covers the
  // four type letters.
  be(png, 13);
  png += chunk;
  be(png, crc32Of(chunk));
  for (const char* empty : {"IDAT", "IEND"}) {  // so that the header reads through
    be(png, 0);
    png += empty;
    be(png, crc32Of(empty));
  }
  return png;
}

}  // namespace

TEST_F(AssetTest, EveryValidSuiteImageDecodesToItsSizeAndEveryBrokenOneIsRefused) {
  const auto files = suiteFiles();
  ASSERT_GT(files.size(), 150u);
  for (const auto& name : files) {
    Image* image = new Image();
    const bool ok = image->initWithImageFile(std::string(MX_PNGSUITE_DIR) + "/" + name);
    // A leading x marks the suite's broken files; a refused one must also leave no pixel data
    // behind.
    if (name[0] == 'x') {
      EXPECT_FALSE(ok) << name;
      EXPECT_EQ(image->getData(), nullptr) << name;
    } else {
      ASSERT_TRUE(ok) << name;
      auto [w, h] = expectedSize(name);
      EXPECT_EQ(image->getWidth(), w) << name;
      EXPECT_EQ(image->getHeight(), h) << name;
      EXPECT_EQ(image->getDataLen(), static_cast<ssize_t>(w) * h * (image->hasAlpha() ? 4 : 3)) << name;
    }
    image->release();
  }
}

TEST_F(AssetTest, AlphaAndPixelValuesOfKnownSuiteImages) {
  struct Case {
    const char* file;
    bool alpha;
  } cases[] = {{"basn6a08.png", true}, {"basn2c08.png", false}, {"tbbn3p08.png", true}, {"basn0g08.png", false}};
  for (const auto& c : cases) {
    Image image;
    ASSERT_TRUE(image.initWithImageFile(std::string(MX_PNGSUITE_DIR) + "/" + c.file)) << c.file;
    EXPECT_EQ(image.hasAlpha(), c.alpha) << c.file;
  }
  // basn0g08 is a grey ramp: the first pixel black, grey levels equal in R, G and B.
  Image ramp;
  ASSERT_TRUE(ramp.initWithImageFile(std::string(MX_PNGSUITE_DIR) + "/basn0g08.png"));
  // The image has no alpha, so pixels are three bytes apart and 3 * 5 is the red of the sixth
  // pixel.
  const unsigned char* p = ramp.getData();
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[3 * 5], p[3 * 5 + 1]);
  EXPECT_EQ(p[3 * 5 + 1], p[3 * 5 + 2]);
}

// Texels are the file's samples: no gamma (g*: gAMA chunks from 0.35 to 2.5),
// 16-bit samples reduced to 8 bits, grey, palettes, low bit depths, interlacing
// and transparency chunks as the reference decodes have them.
TEST_F(AssetTest, SuiteImagesDecodeToTheirReferenceSamplesByteForByte) {
  // With premultiplying on, colours of translucent pixels would be scaled by alpha and differ from
  // the references; the flag is static, so its old value is kept to put back after the loop.
  const bool premultiplied = Image::PNG_PREMULTIPLIED_ALPHA_ENABLED;
  Image::PNG_PREMULTIPLIED_ALPHA_ENABLED = false;
  int compared = 0;
  for (const auto& name : suiteFiles()) {
    int w = 0, h = 0;
    const auto reference = pngsuite_reference_rgba(MX_PNGSUITE_DIR, name, &w, &h);
    if (reference.empty()) continue;
    Image image;
    ASSERT_TRUE(image.initWithImageFile(std::string(MX_PNGSUITE_DIR) + "/" + name)) << name;
    ASSERT_EQ(image.getWidth(), w) << name;
    ASSERT_EQ(image.getHeight(), h) << name;
    const int channels = image.hasAlpha() ? 4 : 3;
    const unsigned char* got = image.getData();
    // The references of 16-bit grey images are not a function of the sample
    // (basn0g16 has 0x8400 as 131 and as 132 in different places): there the
    // rounded level may be one off. Everywhere else byte for byte.
    const int tolerance = name.find("0g16") != std::string::npos ? 1 : 0;
    int differing = 0;
    std::string first;
    // differing goes up only once the other conditions hold, so it counts every mismatch while
    // first describes the earliest.
    for (int i = 0; i < w * h; ++i)
      for (int c = 0; c < channels; ++c)
        // The references blank the colour of fully transparent pixels; only alpha counts there.
        if ((c == 3 || reference[i * 4 + 3] != 0) &&
            std::abs(got[i * channels + c] - reference[i * 4 + c]) > tolerance && differing++ == 0)
          first = "pixel " + std::to_string(i) + " channel " + std::to_string(c) + ": " +
                  std::to_string(got[i * channels + c]) + " instead of " + std::to_string(reference[i * 4 + c]);
    EXPECT_EQ(differing, 0) << name << ", first " << first;
    // A three-channel decode never had its alpha compared above, so the reference must be opaque
    // throughout.
    if (!image.hasAlpha()) {
      bool opaque = true;
      for (int i = 0; i < w * h; ++i) opaque = opaque && reference[i * 4 + 3] == 255;
      EXPECT_TRUE(opaque) << name << ": the reference has transparency the decode dropped";
    }
    ++compared;
  }
  Image::PNG_PREMULTIPLIED_ALPHA_ENABLED = premultiplied;
  EXPECT_GT(compared, 150);
}

TEST_F(AssetTest, AbsurdSizesAreRefusedBeforeAnyAllocation) {
  // 16385 × 1 would take only 65540 bytes as RGBA, so its side is what is absurd, and 65536 ×
  // 65536 is 2^32 pixels, which wraps to 0 in 32 bits.
  for (auto [w, h] : {std::pair<uint32_t, uint32_t>{20000, 20000},
                      {16385, 1},
                      {100000, 100000},
                      {0x7fffffff, 2},
                      {0, 5},
                      {65536, 65536}}) {
    std::string png = pngHeader(w, h);
    Image image;
    EXPECT_FALSE(
        image.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), static_cast<ssize_t>(png.size())))
        << w << "x" << h;
  }
  // Zero is the refusal value, for a product past 64 bits (2^40 × 2^40 × 4 is 2^82) as for sides
  // below 1.
  EXPECT_EQ(Image::checkedPixelBytes(1LL << 40, 1LL << 40, 4), 0u);
  EXPECT_EQ(Image::checkedPixelBytes(-1, 4, 4), 0u);
  EXPECT_EQ(Image::checkedPixelBytes(0, 4, 4), 0u);
  EXPECT_EQ(Image::checkedPixelBytes(16, 16, 4), 1024u);
  Image raw;
  unsigned char pixel[4] = {1, 2, 3, 4};
  // 2 × 2 RGBA needs 16 bytes and only 4 are given; in the next call -1 × -1 × 4 would match those
  // 4 bytes, so the sign itself has to be checked.
  EXPECT_FALSE(raw.initWithRawData(pixel, 4, 2, 2, 8)) << "fewer bytes than the size needs";
  EXPECT_FALSE(raw.initWithRawData(pixel, 4, -1, -1, 8));
}

TEST_F(AssetTest, PngAndJpegWrittenAndReadBack) {
  writePng("a.png", 3, 2, [](int x, int y) { return (x == 1 && y == 0) ? 0xff000080u : 0x00ff00ffu; });
  Image png;
  ASSERT_TRUE(png.initWithImageFile(dir + "a.png"));
  EXPECT_EQ(png.getWidth(), 3);
  EXPECT_EQ(png.getHeight(), 2);
  EXPECT_TRUE(png.hasAlpha());
  const unsigned char* p = png.getData();
  // Premultiplied on decode: red 255 at alpha 128 reads back as 128.
  EXPECT_EQ(p[4], 128);
  EXPECT_EQ(p[7], 128);
  EXPECT_EQ(p[1], 255);
  ASSERT_TRUE(png.saveToFile(dir + "b.jpg"));
  Image jpg;
  ASSERT_TRUE(jpg.initWithImageFile(dir + "b.jpg"));
  EXPECT_EQ(jpg.getFileType(), static_cast<int>(Image::Format::JPG));
  EXPECT_EQ(jpg.getWidth(), 3);
  EXPECT_FALSE(jpg.hasAlpha());
  EXPECT_FALSE(png.saveToFile(dir + "c.bmp"));
  write("junk.png", "not an image");
  Image junk;
  EXPECT_FALSE(junk.initWithImageFile(dir + "junk.png"));
}

TEST_F(AssetTest, TextureKeepsPixelsInTheRequestedFormat) {
  writePng("t.png", 2, 2, [](int, int) { return 0xff8000ffu; });
  Image image;
  ASSERT_TRUE(image.initWithImageFile(dir + "t.png"));
  // first holds the expected bytes of the first pixel, 0xff8000ff. For RGBA4444 the top four bits
  // of each channel give 0xf80f, stored low byte first as 0f f8.
  struct Case {
    Texture2D::PixelFormat format;
    unsigned bpp;
    std::vector<unsigned char> first;
  } cases[] = {
      {Texture2D::PixelFormat::RGBA8888, 32, {0xff, 0x80, 0x00, 0xff}},
      {Texture2D::PixelFormat::RGB888, 24, {0xff, 0x80, 0x00}},
      {Texture2D::PixelFormat::RGB565, 16, {0x00, 0xfc}},  // 11111 100000 00000, little end first
      {Texture2D::PixelFormat::A8, 8, {0xff}},
      {Texture2D::PixelFormat::RGBA4444, 16, {0x0f, 0xf8}},
  };
  for (const auto& c : cases) {
    Texture2D* t = new Texture2D();
    ASSERT_TRUE(t->initWithImage(&image, c.format));
    EXPECT_EQ(t->getBitsPerPixelForFormat(), c.bpp);
    // Four texels, tightly packed: 16 bits per pixel gives 8 bytes, 24 gives 12.
    EXPECT_EQ(t->getPixelData().size(), 4 * c.bpp / 8);
    EXPECT_EQ(std::vector<unsigned char>(t->getPixelData().begin(), t->getPixelData().begin() + c.first.size()),
              c.first)
        << t->getStringForFormat();
    EXPECT_EQ(t->getPixelsWide(), 2);
    EXPECT_EQ(t->getName(), 0u) << "no GL context here";
    t->release();
  }
  Texture2D bad;
  // A null image and a compressed target format are both refused, and the texture then has no
  // format name.
  EXPECT_FALSE(bad.initWithImage(nullptr));
  EXPECT_FALSE(bad.initWithImage(&image, Texture2D::PixelFormat::PVRTC4));
  EXPECT_EQ(bad.getStringForFormat(), nullptr);
}
