// Small hostile image files: each claims far more than its bytes can hold, and
// must be refused (with the reason) before it costs that memory.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "TestSupport.h"
#include "asset_test_support.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

using mirel2d::Image;

namespace {

uint32_t crcOf(const std::string& bytes) {
  return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

void be32(std::string& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}

// One chunk; `claimed` overrides the length field (the data still being `data`).
std::string chunk(const char* type, const std::string& data, long long claimed = -1) {
  std::string out;
  be32(out, claimed < 0 ? static_cast<uint32_t>(data.size()) : static_cast<uint32_t>(claimed));
  const std::string body = type + data;
  out += body;
  be32(out, crcOf(body));
  return out;
}

// An 8-bit RGBA PNG of w × h with `extra` chunks before its image data `idat`.
std::string png(uint32_t w, uint32_t h, const std::string& idat, const std::string& extra = "") {
  std::string ihdr;
  be32(ihdr, w);
  be32(ihdr, h);
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + extra + chunk("IDAT", idat) + chunk("IEND", "");
}

// The same whose rows are all zero (compressed as far as they go).
std::string zeroPng(uint32_t w, uint32_t h, const std::string& extra = "") {
  std::vector<unsigned char> raw(static_cast<size_t>(h) * (1 + static_cast<size_t>(w) * 4), 0);
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
  return png(w, h, std::string(reinterpret_cast<const char*>(packed.data()), packedSize), extra);
}

// A progressive JPEG of w × h (noise, so that every scan holds data).
std::string progressiveJpeg(int w, int h) {
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<unsigned char>((i * 2654435761u) >> 24);
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = rgb.data() + static_cast<size_t>(info.next_scanline) * w * 3;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return out;
}

// The same JPEG with the frame header after `sof` claiming 16384 × 16384
// (empty when there is no such header).
std::string claimingHuge(std::string jpeg, const char* sof) {
  const size_t at = jpeg.find(sof);
  if (at == std::string::npos) return "";
  for (size_t field : {at + 5, at + 7}) {  // height, then width (big-endian)
    jpeg[field] = '\x40';
    jpeg[field + 1] = '\x00';
  }
  return jpeg;
}

// Peak resident size of this process, in MiB.
long peakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

struct Hostile {
  const char* what;
  std::string bytes;
  const char* because;
};

}  // namespace

TEST_F(AssetTest, SmallFilesClaimingHugeImagesAreRefusedBeforeTheyCostTheirClaim) {
  // A real small JPEG, then the same with its frame header claiming 16384 × 16384.
  writePng("seed.png", 64, 64,
           [](int x, int y) { return static_cast<uint32_t>((x * 7919 + y * 104729) * 2654435761u) | 0xffu; });
  Image seed;
  ASSERT_TRUE(seed.initWithImageFile(dir + "seed.png"));
  ASSERT_TRUE(seed.saveToFile(dir + "seed.jpg"));
  std::ifstream in(dir + "seed.jpg", std::ios::binary);
  const std::string jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t sos = jpeg.find("\xff\xda");
  ASSERT_LT(sos + 400, jpeg.size()) << "the scan holds a few hundred bytes to cut";
  const std::string hugeJpeg = claimingHuge(jpeg, "\xff\xc0");
  ASSERT_FALSE(hugeJpeg.empty());
  // Progressive data is gathered whole before the first row: the claim alone
  // would cost its buffer (about 768 MiB here).
  const std::string progressive = progressiveJpeg(64, 64);
  const std::string hugeProgressive = claimingHuge(progressive, "\xff\xc2");
  ASSERT_FALSE(hugeProgressive.empty());
  std::string eXIf;
  eXIf += chunk("eXIf", "MM\0*", 0x7ffffff0);  // claims 2 GiB, holds four bytes

  const Hostile rows[] = {
      {"PNG of 16384 x 16384 in a few bytes of data",
       png(16384, 16384, std::string("\x78\x9c", 2) + std::string(98, '\0')), "image data too short"},
      {"PNG whose eXIf claims 2 GiB", zeroPng(2, 2, eXIf), "PNG chunk eXIf claims more than"},
      {"JPEG claiming 16384 x 16384", hugeJpeg, "premature end of data segment"},
      {"JPEG cut in half", jpeg.substr(0, (sos + jpeg.size()) / 2), "Premature end"},
      {"progressive JPEG claiming 16384 x 16384", hugeProgressive, "bytes cannot hold its"},
  };
  for (const Hostile& row : rows) {
    const long before = peakMiB();
    mirel2d_test::LogCapture log;
    Image image;
    EXPECT_FALSE(image.initWithImageData(reinterpret_cast<const unsigned char*>(row.bytes.data()),
                                         static_cast<ssize_t>(row.bytes.size())))
        << row.what;
    EXPECT_EQ(log.countContaining(row.because), 1u) << row.what << ": " << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_EQ(image.getData(), nullptr) << row.what;
    EXPECT_LT(peakMiB() - before, 64) << row.what << ": memory beyond what its bytes hold ("
                                      << (log.lines.empty() ? "" : log.lines[0]) << ")";
  }

  // What the data does cover still decodes: a large image of zeros in a small file.
  const std::string big = zeroPng(2048, 2048);
  ASSERT_LT(big.size(), 64u * 1024);
  Image image;
  ASSERT_TRUE(
      image.initWithImageData(reinterpret_cast<const unsigned char*>(big.data()), static_cast<ssize_t>(big.size())));
  EXPECT_EQ(image.getWidth(), 2048);
  EXPECT_EQ(image.getHeight(), 2048);
  Image small;
  ASSERT_TRUE(small.initWithImageData(reinterpret_cast<const unsigned char*>(progressive.data()),
                                      static_cast<ssize_t>(progressive.size())));
  EXPECT_EQ(small.getWidth(), 64);
  EXPECT_EQ(small.getHeight(), 64);
}

// Out of memory while decoding or making the texture is a failure value, never
// an exception out of the cache. A limit on the address space makes it happen,
// in a child process; the sanitizer's own reservations do not fit under one.
TEST_F(AssetTest, OutOfMemoryIsARefusalNotAnException) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space limit cannot be set under AddressSanitizer";
#else
  std::ofstream(dir + "large.png", std::ios::binary) << zeroPng(4096, 4096);  // 64 MiB decoded
  // Both asks are larger than any block the heap may hold free from earlier
  // tests (those sizes are always mapped afresh), so the limit does stop them.
  std::vector<unsigned char> rgba(4096u * 2048 * 4, 7);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto* raw = new Image();
    const bool made = raw->initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), 4096, 2048, 8);
    // Room for a few MiB more than now: neither the 64 MiB image nor a 32 MiB texture fits.
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
      std::fclose(statm);
    }
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (3u << 20);
    const rlimit cap{limit, limit};
    int code = made && pages > 0 && setrlimit(RLIMIT_AS, &cap) == 0 ? 0 : 10;
    try {
      if (!code && mirel2d::TextureCache::getInstance()->addImage(dir + "large.png") != nullptr) code = 11;
      if (!code && mirel2d::TextureCache::getInstance()->addImage(raw, "raw") != nullptr) code = 12;
    } catch (...) {
      code = 13;
    }
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit set, 11/12: a texture was made, 13: an exception escaped";
#endif
}
