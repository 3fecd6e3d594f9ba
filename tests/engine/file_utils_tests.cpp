/*
 * Exercises the file layer against a throwaway folder tree: how a name is resolved through search
 * paths and resolutions, when cached lookups go stale, how writes replace files, which paths are
 * refused, and where a game's writable folder lies. The fixture builds the tree and points the
 * FileUtils singleton at it. That singleton carries search paths, resolutions, the lookup cache
 * and the writable path from call to call, so the order of calls inside a test matters. Larger
 * tests are tables of cases run by one loop, with LogCapture counting the messages. Writes that
 * need a file size limit or a guard against hanging run in a forked child, which reports through
 * its exit status.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/FileReplacement.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using mirel2d_test::LogCapture;

namespace fs = std::filesystem;

namespace {

// Gives a test its own folder tree below `root`, with `fu` already resolving names against it.
// Tests add files with write(), which bypasses FileUtils, so nothing in the lookup cache hears
// about them.
class FileUtilsTest : public EngineTest {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp replaces the six X characters in place with the name it
    // made.
    char tmpl[] = "/tmp/mirel2d-files-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = std::string(tmpl) + "/";
    // Each file's content is its own relative path, so reading one shows which of several files
    // with the same name was picked. It also fixes the sizes: "top.txt" holds 7 bytes.
    for (const char* f : {"res/a.txt", "res/hd/a.txt", "res/sd/b.txt", "extra/a.txt", "extra/only.txt",
                          "res/img/hd/c.png", "res/img/c.png", "top.txt"}) {
      write(f, f);
    }
    fu = FileUtils::getInstance();
    fu->setDefaultResourceRootPath(root);
  }
  void TearDown() override {
    for (const auto& [name, value] : savedEnv) {
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    // With an error_code, remove_all reports a failure there instead of throwing, so cleaning up
    // cannot cut the rest of TearDown short.
    std::error_code ec;
    fs::remove_all(root, ec);
    EngineTest::TearDown();
  }
  // Creates missing parent folders first, because an ofstream does not. Binary mode and operator<<
  // on a std::string keep embedded NUL bytes, and an existing file is truncated.
  void write(const std::string& rel, const std::string& content) {
    fs::create_directories(fs::path(root + rel).parent_path());
    std::ofstream(root + rel, std::ios::binary) << content;
  }
  void setEnv(const std::string& name, const char* value) {
    const char* old = getenv(name.c_str());
    savedEnv.emplace_back(name, old ? old : "");
    if (value) {
      setenv(name.c_str(), value, 1);
    } else {
      unsetenv(name.c_str());
    }
  }

  // Ends with a slash, so relative names can be appended directly and expected paths compared as
  // plain strings.
  std::string root;
  FileUtils* fu = nullptr;
  std::vector<std::pair<std::string, std::string>> savedEnv;
};

TEST_F(FileUtilsTest, SearchPathTimesResolutionOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> searchPaths;
    std::vector<std::string> resolutions;
    std::string filename;
    std::string expected;  // relative to root, "" = not found
  };
  // The nesting behind these rows: for each search path in turn, each resolution is tried, then
  // the plain file, before moving to the next path. With paths extra, res and resolution hd, a.txt
  // gives extra/a.txt although res/hd/a.txt exists, because extra is used up first. A resolution
  // goes between the folder part and the file name, so img/c.png becomes img/hd/c.png and not
  // hd/img/c.png.
  const Case cases[] = {
      {"first search path wins", {"res", "extra"}, {}, "a.txt", "res/a.txt"},
      {"order of search paths matters", {"extra", "res"}, {}, "a.txt", "extra/a.txt"},
      {"resolution before plain within one path", {"res"}, {"hd"}, "a.txt", "res/hd/a.txt"},
      {"search path outranks resolution", {"extra", "res"}, {"hd"}, "a.txt", "extra/a.txt"},
      {"falls through resolutions", {"res"}, {"hd", "sd/"}, "b.txt", "res/sd/b.txt"},
      {"resolution goes beside the file name", {"res"}, {"hd"}, "img/c.png", "res/img/hd/c.png"},
      {"plain when resolution missing", {"res"}, {"xx"}, "img/c.png", "res/img/c.png"},
      {"later path when earlier lacks it", {"res", "extra"}, {}, "only.txt", "extra/only.txt"},
      {"root is always searched", {"res"}, {}, "top.txt", "top.txt"},
      {"absolute search path", {"@root@extra"}, {}, "a.txt", "extra/a.txt"},
      {"missing", {"res"}, {"hd"}, "nothing.txt", ""},
      {"directories are not files", {"res"}, {}, "hd", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> paths;
    for (auto p : c.searchPaths) {
      // The temporary root is known only at run time, so the table marks it with a six-character
      // placeholder. Searching backwards from position 0 matches it at the start of the string and
      // nowhere else; `p` is a copy, so the table stays unchanged.
      if (p.rfind("@root@", 0) == 0) p = root + p.substr(6);
      paths.push_back(p);
    }
    fu->setSearchPaths(paths);
    fu->setSearchResolutionsOrder(c.resolutions);
    // Made afresh for each case, so the count below starts at zero. It covers both lookups that
    // follow: for a missing name, fullPathForFilename and isFileExist together may log one line,
    // not two.
    LogCapture capture;
    std::string full = fu->fullPathForFilename(c.filename);
    EXPECT_EQ(full, c.expected.empty() ? "" : root + c.expected);
    EXPECT_EQ(fu->isFileExist(c.filename), !c.expected.empty());
    EXPECT_EQ(capture.lines.size(), c.expected.empty() ? 1u : 0u) << "one line per failed lookup";
  }
}

TEST_F(FileUtilsTest, SearchPathsAreNormalisedAgainstTheRoot) {
  // Four entries become four others: "./extra/" loses its "./", each path gains a trailing slash,
  // the second "res" is dropped as a duplicate, and the root is appended last.
  fu->setSearchPaths({"res", "./extra/", "/abs/dir", "res"});
  EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{root + "res/", root + "extra/", "/abs/dir/", root}));
  fu->addSearchPath("front", true);
  fu->addSearchPath("res");  // already there
  EXPECT_EQ(fu->getSearchPaths().front(), root + "front/");
  // Four paths plus "front" make five; adding "res" again changes nothing because it is compared
  // in its normalised form, root + "res/".
  EXPECT_EQ(fu->getSearchPaths().size(), 5u);
  // Resolutions lose a leading slash and gain a trailing one. The empty entry stays empty, since
  // it stands for the plain file without a resolution folder.
  fu->setSearchResolutionsOrder({"hd", "/sd", ""});
  EXPECT_EQ(fu->getSearchResolutionsOrder(), (std::vector<std::string>{"hd/", "sd/", ""}));
}

TEST_F(FileUtilsTest, CachedLookupsArePurgedWhenPathsChange) {
  fu->setSearchPaths({"res"});
  {
    // Swallows the line the failed lookup logs; the inner scope ends the capture before the rest
    // of the test.
    LogCapture quiet;
    EXPECT_EQ(fu->fullPathForFilename("only.txt"), "");
  }
  // The name top.txt has not been looked up yet, so no cached answer hides the new file, and res
  // comes before the root where the other top.txt lies.
  write("res/top.txt", "shadow");
  EXPECT_EQ(fu->fullPathForFilename("top.txt"), root + "res/top.txt");

  // A file appearing in a better place is not seen until the cache is purged...
  fu->setSearchPaths({"extra", "res"});
  EXPECT_EQ(fu->fullPathForFilename("a.txt"), root + "extra/a.txt");
  // The line above has cached a.txt as extra/a.txt. This better match would stay unseen if
  // changing the resolutions did not also drop the cache.
  write("extra/hd/a.txt", "better");
  fu->setSearchResolutionsOrder({"hd"});
  EXPECT_EQ(fu->fullPathForFilename("a.txt"), root + "extra/hd/a.txt") << "changing resolutions purges";
  // Removed behind FileUtils' back on purpose: removeFile would have dropped the cached entry, and
  // the stale answer checked below could not be shown.
  fs::remove(root + "extra/hd/a.txt");
  // A decoy: sd is not among the resolutions, so after the purge the lookup passes over this file
  // and falls back to the plain extra/a.txt.
  write("extra/sd/a.txt", "x");
  EXPECT_EQ(fu->fullPathForFilename("a.txt"), root + "extra/hd/a.txt") << "stale entry until purge";
  fu->purgeCachedEntries();
  EXPECT_EQ(fu->fullPathForFilename("a.txt"), root + "extra/a.txt");

  // ...and setSearchPaths purges too.
  fu->setSearchPaths({"res"});
  // The answer is in res/hd because setSearchPaths clears the cache but keeps the hd resolution
  // set earlier.
  EXPECT_EQ(fu->fullPathForFilename("a.txt"), root + "res/hd/a.txt");
}

TEST_F(FileUtilsTest, AbsolutePathsAndDefaults) {
  LogCapture capture;
  EXPECT_TRUE(fu->isAbsolutePath("/x"));
  EXPECT_FALSE(fu->isAbsolutePath("x/y"));
  EXPECT_FALSE(fu->isAbsolutePath(""));
  EXPECT_EQ(fu->fullPathForFilename(root + "top.txt"), root + "top.txt");
  EXPECT_EQ(fu->fullPathForFilename(root + "nope.txt"), "");
  EXPECT_EQ(fu->fullPathForFilename(""), "");
  // Two of the three lookups fail, the absent absolute path and the empty name, and each accounts
  // for one line.
  EXPECT_EQ(capture.lines.size(), 2u);
  EXPECT_TRUE(fu->isDirectoryExist(root + "res"));
  EXPECT_FALSE(fu->isDirectoryExist(root + "top.txt"));
  fu->setSearchPaths({"res"});
  EXPECT_TRUE(fu->isDirectoryExist("img"));
  EXPECT_TRUE(fu->isDirectoryExist("extra")) << "root is searched for directories too";
  EXPECT_FALSE(fu->isDirectoryExist("nothing"));

  // From here `fu` points to a destroyed object and must not be used; `fresh` replaces it. A new
  // instance takes the working directory as its root, with that root as its one search path and
  // the plain file as its one resolution.
  FileUtils::destroyInstance();
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  auto* fresh = FileUtils::getInstance();
  EXPECT_EQ(fresh->getDefaultResourceRootPath(), std::string(cwd) + "/");
  EXPECT_EQ(fresh->getSearchPaths(), (std::vector<std::string>{std::string(cwd) + "/"}));
  EXPECT_EQ(fresh->getSearchResolutionsOrder(), (std::vector<std::string>{""}));
}

TEST_F(FileUtilsTest, ReadsTextAndBytes) {
  // The length is passed explicitly because the first byte is NUL and would otherwise end the
  // string at once. The bytes are 00 01 ff 00 and 'z': the second hex escape stops there, as z is
  // not a hex digit.
  const std::string binary("\x00\x01\xff\x00z", 5);
  write("res/blob.bin", binary);
  fu->setSearchPaths({"res"});
  EXPECT_EQ(fu->getStringFromFile("a.txt"), "res/a.txt");
  EXPECT_EQ(fu->getStringFromFile("blob.bin"), binary);
  Data data = fu->getDataFromFile("blob.bin");
  ASSERT_EQ(data.getSize(), 5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data.getBytes()), 5), binary);
  EXPECT_EQ(fu->getFileSize("blob.bin"), 5);
  EXPECT_EQ(fu->getFileSize(root + "top.txt"), 7);

  write("res/empty.txt", "");
  EXPECT_EQ(fu->getStringFromFile("empty.txt"), "");
  // An empty file gives null Data, the same answer as a missing one, so a caller who must tell
  // them apart needs getFileSize: 0 for an empty file, -1 for a missing one.
  EXPECT_TRUE(fu->getDataFromFile("empty.txt").isNull());

  LogCapture capture;
  EXPECT_EQ(fu->getStringFromFile("missing.txt"), "");
  EXPECT_TRUE(fu->getDataFromFile("missing.bin").isNull());
  EXPECT_EQ(fu->getFileSize("missing.bin"), -1);
  // Three calls miss but two lines are logged, so a miss does not log in every call.
  EXPECT_EQ(capture.lines.size(), 2u);
}

TEST_F(FileUtilsTest, WritesRenamesAndRemoves) {
  // Two levels that do not exist yet, so creating it has to make the parent as well.
  const std::string dir = root + "out/nested/";
  EXPECT_TRUE(fu->createDirectory(dir));
  EXPECT_TRUE(fu->createDirectory(dir)) << "existing directory is fine";
  EXPECT_TRUE(fu->isDirectoryExist(dir));

  EXPECT_TRUE(fu->writeStringToFile("hello", dir + "a.txt"));
  EXPECT_EQ(fu->getStringFromFile(dir + "a.txt"), "hello");
  // Shorter than the first text on purpose: without truncation the file would read "hillo".
  EXPECT_TRUE(fu->writeStringToFile("hi", dir + "a.txt"));
  EXPECT_EQ(fu->getStringFromFile(dir + "a.txt"), "hi") << "writing truncates";

  const unsigned char bytes[] = {9, 0, 8};
  EXPECT_TRUE(fu->writeDataToFile(Data(bytes, 3), dir + "b.bin"));
  EXPECT_EQ(fu->getFileSize(dir + "b.bin"), 3);
  // Writing null Data succeeds and leaves a file of 0 bytes, rather than being treated as a
  // failure.
  EXPECT_TRUE(fu->writeDataToFile(Data(), dir + "empty.bin"));
  EXPECT_EQ(fu->getFileSize(dir + "empty.bin"), 0);

  EXPECT_TRUE(fu->renameFile(dir, "a.txt", "c.txt"));
  EXPECT_FALSE(fu->isFileExist(dir + "a.txt"));
  EXPECT_EQ(fu->getStringFromFile(dir + "c.txt"), "hi");
  // The folder argument is given without its last slash, so renameFile has to supply the separator
  // itself.
  EXPECT_TRUE(fu->renameFile(dir.substr(0, dir.size() - 1), "c.txt", "d.txt")) << "no trailing slash";

  EXPECT_TRUE(fu->removeFile(dir + "d.txt"));
  EXPECT_FALSE(fu->isFileExist(dir + "d.txt"));

  // Nine calls follow that must each fail with one line. Among them, removeFile refuses a folder,
  // removeDirectory refuses a plain file, the file system root and an empty path, and
  // createDirectory cannot build below b.bin because that is a file.
  LogCapture capture;
  EXPECT_FALSE(fu->removeFile(dir + "d.txt"));
  EXPECT_FALSE(fu->removeFile(dir));
  EXPECT_FALSE(fu->renameFile(dir, "ghost.txt", "x.txt"));
  EXPECT_FALSE(fu->writeStringToFile("x", root + "no/such/dir/f.txt"));
  EXPECT_FALSE(fu->writeStringToFile("x", ""));
  EXPECT_FALSE(fu->createDirectory(dir + "b.bin/sub"));
  EXPECT_FALSE(fu->removeDirectory("/"));
  EXPECT_FALSE(fu->removeDirectory(""));
  EXPECT_FALSE(fu->removeDirectory(dir + "b.bin"));
  EXPECT_EQ(capture.lines.size(), 9u);

  // The folder still holds nested/b.bin and nested/empty.bin, so this also shows that removal is
  // recursive.
  EXPECT_TRUE(fu->removeDirectory(root + "out"));
  EXPECT_FALSE(fu->isDirectoryExist(root + "out"));
}

// Every writer of the host, in a child process whose files may not grow past
// 64 KiB (SIGXFSZ ignored, so a write past it fails with EFBIG, as on a full
// disk): a write that fits replaces the file; one that does not returns false
// and leaves the old file whole, with no temporary file beside it.
TEST_F(FileUtilsTest, AWriteThatFailsLeavesTheOldFileWhole) {
  constexpr size_t kLimit = 64 * 1024;
  const std::string old = "the old save, whole";
  // 256 KiB, four times the limit, so the write breaks off partway instead of just missing the
  // end.
  const std::string big(4 * kLimit, 'n');
  ValueMap bigMap;
  // The values alone come to 4000 * 40 = 160000 bytes, well past the 65536 allowed, whatever the
  // plist markup adds.
  for (int i = 0; i < 4000; ++i) bigMap["key" + std::to_string(i)] = Value(std::string(40, 'v'));
  ValueMap smallMap{{"k", Value("v")}};
  // Noise an encoder cannot squeeze under the limit.
  std::vector<unsigned char> pixels(256 * 256 * 4);
  // A fixed seed gives the same 262144 bytes of noise in each run, so the size of the encoded
  // image does not vary between runs.
  std::mt19937 noise(7);
  for (unsigned char& p : pixels) p = static_cast<unsigned char>(noise());
  struct Case {
    const char* name;
    const char* file;
    std::function<bool(const std::string&)> write;
    bool fits;
  };
  const Case cases[] = {
      {"writeStringToFile", "a.txt", [&](const std::string& p) { return fu->writeStringToFile(big, p); }, false},
      {"writeDataToFile", "b.bin",
       [&](const std::string& p) {
         return fu->writeDataToFile(
             Data(reinterpret_cast<const unsigned char*>(big.data()), static_cast<ssize_t>(big.size())), p);
       },
       false},
      {"writeValueMapToFile", "c.plist", [&](const std::string& p) { return fu->writeValueMapToFile(bigMap, p); },
       false},
      {"writeToFile", "d.plist", [&](const std::string& p) { return fu->writeToFile(bigMap, p); }, false},
      {"Image::saveToFile", "e.png",
       [&](const std::string& p) {
         Image image;
         return image.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 256, 256, 8) &&
                image.saveToFile(p, false);
       },
       false},
      {"a write that fits", "f.txt", [&](const std::string& p) { return fu->writeStringToFile("new", p); }, true},
      {"a map that fits", "g.plist", [&](const std::string& p) { return fu->writeValueMapToFile(smallMap, p); }, true},
  };
  const std::string dir = root + "saves/";
  fs::create_directories(dir);
  for (const Case& c : cases) {
    // Each target exists beforehand with the old content, so a failed write has something to
    // damage.
    std::ofstream(dir + c.file, std::ios::binary) << old;
    // The limit belongs to a process, and an unprivileged process cannot raise a lowered hard
    // limit again. Setting it in a child keeps the test runner and the later cases free of it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{kLimit, kLimit};
      // A status of its own, apart from 0 for a write that succeeded and 1 for one that failed, so
      // a child that could not set the limit is not mistaken for a refused write.
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
      // _exit and not exit: the child must not run the parent's exit handlers or flush the output
      // buffers it inherited, which would print text twice.
      _exit(c.write(dir + c.file) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    EXPECT_EQ(WEXITSTATUS(status), c.fits ? 0 : 1) << c.name;
    std::ifstream in(dir + c.file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Both directions in one check: a write that does not fit must leave the content equal to the
    // old text, and one that fits must make it differ.
    EXPECT_EQ(now == old, !c.fits) << c.name << (c.fits ? ": replaced" : ": the old file stays whole");
  }
  // The complete listing is compared, so a leftover of any name shows up without the test knowing
  // how temporary files are called.
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir)) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"a.txt", "b.bin", "c.plist", "d.plist", "e.png", "f.txt", "g.plist"}))
      << "no temporary file left";
}

// A name of 240 bytes (the file system takes 255) through every writer, new
// and replacing: each temporary file has a short name of its own, whatever
// the target's and however long a suffix it is given.
TEST_F(FileUtilsTest, LongNamesAreWrittenByEveryWriter) {
  const std::string dir = root + "long/";
  fs::create_directories(dir);
  const ValueMap map{{"k", Value("v")}};
  const ValueVector vector{Value(1), Value("two")};
  std::vector<unsigned char> pixels(4 * 4 * 4, 200);
  struct Case {
    const char* name;
    std::string file;
    std::function<bool(const std::string&)> write;
  };
  // Each stem is sized so that stem and extension make 240 bytes: 236 + 4 for .txt, .bin and .png,
  // 234 + 6 for .plist. A temporary name built by adding more than 15 bytes to the target's name
  // would pass 255 and fail to open.
  const Case cases[] = {
      {"writeStringToFile", std::string(236, 'a') + ".txt",
       [&](const std::string& p) { return fu->writeStringToFile("text", p); }},
      {"writeDataToFile", std::string(236, 'b') + ".bin",
       [&](const std::string& p) { return fu->writeDataToFile(Data(pixels.data(), 16), p); }},
      {"writeValueMapToFile", std::string(234, 'c') + ".plist",
       [&](const std::string& p) { return fu->writeValueMapToFile(map, p); }},
      {"writeToFile", std::string(234, 'd') + ".plist", [&](const std::string& p) { return fu->writeToFile(map, p); }},
      {"writeValueVectorToFile", std::string(234, 'e') + ".plist",
       [&](const std::string& p) { return fu->writeValueVectorToFile(vector, p); }},
      {"Image::saveToFile", std::string(236, 'f') + ".png",
       [&](const std::string& p) {
         Image image;
         return image.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 4, 4, 8) &&
                image.saveToFile(p, false);
       }},
      {"FileReplacement with the longest suffix", std::string(240, 'g'),
       [&](const std::string& p) {
         // The object is given a suffix for its temporary file, receives the content through
         // write(), and puts it under the target's name with commit(), so success needs both calls
         // to return true.
         FileReplacement file(p, std::string(FileReplacement::kMaxSuffix, 's'));
         return file.write("g", 1) && file.commit();
       }},
      {"FileReplacement with a longer suffix", std::string(240, 'h'),
       [&](const std::string& p) {
         // Name and suffix together would take 440 bytes, so this succeeds only if the temporary
         // name is not simply the two joined.
         FileReplacement file(p, std::string(200, 's'));
         return file.write("h", 1) && file.commit();
       }},
  };
  std::set<std::string> names;
  for (const Case& c : cases) {
    ASSERT_EQ(c.file.size(), 240u) << c.name;
    // The first round finds no file and creates it; the second finds the one just made and has to
    // replace it.
    for (const char* round : {"new", "replacing"}) {
      EXPECT_TRUE(c.write(dir + c.file)) << c.name << ", " << round;
      EXPECT_GT(fu->getFileSize(dir + c.file), 0) << c.name << ", " << round;
    }
    names.insert(c.file);
  }
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir)) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, names) << "no temporary file left";
}

// A replaced file keeps its permissions; a device is written where it is.
TEST_F(FileUtilsTest, WritesReplaceTheFileAndKeepItsPermissions) {
  const std::string path = root + "perm.txt";
  write("perm.txt", "old");
  // 0640 is neither the 0600 that mkstemp gives nor the 0644 a new file gets under a umask of 022,
  // so a replacement that forgot to carry the mode over would show here.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  EXPECT_TRUE(fu->writeStringToFile("new", path));
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(fu->getStringFromFile(path), "new");
  // Writing to a device goes to the device, not over it.
  EXPECT_TRUE(fu->writeStringToFile("into the void", "/dev/null"));
  ASSERT_EQ(stat("/dev/null", &info), 0);
  // Still a character device: renaming a finished temporary file over it would have left a regular
  // file there.
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// A link stays a link: the write replaces the file it leads to.
TEST_F(FileUtilsTest, AWriteThroughALinkReplacesTheFileItLeadsTo) {
  write("real/target.txt", "old");
  const std::string link = root + "link.txt";
  // The target is relative, so it counts from the link's own folder and not from the working
  // directory. A writer that follows the link has to resolve it that way to reach real/target.txt.
  ASSERT_EQ(symlink("real/target.txt", link.c_str()), 0);
  EXPECT_TRUE(fu->writeStringToFile("new", link));
  struct stat info {};
  // lstat looks at the link itself; stat would follow it and report the regular file behind it.
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(fu->getStringFromFile(root + "real/target.txt"), "new");
  std::set<std::string> left;
  // The folder of the real file is listed, not the link's.
  for (const auto& e : fs::directory_iterator(root + "real")) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"target.txt"})) << "no temporary file left";
}

// A path holding NUL would reach the system cut at the NUL and name another
// file: every call refuses it with one log line naming itself, and the file
// its first part names is left as it was.
TEST_F(FileUtilsTest, PathsHoldingNulAreRefusedByEveryCall) {
  write("profile.txt", "kept");
  fs::create_directories(root + "d");
  // The length argument is needed: without it the literal would give an empty string, and the
  // paths below would hold no NUL at all.
  const std::string nul("\0", 1);
  const std::string file = root + "profile.txt" + nul + ".png";  // "profile.txt" to the system
  const std::string dir = root + "d" + nul + "x";                // "d"
  std::vector<unsigned char> pixels(4 * 4 * 4, 200);
  struct Case {
    // The name expected in the log line, not the method the lambda calls. The writers report as
    // "write", and the reads report as fullPathForFilename, through which they resolve their path.
    const char* call;
    std::function<bool()> refused;
  };
  const Case cases[] = {
      {"write", [&] { return !fu->writeStringToFile("lost", file); }},
      {"write", [&] { return !fu->writeDataToFile(Data(pixels.data(), 4), file); }},
      {"write",
       [&] {
         return !fu->writeToFile({{"k", Value("v")}}, file);
       }},
      {"write",
       [&] {
         return !fu->writeValueMapToFile({{"k", Value("v")}}, file);
       }},
      {"write", [&] { return !fu->writeValueVectorToFile({Value(1)}, file); }},
      {"write",
       [&] {
         Image image;
         return image.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 4, 4, 8) &&
                !image.saveToFile(file, false);
       }},
      {"fullPathForFilename", [&] { return fu->getStringFromFile(file).empty(); }},
      {"fullPathForFilename", [&] { return fu->getDataFromFile(file).isNull(); }},
      {"fullPathForFilename", [&] { return fu->getValueMapFromFile(file).empty(); }},
      {"fullPathForFilename", [&] { return fu->getValueVectorFromFile(file).empty(); }},
      {"fullPathForFilename", [&] { return fu->fullPathForFilename(file).empty(); }},
      {"fullPathForFilename", [&] { return fu->fullPathForFilename("profile.txt" + nul + ".png").empty(); }},
      {"isFileExist", [&] { return !fu->isFileExist(file); }},
      {"getFileSize", [&] { return fu->getFileSize(file) == -1; }},
      {"removeFile", [&] { return !fu->removeFile(file); }},
      {"renameFile", [&] { return !fu->renameFile(file, root + "moved.txt"); }},
      {"renameFile", [&] { return !fu->renameFile(root + "profile.txt", root + "moved.txt" + nul + "x"); }},
      {"renameFile", [&] { return !fu->renameFile(root, "profile.txt" + nul + "x", "moved.txt"); }},
      {"renameFile", [&] { return !fu->renameFile(root + nul, "profile.txt", "moved.txt"); }},
      {"isDirectoryExist", [&] { return !fu->isDirectoryExist(dir); }},
      {"createDirectory", [&] { return !fu->createDirectory(root + "made" + nul + "x"); }},
      {"removeDirectory", [&] { return !fu->removeDirectory(dir); }},
      {"listFiles", [&] { return fu->listFiles(dir).empty(); }},
      {"listFilesRecursively",
       [&] {
         std::vector<std::string> listed;
         fu->listFilesRecursively(dir, &listed);
         return listed.empty();
       }},
      {"setSearchPaths",
       [&] {
         // The refused path is left out while the call still takes effect, which leaves the root
         // as the sole search path. Cut at the NUL, it would have named the existing folder d and
         // been accepted.
         fu->setSearchPaths({root + "d" + nul + "x"});
         return fu->getSearchPaths() == std::vector<std::string>{root};
       }},
      {"addSearchPath",
       [&] {
         fu->addSearchPath(root + "d" + nul + "x");
         return fu->getSearchPaths() == std::vector<std::string>{root};
       }},
      {"setSearchResolutionsOrder",
       [&] {
         fu->setSearchResolutionsOrder({"d" + nul + "x"});
         return fu->getSearchResolutionsOrder() == std::vector<std::string>{""};
       }},
      {"addSearchResolutionsOrder",
       [&] {
         fu->addSearchResolutionsOrder("d" + nul + "x");
         return fu->getSearchResolutionsOrder() == std::vector<std::string>{""};
       }},
      {"setDefaultResourceRootPath",
       [&] {
         fu->setDefaultResourceRootPath(root + "d" + nul + "x");
         return fu->getDefaultResourceRootPath() == root;
       }},
      {"setWritablePath",
       [&] {
         // A valid path is set first, so the refused one can be seen to leave the earlier setting
         // in place instead of clearing it.
         fu->setWritablePath(root + "d");
         fu->setWritablePath(root + "d" + nul + "x");
         return fu->getWritablePath() == root + "d/";
       }},
  };
  for (const Case& c : cases) {
    LogCapture capture;
    EXPECT_TRUE(c.refused()) << c.call;
    EXPECT_EQ(capture.countContaining(std::string("FileUtils::") + c.call + ": a path holding a NUL byte"), 1u)
        << c.call;
    // Checked after each call, so damage is reported against the call that did it. The absolute
    // path keeps the read independent of the search path changes made by some cases.
    EXPECT_EQ(fu->getStringFromFile(root + "profile.txt"), "kept") << c.call;
    EXPECT_TRUE(fs::is_directory(root + "d")) << c.call;
    EXPECT_FALSE(fs::exists(root + "moved.txt")) << c.call;
    EXPECT_FALSE(fs::exists(root + "made")) << c.call;
  }
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(root)) left.insert(entry.path().filename().string());
  EXPECT_EQ(left.count("profile.txt"), 1u);
  // The five are res, extra and top.txt from the fixture, and profile.txt and d from this test.
  EXPECT_EQ(left.size(), 5u) << "the fixture's files and folders, nothing else";
}

// Runs `body` in a child process that is stopped after 20 seconds: its exit
// status, or 128 + the signal that ended it (SIGALRM: it hung).
int inChild(const std::function<bool()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    // Left at its default action, SIGALRM ends the process, so a hang comes back as 128 + 14 = 142
    // instead of blocking the whole run.
    alarm(20);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  // -1 cannot be confused with a result of the body, which gives 0 for true and 1 for false.
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A named pipe is written where it is, and never holds up the frame: one
// nobody reads is refused at once by every writer, one whose reader leaves
// midway fails (without the pipe's signal ending the game), and one that is
// read takes every byte.
TEST_F(FileUtilsTest, WritesNeverWaitForAPipesReader) {
  const std::string fifo = root + "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // 1 MiB is far more than a pipe buffers by default on Linux (64 KiB), so the write cannot finish
  // before the reader has taken part of it.
  const std::string big(1 << 20, 'b');
  std::vector<unsigned char> pixels(8 * 8 * 4, 9);
  struct Writer {
    const char* name;
    std::function<bool()> write;
  };
  const Writer writers[] = {
      {"writeStringToFile", [&] { return fu->writeStringToFile("x", fifo); }},
      {"writeDataToFile", [&] { return fu->writeDataToFile(Data(pixels.data(), 8), fifo); }},
      {"writeToFile",
       [&] {
         return fu->writeToFile({{"k", Value("v")}}, fifo);
       }},
      {"writeValueVectorToFile", [&] { return fu->writeValueVectorToFile({Value(1)}, fifo); }},
      {"Image::saveToFile",
       [&] {
         Image image;
         return image.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 8, 8, 8) &&
                image.saveToFile(fifo + ".png", false);
       }},
  };
  // The image writer gets the name pipe.png, a link that leads to the same pipe. It has to exist
  // before the loop below runs the writers.
  ASSERT_EQ(symlink(fifo.c_str(), (fifo + ".png").c_str()), 0);
  // Status 1 is the writer returning false. Waiting for a reader would show as 142, and dying from
  // SIGPIPE as 128 + 13 = 141.
  for (const Writer& w : writers) EXPECT_EQ(inChild(w.write), 1) << w.name << ": refused, not waiting";

  // The reader: takes `keep` bytes (all when 0), then closes its end.
  auto readThenLeave = [&](size_t keep, std::string* got) {
    // Opened by the caller before the thread starts, so the pipe has a reader by the time the
    // write begins. O_NONBLOCK lets this open return although no writer is there yet.
    const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    return std::thread([fd, keep, got] {
      char buffer[65536];
      for (;;) {
        pollfd ready{fd, POLLIN, 0};
        // Reading with no writer connected returns 0, which the loop takes for the end, so it
        // first waits up to five seconds for data. After a timeout, a read giving EAGAIN just goes
        // round again.
        poll(&ready, 1, 5000);
        // With `keep` set it reads one byte at a time, so it leaves having taken exactly that many
        // and the rest of the write has no reader.
        const ssize_t n = read(fd, buffer, keep ? 1 : sizeof buffer);
        if (n > 0) got->append(buffer, static_cast<size_t>(n));
        if (n == 0 || (n < 0 && errno != EAGAIN) || (keep && got->size() >= keep)) break;
      }
      close(fd);
    });
  };
  // The thread is started inside the child, because fork copies the calling thread alone; a reader
  // started earlier would not exist there.
  EXPECT_EQ(inChild([&] {
              std::string got;
              std::thread reader = readThenLeave(1, &got);
              const bool wrote = fu->writeStringToFile(big, fifo);
              // The join comes before `got` goes out of scope, since the thread writes to it
              // through a pointer, and a std::thread destroyed while still joinable ends the
              // program.
              reader.join();
              return wrote;
            }),
            1)
      << "a reader that leaves: refused, and no SIGPIPE";
  EXPECT_EQ(inChild([&] {
              std::string got;
              std::thread reader = readThenLeave(0, &got);
              const bool wrote = fu->writeStringToFile(big, fifo);
              reader.join();
              return wrote && got == big;
            }),
            0)
      << "a reader that reads: every byte";
  struct stat info {};
  ASSERT_EQ(stat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "still the pipe";
}

TEST_F(FileUtilsTest, RemovingAFileForgetsItsCachedLookup) {
  fu->setSearchPaths({"res"});
  EXPECT_EQ(fu->fullPathForFilename("a.txt"), root + "res/a.txt");
  // Given as a full path while the cache was filled under the short name "a.txt", so removeFile
  // has to drop the entry by the path it leads to.
  EXPECT_TRUE(fu->removeFile(root + "res/a.txt"));
  LogCapture capture;
  EXPECT_EQ(fu->fullPathForFilename("a.txt"), "");
  EXPECT_EQ(capture.lines.size(), 1u);
}

// The writable folder of the game whose resource root is `root`: "<base>mxhost/<name>-<8 hex>/".
// Gives the folder name, or "" (with a failure) when the path has another form.
std::string gameFolderOf(const std::string& path, const std::string& base) {
  const std::string prefix = base + "mxhost/";
  // An empty path already fails the prefix comparison, so back() is not called on an empty string.
  if (path.compare(0, prefix.size(), prefix) != 0 || path.back() != '/') {
    ADD_FAILURE() << path << " is not below " << prefix;
    return "";
  }
  const std::string folder = path.substr(prefix.size(), path.size() - prefix.size() - 1);
  // The last dash, because the name part may hold dashes itself. For "my-game-0123abcd" the dash
  // is at 7, and 16 - 7 - 1 = 8 digits follow it.
  const size_t dash = folder.rfind('-');
  const bool hashed = dash != std::string::npos && folder.size() - dash - 1 == 8 &&
                      folder.find_first_not_of("0123456789abcdef", dash + 1) == std::string::npos;
  if (!hashed || folder.find('/') != std::string::npos) ADD_FAILURE() << folder << " is not <name>-<8 hex digits>";
  return folder;
}

TEST_F(FileUtilsTest, WritablePathFollowsEnvironment) {
  struct Case {
    const char* name;
    const char* xdg;   // relative to root, null = unset
    const char* home;  // relative to root, null = unset
    std::string expectedBase;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME wins", "xdg", "home", "xdg/"},
      {"HOME fallback", nullptr, "home", "home/.local/share/"},
      {"relative XDG_DATA_HOME is ignored", "@relative", "home", "home/.local/share/"},
  };
  // The root ends with a slash, so its own filename() would be empty; parent_path() drops the
  // slash first.
  const std::string rootName = fs::path(root).parent_path().filename().string();
  std::string folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A leading '@' in the table asks for a value that is not absolute; other values are placed
    // below the root.
    std::string xdg = c.xdg ? (c.xdg[0] == '@' ? std::string("relative/dir") : root + c.xdg) : "";
    setEnv("XDG_DATA_HOME", c.xdg ? xdg.c_str() : nullptr);
    std::string home = root + c.home;
    setEnv("HOME", home.c_str());
    // All cases use the same instance with no reset between them, so the environment has to be
    // consulted again after it changes.
    const std::string path = fu->getWritablePath();
    folder = gameFolderOf(path, root + c.expectedBase);
    EXPECT_EQ(folder.substr(0, rootName.size() + 1), rootName + "-") << "named after the game's folder";
    EXPECT_TRUE(fs::is_directory(path)) << "created on demand";
  }
  fu->setWritablePath(root + "custom");
  EXPECT_EQ(fu->getWritablePath(), root + "custom/");
  // An empty path takes back the custom setting. The answer then follows the environment the last
  // case left behind, a relative XDG_DATA_HOME that is ignored and HOME at root + "home", with the
  // same folder name as before.
  fu->setWritablePath("");
  EXPECT_EQ(fu->getWritablePath(), root + "home/.local/share/mxhost/" + folder + "/");
}

TEST_F(FileUtilsTest, EveryGameFolderHasAWritableFolderOfItsOwn) {
  setEnv("XDG_DATA_HOME", (root + "xdg").c_str());
  struct Case {
    const char* name;
    const char* gameDir;  // relative to root
    const char* folderName;
  };
  // Replacement works byte by byte: "My Game (1)" turns its two spaces and two brackets into four
  // underscores, and the two UTF-8 bytes of the accented letter become two. Both folders called
  // bay get the same readable name, so the hex digits have to tell them apart.
  const Case cases[] = {
      {"plain name", "games/bay", "bay"},
      {"same name elsewhere", "other/bay", "bay"},
      {"unsafe characters", "games/My Game (1)", "My_Game__1_"},
      {"hidden folder", "games/.secret", "_secret"},
      {"non-ASCII name", "games/caf\xc3\xa9", "caf__"},
      {"a long name is cut", "games/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
  };
  std::set<std::string> seen;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(root + c.gameDir);
    fu->setDefaultResourceRootPath(root + c.gameDir);
    const std::string folder = gameFolderOf(fu->getWritablePath(), root + "xdg/");
    // Nine characters are taken off the end: the dash and the eight hex digits.
    EXPECT_EQ(folder.substr(0, folder.size() - 9), c.folderName);
    EXPECT_TRUE(seen.insert(folder).second) << folder << " is another game's";
    // The same game finds the same folder, however its path is written.
    fu->setDefaultResourceRootPath(root + "games/../" + c.gameDir + "/");
    // The path now has a "games/.." detour and a trailing slash. Equal digits mean they are
    // derived from the normalised path and not from the text as given.
    EXPECT_EQ(gameFolderOf(fu->getWritablePath(), root + "xdg/"), folder);
  }
  fu->setDefaultResourceRootPath("/");
  EXPECT_EQ(gameFolderOf(fu->getWritablePath(), root + "xdg/").substr(0, 5), "game-") << "the root has no name";
}

}  // namespace
