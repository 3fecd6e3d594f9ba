// The side-by-side comparison runs both sides' rounds to the end only while
// every round ends well: a side that exits with a failure or is killed by a
// signal stops it, and nothing is compared.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench_compare.h"

namespace {

class BenchCompare : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/bench_compare_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // A side that notes each run in the shared log, prints two figures, then
  // does `end` (shell) on the run numbered by `failingRun` (0: never).
  std::string side(const std::string& name, int failingRun, const std::string& end) {
    const std::string path = dir + "/" + name;
    std::ofstream script(path);
    script << "#!/bin/sh\n"
           << "echo " << name << " >> '" << dir << "/log'\n"
           << "n=$(grep -c '^" << name << "$' '" << dir << "/log')\n"
           << "printf '1.5\\tfirst case\\n2.5\\tsecond case\\n'\n"
           << "if [ \"$n\" -eq " << failingRun << " ]; then " << end << "; fi\n"
           << "exit 0\n";
    script.close();
    chmod(path.c_str(), 0755);
    return path;
  }
  std::string runs() {
    std::ifstream log(dir + "/log");
    std::stringstream all;
    all << log.rdbuf();
    std::string text = all.str();
    for (char& c : text)
      if (c == '\n') c = ' ';
    return text;
  }
  std::string dir;
};

TEST_F(BenchCompare, AFailedRoundStopsTheComparison) {
  struct Case {
    const char* name;
    int failingRun;  // of the other side
    const char* end;
    const char* runs;  // both sides' runs, in order, up to the stop
  };
  const Case cases[] = {
      {"every round ends well", 0, "true", "this other other this this other other this "},
      {"exit status 3 in the first round", 1, "exit 3", "this other "},
      {"killed by a signal in the first round", 1, "kill -SEGV $$", "this other "},
      // The second round runs the other side first.
      {"exit status 1 in the second round", 2, "exit 1", "this other other "},
      {"killed in the third round", 3, "kill -KILL $$", "this other other this this other "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove((dir + "/log").c_str());
    const std::string self = side("this", 0, "true");
    const std::string other = side("other", c.failingRun, c.end);
    const int rounds = 4;
    EXPECT_EQ(bench::compareBinaries("bench", self, other, rounds), c.failingRun ? 1 : 0);
    EXPECT_EQ(runs(), c.runs);
  }
}

}  // namespace
