// WebSocket, SocketIO and jsb.Downloader in a real script world against the
// loopback peer of tests/network/peers/hostile.py, which counts the
// connections it has open: a world that ends (a restart) closes what it
// opened, and a download path that would write elsewhere than asked is
// refused. Deadlines are bounds on the host, loose enough for a loaded machine.

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "base/Director.h"
#include "game_world.h"
#include "hostile_peer.h"
#include "network/CurlWorker.h"
#include "network/WebSocket.h"

namespace {

using Clock = std::chrono::steady_clock;

class SocketWorld : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    ASSERT_TRUE(peer.ready()) << "no loopback peer: " << peer.log();
    base = "127.0.0.1:" + peer.port;
  }
  template <class Done>
  bool frames(Done done, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (Clock::now() > end) return false;
      mirel2d::Director::getInstance()->mainLoop();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  bool scriptSays(const std::string& expression, const std::string& expected, double seconds) {
    return frames([&] { return eval(expression) == expected; }, seconds);
  }

  mirel2d_test::HostilePeer peer;
  std::string base;
};

// Each kind of connection open as the world restarts: the peer sees it go,
// the next world starts with none of them and connects afresh.
// Deadline: 10 s for each step.
TEST_F(SocketWorld, ARestartClosesWhatTheWorldOpened) {
  const struct {
    const char* name;
    const char* kind;  // the peer's count
    std::string open;  // script; sets `state` to "open" once connected
  } cases[] = {
      {"WebSocket", "ws",
       "var s = new WebSocket('ws://" + base + "/echo'); s.onopen = function () { state = 'open'; };"},
      {"SocketIO", "sio",
       "var s = SocketIO.connect('http://" + base + "/'); s.on('connect', function () { state = 'open'; });"},
      {"jsb.Downloader", "http",
       "var d = new jsb.Downloader(); d.createDownloadFileTask('http://" + base + "/slow-file', '" + dir.string() +
           "/old.bin');"
           "d.setOnFileTaskSuccess(function () { state = 'downloaded'; });"
           "d.setOnTaskProgress(function () { state = 'open'; });"},
  };
  startWorld();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(eval("var state = ''; " + c.open + " 'started'"), "started");
    ASSERT_TRUE(scriptSays("state", "open", 10));
    EXPECT_EQ(peer.open(c.kind), 1);
    restartWorld();
    EXPECT_TRUE(frames([&] { return peer.open(c.kind) == 0; }, 10)) << peer.open(c.kind) << " still open";
    EXPECT_TRUE(frames([] { return mirel2d::network::WebSocket::liveCount() == 0; }, 10));
    EXPECT_EQ(mirel2d::network::activeTransferCount(), 0u);
  }
  // Nothing of the old download was written, not even its temporary file.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name != "old.bin" && name.rfind(".mx", 0) != 0) << name;
  }
  // The new world's client of the same server is a new one, and it is let in.
  ASSERT_EQ(eval("var state = ''; var s = SocketIO.connect('http://" + base +
                 "/'); s.on('connect', function () { state = 'connect'; }); 'started'"),
            "started");
  EXPECT_TRUE(scriptSays("state", "connect", 10));
}

// Storage paths that would write elsewhere than asked (a NUL cuts the path
// short) or that no file has: refused like an empty path, on a later frame,
// and nothing is written. Deadline: 10 s.
TEST_F(SocketWorld, DownloadPathsWithControlCharactersAreRefused) {
  startWorld();
  const std::string folder = dir.string() + "/downloads/";
  std::filesystem::create_directories(folder);
  EXPECT_EQ(eval("var errors = [], done = 0, d = new jsb.Downloader();"
                 "d.setOnTaskError(function (t, code, internal, text) {"
                 "  errors.push(code + ' ' + internal + ' ' + text); });"
                 "d.setOnFileTaskSuccess(function () { done++; });"
                 "['level\\u0000.zip', 'a\\nb.bin', 'tab\\there', 'del\\u007f', ''].forEach(function (name) {"
                 "  d.createDownloadFileTask('http://" +
                 base + "/file?n=10', '" + folder +
                 "' + name); });"
                 "String(errors.length)"),
            "0")
      << "reported later, not inside the call";
  ASSERT_TRUE(scriptSays("String(errors.length)", "5", 10));
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(eval("errors[" + std::to_string(i) + "]"), "-1 0 the storage path holds a control character") << i;
  EXPECT_EQ(eval("errors[4]"), "-1 0 no storage path to write to");
  frames([] { return false; }, 0.3);
  EXPECT_EQ(eval("String(done)"), "0");
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "nothing written, not even under the cut name";
}

}  // namespace
