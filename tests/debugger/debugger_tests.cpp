// The script debugger over a real loopback connection: the transport keeps
// message order and whole replies, and our debugger script answers commands.
// Clients that misbehave (hang up while the game is paused, read nothing,
// send a line without end) run in a thread of their own while the game runs
// its frames here: the game ends on time and the client is dropped.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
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

// Connects `socket` to the started debugger's port on loopback.
bool connect_to_debugger(int socket) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(debugger_listening_port()));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return ::connect(socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

class Debugger : public GameWorld {
 protected:
  void TearDown() override {
    if (client >= 0) ::close(client);
    GameWorld::TearDown();
  }
  // The game's script folder gets the framework's debugger script.
  void useFrameworkDebugger() {
    std::filesystem::create_directories(dir / "script");
    std::filesystem::copy_file(std::filesystem::path(MX_FRAMEWORK_DIR) / "jsb_debugger.js",
                               dir / "script" / "jsb_debugger.js", std::filesystem::copy_options::overwrite_existing);
  }
  // Starts the world, then the debugger on a port the system picks.
  void startListening() {
    startWorld();
    ScriptingCore::getInstance()->startDebugger(0);
    for (int i = 0; i < 500 && debugger_listening_port() == 0; ++i) usleep(2000);
    ASSERT_NE(debugger_listening_port(), 0u);
  }
  // Starts both, and connects this fixture's client.
  void start() {
    ASSERT_NO_FATAL_FAILURE(startListening());
    client = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_TRUE(connect_to_debugger(client));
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
  useFrameworkDebugger();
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
  useFrameworkDebugger();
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

// A client of its own thread, reading without pumping the game.
class Client {
 public:
  explicit Client(int receiveBuffer = 0) {
    _socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // A small receive buffer makes a client that reads nothing fill up soon.
    if (receiveBuffer) setsockopt(_socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    connected = connect_to_debugger(_socket);
  }
  ~Client() { hangUp(); }
  void hangUp() {
    if (_socket >= 0) ::close(_socket);
    _socket = -1;
  }
  // False once the server closed or reset the connection.
  bool send(const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
      ssize_t n = ::send(_socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }
  // The next line (with its newline), or what came before the end or 20 s.
  std::string line() {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (_buffer.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end && !ended) {
      pollfd p{_socket, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      char buf[4096];
      ssize_t n = ::recv(_socket, buf, sizeof buf, 0);
      if (n <= 0) ended = true;
      if (n > 0) _buffer.append(buf, static_cast<size_t>(n));
    }
    size_t nl = _buffer.find('\n');
    std::string out = _buffer.substr(0, nl == std::string::npos ? nl : nl + 1);
    _buffer.erase(0, out.size());
    return out;
  }
  // Reads lines until one holds `text`; false at the end or after 20 s.
  bool waitFor(const std::string& text) {
    for (;;) {
      std::string l = line();
      if (l.find(text) != std::string::npos) return true;
      if (l.empty()) return false;
    }
  }
  bool connected = false;
  bool ended = false;

 private:
  int _socket = -1;
  std::string _buffer;
};

// The game counts its frames in game.js, whose line 3 a client may break at.
class DebuggedGame : public Debugger {
 protected:
  void SetUp() override {
    Debugger::SetUp();
    mirel2d::setLogSink([this](const std::string& line) {
      std::lock_guard<std::mutex> hold(_logLock);
      _log.push_back(line);
    });
  }
  void TearDown() override {
    joinClient();
    Debugger::TearDown();
  }
  void startGame() {
    useFrameworkDebugger();
    writeFile("game.js", "var frames = 0;\nfunction tick() {\n  frames++;\n}\n");
    ASSERT_NO_FATAL_FAILURE(startListening());
    eval("require('game.js');");
  }
  void clientDoes(std::function<void()> script) { _client = std::thread(std::move(script)); }
  void joinClient() {
    gameOver = true;
    if (_client.joinable()) _client.join();
  }
  // Runs frames (the engine's, then tick()) until `done` holds after at least
  // `frames` of them; false when the game took longer than a generous bound.
  bool runGame(
      int frames, const std::function<bool()>& done = [] { return true; }) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int frame = 0; frame < frames || !done(); ++frame) {
      if (std::chrono::steady_clock::now() > end) return false;
      mirel2d::Director::getInstance()->getScheduler()->update(1.0f / 60);
      eval("tick()");
      usleep(2000);
    }
    gameOver = true;
    return true;
  }
  bool logged(const std::string& text) {
    std::lock_guard<std::mutex> hold(_logLock);
    for (const auto& l : _log)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // A fresh client is served as usual (the pump is run here, as a frame would).
  std::string askAnew(const std::string& command) {
    Client next;
    EXPECT_TRUE(next.connected);
    std::string reply;
    std::thread asker([&] {
      if (!next.waitFor("script debugger ready")) return;
      next.send(command + "\n");
      reply = next.line();
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end && reply.empty() && !next.ended) debugger_pump_once();
    asker.join();
    return reply;
  }
  std::atomic<bool> gameOver{false};

 private:
  std::thread _client;
  std::mutex _logLock;
  std::vector<std::string> _log;
};

TEST_F(DebuggedGame, AClientHangingUpWhileTheGameIsPausedResumesItAndTakesItsBreakpoints) {
  startGame();
  std::atomic<bool> paused{false}, rescued{false};
  clientDoes([&] {
    Client c;
    if (!c.connected || !c.waitFor("script debugger ready")) return;
    c.send("break game.js:3\n");
    if (!c.waitFor("breakpoint at ")) return;
    paused = true;
    c.hangUp();
    // Were the game still paused, another client frees it (and the case fails).
    for (int i = 0; i < 200 && !gameOver; ++i) usleep(50000);
    while (!gameOver) {
      rescued = true;
      Client rescuer;
      rescuer.send("clear\ncontinue\n");
      usleep(100000);
    }
  });
  EXPECT_TRUE(runGame(120, [&] { return paused.load(); })) << "the game ends on time";
  EXPECT_TRUE(paused) << "the breakpoint paused the game";
  EXPECT_FALSE(rescued) << "the game stayed paused after the client hung up";
  const std::string frames = eval("String(frames)");
  EXPECT_GE(std::stoi(frames), 120);
  // Nothing of the first client stays: the breakpoint would pause this eval.
  EXPECT_EQ(askAnew("eval frames"), frames + "\n");
}

// Replies the client does not take: one that stops reading (no reply taken
// within the time limit) and one that asks for more than the bound of
// waiting replies. The game runs on; the client is dropped with a log line.
TEST_F(DebuggedGame, AClientThatDoesNotReadIsDroppedWithoutHoldingTheGame) {
  struct Case {
    const char* name;
    DebuggerLimits limits;
    const char* command;
    const char* logLine;
  };
  DebuggerLimits stall, bound;
  stall.stallMs = 300;
  bound.maxOutputBytes = 1 << 20;
  const Case cases[] = {
      {"stops reading", stall, "eval 'x'.repeat(20000000)\n", "took no reply for 300 ms"},
      {"over the bound", bound, "eval 'x'.repeat(2000000)\n", "bytes of replies waiting"},
  };
  startGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    debugger_set_limits(c.limits);
    gameOver = false;
    std::atomic<bool> asked{false};
    clientDoes([&] {
      Client quiet(4096);
      if (!quiet.connected || !quiet.waitFor("script debugger ready")) return;
      quiet.send(c.command);
      asked = true;
      // It holds the connection without reading, as long as the game runs.
      for (int i = 0; i < 600 && !gameOver; ++i) usleep(50000);
    });
    EXPECT_TRUE(runGame(60, [&] { return asked && logged(c.logLine); })) << "the game ends on time";
    EXPECT_TRUE(logged(c.logLine));
    joinClient();
    EXPECT_EQ(askAnew("eval 6 * 7"), "42\n") << "the next client is served";
  }
}

TEST_F(DebuggedGame, ALineLongerThanTheLimitDropsTheClient) {
  startGame();
  std::atomic<bool> refused{false};
  clientDoes([&] {
    Client flood;
    if (!flood.connected || !flood.waitFor("script debugger ready")) return;
    const std::string piece(1 << 20, 'a');
    for (int i = 0; i < 24 && !refused; ++i) refused = !flood.send(piece);
    if (!refused) {
      flood.waitFor("never sent");
      refused = flood.ended;
    }
  });
  EXPECT_TRUE(runGame(60, [&] { return logged("a line longer than 1048576 bytes"); })) << "the game ends on time";
  joinClient();
  EXPECT_TRUE(refused) << "the connection was closed";
  EXPECT_EQ(askAnew("eval 1 + 1"), "2\n");
  // A long line under the limit, in many pieces, is whole when it ends.
  std::string reply;
  {
    Client c;
    ASSERT_TRUE(c.connected);
    std::atomic<bool> greeted{false};
    std::thread reader([&] {
      greeted = c.waitFor("script debugger ready");
      if (greeted) reply = c.line();
    });
    for (int i = 0; i < 2000 && !greeted; ++i) debugger_pump_once();
    debugger_queue_push("eval '");
    for (int i = 0; i < 2000; ++i) debugger_queue_push(std::string(300, 'y'));
    debugger_queue_push("'.length\n");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (reply.empty() && std::chrono::steady_clock::now() < end) debugger_pump_once();
    reader.join();
  }
  EXPECT_EQ(reply, "600000\n");
}

TEST_F(DebuggedGame, OneClientAtATime) {
  startGame();
  Client first;
  ASSERT_TRUE(first.connected);
  std::string ready, turnedAway, reply;
  bool secondEnded = false;
  std::thread talk([&] {
    ready = first.line();
    Client second;
    turnedAway = second.line();
    second.line();
    secondEnded = second.ended;
    first.send("eval 'still here'\n");
    reply = first.line();
  });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (reply.empty() && std::chrono::steady_clock::now() < end) debugger_pump_once();
  talk.join();
  EXPECT_NE(ready.find("script debugger ready"), std::string::npos);
  EXPECT_EQ(turnedAway, "another client is connected\n");
  EXPECT_TRUE(secondEnded);
  EXPECT_EQ(reply, "still here\n");
}

// A command whose client hung up before the game took it is answered to
// nobody: the next client's first line is its own greeting.
TEST_F(DebuggedGame, AReplyGoesOnlyToTheClientThatAsked) {
  startGame();
  const unsigned before = debugger_connections();
  Client first;
  ASSERT_TRUE(first.connected);
  std::atomic<bool> greeted{false};
  std::thread reader([&] { greeted = first.waitFor("script debugger ready"); });
  for (int i = 0; i < 2000 && !greeted; ++i) debugger_pump_once();
  reader.join();
  ASSERT_TRUE(greeted);
  // The game takes no message meanwhile: the server sees the hang-up and
  // takes the next client (turned away until it did) first.
  ASSERT_TRUE(first.send("eval 'for the first'\nbreak game.js:3\n"));
  first.hangUp();
  std::unique_ptr<Client> second;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (debugger_connections() < before + 2 && std::chrono::steady_clock::now() < end) {
    second = std::make_unique<Client>();
    for (int i = 0; i < 100 && debugger_connections() < before + 2; ++i) usleep(2000);
  }
  ASSERT_EQ(debugger_connections(), before + 2);
  std::string greeting, reply;
  std::thread talk([&] {
    greeting = second->line();
    second->send("eval 'for the second'\n");
    reply = second->line();
  });
  while (reply.empty() && !second->ended && std::chrono::steady_clock::now() < end) debugger_pump_once();
  talk.join();
  EXPECT_NE(greeting.find("script debugger ready"), std::string::npos) << greeting;
  EXPECT_EQ(reply, "for the second\n");
}

// A tool that sends one command per connection, twenty times in a row: each
// client hangs up at once, or once it has its reply. None is turned away
// (a client that hung up is closed before the next one is judged), and every
// command runs.
TEST_F(DebuggedGame, ClientsOfOneCommandEachAreAllServed) {
  startGame();
  for (const bool waitForReply : {false, true}) {
    SCOPED_TRACE(waitForReply ? "reading the reply" : "hanging up at once");
    eval("var hits = 0;");
    std::atomic<int> served{0};
    std::atomic<bool> done{false};
    std::thread tool([&] {
      for (int i = 0; i < 20; ++i) {
        Client c;
        if (!c.connected) continue;
        if (!waitForReply) {
          c.send("eval ++hits\n");
          continue;
        }
        if (!c.waitFor("script debugger ready")) continue;
        c.send("eval ++hits\n");
        if (!c.line().empty()) ++served;
      }
      done = true;
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((!done || eval("String(hits)") != "20") && std::chrono::steady_clock::now() < end) debugger_pump_once();
    tool.join();
    EXPECT_EQ(eval("String(hits)"), "20") << "every command ran";
    if (waitForReply) EXPECT_EQ(served, 20) << "every client had its reply";
  }
}

// The limit holds for every line of what arrives at once, not only its ends.
TEST_F(DebuggedGame, ALongLineBetweenShortOnesDropsTheClient) {
  DebuggerLimits small;
  small.maxLineBytes = 100;
  debugger_set_limits(small);
  startGame();
  std::atomic<bool> sent{false};
  clientDoes([&] {
    Client c;
    if (!c.connected || !c.waitFor("script debugger ready")) return;
    sent = c.send("eval 1\n" + std::string(200, 'x') + "\neval 2\n");
    c.waitFor("never sent");
  });
  EXPECT_TRUE(runGame(60, [&] { return sent && logged("a line longer than 100 bytes"); }));
  EXPECT_TRUE(logged("a line longer than 100 bytes"));
  joinClient();
  debugger_set_limits(DebuggerLimits{});
}

}  // namespace
