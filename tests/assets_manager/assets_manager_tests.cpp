// The engine's assets manager against a loopback server: a whole update, a
// table of hostile manifests and zips (each failing with nothing written
// outside storage), retry of failed assets only, version comparison, updates
// killed at every step of their install (in a process of their own), paths
// at the readers' limit, journals that cannot be read back, and two
// processes updating one storage folder at once.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/Director.h"
#include "base/Scheduler.h"
#include "event/EventDispatcher.h"
#include "extension/AssetsManagerEx.h"
#include "extension/UpdateInstall.h"
#include "extension/ZipExtractor.h"
#include "network/Downloader.h"
#include "platform/FileUtils.h"

using namespace mirel2d;
using namespace mirel2d::extension;
namespace fs = std::filesystem;
using Code = EventAssetsManagerEx::EventCode;

namespace {

std::string g_dir;   // server folder (www/, port, requests.log)
std::string g_xdg;   // XDG_DATA_HOME: the writable path lives below it
std::string g_base;  // http://127.0.0.1:port

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string md5(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr);
  std::string hex;
  for (unsigned i = 0; i < len; ++i) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", digest[i]);
    hex += two;
  }
  return hex;
}

std::string served(const std::string& relative) { return readFile(g_dir + "/www/files/" + relative); }

// Every file below a folder with a digest of its bytes (links listed as such).
std::map<std::string, std::string> tree(const std::string& root, const std::string& skip = "") {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
    const std::string p = it->path().string();
    if (!skip.empty() && p.compare(0, skip.size(), skip) == 0) continue;
    if (it->is_symlink())
      out[p] = "link";
    else if (it->is_regular_file())
      out[p] = md5(readFile(p));
  }
  return out;
}

template <class Done>
bool pumpUntil(Done done, double seconds = 20) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Director::getInstance()->getScheduler()->update(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

struct AssetSpec {
  std::string key, path, md5;
  bool compressed = false;
  double size = -1;
};

std::string assetJson(const AssetSpec& a) {
  std::string s = "\"" + a.key + "\": {\"path\": \"" + a.path + "\"";
  if (!a.md5.empty()) s += ", \"md5\": \"" + a.md5 + "\"";
  if (a.compressed) s += ", \"compressed\": true";
  if (a.size >= 0) s += ", \"size\": " + std::to_string(static_cast<long long>(a.size));
  return s + "}";
}

AssetSpec servedAsset(const std::string& key, const std::string& file, bool compressed = false) {
  const std::string bytes = served(file);
  return AssetSpec{key, file, md5(bytes), compressed, static_cast<double>(bytes.size())};
}

std::string manifestJson(const std::string& version, const std::vector<AssetSpec>& assets,
                         const std::string& searchPaths = "[]", const std::string& extra = "") {
  std::string s = "{\"packageUrl\": \"" + g_base + "/files\", \"manifestFileUrl\": \"" + g_base +
                  "/m/remote.manifest\", \"version\": \"" + version + "\", \"searchPaths\": " + searchPaths + extra +
                  ", \"assets\": {";
  for (size_t i = 0; i < assets.size(); ++i) s += (i ? ", " : "") + assetJson(assets[i]);
  return s + "}}";
}

// A manager over its own storage folder, with every event it sends recorded.
struct UpdateRun {
  AssetsManagerEx* manager = nullptr;
  EventListenerAssetsManagerEx* listener = nullptr;
  std::vector<std::pair<Code, std::string>> events;
  std::string message;  // of the last event that ended a check or an update
  bool settled = false;

  UpdateRun(const std::string& shipped, const std::string& storage) {
    manager = new AssetsManagerEx(shipped, storage);
    listener = EventListenerAssetsManagerEx::create(manager, [this](EventAssetsManagerEx* e) {
      events.emplace_back(e->getEventCode(), e->getAssetId());
      switch (e->getEventCode()) {
        case Code::UPDATE_PROGRESSION:
        case Code::ASSET_UPDATED:
        case Code::ERROR_UPDATING:
        case Code::ERROR_DECOMPRESS:
        case Code::NEW_VERSION_FOUND:
          break;
        default:
          message = e->getMessage();
          settled = true;
      }
    });
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
  }
  ~UpdateRun() {
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    manager->release();
  }
  bool update() {
    settled = false;
    manager->update();
    return pumpUntil([this] { return settled; });
  }
  bool retry() {
    settled = false;
    manager->downloadFailedAssets();
    return pumpUntil([this] { return settled; });
  }
  Code last() const { return events.empty() ? Code(-1) : events.back().first; }
  std::vector<Code> settledCodes() const {
    std::vector<Code> out;
    for (const auto& e : events)
      if (e.first != Code::UPDATE_PROGRESSION) out.push_back(e.first);
    return out;
  }
  size_t count(Code code) const {
    size_t n = 0;
    for (const auto& e : events) n += e.first == code;
    return n;
  }
};

class AssetsManager : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/mxassetsXXXXXX";
    g_dir = mkdtemp(pattern);
    g_xdg = g_dir + "/xdg";
    fs::create_directories(g_xdg);
    setenv("XDG_DATA_HOME", g_xdg.c_str(), 1);
    const std::string script = MX_ASSETS_TEST_SERVER;
    ASSERT_EQ(std::system(("python3 " + script + " fixtures " + g_dir + "/www").c_str()), 0);
    ASSERT_EQ(
        std::system(("python3 " + script + " serve " + g_dir + " >" + g_dir + "/server.log 2>&1 </dev/null &").c_str()),
        0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!fs::exists(g_dir + "/port") && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    g_base = "http://127.0.0.1:" + readFile(g_dir + "/port");
  }
  static void TearDownTestSuite() { fs::remove_all(g_dir); }
  void SetUp() override { ASSERT_NE(g_base, "http://127.0.0.1:") << "no loopback server"; }

  // The shipped manifest of a case: version 1.0.0 with an old a.txt.
  static std::string shipped(const std::string& name, const std::string& remote) {
    const std::string local = g_dir + "/shipped/" + name + ".manifest";
    writeFile(local, "{\"packageUrl\": \"" + g_base + "/files\", \"manifestFileUrl\": \"" + g_base + "/m/" + name +
                         ".manifest\", \"version\": \"1.0.0\", \"assets\": {\"a.txt\": {\"md5\": \"" + md5("old a") +
                         "\"}}}");
    writeFile(g_dir + "/www/m/" + name + ".manifest", remote);
    return local;
  }
};

