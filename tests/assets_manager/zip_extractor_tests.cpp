// The zip extractor on archives made here: entries whose names are each
// other's temporary names, a place already taken, a damaged entry after good
// ones, an entry whose output outgrows its input, and a few hundred damaged
// variants of a small archive (fixed seed), each either refused with nothing
// left behind or unpacked only inside its folder.

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "extension/Manifest.h"
#include "extension/ZipExtractor.h"

using namespace mirel2d::extension;
namespace fs = std::filesystem;

namespace {

struct ZipItem {
  std::string name;
  std::string data;
  bool deflate = false;
};

void put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>((v >> 8) & 0xff));
}
void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xffff);
  put16(s, v >> 16);
}

std::string rawDeflate(const std::string& data) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(&out[0]);
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// A zip as a unix tool writes it: folders are names ending in '/'.
std::string makeZip(const std::vector<ZipItem>& items) {
  std::string out, dir;
  for (const ZipItem& item : items) {
    const bool folder = !item.name.empty() && item.name.back() == '/';
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(item.data.data()), static_cast<uInt>(item.data.size())));
    const std::string packed = item.deflate ? rawDeflate(item.data) : item.data;
    // The fields both headers share, from the version needed to the name length.
    auto shared = [&](std::string& s) {
      put16(s, 20);
      put16(s, 0);
      put16(s, item.deflate ? 8 : 0);
      put32(s, 0);  // time and date
      put32(s, crc);
      put32(s, static_cast<uint32_t>(packed.size()));
      put32(s, static_cast<uint32_t>(item.data.size()));
      put16(s, static_cast<uint32_t>(item.name.size()));
    };
    const uint32_t offset = static_cast<uint32_t>(out.size());
    put32(out, 0x04034b50);
    shared(out);
    put16(out, 0);  // extra length
    out += item.name + packed;
    put32(dir, 0x02014b50);
    put16(dir, (3 << 8) | 20);  // made on a unix-like system
    shared(dir);
    put32(dir, 0);  // extra and comment lengths
    put32(dir, 0);  // disk, internal attributes
    put32(dir, (folder ? 040755u : 0100644u) << 16);
    put32(dir, offset);
    dir += item.name;
  }
  const uint32_t dirOffset = static_cast<uint32_t>(out.size());
  out += dir;
  put32(out, 0x06054b50);
  put32(out, 0);
  put16(out, static_cast<uint32_t>(items.size()));
  put16(out, static_cast<uint32_t>(items.size()));
  put32(out, static_cast<uint32_t>(dir.size()));
  put32(out, dirOffset);
  put16(out, 0);
  return out;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every entry below a folder: files with their bytes, folders as "/".
std::map<std::string, std::string> contents(const fs::path& root) {
  std::map<std::string, std::string> out;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string rel = fs::relative(it->path(), root).string();
    out[rel] = it->is_directory() ? "/" : readFile(it->path());
  }
  return out;
}

class ZipExtractor : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mxzipXXXXXX";
    root = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(root); }
  bool extract(const std::string& zip, const fs::path& dest, std::vector<std::string>* written = nullptr,
               std::string* error = nullptr, const ZipLimits& limits = ZipLimits()) {
    const fs::path file = root / "in.zip";
    writeFile(file, zip);
    fs::create_directories(dest);
    return extractZip(file.string(), dest.string(), limits, written, error);
  }
  fs::path root;
};

// Names as long as a file system takes (240 of its 255 bytes), stored and
// deflated: each one's temporary name is short whatever its own.
TEST_F(ZipExtractor, EntriesWithLongNamesArrive) {
  const std::string stored = "k/" + std::string(240, 's'), deflated = "k/" + std::string(240, 'd');
  std::vector<std::string> written;
  std::string error;
  ASSERT_TRUE(extract(makeZip({{stored, "stored\n"}, {deflated, "deflated\n", true}}), root / "out", &written, &error))
      << error;
  EXPECT_EQ(contents(root / "out"),
            (std::map<std::string, std::string>{{"k", "/"}, {stored, "stored\n"}, {deflated, "deflated\n"}}));
}

TEST_F(ZipExtractor, EntriesNamedLikeEachOthersTemporariesAllArrive) {
  const std::vector<std::vector<ZipItem>> orders = {
      {{"k/a.part", "the part\n"}, {"k/a", "the file\n", true}, {"k/a.part1", "one\n"}},
      {{"k/a", "the file\n", true}, {"k/a.part", "the part\n"}, {"k/a.part1", "one\n"}},
  };
  int i = 0;
  for (const auto& items : orders) {
    SCOPED_TRACE(i);
    const fs::path dest = root / std::to_string(i++);
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(extract(makeZip(items), dest, &written, &error)) << error;
    EXPECT_EQ(contents(dest),
              (std::map<std::string, std::string>{
                  {"k", "/"}, {"k/a", "the file\n"}, {"k/a.part", "the part\n"}, {"k/a.part1", "one\n"}}));
    EXPECT_EQ(std::set<std::string>(written.begin(), written.end()),
              (std::set<std::string>{"k/a", "k/a.part", "k/a.part1"}));
  }
}

