// The engine's WebSocket and Socket.IO clients against loopback peers that
// misbehave (tests/network/peers/hostile.py): one that floods, one that
// ignores our close, one that answers the opening a byte a second, one that
// pings and never reads, Socket.IO servers that never open or never admit a
// namespace, and an echo that tells what arrived. Each case states its
// deadline (a bound on the client, loose enough for a loaded machine) and,
// where memory is at stake, its bound. The main loop is pumped by hand.

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "hostile_peer.h"
#include "network/SocketIO.h"
#include "network/WebSocket.h"

#if defined(__SANITIZE_ADDRESS__)
// Freed blocks wait in the sanitizer's quarantine and would count as held:
// a small one keeps the resident figure the client's own.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=8"; }
#endif

using namespace mirel2d;
using namespace mirel2d::network;
using Clock = std::chrono::steady_clock;

namespace {

// Frames until done() or the time runs out; `frame` runs after each.
bool pumpUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& frame = nullptr) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (Clock::now() > end) return false;
    Director::getInstance()->getScheduler()->update(1.0f / 60);
    if (frame) frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

long statusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t n = std::char_traits<char>::length(field);
  while (std::getline(status, line))
    if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n);
  return 0;
}

// Notices of one socket, in order ("open", "error", "close" and each message's text).
struct Recorder : WebSocket::Delegate {
  std::vector<std::string> notices;
  size_t messages = 0;
  std::string lastMessage;
  bool closed = false;
  Clock::time_point closedAt;
  void onOpen(WebSocket*) override { notices.push_back("open"); }
  void onMessage(WebSocket*, const WebSocket::Data& data) override {
    ++messages;
    lastMessage.assign(data.bytes ? data.bytes : "", static_cast<size_t>(data.len));
  }
  void onError(WebSocket*, const WebSocket::ErrorCode&) override { notices.push_back("error"); }
  void onClose(WebSocket*) override {
    notices.push_back("close");
    closed = true;
    closedAt = Clock::now();
  }
  std::string joined() const {
    std::string all;
    for (const std::string& n : notices) all += (all.empty() ? "" : " ") + n;
    return all;
  }
};

class HostilePeers : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    // Short deadlines, so that the cases that wait them out take seconds.
    setenv("MX_WS_OPEN_TIMEOUT_S", "2", 1);
    setenv("MX_SIO_CONNECT_TIMEOUT_S", "2", 1);
    peer = new mirel2d_test::HostilePeer();
  }
  static void TearDownTestSuite() { delete peer; }
  void SetUp() override {
    ASSERT_TRUE(peer->ready()) << "no loopback peer: " << peer->log();
    setLogSink([this](const std::string& line) { log.push_back(line); });
  }
  void TearDown() override { setLogSink(nullptr); }

  static mirel2d_test::HostilePeer* peer;
  std::string ws(const std::string& path) { return "ws://127.0.0.1:" + peer->port + path; }
  bool logHas(const std::string& text) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }

  std::vector<std::string> log;
};
mirel2d_test::HostilePeer* HostilePeers::peer = nullptr;

// A peer sending faster than the game takes its messages: what waits for
// the main thread stays near its bound, and the peer is held back by TCP.
// Bound: 8 MiB waiting (a read's worth more may land past it); the process
// grows by less than 48 MiB over a 128 MiB flood. Deadlines: 30 s to fill the
// queue, 60 s for the whole flood.
TEST_F(HostilePeers, AFloodIsHeldBackAtTheQueueBound) {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts from here
  const long startKb = statusKb("VmHWM:");
  Recorder r;
  auto* socket = new WebSocket();
  ASSERT_TRUE(socket->init(r, ws("/flood?mb=128")));
  // A game that stalls: no frame until the messages waiting reach the bound,
  // then a while more, in which the connection must read nothing.
  const auto stalled = Clock::now() + std::chrono::seconds(30);
  while (socket->pendingBytes() < WebSocket::kMaxPendingBytes && Clock::now() < stalled)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  size_t mostPending = socket->pendingBytes();
  EXPECT_GE(mostPending, WebSocket::kMaxPendingBytes) << "the flood filled the queue";
  // Then a slow game: a frame every 20 ms takes everything that waits.
  const bool ended = pumpUntil([&] { return r.closed; }, 60,
                               [&] {
                                 mostPending = std::max(mostPending, socket->pendingBytes());
                                 std::this_thread::sleep_for(std::chrono::milliseconds(15));
                               });
  ASSERT_TRUE(ended) << r.messages << " messages so far";
  EXPECT_EQ(r.joined(), "open close");
  // The peer sends batches of 64 frames of 1,004 bytes until 128 MiB have gone, then "end".
  const size_t batch = 64 * 1004;
  EXPECT_EQ(r.messages, ((size_t(128) << 20) + batch - 1) / batch * 64 + 1) << "every message, then the end";
  EXPECT_EQ(r.lastMessage, "end");
  // Past the bound, at most the rest of the read that crossed it.
  EXPECT_LT(mostPending, WebSocket::kMaxPendingBytes + (64u << 10));
  const long grownKb = statusKb("VmHWM:") - startKb;
  EXPECT_LT(grownKb, 48 * 1024) << "kB";
  delete socket;
}