TEST_F(AssetsManager, AWholeUpdateLandsInStorageAndIsFoundFirst) {
  const std::string remote =
      manifestJson("1.2.0",
                   {servedAsset("a.txt", "a.txt"), servedAsset("sub/b.txt", "sub/b.txt"),
                    servedAsset("res/c.txt", "res/c.txt"), servedAsset("pack", "pack/pack.zip", true)},
                   "[\"res/\", \"../outside/\", \"/abs/\"]");
  const std::string local = shipped("whole", remote);
  writeFile(g_dir + "/www/m/remote.manifest", remote);  // where the saved manifest looks next time
  writeFile(g_dir + "/www/m/whole.version", "{\"version\": \"1.2.0\"}");
  {
    std::string text = readFile(local);
    text.insert(1, "\"versionFileUrl\": \"" + g_base + "/m/whole.version\", ");
    writeFile(local, text);
  }
  const auto outsideBefore = tree(g_xdg, FileUtils::getInstance()->getWritablePath() + "whole");
  UpdateRun run(local, "whole");
  run.manager->setMaxConcurrentTask(2);
  ASSERT_TRUE(run.update());
  const std::string storage = FileUtils::getInstance()->getWritablePath() + "whole/";
  EXPECT_EQ(run.manager->getStoragePath(), storage);
  // Order: found, then per-asset events, then the end.
  std::vector<Code> codes = run.settledCodes();
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), Code::NEW_VERSION_FOUND);
  EXPECT_EQ(codes.back(), Code::UPDATE_FINISHED);
  EXPECT_EQ(run.count(Code::ASSET_UPDATED), 4u);
  EXPECT_EQ(run.count(Code::ERROR_UPDATING), 0u);
  EXPECT_GT(run.count(Code::UPDATE_PROGRESSION), 0u);
  EXPECT_EQ(run.manager->getState(), AssetsManagerEx::State::UP_TO_DATE);

  EXPECT_EQ(readFile(storage + "a.txt"), "new a\n");
  EXPECT_EQ(readFile(storage + "sub/b.txt"), "new b\n");
  EXPECT_EQ(readFile(storage + "pack/z/one.txt"), "one\n");
  EXPECT_EQ(readFile(storage + "pack/z/two.txt").size(), 4000u);
  EXPECT_FALSE(fs::exists(storage + "pack/pack.zip")) << "the archive goes once unpacked";
  EXPECT_FALSE(fs::exists(storage + AssetsManagerEx::kTempFolderName));
  EXPECT_EQ(tree(g_xdg, FileUtils::getInstance()->getWritablePath() + "whole"), outsideBefore)
      << "nothing written outside storage";

  // The search paths of the new manifest come first; unsafe ones were dropped.
  const auto& paths = FileUtils::getInstance()->getSearchPaths();
  ASSERT_GE(paths.size(), 2u);
  EXPECT_EQ(paths[0], storage + "res/");
  EXPECT_EQ(paths[1], storage);
  for (const auto& p : paths) EXPECT_EQ(p.find(".."), std::string::npos) << p;
  EXPECT_EQ(FileUtils::getInstance()->fullPathForFilename("c.txt"), storage + "res/c.txt");
  EXPECT_EQ(FileUtils::getInstance()->fullPathForFilename("a.txt"), storage + "a.txt");

  // The saved manifest is the local one from now on.
  UpdateRun again(local, "whole");
  ASSERT_NE(again.manager->getLocalManifest(), nullptr);
  EXPECT_EQ(again.manager->getLocalManifest()->getVersion(), "1.2.0");
  again.manager->checkUpdate();
  ASSERT_TRUE(pumpUntil([&] { return again.settled; }));
  EXPECT_EQ(again.last(), Code::ALREADY_UP_TO_DATE);
  FileUtils::getInstance()->setSearchPaths({});
}

// A later release that drops a file removes it from storage; a path the new
// release keeps under another key, and what a zip it keeps unpacked, stay.
TEST_F(AssetsManager, FilesTheNextReleaseDropsLeaveStorage) {
  const std::string local =
      shipped("prune", manifestJson("1.2.0", {servedAsset("a.txt", "a.txt"), servedAsset("sub/b.txt", "sub/b.txt"),
                                              servedAsset("pack", "pack/pack.zip", true)}));
  const std::string storage = FileUtils::getInstance()->getWritablePath() + "prune/";
  {
    UpdateRun first(local, "prune");
    ASSERT_TRUE(first.update());
    ASSERT_EQ(first.last(), Code::UPDATE_FINISHED);
  }
  ASSERT_TRUE(fs::exists(storage + "sub/b.txt"));
  const auto outsideBefore = tree(g_xdg, storage);
  writeFile(g_dir + "/www/m/remote.manifest",
            manifestJson("1.3.0", {servedAsset("renamed", "a.txt"), servedAsset("pack", "pack/pack.zip", true)}));
  UpdateRun next(local, "prune");
  ASSERT_TRUE(next.update());
  EXPECT_EQ(next.last(), Code::UPDATE_FINISHED);
  EXPECT_FALSE(fs::exists(storage + "sub/b.txt"));
  EXPECT_EQ(readFile(storage + "a.txt"), "new a\n");
  EXPECT_EQ(readFile(storage + "pack/z/one.txt"), "one\n");
  EXPECT_EQ(tree(g_xdg, storage), outsideBefore) << "nothing removed outside storage";
  FileUtils::getInstance()->setSearchPaths({});
}

// A later release that drops a zip, or brings another in its place, removes
// from storage what the earlier zip unpacked, unless the release still uses
// that path. The record of unpacked files is planted with paths outside
// storage and a link leading out: none of them is touched.
TEST_F(AssetsManager, WhatADroppedZipUnpackedLeavesStorage) {
  struct Case {
    std::string name;
    std::vector<AssetSpec> next;
    std::map<std::string, std::string> present;  // storage-relative path -> content
    std::vector<std::string> gone;
  };
  const AssetSpec a = servedAsset("a.txt", "a.txt"), pack = servedAsset("pack", "pack/pack.zip", true),
                  more = servedAsset("more", "more/more.zip", true);
  const std::vector<Case> cases = {
      {"drop_zip", {a, more}, {{"more/m/x.txt", "x\n"}}, {"pack/z/one.txt", "pack/z/two.txt"}},
      {"drop_both", {a}, {{"a.txt", "new a\n"}}, {"pack/z/one.txt", "pack/z/two.txt", "more/m/x.txt"}},
      {"replace_zip",
       {a, servedAsset("pack", "pack/pack_v2.zip", true), more},
       {{"pack/z/one.txt", "one again\n"}, {"pack/z/three.txt", "three\n"}, {"more/m/x.txt", "x\n"}},
       {"pack/z/two.txt"}},
      {"keep_zips", {a, pack, more}, {{"pack/z/one.txt", "one\n"}, {"more/m/x.txt", "x\n"}}, {}},
      {"plain_file_takes_a_path",
       {a, servedAsset("one", "pack/z/one.txt")},
       {{"pack/z/one.txt", "plain one\n"}},
       {"pack/z/two.txt", "more/m/x.txt"}},
  };
  const std::string writable = FileUtils::getInstance()->getWritablePath();
  const std::string victim = writable + "victim.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "zips_" + c.name, storage = writable + name + "/";
    const std::string local = shipped(name, manifestJson("1.2.0", {a, pack, more}));
    {
      UpdateRun first(local, name);
      ASSERT_TRUE(first.update());
      ASSERT_EQ(first.last(), Code::UPDATE_FINISHED);
    }
    ASSERT_EQ(readFile(storage + "pack/z/two.txt").size(), 4000u);
    ASSERT_NE(readFile(storage + AssetsManagerEx::kUnpackedRecordName).find("pack/z/two.txt"), std::string::npos);
    // Planted: paths that lead out of storage, beside what the zip really unpacked.
    writeFile(victim, "keep me\n");
    fs::create_symlink(victim, storage + "lnk.txt");
    writeFile(storage + AssetsManagerEx::kUnpackedRecordName,
              "{\"pack\": [\"pack/z/one.txt\", \"pack/z/two.txt\", \"../victim.txt\", \"" + victim +
                  "\", \"lnk.txt\", \"pack/../../victim.txt\"], \"more\": [\"more/m/x.txt\"]}");
    writeFile(g_dir + "/www/m/remote.manifest", manifestJson("1.3.0", c.next));
    const auto outsideBefore = tree(g_dir, storage);
    UpdateRun next(local, name);
    ASSERT_TRUE(next.update());
    EXPECT_EQ(next.last(), Code::UPDATE_FINISHED);
    for (const auto& p : c.present) EXPECT_EQ(readFile(storage + p.first), p.second) << p.first;
    for (const auto& g : c.gone) EXPECT_FALSE(fs::exists(storage + g)) << g;
    auto outsideAfter = tree(g_dir, storage), before = outsideBefore;
    outsideAfter.erase(g_dir + "/requests.log");
    before.erase(g_dir + "/requests.log");
    EXPECT_EQ(outsideAfter, before) << "nothing outside storage touched";
    EXPECT_EQ(readFile(victim), "keep me\n");
    EXPECT_TRUE(fs::is_symlink(storage + "lnk.txt")) << "a link is never followed nor removed";
    fs::remove(victim);

    // The record now says what the release in storage unpacked, and nothing else.
    const std::string record = readFile(storage + AssetsManagerEx::kUnpackedRecordName);
    EXPECT_EQ(record.find("victim"), std::string::npos) << record;
    EXPECT_EQ(record.find("pack/z/two.txt") != std::string::npos, c.name == "keep_zips") << record;
    FileUtils::getInstance()->setSearchPaths({});
  }
}

