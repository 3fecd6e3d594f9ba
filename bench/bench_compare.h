#pragma once
// Side-by-side runs of two builds of one benchmark source: each round runs
// this binary and the other with --machine (one round of figures, printed as
// "value<TAB>label" lines), alternating which goes first, and prints each
// side's best (lowest) figure with two ratios (this / other): the bests', and
// the median of the rounds' own ratios. A machine whose speed drifts for
// minutes can give one side a fast phase the other's best never saw; the two
// runs of one round sit next to each other in time, so their ratio is steadier.

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

using Figures = std::vector<std::pair<std::string, double>>;

// This thread's CPU time: what other processes do barely moves it.
inline double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Whether the case is named in MX_BENCH_ONLY, a space-separated list of case
// names (every case when it is unset), to time or profile some cases alone.
inline bool wanted(const std::string& name) {
  const char* only = std::getenv("MX_BENCH_ONLY");
  if (!only || !*only) return true;
  std::stringstream list(only);
  std::string word;
  while (list >> word)
    if (word == name) return true;
  return false;
}

// A comparing bench's command line: [rounds] [--machine] [--against OTHER].
struct Options {
  int rounds = 5;
  bool machine = false;
  std::string against;
};

inline Options parseOptions(int argc, char** argv, int rounds = 5) {
  Options o;
  o.rounds = rounds;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--machine") == 0)
      o.machine = true;
    else if (std::strcmp(argv[i], "--against") == 0 && i + 1 < argc)
      o.against = argv[++i];
    else
      o.rounds = std::max(1, std::atoi(argv[i]));
  }
  return o;
}

inline void keepBest(Figures& best, const Figures& round) {
  if (best.empty()) {
    best = round;
    return;
  }
  for (size_t i = 0; i < best.size() && i < round.size(); ++i)
    best[i].second = std::min(best[i].second, round[i].second);
}

inline void printMachine(const Figures& figures) {
  for (const auto& [label, value] : figures) std::printf("%.4f\t%s\n", value, label.c_str());
}

// One child's round; extra is appended to its command line (already quoted).
// False, with what happened on stderr, when the child did not end with status
// 0: a round that crashed or failed measured nothing to compare.
inline bool runChild(const std::string& binary, const std::string& extra, Figures& f) {
  f.clear();
  std::FILE* p = popen(("'" + binary + "' --machine " + extra).c_str(), "r");
  if (!p) {
    std::fprintf(stderr, "%s: cannot be started\n", binary.c_str());
    return false;
  }
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    const char* tab = std::strchr(line, '\t');
    if (!tab) continue;
    std::string label(tab + 1);
    while (!label.empty() && (label.back() == '\n' || label.back() == '\r')) label.pop_back();
    f.emplace_back(label, std::atof(line));
  }
  const int status = pclose(p);
  if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  if (status != -1 && WIFSIGNALED(status)) {
    std::fprintf(stderr, "%s: a round ended by signal %d (%s)\n", binary.c_str(), WTERMSIG(status),
                 strsignal(WTERMSIG(status)));
  } else if (status != -1 && WIFEXITED(status)) {
    std::fprintf(stderr, "%s: a round exited with status %d\n", binary.c_str(), WEXITSTATUS(status));
  } else {
    std::fprintf(stderr, "%s: a round's end could not be read\n", binary.c_str());
  }
  return false;
}

// The median of each figure's per-round ratios (rounds missing a figure skipped).
inline std::vector<double> medianRatios(const std::vector<Figures>& mine, const std::vector<Figures>& theirs,
                                        size_t figures) {
  std::vector<double> out(figures, 0.0);
  for (size_t i = 0; i < figures; ++i) {
    std::vector<double> ratios;
    for (size_t r = 0; r < mine.size() && r < theirs.size(); ++r)
      if (i < mine[r].size() && i < theirs[r].size() && theirs[r][i].second > 0)
        ratios.push_back(mine[r][i].second / theirs[r][i].second);
    if (ratios.empty()) continue;
    std::sort(ratios.begin(), ratios.end());
    const size_t n = ratios.size();
    out[i] = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
  }
  return out;
}

// `self` and `other` side by side; 0 when every round of both gave figures of the same cases.
inline int compareBinaries(const char* name, const std::string& self, const std::string& other, int rounds,
                           const std::string& extra = "") {
  std::vector<Figures> mineRounds, theirRounds;
  Figures mine, theirs;
  for (int r = 0; r < rounds; ++r) {
    // Alternating which side goes first; a failed round stops the comparison.
    Figures round[2];
    const bool otherFirst = r % 2;
    for (int side = 0; side < 2; ++side) {
      const bool isOther = (side == 0) == otherFirst;
      if (!runChild(isOther ? other : self, extra, round[isOther])) {
        std::fprintf(stderr, "%s: stopped in round %d of %d\n", name, r + 1, rounds);
        return 1;
      }
    }
    mineRounds.push_back(round[0]);
    theirRounds.push_back(round[1]);
    keepBest(mine, mineRounds.back());
    keepBest(theirs, theirRounds.back());
  }
  if (mine.empty() || theirs.empty()) {
    std::fprintf(stderr, "%s: a side printed no figures\n", name);
    return 1;
  }
  const size_t count = std::min(mine.size(), theirs.size());
  for (size_t i = 0; i < count; ++i)
    if (mine[i].first != theirs[i].first) {
      std::fprintf(
          stderr,
          "%s: the sides measure different cases (\"%s\" against \"%s\"); is the other built from this bench source?\n",
          name, mine[i].first.c_str(), theirs[i].first.c_str());
      return 1;
    }
  const std::vector<double> paired = medianRatios(mineRounds, theirRounds, count);
  std::printf("%s: this build against %s, %d alternating rounds\n", name, other.c_str(), rounds);
  std::printf("  %10s  %10s  %7s  %7s\n", "this", "other", "bests", "paired");
  for (size_t i = 0; i < count; ++i)
    std::printf("  %10.3f  %10.3f  %6.3fx  %6.3fx  %s\n", mine[i].second, theirs[i].second,
                theirs[i].second > 0 ? mine[i].second / theirs[i].second : 0, paired[i], mine[i].first.c_str());
  std::printf(
      "  (this, other: each side's best round; bests: their ratio; paired: the median of the rounds' ratios)\n");
  return 0;
}

inline int compareAgainst(const char* name, const std::string& other, int rounds, const std::string& extra = "") {
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  return compareBinaries(name, self, other, rounds, extra);
}

}  // namespace bench