// A peer that ignores our close and keeps talking: the close notice comes by
// the client's own deadline (3 s). Deadline here: 10 s.
TEST_F(HostilePeers, CloseEndsWhateverAChattyPeerSends) {
  Recorder r;
  WebSocket socket;
  ASSERT_TRUE(socket.init(r, ws("/ignore-close")));
  ASSERT_TRUE(pumpUntil([&] { return r.messages > 1000; }, 10)) << r.joined();
  const auto asked = Clock::now();
  socket.closeAsync();
  EXPECT_EQ(socket.getReadyState(), WebSocket::State::CLOSING);
  ASSERT_TRUE(pumpUntil([&] { return r.closed; }, 10)) << "still " << int(socket.getReadyState());
  EXPECT_EQ(r.joined(), "open close");
  EXPECT_LT(std::chrono::duration<double>(r.closedAt - asked).count(), 10.0);
}

// Openings that never complete end as a refused one does: error, then close,
// by the opening deadline (MX_WS_OPEN_TIMEOUT_S=2 here). Deadline: 12 s each.
TEST_F(HostilePeers, AnOpeningThatTricklesEndsAtItsDeadline) {
  Recorder r;
  WebSocket socket;
  ASSERT_TRUE(socket.init(r, ws("/trickle")));
  ASSERT_TRUE(pumpUntil([&] { return r.closed; }, 12));
  EXPECT_EQ(r.joined(), "error close");
  EXPECT_TRUE(logHas("(no answer in time)"));
}

// A peer that pings without end and never reads: once a pong cannot be
// written whole (no room for 10 s), the connection ends with error and close
// instead of going on with half a frame in the stream. Deadline: 40 s.
TEST_F(HostilePeers, AControlFrameThatCannotBeWrittenEndsTheConnection) {
  Recorder r;
  WebSocket socket;
  ASSERT_TRUE(socket.init(r, ws("/ping-flood")));
  ASSERT_TRUE(pumpUntil([&] { return r.closed; }, 40)) << r.joined();
  EXPECT_EQ(r.joined(), "open error close");
}

// Socket.IO notices of one client, in order ("connect", "error:<text>",
// "disconnect", and "<event>:<text>").
struct SioRecorder : SocketIO::SIODelegate {
  std::vector<std::string> notices;
  std::function<void(SIOClient*)> onConnected;
  void onConnect(SIOClient* c) override {
    notices.push_back("connect");
    if (onConnected) onConnected(c);
  }
  void onMessage(SIOClient*, const std::string& text) override { notices.push_back("message:" + text); }
  void onDisconnect(SIOClient*) override { notices.push_back("disconnect"); }
  void onError(SIOClient*, const std::string& text) override { notices.push_back("error:" + text); }
  void dispatchEventToScript(SIOClient*, const std::string& name, const std::string& text) override {
    notices.push_back(name + ":" + text);
  }
  bool has(const std::string& notice) const {
    return std::find(notices.begin(), notices.end(), notice) != notices.end();
  }
};

// What is sent while connecting reaches the server in order, after the
// namespace has let the client in (the peer lists what arrived, an event
// before its admission as "early:"). Deadline: 10 s.
TEST_F(HostilePeers, SocketIOPacketsSentWhileConnectingGoInOrderOnceConnected) {
  for (const char* nsp : {"", "/room"}) {
    SCOPED_TRACE(nsp);
    SioRecorder r;
    r.onConnected = [](SIOClient* c) { c->emit("arrived", ""); };
    SIOClient* client = SocketIO::connect("http://127.0.0.1:" + peer->port + nsp, r);
    ASSERT_NE(client, nullptr);
    client->retain();
    client->emit("join", "lobby");
    client->send("hello");
    client->emit("ready", "{\"n\":1}");
    ASSERT_TRUE(pumpUntil([&] { return r.notices.size() >= 5; }, 10));
    // The echoes of the three, then the list: nothing came before the admission.
    const std::vector<std::string> expected = {"connect", "join:lobby", "message:hello", "ready:{\"n\":1}",
                                               "arrived:[\"join\", \"message\", \"ready\", \"arrived\"]"};
    EXPECT_EQ(r.notices, expected);
    client->disconnect();
    client->release();
  }
}

// A server that never opens, or never admits the namespace: the client ends
// by its connect deadline (MX_SIO_CONNECT_TIMEOUT_S=2 here) with an error,
// then a disconnect; what it sent meanwhile is dropped with a log line.
// Deadline: 12 s each.
TEST_F(HostilePeers, SocketIOClientsNeverLetInEndAtTheirDeadline) {
  const struct {
    const char* name;
    std::string uri;
  } cases[] = {
      {"no open packet", "http://127.0.0.1:" + peer->silentPort},
      {"a namespace never admitted", "http://127.0.0.1:" + peer->port + "/never"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    SioRecorder r;
    SIOClient* client = SocketIO::connect(c.uri, r);
    ASSERT_NE(client, nullptr);
    client->retain();
    client->emit("join", "lobby");
    ASSERT_TRUE(pumpUntil([&] { return r.has("disconnect"); }, 12));
    const std::vector<std::string> expected = {"error:connect timeout", "disconnect"};
    EXPECT_EQ(r.notices, expected);
    EXPECT_EQ(client->getState(), SIOClient::State::DISCONNECTED);
    EXPECT_TRUE(logHas("packets sent meanwhile are dropped"));
    // Nothing more comes.
    pumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(r.notices.size(), 2u);
    client->release();
  }
}

}  // namespace