// Each case fails (with the expected end event) and writes nothing outside
// storage, nor anything in storage outside its temporary folder.
TEST_F(AssetsManager, HostileManifestsAndZipsFailWithNothingWrittenOutside) {
  const AssetSpec good = servedAsset("a.txt", "a.txt");
  auto with = [&](AssetSpec a, const std::string& key, const std::string& path) {
    a.key = key;
    a.path = path;
    return a;
  };
  auto zipAsset = [&](const std::string& name) { return servedAsset("zip", "hostile/" + name, true); };
  AssetSpec wrongSize = good, wrongMd5 = good, noMd5 = good;
  wrongSize.size = 3;
  wrongMd5.md5 = md5("something else");
  noMd5.md5.clear();
  struct Case {
    std::string name;
    std::string remote;  // the remote manifest text
    Code expected;
  };
  std::vector<Case> cases;
  const char* traversals[] = {
      "../evil.txt", "..\\\\evil.txt", "/tmp/evil.txt", "a/../../evil.txt", "C:evil.txt", "%2e%2e/evil.txt",
      "./a.txt",     "a//b.txt",       "\\\\evil.txt",  "sub/..",           "..",         "a.txt\\u0000/../x"};
  int i = 0;
  for (const char* t : traversals) {
    cases.push_back({"key" + std::to_string(i), manifestJson("2.0", {with(good, t, "a.txt")}), Code::UPDATE_FAILED});
    cases.push_back({"path" + std::to_string(i), manifestJson("2.0", {with(good, "a.txt", t)}), Code::UPDATE_FAILED});
    ++i;
  }
  for (const char* z : {"dotdot.zip", "deep_dotdot.zip", "absolute.zip", "backslash.zip", "drive.zip", "symlink.zip",
                        "device.zip", "bomb.zip", "truncated.zip", "not_a_zip.zip", "crc.zip", "local_header.zip"})
    cases.push_back({z, manifestJson("2.0", {zipAsset(z)}), Code::UPDATE_FAILED});
  cases.push_back({"wrong_size", manifestJson("2.0", {wrongSize}), Code::UPDATE_FAILED});
  cases.push_back({"wrong_md5", manifestJson("2.0", {wrongMd5}), Code::UPDATE_FAILED});
  cases.push_back({"no_md5", manifestJson("2.0", {noMd5}), Code::UPDATE_FAILED});
  cases.push_back({"missing_file", manifestJson("2.0", {with(good, "gone.txt", "gone.txt")}), Code::UPDATE_FAILED});
  cases.push_back({"bad_json", "{\"version\": \"2.0\", ", Code::ERROR_PARSE_MANIFEST});
  cases.push_back({"array", "[1, 2]", Code::ERROR_PARSE_MANIFEST});
  cases.push_back({"no_version", "{\"assets\": {}}", Code::ERROR_PARSE_MANIFEST});
  cases.push_back({"version_number", "{\"version\": 2, \"assets\": {}}", Code::ERROR_PARSE_MANIFEST});
  cases.push_back({"version_text", "{\"version\": \"2.0; rm -rf\", \"assets\": {}}", Code::ERROR_PARSE_MANIFEST});
  cases.push_back({"no_assets", "{\"version\": \"2.0\"}", Code::ERROR_PARSE_MANIFEST});
  cases.push_back({"file_package", "{\"version\": \"2.0\", \"packageUrl\": \"file:///etc\", \"assets\": {}}",
                   Code::ERROR_PARSE_MANIFEST});
  cases.push_back({"assets_array", "{\"version\": \"2.0\", \"assets\": []}", Code::ERROR_PARSE_MANIFEST});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string storageName = "hostile_" + c.name;
    const std::string local = shipped(storageName, c.remote);
    const std::string storage = FileUtils::getInstance()->getWritablePath() + storageName + "/";
    const auto outsideBefore = tree(g_dir, storage);
    UpdateRun run(local, storageName);
    ASSERT_TRUE(run.update());
    EXPECT_EQ(run.last(), c.expected);
    if (c.expected == Code::UPDATE_FAILED) {
      EXPECT_GE(run.count(Code::ERROR_UPDATING), 1u);
    }
    if (c.name.find(".zip") != std::string::npos) {
      EXPECT_EQ(run.count(Code::ERROR_DECOMPRESS), 1u) << "the archive is refused as such";
    }
    auto outsideAfter = tree(g_dir, storage);
    outsideAfter.erase(g_dir + "/requests.log");
    auto before = outsideBefore;
    before.erase(g_dir + "/requests.log");
    EXPECT_EQ(outsideAfter, before);
    for (const auto& f : tree(storage, storage + AssetsManagerEx::kTempFolderName))
      ADD_FAILURE() << "written into storage: " << f.first;
    EXPECT_EQ(run.manager->getLocalManifest()->getVersion(), "1.0.0") << "the local manifest stays";
  }
  EXPECT_FALSE(fs::exists("/tmp/evil.txt"));
}

// An archive holding k/a and k/a.part, beside plain assets p and p.part: no
// name is the temporary of another, and all of them arrive.
TEST_F(AssetsManager, NamesThatAreEachOthersTemporariesAllInstall) {
  const std::string local =
      shipped("parts", manifestJson("2.0", {servedAsset("parts", "parts/parts.zip", true), servedAsset("p", "parts/p"),
                                            servedAsset("p.part", "parts/p.part")}));
  UpdateRun run(local, "parts");
  ASSERT_TRUE(run.update());
  EXPECT_EQ(run.last(), Code::UPDATE_FINISHED);
  const std::string storage = FileUtils::getInstance()->getWritablePath() + "parts/";
  std::map<std::string, std::string> expected;
  for (const auto& f : std::map<std::string, std::string>{
           {"parts/k/a", "a\n"}, {"parts/k/a.part", "a part\n"}, {"parts/p", "p\n"}, {"parts/p.part", "p part\n"}})
    expected[storage + f.first] = md5(f.second);
  auto got = tree(storage);
  got.erase(storage + AssetsManagerEx::kManifestFileName);
  got.erase(storage + AssetsManagerEx::kUnpackedRecordName);
  EXPECT_EQ(got, expected);
  FileUtils::getInstance()->setSearchPaths({});
}

