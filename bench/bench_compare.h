#pragma once
// Side-by-side runs of two builds of one benchmark source: each round runs
// this binary and the other with --machine (one round of figures, printed as
// "value<TAB>label" lines), alternating which goes first, keeps each side's
// best (lowest) figure and prints them with their ratio (this / other).

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
inline Figures runChild(const std::string& binary, const std::string& extra) {
  Figures f;
  std::FILE* p = popen(("'" + binary + "' --machine " + extra).c_str(), "r");
  if (!p) return f;
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    const char* tab = std::strchr(line, '\t');
    if (!tab) continue;
    std::string label(tab + 1);
    while (!label.empty() && (label.back() == '\n' || label.back() == '\r')) label.pop_back();
    f.emplace_back(label, std::atof(line));
  }
  pclose(p);
  return f;
}

inline int compareAgainst(const char* name, const std::string& other, int rounds, const std::string& extra = "") {
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  Figures mine, theirs;
  for (int r = 0; r < rounds; ++r) {
    if (r % 2) keepBest(theirs, runChild(other, extra));
    keepBest(mine, runChild(self, extra));
    if (!(r % 2)) keepBest(theirs, runChild(other, extra));
  }
  if (mine.empty() || theirs.empty()) {
    std::fprintf(stderr, "%s: a side printed no figures\n", name);
    return 1;
  }
  std::printf("%s: this build against %s, best of %d alternating rounds\n", name, other.c_str(), rounds);
  std::printf("  %10s  %10s  %7s\n", "this", "other", "ratio");
  for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
    std::printf("  %10.3f  %10.3f  %6.3fx  %s\n", mine[i].second, theirs[i].second,
                theirs[i].second > 0 ? mine[i].second / theirs[i].second : 0, mine[i].first.c_str());
  return 0;
}

}  // namespace bench