// A failure takes back only what the call made: files it unpacked and folders
// it created go, what was there before stays as it was.
TEST_F(ZipExtractor, AFailureTakesBackOnlyWhatItMade) {
  std::string damaged = makeZip({{"new/one.txt", "one\n"}, {"old/two.txt", "two\n"}, {"bad.txt", "bad\n"}});
  // The last entry's stored bytes no longer match its CRC.
  damaged[damaged.find("bad\n")] = 'B';
  struct Case {
    const char* name;
    std::string zip;
    std::map<std::string, std::string> before;
  };
  const Case cases[] = {
      {"damaged last entry", damaged, {{"old", "/"}, {"old/keep.txt", "keep\n"}}},
      {"a place already taken",
       makeZip({{"new/one.txt", "one\n"}, {"old/keep.txt", "replaced\n"}}),
       {{"old", "/"}, {"old/keep.txt", "keep\n"}}},
      {"a folder where a file goes",
       makeZip({{"new/one.txt", "one\n"}, {"old", "file\n"}}),
       {{"old", "/"}, {"old/keep.txt", "keep\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dest = root / c.name;
    for (const auto& entry : c.before)
      if (entry.second != "/") writeFile(dest / entry.first, entry.second);
    std::vector<std::string> written;
    std::string error;
    EXPECT_FALSE(extract(c.zip, dest, &written, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(contents(dest), c.before);
  }
}

// 4 MiB of zeros deflate to a few KiB: one read of input gives far more output
// than one output buffer holds.
TEST_F(ZipExtractor, AnEntryWhoseOutputOutgrowsItsInputArrivesWhole) {
  const std::string zeros(4 << 20, '\0');
  ZipLimits roomy;
  roomy.maxRatio = 100000;
  std::string error;
  ASSERT_TRUE(extract(makeZip({{"zeros.bin", zeros, true}}), root / "out", nullptr, &error, roomy)) << error;
  EXPECT_EQ(readFile(root / "out" / "zeros.bin"), zeros);
}

TEST_F(ZipExtractor, DamagedVariantsAreRefusedCleanlyOrUnpackInside) {
  std::string two;
  for (int i = 0; i < 300; ++i) two += "line " + std::to_string(i) + "\n";
  const std::string original =
      makeZip({{"d/", ""}, {"d/one.txt", "one\n"}, {"d/two.txt", two, true}, {"top.txt", "top of the pack\n", true}});
  {
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(extract(original, root / "original", &written, &error)) << error;
    EXPECT_EQ(readFile(root / "original" / "d" / "two.txt"), two);
  }
  std::mt19937 rng(20261217);
  auto below = [&](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
  int refused = 0, unpacked = 0;
  for (int i = 0; i < 400; ++i) {
    std::string zip = original;
    // Half the damage lands in the headers at the end, where sizes and offsets are.
    auto at = [&] { return below(2) ? below(zip.size()) : zip.size() - 1 - below(std::min<size_t>(zip.size(), 160)); };
    switch (i % 5) {
      case 0:  // a few bytes changed
        for (size_t n = 1 + below(4); n > 0; --n) zip[at()] ^= static_cast<char>(1 + below(255));
        break;
      case 1:  // cut short
        zip.resize(below(zip.size()));
        break;
      case 2: {  // a 16- or 32-bit field set to an extreme
        const uint32_t values[] = {0, 0xffff, 0xffffffffu, 0x7fffffff, 1, static_cast<uint32_t>(rng())};
        const uint32_t v = values[below(6)];
        const size_t p = at(), width = below(2) ? 2 : 4;
        for (size_t b = 0; b < width && p + b < zip.size(); ++b) zip[p + b] = static_cast<char>((v >> (8 * b)) & 0xff);
        break;
      }
      case 3:  // bytes put in
        zip.insert(at(), std::string(1 + below(8), static_cast<char>(below(256))));
        break;
      default:  // bytes taken out
        zip.erase(at(), 1 + below(8));
        break;
    }
    SCOPED_TRACE("variant " + std::to_string(i));
    const fs::path dest = root / "v" / std::to_string(i);
    std::vector<std::string> written;
    std::string error;
    if (!extract(zip, dest, &written, &error)) {
      ++refused;
      EXPECT_FALSE(error.empty());
      EXPECT_TRUE(written.empty());
      EXPECT_TRUE(fs::is_empty(dest)) << "left behind after: " << error;
      continue;
    }
    ++unpacked;
    std::set<std::string> files;
    for (const auto& entry : contents(dest))
      if (entry.second != "/") files.insert(entry.first);
    EXPECT_EQ(files, std::set<std::string>(written.begin(), written.end()));
    for (const std::string& name : written) EXPECT_TRUE(Manifest::isSafeRelativePath(name)) << name;
  }
  EXPECT_GT(refused, 200);
  EXPECT_EQ(refused + unpacked, 400);
}

}  // namespace