// Version 1.1.0 is installed; 1.2.0 changes a file, adds one, and its last
// file (in the order of moving) cannot go in. Storage and its manifest stay
// on 1.1.0, then the same update succeeds once the way is clear.
TEST_F(AssetsManager, AMoveThatFailsPartWayPutsBackTheOldVersion) {
  const std::string served = g_dir + "/www/files/partway/";
  struct Case {
    const char* name;
    const char* storageName;
    const char* obstacle;  // storage-relative; ends in '/' for a folder holding a file
  };
  const Case cases[] = {
      {"a folder where the file goes", "partway_folder", "partway/zz/late.txt/"},
      {"a file where its folder goes", "partway_file", "partway/zz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string storage = FileUtils::getInstance()->getWritablePath() + c.storageName + "/";
    writeFile(served + "a.txt", "a of 1.1.0\n");
    writeFile(served + "keep.txt", "kept\n");
    const std::string local =
        shipped(c.storageName,
                manifestJson("1.1.0", {servedAsset("a", "partway/a.txt"), servedAsset("keep", "partway/keep.txt")}));
    {
      UpdateRun first(local, c.storageName);
      ASSERT_TRUE(first.update());
      ASSERT_EQ(first.last(), Code::UPDATE_FINISHED);
    }
    writeFile(served + "a.txt", "a of 1.2.0\n");
    writeFile(served + "new.txt", "new in 1.2.0\n");
    writeFile(served + "zz/late.txt", "late\n");
    writeFile(
        g_dir + "/www/m/remote.manifest",
        manifestJson("1.2.0", {servedAsset("a", "partway/a.txt"), servedAsset("keep", "partway/keep.txt"),
                               servedAsset("new", "partway/new.txt"), servedAsset("late", "partway/zz/late.txt")}));
    const std::string obstacle = storage + c.obstacle;
    if (obstacle.back() == '/')
      writeFile(obstacle + "inside.txt", "in the way\n");
    else
      writeFile(obstacle, "in the way\n");
    const auto before = tree(storage);
    {
      UpdateRun next(local, c.storageName);
      ASSERT_TRUE(next.update());
      EXPECT_EQ(next.last(), Code::UPDATE_FAILED);
      EXPECT_EQ(next.manager->getLocalManifest()->getVersion(), "1.1.0");
      EXPECT_EQ(tree(storage, storage + AssetsManagerEx::kTempFolderName), before) << "storage is 1.1.0 as it was";
      EXPECT_EQ(readFile(FileUtils::getInstance()->fullPathForFilename("partway/a.txt")), "a of 1.1.0\n");
      EXPECT_FALSE(fs::exists(storage + "partway/new.txt"));
    }
    {
      UpdateRun reread(local, c.storageName);
      ASSERT_NE(reread.manager->getLocalManifest(), nullptr);
      EXPECT_EQ(reread.manager->getLocalManifest()->getVersion(), "1.1.0") << "the saved manifest agrees";
    }
    fs::remove_all(storage + "partway/zz");
    UpdateRun again(local, c.storageName);
    ASSERT_TRUE(again.update());
    EXPECT_EQ(again.last(), Code::UPDATE_FINISHED);
    EXPECT_EQ(readFile(storage + "partway/a.txt"), "a of 1.2.0\n");
    EXPECT_EQ(readFile(storage + "partway/new.txt"), "new in 1.2.0\n");
    EXPECT_EQ(readFile(storage + "partway/zz/late.txt"), "late\n");
    EXPECT_EQ(again.manager->getLocalManifest()->getVersion(), "1.2.0");
    FileUtils::getInstance()->setSearchPaths({});
  }
}

TEST_F(AssetsManager, AVerifyCallbackThatSaysNoFailsTheAsset) {
  const std::string local = shipped("verify", manifestJson("2.0", {servedAsset("a.txt", "a.txt")}));
  UpdateRun run(local, "verify");
  std::vector<std::string> seen;
  run.manager->setVerifyCallback([&](const std::string& path, ManifestAsset asset) {
    seen.push_back(asset.md5);
    return path.empty();
  });
  ASSERT_TRUE(run.update());
  EXPECT_EQ(run.last(), Code::UPDATE_FAILED);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], md5("new a\n"));
  EXPECT_FALSE(fs::exists(FileUtils::getInstance()->getWritablePath() + "verify/a.txt"));
}

// A version handle and a verify callback that each set another while they
// run (as a script may) finish their call with what they hold.
TEST_F(AssetsManager, ACallbackThatReplacesItselfFinishesItsCall) {
  const std::string local = shipped("replaced", manifestJson("2.0", {servedAsset("a.txt", "a.txt")}));
  UpdateRun run(local, "replaced");
  const std::string held(100, 'h');
  int compared = 0, verified = 0;
  run.manager->setVersionCompareHandle([&run, &compared, held](const std::string& a, const std::string& b) {
    run.manager->setVersionCompareHandle(nullptr);
    compared += held.size() == 100;
    return Manifest::compareVersions(a, b);
  });
  run.manager->setVerifyCallback([&run, &verified, held](const std::string&, ManifestAsset) {
    run.manager->setVerifyCallback(nullptr);
    verified += held.size() == 100;
    return true;
  });
  ASSERT_TRUE(run.update());
  EXPECT_EQ(run.last(), Code::UPDATE_FINISHED);
  EXPECT_EQ(compared, 1);
  EXPECT_EQ(verified, 1);
  FileUtils::getInstance()->setSearchPaths({});
}

TEST_F(AssetsManager, RetryFetchesOnlyTheFailedAssets) {
  writeFile(g_dir + "/www/files/late.txt", "late\n");
  const AssetSpec late = servedAsset("late.txt", "late.txt");
  fs::remove(g_dir + "/www/files/late.txt");
  const std::string local = shipped(
      "retry", manifestJson("2.0", {servedAsset("a.txt", "a.txt"), servedAsset("sub/b.txt", "sub/b.txt"), late}));
  UpdateRun run(local, "retry");
  ASSERT_TRUE(run.update());
  EXPECT_EQ(run.last(), Code::UPDATE_FAILED);
  ASSERT_EQ(run.manager->getFailedAssets(), std::set<std::string>{"late.txt"});
  EXPECT_FALSE(fs::exists(FileUtils::getInstance()->getWritablePath() + "retry/a.txt"))
      << "nothing moves before every asset arrived";

  writeFile(g_dir + "/www/files/late.txt", "late\n");
  fs::remove(g_dir + "/requests.log");
  ASSERT_TRUE(run.retry());
  EXPECT_EQ(run.last(), Code::UPDATE_FINISHED);
  EXPECT_EQ(readFile(g_dir + "/requests.log"), "/files/late.txt\n") << "only the failed asset is fetched again";
  EXPECT_EQ(readFile(FileUtils::getInstance()->getWritablePath() + "retry/a.txt"), "new a\n");
  EXPECT_EQ(readFile(FileUtils::getInstance()->getWritablePath() + "retry/late.txt"), "late\n");
  FileUtils::getInstance()->setSearchPaths({});
}

