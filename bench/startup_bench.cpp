// Prints the time of a full start-up (process-level application start to the
// end of the first drawn frame) and of script world restarts, headless.
//   startup_bench [restarts=20]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "base/Director.h"
#include "bindings/runtime/ScriptingCore.h"
#include "event/EventDispatcher.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Prepares a temporary game directory, runs the real application in it and does all its measuring
// inside a listener for the first drawn frame. That listener records the start-up time, restarts
// the script world in a loop and then ends the director, which lets the run call return so that
// main can clean up and print.
static double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int main(int argc, char** argv) {
  // Text that is not a number parses as 0 and is raised to 1, so at least one restart is asked
  // for.
  int restarts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  // A writable array is needed because mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/mxhost-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  fs::path dir = pattern;
  fs::create_directories(dir / "script");
  for (const char* name : {"jsb_prepare.js", "jsb_boot.js"})
    fs::copy_file(fs::path(MX_FRAMEWORK_DIR) / name, dir / "script" / name);
  std::ofstream(dir / "IsFullScreen.txt") << "0";
  std::ofstream(dir / "main.js") << "var Game = mx.Class.extend({ ctor: function () { this.score = 0; } });\n"
                                    "var game = new Game();\n";
  fs::current_path(dir);

  // The clock starts after the files are in place, so preparing them is not counted, while
  // constructing the application is.
  Clock::time_point start = Clock::now();
  double startup = 0;
  std::vector<double> restartTimes;
  int code;
  {
    // The inner block destroys the application before the script core is deleted and the directory
    // removed. The results live outside it because they are printed afterwards.
    AppDelegate app;
    auto* director = mirel2d::Director::getInstance();
    bool measured = false;
    director->getEventDispatcher()->addCustomEventListener(mirel2d::Director::EVENT_AFTER_DRAW,
                                                           [&](mirel2d::EventCustom*) {
                                                             // The event comes again with later frames; only the
                                                             // first may be measured.
                                                             if (measured) return;
                                                             measured = true;
                                                             startup = ms(Clock::now() - start);
                                                             // What the engine's restart event runs: shut-down,
                                                             // re-registration and the launch sequence with all three
                                                             // start-up scripts.
                                                             for (int i = 0; i < restarts; ++i) {
                                                               Clock::time_point t = Clock::now();
                                                               ScriptingCore::getInstance()->restartScriptVM();
                                                               restartTimes.push_back(ms(Clock::now() - t));
                                                             }
                                                             mirel2d::Director::getInstance()->end();
                                                           });
    code = app.run();
  }
  // Deleting is harmless if there is no instance, as delete accepts null.
  delete ScriptingCore::peekInstance();
  fs::current_path("/");
  fs::remove_all(dir);

  std::sort(restartTimes.begin(), restartTimes.end());
  std::printf("start-up to first frame: %.2f ms\n", startup);
  // The list stays empty if no frame was drawn. For 20 runs the median is entry 10 of the sorted
  // times, the upper of the two middle ones.
  if (!restartTimes.empty())
    std::printf("script world restart (%zu runs): median %.2f ms, min %.2f ms, max %.2f ms\n", restartTimes.size(),
                restartTimes[restartTimes.size() / 2], restartTimes.front(), restartTimes.back());
  return code;
}
