// The script debugger over a real loopback connection: the transport keeps
// message order and whole replies, and our debugger script answers commands.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_debugger.h"
#include "game_world.h"

namespace {

// The local address of the listening TCP socket on that port, as the kernel
// lists it ("0100007F" is 127.0.0.1); empty when none listens.
std::string listening_address(unsigned port) {
  std::ifstream tcp("/proc/net/tcp");
  std::string line;
  char want[8];
  std::snprintf(want, sizeof want, "%04X", port);
  while (std::getline(tcp, line)) {
    std::istringstream in(line);
    std::string slot, local, remote, state;
    in >> slot >> local >> remote >> state;
    if (state == "0A" && local.size() > 5 && local.substr(local.size() - 4) == want)
      return local.substr(0, local.find(':'));
  }
  return "";
}

class Debugger : public GameWorld {
 protected:
  void TearDown() override {
    if (client >= 0) ::close(client);
    GameWorld::TearDown();
  }
  // Starts the world, then the debugger on a port the system picks.
  void start() {
    startWorld();
    ScriptingCore::getInstance()->startDebugger(0);
    for (int i = 0; i < 500 && debugger_listening_port() == 0; ++i) usleep(2000);
    ASSERT_NE(debugger_listening_port(), 0u);
    client = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(debugger_listening_port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  }
  void sendAll(const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
      ssize_t n = ::send(client, text.data() + sent, text.size() - sent, 0);
      ASSERT_GT(n, 0);
      sent += static_cast<size_t>(n);
    }
  }
  // Pumps the main thread's side while reading until `want` bytes came (or 5 s).
  std::string receive(size_t want) {
    std::string got;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (got.size() < want && std::chrono::steady_clock::now() < end) {
      debugger_pump_once();
      pollfd p{client, POLLIN, 0};
      while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
        char buf[4096];
        ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) return got;
        got.append(buf, static_cast<size_t>(n));
      }
    }
    return got;
  }
  std::string receiveLine() {
    std::string got;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (got.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) got += receive(1);
    return got;
  }
  int client = -1;
};

// First in the file: the server thread of a started debugger outlives its
// world by design, so once a test of this process started one, a port stays open.
TEST_F(Debugger, NothingListensUnlessAsked) {
  startWorld();
  EXPECT_EQ(ScriptingCore::getInstance()->debugGlobalObject(), nullptr);
  EXPECT_EQ(debugger_listening_port(), 0u);
}

TEST_F(Debugger, ConnectedComesFirstAndLongRepliesArriveWholeAndInOrder) {
  // An echoing debugger script: whatever it is given goes back to the client.
  writeFile("script/jsb_debugger.js",
            "var given = [];\n"
            "function _prepareDebugger(g) { given.push(typeof g); }\n"
            "function processInput(t) { _bufferWrite(t); }\n");
  start();
  EXPECT_EQ(listening_address(debugger_listening_port()), "0100007F") << "loopback only";
  EXPECT_EQ(receive(9), "connected");
  std::string big;
  for (int i = 0; i < 3000; ++i) big += static_cast<char>('a' + i % 26);
  sendAll(big);
  EXPECT_EQ(receive(big.size()), big);
}

TEST_F(Debugger, TheFrameworkDebuggerEvaluatesInTheGame) {
  std::filesystem::create_directories(dir / "script");
  std::filesystem::copy_file(std::filesystem::path(MX_FRAMEWORK_DIR) / "jsb_debugger.js",
                             dir / "script" / "jsb_debugger.js", std::filesystem::copy_options::overwrite_existing);
  start();
  EXPECT_NE(receiveLine().find("script debugger ready"), std::string::npos);
  eval("var score = 41;");
  sendAll("eval score + 1\n");
  EXPECT_EQ(receiveLine(), "42\n");
  // A command split across pieces runs once it is whole.
  sendAll("ev");
  sendAll("al typeof mx\n");
  EXPECT_EQ(receiveLine(), "object\n");
  sendAll("frobnicate\n");
  EXPECT_EQ(receiveLine(), "unknown command: frobnicate\n");
}

TEST_F(Debugger, BreakpointsPauseTheGameUntilContinue) {
  std::filesystem::create_directories(dir / "script");
  std::filesystem::copy_file(std::filesystem::path(MX_FRAMEWORK_DIR) / "jsb_debugger.js",
                             dir / "script" / "jsb_debugger.js", std::filesystem::copy_options::overwrite_existing);
  writeFile("game.js", "function scoreOf(n) {\n  var doubled = n * 2;\n  return doubled + 1;\n}\n");
  start();
  receiveLine();
  eval("require('game.js');");
  sendAll("break game.js:3\n");
  EXPECT_EQ(receiveLine(), "breakpoint set at game.js:3\n");
  // Queued now, read while the game stands at the breakpoint.
  sendAll("eval doubled\nbt\ncontinue\n");
  usleep(100000);
  EXPECT_EQ(eval("String(scoreOf(20))"), "41");
  std::string out;
  for (int i = 0; i < 50 && out.find("game.js:3\n40\n") == std::string::npos; ++i) out += receive(1);
  EXPECT_NE(out.find("breakpoint at "), std::string::npos) << out;
  EXPECT_NE(out.find("game.js:3\n40\n"), std::string::npos) << "the paused frame's local: " << out;
}

}  // namespace