TEST_F(AssetsManager, StorageOutsideTheWritablePathIsRefused) {
  for (const std::string& storage :
       std::vector<std::string>{"../escape", "/tmp/escape", "", "a/../../escape", g_dir + "/escape"}) {
    SCOPED_TRACE(storage);
    UpdateRun run(shipped("refused", manifestJson("2.0", {})), storage);
    EXPECT_EQ(run.manager->getStoragePath(), "");
    ASSERT_TRUE(run.update());
    EXPECT_EQ(run.last(), Code::ERROR_NO_LOCAL_MANIFEST);
  }
  EXPECT_FALSE(fs::exists(g_xdg + "/escape"));
  EXPECT_FALSE(fs::exists(g_dir + "/escape"));
  EXPECT_FALSE(fs::exists("/tmp/escape"));
}

// What a storage folder holds, by storage-relative path, without the manager's
// temporary folder: the release a start would find.
std::map<std::string, std::string> releaseIn(const std::string& storage) {
  std::map<std::string, std::string> out;
  for (const auto& f : tree(storage, storage + AssetsManagerEx::kTempFolderName))
    out[f.first.substr(storage.size())] = f.second;
  return out;
}

std::vector<std::string> journalsIn(const std::string& writable) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(writable + kJournalFolder, ec))
    if (e.path().extension() == ".journal") out.push_back(e.path().string());
  return out;
}

