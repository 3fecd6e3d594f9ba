// A game process the install tests kill: it updates one storage folder (or
// only starts, finishing what an earlier process left) and kills itself with
// SIGKILL right after the given step of the install has reached the disk;
// or, with "pause", it waits there (holding the install lock) until the file
// <writable>/<storage>.resume appears, having made <writable>/<storage>.paused.
//   assets_install_child <writable path> <shipped manifest> <storage> update|start <step, or -1> [pause]
// Exits 0 when it got to the end without being killed: it prints whether the
// update finished (or why it failed) and after how many steps.

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "base/Director.h"
#include "base/Scheduler.h"
#include "event/EventDispatcher.h"
#include "extension/AssetsManagerEx.h"
#include "extension/UpdateInstall.h"
#include "platform/FileUtils.h"

using namespace mirel2d;
using namespace mirel2d::extension;
using Code = EventAssetsManagerEx::EventCode;

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    std::fprintf(stderr, "usage: assets_install_child writable shipped storage update|start step [pause]\n");
    return 2;
  }
  FileUtils::getInstance()->setWritablePath(argv[1]);
  const std::string shipped = argv[2], storage = argv[3], mode = argv[4];
  const int stopAt = std::atoi(argv[5]);
  const bool pause = argc == 7 && std::string(argv[6]) == "pause";
  const std::string signal = std::string(argv[1]) + "/" + storage;
  static int steps = 0;
  setInstallStepHook([stopAt, pause, signal](int step) {
    ++steps;
    if (step != stopAt) return;
    if (!pause) ::kill(::getpid(), SIGKILL);
    std::ofstream(signal + ".paused") << "paused\n";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(signal + ".resume") && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  if (mode == "start") {
    AssetsManagerEx::finishInterruptedUpdates();
    std::puts("started");
    return 0;
  }
  auto* manager = new AssetsManagerEx(shipped, storage);
  Code last = Code::UPDATE_PROGRESSION;
  std::string message;
  bool settled = false;
  auto* listener = EventListenerAssetsManagerEx::create(manager, [&](EventAssetsManagerEx* e) {
    const Code code = e->getEventCode();
    if (code == Code::UPDATE_FINISHED || code == Code::UPDATE_FAILED || code == Code::ALREADY_UP_TO_DATE ||
        code == Code::ERROR_DOWNLOAD_MANIFEST || code == Code::ERROR_PARSE_MANIFEST ||
        code == Code::ERROR_NO_LOCAL_MANIFEST) {
      last = code;
      message = e->getMessage();
      settled = true;
    }
  });
  Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
  manager->update();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!settled && std::chrono::steady_clock::now() < end) {
    Director::getInstance()->getScheduler()->update(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::printf("%s after %d steps\n",
              !settled                           ? "timed out"
              : last == Code::UPDATE_FINISHED    ? "finished"
              : last == Code::ALREADY_UP_TO_DATE ? "up to date"
                                                 : ("failed (" + message + ")").c_str(),
              steps);
  std::fflush(stdout);
  // Like a process that ends: nothing torn down.
  std::_Exit(settled ? 0 : 1);
}