// The install child (tests/assets_manager/install_child.cpp), started on a
// storage folder; wait() tells whether SIGKILL ended it, else what it said.
// With `pause`, it waits after that step (holding the install lock) until
// resume() lets it go on.
class InstallChild {
 public:
  InstallChild(const std::string& shipped, const std::string& storage, const std::string& mode, int step,
               bool pause = false)
      : _out(g_dir + "/child_" + storage + "_" + mode + "_" + std::to_string(++s_started) + ".out") {
    std::vector<std::string> args = {
        MX_INSTALL_CHILD, FileUtils::getInstance()->getWritablePath(), shipped, storage, mode, std::to_string(step)};
    if (pause) args.push_back("pause");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, _out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&_pid, MX_INSTALL_CHILD, &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~InstallChild() { wait(); }
  bool killed() { return wait(), _killed; }
  const std::string& said() { return wait(), _said; }
  bool finished() { return said().rfind("finished", 0) == 0; }

  // A paused child: waits until it is there, then lets it go on.
  static bool waitPaused(const std::string& storage) {
    const std::string signal = FileUtils::getInstance()->getWritablePath() + storage;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(signal + ".paused")) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  static void resume(const std::string& storage) {
    writeFile(FileUtils::getInstance()->getWritablePath() + storage + ".resume", "go\n");
  }
  static void clearSignals(const std::string& storage) {
    const std::string signal = FileUtils::getInstance()->getWritablePath() + storage;
    fs::remove(signal + ".paused");
    fs::remove(signal + ".resume");
  }

 private:
  void wait() {
    if (_pid <= 0) return;
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = 0;
    _killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    _said = readFile(_out);
  }
  static inline int s_started = 0;
  std::string _out;
  pid_t _pid = -1;
  bool _killed = false;
  std::string _said = "not started";
};

// Two releases of a game in storage: the shipped manifest (1.0.0), a copy of
// storage holding 1.1.0, the remote manifest of 1.2.0, and what storage
// holds with each.
struct Releases {
  std::string local, base, remote12;
  std::map<std::string, std::string> older, newer;
};

// Installs 1.1.0 then 1.2.0 (each serving its files and giving its assets)
// into the storage folder <name>_ref.
Releases buildReleases(const std::string& name, const std::function<std::vector<AssetSpec>()>& release11,
                       const std::function<std::vector<AssetSpec>()>& release12) {
  const std::string writable = FileUtils::getInstance()->getWritablePath(), ref = name + "_ref";
  Releases r;
  r.base = g_dir + "/" + name + "_base";
  r.local = AssetsManager::shipped(name, manifestJson("1.1.0", release11()));
  {
    UpdateRun first(r.local, ref);
    EXPECT_TRUE(first.update());
    EXPECT_EQ(first.last(), Code::UPDATE_FINISHED) << first.message;
    r.older = releaseIn(writable + ref + "/");
    fs::copy(writable + ref, r.base, fs::copy_options::recursive);
  }
  // The saved manifest looks for the next release here.
  r.remote12 = manifestJson("1.2.0", release12());
  writeFile(g_dir + "/www/m/remote.manifest", r.remote12);
  {
    UpdateRun second(r.local, ref);
    EXPECT_TRUE(second.update());
    EXPECT_EQ(second.last(), Code::UPDATE_FINISHED) << second.message;
    r.newer = releaseIn(writable + ref + "/");
  }
  EXPECT_NE(r.older, r.newer);
  FileUtils::getInstance()->setSearchPaths({});
  return r;
}

// 1.2.0 changes a file, adds one in new folders, drops one, and replaces a
// zip by one that drops and adds an entry.
Releases killReleases(const std::string& name) {
  const std::string served = g_dir + "/www/files/kill/";
  return buildReleases(
      name,
      [&] {
        writeFile(served + "a.txt", "a of 1.1.0\n");
        writeFile(served + "keep.txt", "kept\n");
        writeFile(served + "old.txt", "dropped by 1.2.0\n");
        return std::vector<AssetSpec>{servedAsset("a", "kill/a.txt"), servedAsset("keep", "kill/keep.txt"),
                                      servedAsset("old", "kill/old.txt"), servedAsset("pack", "pack/pack.zip", true)};
      },
      [&] {
        writeFile(served + "a.txt", "a of 1.2.0\n");
        writeFile(served + "new/deep/n.txt", "new in 1.2.0\n");
        return std::vector<AssetSpec>{servedAsset("a", "kill/a.txt"), servedAsset("keep", "kill/keep.txt"),
                                      servedAsset("new", "kill/new/deep/n.txt"),
                                      servedAsset("pack", "pack/pack_v2.zip", true)};
      });
}

// A storage folder holding 1.1.0 again.
void freshStorage(const Releases& r, const std::string& name) {
  const std::string writable = FileUtils::getInstance()->getWritablePath();
  fs::remove_all(writable + name);
  fs::copy(r.base, writable + name, fs::copy_options::recursive);
}

// The start that follows: what the host does first, then the game's manager.
// Storage holds exactly the release its manifest names; returns its version.
std::string startAndCheck(const Releases& r, const std::string& name) {
  const std::string writable = FileUtils::getInstance()->getWritablePath();
  AssetsManagerEx::finishInterruptedUpdates();
  UpdateRun start(r.local, name);
  EXPECT_TRUE(journalsIn(writable).empty());
  const Manifest* manifest = start.manager->getLocalManifest();
  if (!manifest) {
    ADD_FAILURE() << "no manifest";
    return std::string();
  }
  EXPECT_EQ(releaseIn(writable + name + "/"), manifest->getVersion() == "1.2.0" ? r.newer : r.older)
      << "storage holds the release of its manifest, " << manifest->getVersion();
  return manifest->getVersion();
}

// Processes updating copies of 1.1.0 to 1.2.0, each killed after another
// step of its install (side by side, each in a storage folder of its own):
// the next start finishes every one. Returns how many steps an install takes.
int killAtEveryStep(const Releases& r, const std::string& prefix) {
  writeFile(g_dir + "/www/m/remote.manifest", r.remote12);
  freshStorage(r, prefix + "_none");
  int steps = 0;
  {
    InstallChild whole(r.local, prefix + "_none", "update", -1);
    EXPECT_EQ(std::sscanf(whole.said().c_str(), "finished after %d steps", &steps), 1) << whole.said();
  }
  std::vector<std::unique_ptr<InstallChild>> killed;
  for (int step = 0; step < steps; ++step) {
    freshStorage(r, prefix + "_" + std::to_string(step));
    killed.push_back(std::make_unique<InstallChild>(r.local, prefix + "_" + std::to_string(step), "update", step));
  }
  for (auto& child : killed) child->killed();
  for (int step = 0; step < steps; ++step) {
    SCOPED_TRACE("killed after step " + std::to_string(step));
    EXPECT_TRUE(killed[size_t(step)]->killed()) << killed[size_t(step)]->said();
    EXPECT_EQ(startAndCheck(r, prefix + "_" + std::to_string(step)), "1.2.0") << "a staged release is finished";
  }
  FileUtils::getInstance()->setSearchPaths({});
  return steps;
}

// The first file staged in a storage folder's temporary folder, and every
// file a process put aside there.
std::string firstStaged(const std::string& storage) {
  for (const auto& f : tree(storage + AssetsManagerEx::kTempFolderName))
    if (f.first.find("/download/") != std::string::npos || f.first.find("/unpacked/") != std::string::npos)
      return f.first;
  return std::string();
}
std::vector<std::string> putAside(const std::string& storage) {
  std::vector<std::string> out;
  for (const auto& f : tree(storage + AssetsManagerEx::kTempFolderName))
    if (f.first.find("/previous/") != std::string::npos) out.push_back(f.first);
  return out;
}

// Version 1.1.0 installed, then 1.2.0 installed by a process killed after
// each step that reached the disk: after the journal, after every rename,
// after the last sync, after the journal went. The next start (offline) finds
// storage holding exactly one release, the one its manifest names. So do
// starts themselves killed at each of their steps, starts after a power cut
// that lost the bytes of files the install brings (they roll back to 1.1.0),
// and starts that find what was put aside gone (the files in place are the
// new ones: they finish). An update that meets an interrupted install
// finishes it first and keeps what it set aside.
TEST_F(AssetsManager, AnInstallKilledAtAnyStepLeavesOneWholeReleaseAtTheNextStart) {
  const std::string writable = FileUtils::getInstance()->getWritablePath();
  const Releases r = killReleases("kill");
  ASSERT_TRUE(r.older.count("kill/old.txt") && r.older.count("pack/z/two.txt"));
  ASSERT_TRUE(r.newer.count("kill/new/deep/n.txt") && r.newer.count("pack/z/three.txt"));
  EXPECT_GE(killAtEveryStep(r, "kill"), 14) << "the journal, the 12 renames, the sync and the journal's removal";

  // Killed after the third step (two files moved in, the rest staged), then
  // damaged; each start is killed in turn, the k-th after its k-th step,
  // until one gets through.
  const struct {
    const char* name;
    std::function<bool(const std::string&)> damage;
    const char* version;
  } cuts[] = {
      {"starts_killed", [](const std::string&) { return true; }, "1.2.0"},
      {"staged_gone", [](const std::string& storage) { return fs::remove(firstStaged(storage)); }, "1.1.0"},
      {"staged_emptied",
       [](const std::string& storage) {
         const std::string file = firstStaged(storage);
         return !file.empty() && ::truncate(file.c_str(), 0) == 0;
       },
       "1.1.0"},
      {"moved_in_emptied",
       [](const std::string& storage) { return ::truncate((storage + "kill/new/deep/n.txt").c_str(), 0) == 0; },
       "1.1.0"},
      {"put_aside_gone",
       [](const std::string& storage) {
         const auto files = putAside(storage);
         for (const std::string& f : files) fs::remove(f);
         return !files.empty();
       },
       "1.2.0"},
  };
  for (const auto& cut : cuts) {
    SCOPED_TRACE(cut.name);
    const std::string name = std::string("kill_") + cut.name;
    freshStorage(r, name);
    ASSERT_TRUE(InstallChild(r.local, name, "update", 3).killed());
    ASSERT_TRUE(cut.damage(writable + name + "/"));
    int starts = 0;
    while (starts < 40 && InstallChild(r.local, name, "start", starts).killed()) ++starts;
    EXPECT_GE(starts, 2);
    EXPECT_LT(starts, 40);
    EXPECT_EQ(startAndCheck(r, name), cut.version);
  }

  // A manager made before another process was killed installing into its storage.
  freshStorage(r, "kill_meet");
  {
    UpdateRun late(r.local, "kill_meet");
    ASSERT_TRUE(InstallChild(r.local, "kill_meet", "update", 5).killed());
    ASSERT_FALSE(journalsIn(writable).empty());
    ASSERT_TRUE(late.update());
    EXPECT_EQ(late.last(), Code::UPDATE_FINISHED) << late.message;
    EXPECT_EQ(releaseIn(writable + "kill_meet/"), r.newer);
  }
  EXPECT_TRUE(journalsIn(writable).empty());
  FileUtils::getInstance()->setSearchPaths({});
}

// Paths as long as the readers take (1024 bytes in storage): a plain file
// replaced, and a zip entry whose staged copy's path is longer still. An
// install killed at any step is finished at the next start. A zip whose entry
// would outgrow the limit below the zip's folder fails its asset, and a plan
// naming a path no journal may name is refused, both before anything moves.
TEST_F(AssetsManager, PathsAtTheReadersLimitInstallAcrossAKillAtAnyStep) {
  const std::string writable = FileUtils::getInstance()->getWritablePath(), served = g_dir + "/www/files/";
  std::string longPath = "limit/";
  while (longPath.size() + 251 < Manifest::kMaxPath) longPath += std::string(250, 'q') + "/";
  longPath += std::string(Manifest::kMaxPath - longPath.size(), 'f');
  ASSERT_EQ(longPath.size(), Manifest::kMaxPath);
  const Releases r = buildReleases(
      "limit",
      [&] {
        writeFile(served + longPath, "long of 1.1.0\n");
        return std::vector<AssetSpec>{servedAsset("long", longPath)};
      },
      [&] {
        writeFile(served + longPath, "long of 1.2.0\n");
        return std::vector<AssetSpec>{servedAsset("long", longPath), servedAsset("zip", "limit/limit.zip", true)};
      });
  std::string entry;
  for (const auto& f : r.newer)
    if (f.first.find("/eee") != std::string::npos) entry = f.first;
  EXPECT_EQ(entry.size(), Manifest::kMaxPath) << "the zip's entry in storage";
  EXPECT_GE(killAtEveryStep(r, "limit"), 9) << "the journal, 6 renames, the sync and the journal's removal";

  const std::string storage = writable + "limit_ref/";
  const auto before = releaseIn(storage);
  fs::create_directories(served + "limit/deeper");
  fs::copy_file(served + "limit/limit.zip", served + "limit/deeper/limit.zip", fs::copy_options::overwrite_existing);
  writeFile(g_dir + "/www/m/remote.manifest",
            manifestJson("1.3.0", {servedAsset("long", longPath), servedAsset("zip", "limit/limit.zip", true),
                                   servedAsset("deeper", "limit/deeper/limit.zip", true)}));
  {
    UpdateRun deeper(r.local, "limit_ref");
    ASSERT_TRUE(deeper.update());
    EXPECT_EQ(deeper.last(), Code::UPDATE_FAILED);
    EXPECT_EQ(deeper.count(Code::ERROR_UPDATING), 1u);
    EXPECT_EQ(releaseIn(storage), before);
  }

  InstallPlan plan;
  plan.storage = "limit_ref/";
  std::string tooLong;
  while (tooLong.size() <= kMaxInstallPath) tooLong += std::string(200, 'x') + "/";
  tooLong += "f";
  const std::string staged = AssetsManagerEx::kTempFolderName + std::string("/hostTEST00/next/f");
  writeFile(storage + staged, "f\n");
  plan.steps.push_back(InstallStep{staged, tooLong, "", 2, 0});
  std::string error;
  {
    InstallLock lock(writable, plan.storage);
    ASSERT_TRUE(lock.held());
    EXPECT_FALSE(runInstall(writable, plan, &error));
  }
  EXPECT_NE(error.find("install journal"), std::string::npos) << error;
  EXPECT_TRUE(journalsIn(writable).empty());
  EXPECT_TRUE(fs::exists(storage + staged)) << "nothing moved";
  EXPECT_EQ(releaseIn(storage), before);
  fs::remove_all(storage + AssetsManagerEx::kTempFolderName);
  FileUtils::getInstance()->setSearchPaths({});
}

// A journal that cannot be read back, or an install that can be neither
// finished nor rolled back (what it put aside is gone where it must be
// undone): the journal stays, and the game runs on the release it shipped
// with, storage off its search paths; an update is refused meanwhile.
TEST_F(AssetsManager, AJournalThatCannotBeReadIsKeptAndTheShippedReleaseUsed) {
  const std::string writable = FileUtils::getInstance()->getWritablePath();
  const Releases r = killReleases("kept");
  writeFile(g_dir + "/www/m/remote.manifest", r.remote12);
  auto edit = [](const std::string& journal, const std::function<void(std::string&)>& change) {
    std::string text = readFile(journal);
    change(text);
    writeFile(journal, text);
    return true;
  };
  const struct {
    const char* name;
    std::function<bool(const std::string& storage, const std::string& journal)> damage;
    const char* why;
    bool untouched;  // storage as the kill left it
  } cases[] = {
      {"not JSON",
       [&](const std::string&, const std::string& journal) {
         return edit(journal, [](std::string& text) { text = "{\"storage\": \"kept_0/\", \"steps\": ["; });
       },
       "cannot be read", true},
      {"cut short",
       [&](const std::string&, const std::string& journal) {
         return edit(journal, [](std::string& text) { text.resize(text.size() / 2); });
       },
       "cannot be read", true},
      {"a path out of storage",
       [&](const std::string&, const std::string& journal) {
         return edit(journal, [](std::string& text) {
           const size_t at = text.find("\"to\":\"kill/a.txt\"");
           if (at != std::string::npos) text.insert(at + 6, "../");
         });
       },
       "cannot be read", true},
      {"put aside, then gone, while it must be undone",
       [](const std::string& storage, const std::string&) {
         const auto files = putAside(storage);
         for (const std::string& f : files) fs::remove(f);
         const std::string staged = firstStaged(storage);
         return !files.empty() && !staged.empty() && ::truncate(staged.c_str(), 0) == 0;
       },
       "put aside is gone", false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "kept_" + std::to_string(n++), storage = writable + name + "/";
    freshStorage(r, name);
    ASSERT_TRUE(InstallChild(r.local, name, "update", 3).killed());
    const std::vector<std::string> journals = journalsIn(writable);
    ASSERT_EQ(journals.size(), 1u);
    ASSERT_TRUE(c.damage(storage, journals[0]));
    const auto before = tree(storage);
    const std::string journal = readFile(journals[0]);

    AssetsManagerEx::finishInterruptedUpdates();
    EXPECT_EQ(readFile(journals[0]), journal) << "the journal stays";
    FileUtils::getInstance()->setSearchPaths({});
    {
      UpdateRun start(r.local, name);
      ASSERT_NE(start.manager->getLocalManifest(), nullptr);
      EXPECT_EQ(start.manager->getLocalManifest()->getVersion(), "1.0.0") << "the shipped release";
      for (const std::string& path : FileUtils::getInstance()->getSearchPaths())
        EXPECT_NE(path.compare(0, storage.size(), storage), 0) << path << " is searched";
      ASSERT_TRUE(start.update());
      EXPECT_EQ(start.last(), Code::UPDATE_FAILED);
      EXPECT_NE(start.message.find(c.why), std::string::npos) << start.message;
    }
    EXPECT_EQ(readFile(journals[0]), journal) << "the journal stays";
    if (c.untouched) {
      EXPECT_EQ(tree(storage), before) << "storage left as it is";
    }
    fs::remove(journals[0]);
    fs::remove_all(storage);
  }
  FileUtils::getInstance()->setSearchPaths({});
}

// Two processes of one game updating the same storage folder at once. Each
// stages in a folder of its own; the install lock lets one install at a time
// (the other fails, and may try again); one that finds the release it
// fetched installed by the other meanwhile takes it as its own; neither
// empties what the other staged or put aside, and what processes that ended
// left behind goes at the next update.
TEST_F(AssetsManager, TwoHostsFinishingUpdatesTogetherLeaveOneWholeRelease) {
  const std::string writable = FileUtils::getInstance()->getWritablePath();
  const std::string temp = AssetsManagerEx::kTempFolderName;
  const Releases r = killReleases("hosts");
  writeFile(g_dir + "/www/m/remote.manifest", r.remote12);

  // Side by side, as they come, in three storage folders.
  std::vector<std::unique_ptr<InstallChild>> hosts;
  for (int pair = 0; pair < 3; ++pair) {
    freshStorage(r, "hosts_" + std::to_string(pair));
    for (int k = 0; k < 2; ++k)
      hosts.push_back(std::make_unique<InstallChild>(r.local, "hosts_" + std::to_string(pair), "update", -1));
  }
  for (auto& host : hosts) host->said();
  for (int pair = 0; pair < 3; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    int finished = 0;
    for (int k = 0; k < 2; ++k) {
      InstallChild& host = *hosts[size_t(2 * pair + k)];
      // One that started after the other finished finds itself up to date.
      if (host.finished()) {
        ++finished;
      } else if (host.said().rfind("up to date", 0) != 0) {
        EXPECT_NE(host.said().find("another process is installing"), std::string::npos) << host.said();
      }
    }
    EXPECT_GE(finished, 1);
    EXPECT_EQ(startAndCheck(r, "hosts_" + std::to_string(pair)), "1.2.0");
  }

  // One downloads while the other installs: it takes the other's release.
  // Staging folders of processes that ended, and files of an earlier build,
  // go at the next update; the live one stays.
  {
    const std::string storage = writable + "hosts_meet/";
    freshStorage(r, "hosts_meet");
    writeFile(storage + temp + "/hostGONE00/download/0", "of a process that ended\n");
    writeFile(storage + temp + "/download/0", "of an earlier build\n");
    UpdateRun early(r.local, "hosts_meet");
    early.manager->update();
    ASSERT_TRUE(pumpUntil([&] { return early.count(Code::NEW_VERSION_FOUND) > 0; }));
    InstallChild other(r.local, "hosts_meet", "update", -1);
    EXPECT_TRUE(other.finished()) << other.said();
    EXPECT_FALSE(fs::exists(storage + temp + "/hostGONE00"));
    EXPECT_FALSE(fs::exists(storage + temp + "/download"));
    ASSERT_TRUE(pumpUntil([&] { return early.settled; }));
    EXPECT_EQ(early.last(), Code::UPDATE_FINISHED) << early.message;
    EXPECT_EQ(early.manager->getLocalManifest()->getVersion(), "1.2.0");
    EXPECT_FALSE(fs::exists(storage + temp)) << "both staging folders went";
    EXPECT_EQ(releaseIn(storage), r.newer);
  }
  EXPECT_EQ(startAndCheck(r, "hosts_meet"), "1.2.0");

  // One finishes its downloads while the other is inside its install: it
  // fails, leaving the other's staged and put-aside files, then tries again.
  {
    const std::string storage = writable + "hosts_paused/";
    freshStorage(r, "hosts_paused");
    InstallChild::clearSignals("hosts_paused");
    UpdateRun late(r.local, "hosts_paused");
    late.manager->update();
    ASSERT_TRUE(pumpUntil([&] { return late.count(Code::NEW_VERSION_FOUND) > 0; }));
    InstallChild other(r.local, "hosts_paused", "update", 2, true);
    ASSERT_TRUE(InstallChild::waitPaused("hosts_paused")) << other.said();
    std::string otherFolder;
    for (const auto& f : putAside(storage)) otherFolder = f.substr(0, f.find("/previous/"));
    ASSERT_FALSE(otherFolder.empty()) << "it put a file aside";
    const auto held = tree(otherFolder);
    ASSERT_TRUE(pumpUntil([&] { return late.settled; }));
    EXPECT_EQ(late.last(), Code::UPDATE_FAILED);
    EXPECT_NE(late.message.find("another process is installing"), std::string::npos) << late.message;
    {
      UpdateRun meanwhile(r.local, "hosts_paused");
      EXPECT_EQ(meanwhile.manager->getLocalManifest()->getVersion(), "1.0.0")
          << "storage in the middle of an install is not used";
      ASSERT_TRUE(meanwhile.update());
      EXPECT_EQ(meanwhile.last(), Code::UPDATE_FAILED);
    }
    EXPECT_EQ(tree(otherFolder), held) << "what the other staged and put aside stays";
    InstallChild::resume("hosts_paused");
    EXPECT_TRUE(other.finished()) << other.said();
    ASSERT_TRUE(late.update());
    EXPECT_EQ(late.last(), Code::UPDATE_FINISHED) << late.message;
    EXPECT_EQ(late.manager->getLocalManifest()->getVersion(), "1.2.0");
    EXPECT_FALSE(fs::exists(storage + temp));
  }
  InstallChild::clearSignals("hosts_paused");
  EXPECT_EQ(startAndCheck(r, "hosts_paused"), "1.2.0");
  FileUtils::getInstance()->setSearchPaths({});
}

// A new build of the game ships a release newer than the one an update saved:
// that saved release leaves storage, so none of its files shadows the new
// build's own.
TEST_F(AssetsManager, ASavedReleaseOlderThanTheShippedOneLeavesStorage) {
  const std::string local = shipped(
      "stale", manifestJson("1.2.0", {servedAsset("a.txt", "a.txt"), servedAsset("pack", "pack/pack.zip", true)}));
  const std::string storage = FileUtils::getInstance()->getWritablePath() + "stale/";
  {
    UpdateRun run(local, "stale");
    ASSERT_TRUE(run.update());
    ASSERT_EQ(run.last(), Code::UPDATE_FINISHED);
  }
  writeFile(storage + "mine.txt", "the game's own file\n");
  ASSERT_TRUE(fs::exists(storage + "pack/z/two.txt"));
  std::string newer = readFile(local);
  newer.replace(newer.find("\"1.0.0\""), 7, "\"2.0.0\"");
  writeFile(local, newer);
  UpdateRun start(local, "stale");
  EXPECT_EQ(start.manager->getLocalManifest()->getVersion(), "2.0.0");
  EXPECT_EQ(releaseIn(storage), (std::map<std::string, std::string>{{"mine.txt", md5("the game's own file\n")}}))
      << "only what the release did not bring stays";
  FileUtils::getInstance()->setSearchPaths({});
}

// A name of 240 bytes (a file system takes 255) through every writer of an
// update: the downloader's file, a plain asset, a zip entry.
TEST_F(AssetsManager, LongFileNamesArrive) {
  const std::string name(240, 'l'), entry = "z/" + std::string(240, 'e');
  const std::string folder = FileUtils::getInstance()->getWritablePath() + "long_download/";
  fs::create_directories(folder);
  bool done = false, ok = false;
  network::Downloader downloader;
  downloader.setOnFileTaskSuccess([&](const network::DownloadTask&) { done = ok = true; });
  downloader.setOnTaskError([&](const network::DownloadTask&, int, int, const std::string& m) {
    done = true;
    ADD_FAILURE() << m;
  });
  downloader.createDownloadFileTask(g_base + "/files/long/" + name, folder + name, "long");
  ASSERT_TRUE(pumpUntil([&] { return done; }));
  EXPECT_TRUE(ok);
  EXPECT_EQ(readFile(folder + name), "a long name\n");

  const std::string local = shipped(
      "long", manifestJson("2.0", {servedAsset("plain", "long/" + name), servedAsset("zip", "long/long.zip", true)}));
  UpdateRun run(local, "long");
  ASSERT_TRUE(run.update());
  EXPECT_EQ(run.last(), Code::UPDATE_FINISHED);
  const std::string storage = FileUtils::getInstance()->getWritablePath() + "long/";
  EXPECT_EQ(readFile(storage + "long/" + name), "a long name\n");
  EXPECT_EQ(readFile(storage + "long/" + entry), "a long entry\n");
  FileUtils::getInstance()->setSearchPaths({});
}

// A size is a count a float holds: others fail their asset, not the reader.
TEST(ManifestRules, SizesOutOfRangeRejectTheirAsset) {
  const std::string md5 = "\"md5\": \"0123456789abcdef0123456789abcdef\"";
  Manifest m;
  ASSERT_TRUE(m.parse("{\"version\": \"1\", \"assets\": {\"ok\": {" + md5 + ", \"size\": 12}, \"huge\": {" + md5 +
                      ", \"size\": 1e300}, \"negative\": {" + md5 + ", \"size\": -1}}}"));
  EXPECT_EQ(m.getAssets().count("ok"), 1u);
  EXPECT_EQ(m.getAssets().at("ok").size, 12.f);
  EXPECT_EQ(m.getRejectedAssets().count("huge"), 1u);
  EXPECT_EQ(m.getRejectedAssets().count("negative"), 1u);
}

TEST(ManifestRules, VersionsCompareNumericallyPerPart) {
  struct {
    const char *a, *b;
    int expected;
  } cases[] = {{"1.0.0", "1.0.0", 0}, {"1.2", "1.10", -1}, {"2", "1.9.9", 1},  {"1.0", "1.0.0", 0},
               {"1.0.1", "1.0", 1},   {"010", "9", 1},     {"1.a", "1.b", -1}, {"99999999999999999999", "1", 1}};
  for (const auto& c : cases) EXPECT_EQ(Manifest::compareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

}  // namespace
