// XMLHttpRequest and jsb.Downloader in a real script world: what they keep
// follows moving collections, transfers in flight outlive their world
// harmlessly, answers cost memory in proportion to their size, and time-outs
// count real time. Every case runs in a process of its own, so that the
// process's peak memory is the case's.

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "base/Director.h"
#include "base/Scheduler.h"
#include "bindings/runtime/ScriptingCore.h"
#include "game_world.h"
#include "js/GCAPI.h"
#include "loopback_listener.h"
#include "network/CurlWorker.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own (its header does not ship with every compiler).
extern "C" void __sanitizer_purge_allocator();
#endif

namespace {

// A loopback port that accepts connections and never answers.
using SilentListener = mirel2d_test::LoopbackListener;

// A loopback peer on a thread of its own: every connection gets one answer
// of `bodyBytes` bytes ('a' to 'z' over and over) between a prefix and a
// suffix, or a body without end when bodyBytes is negative. Its buffer is
// small: it adds nothing to the process's peak memory.
class BodyServer {
 public:
  explicit BodyServer(long long bodyBytes, std::string prefix = "", std::string suffix = "")
      : _bodyBytes(bodyBytes), _prefix(std::move(prefix)), _suffix(std::move(suffix)) {
    for (size_t i = 0; i < sizeof _chunk; ++i) _chunk[i] = static_cast<char>('a' + i % 26);
    _thread = std::thread([this] { run(); });
  }
  ~BodyServer() {
    _stop = true;
    _thread.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(_listener.port) + "/"; }

 private:
  bool wait(int fd, short events) {
    pollfd p{fd, events, 0};
    while (!_stop) {
      if (poll(&p, 1, 100) > 0) return true;
    }
    return false;
  }
  void run() {
    while (wait(_listener.fd, POLLIN)) {
      const int client = accept(_listener.fd, nullptr, nullptr);
      if (client < 0) continue;
      serve(client);
      ::close(client);
    }
  }
  bool sendAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
      if (!wait(fd, POLLOUT)) return false;
      const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
      if (sent <= 0) return false;  // the client hung up
      bytes += sent;
      size -= static_cast<size_t>(sent);
    }
    return true;
  }
  void serve(int fd) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      if (!wait(fd, POLLIN)) return;
      const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      request.append(buffer, static_cast<size_t>(got));
    }
    std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    if (_bodyBytes >= 0)
      head += "Content-Length: " + std::to_string(_bodyBytes + _prefix.size() + _suffix.size()) + "\r\n";
    head += "\r\n" + _prefix;
    if (!sendAll(fd, head.data(), head.size())) return;
    for (long long left = _bodyBytes; _bodyBytes < 0 || left > 0;) {
      const size_t n = _bodyBytes < 0 ? sizeof _chunk : static_cast<size_t>(std::min<long long>(left, sizeof _chunk));
      if (!sendAll(fd, _chunk, n)) return;
      left -= static_cast<long long>(n);
    }
    sendAll(fd, _suffix.data(), _suffix.size());
  }

  SilentListener _listener;
  long long _bodyBytes;
  std::string _prefix, _suffix;
  char _chunk[26 * 2520];  // whole rounds of the alphabet, so that chunks follow on
  std::atomic<bool> _stop{false};
  std::thread _thread;
};

// The process's peak resident memory, from the kernel's own account (kB).
long peakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, 6, "VmHWM:") == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// What the process holds resident now (kB), once the allocator has given
// back what it keeps freed: its spare pages, and under the sanitizer its
// quarantine of freed blocks.
long residentKbAfterFree() {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_purge_allocator();
#else
  malloc_trim(0);
#endif
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, 6, "VmRSS:") == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Sets the peak back to what is resident now; false where it cannot.
bool resetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.close();
  return clear.good() && peakResidentKb() > 0;
}

constexpr long kMiB = 1024;  // in kB
// What a case may grow by beside its answer: the script heap, buffers, code.
constexpr long kMarginKb = 64 * kMiB;

class XhrWorld : public GameWorld {
 protected:
  template <class Done>
  bool frames(Done done, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      mirel2d::Director::getInstance()->mainLoop();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // Sends a GET of `url` from script as `xhr`; `state` becomes "load" or the error event.
  void sendFromScript(const std::string& url, const std::string& setup = "") {
    ASSERT_EQ(eval("var state = '', xhr = new XMLHttpRequest();"
                   "xhr.onload = function () { state = 'load'; };"
                   "xhr.ontimeout = function () { state = 'timeout'; };"
                   "xhr.onerror = function (e) { state = e.type + ':' + e.status + ':' + e.errorBuffer; };"
                   "xhr.open('GET', '" +
                   url + "');" + setup + "; xhr.send(); 'sent'"),
              "sent");
  }
  std::string settledState(double seconds) {
    frames([&] { return !eval("state").empty(); }, seconds);
    return eval("state");
  }
  // Peak growth (kB) of a complete answer of `bytes` bytes taken by script as `read`.
  long completedAnswerGrowthKb(long long bytes, const std::string& responseType, const std::string& read,
                               const std::string& expected) {
    BodyServer server(bytes);
    startWorld();
    if (!resetPeakResident()) {
      ADD_FAILURE() << "the peak resident memory cannot be reset";
      return 0;
    }
    const long start = peakResidentKb();
    sendFromScript(server.url(), "xhr.responseType = '" + responseType + "'");
    EXPECT_EQ(settledState(60), "load");
    EXPECT_EQ(eval(read), expected);
    return peakResidentKb() - start;
  }
  void movingCollection() {
    JSContext* cx = ScriptingCore::getInstance()->scriptContext();
    eval("var churn = []; for (var i = 0; i < 20000; i++) churn.push({i: i}); churn = null;");
    JS::PrepareForFullGC(cx);
    JS::NonIncrementalGC(cx, JS::GCOptions::Shrink, JS::GCReason::API);
  }
};

TEST_F(XhrWorld, HandlersFollowMovingCollections) {
  startWorld();
  // Nobody keeps the request; its handlers are fresh (nursery) objects.
  EXPECT_EQ(eval("var calls = [];"
                 "(function () {"
                 "  var xhr = new XMLHttpRequest();"
                 "  xhr.onerror = function (e) { calls.push(e.type + ':' + e.status); };"
                 "  xhr.onloadend = function () { calls.push('end'); };"
                 "  xhr.onload = function () { calls.push('load'); };"
                 "  xhr.open('GET', 'http://127.0.0.1:1/');"
                 "  xhr.send();"
                 "})(); 'sent'"),
            "sent");
  movingCollection();
  movingCollection();
  EXPECT_TRUE(frames([&] { return eval("calls.join(' ')") == "error:0 end"; })) << eval("calls.join(' ')");
  EXPECT_EQ(eval("var kept = new XMLHttpRequest(), f = function () {}; kept.onload = f; 'ok'"), "ok");
  movingCollection();
  EXPECT_EQ(eval("String(kept.onload === f) + ' ' + kept.__nativeRefs.length"), "true 1");
}

TEST_F(XhrWorld, TransfersInFlightOutliveTheirWorld) {
  SilentListener silent;
  ASSERT_GT(silent.port, 0);
  startWorld();
  const std::string url = "http://127.0.0.1:" + std::to_string(silent.port) + "/";
  writeFile("downloads/keep", "");
  EXPECT_EQ(eval("var calls = [];"
                 "var xhr = new XMLHttpRequest();"
                 "xhr.timeout = 100000;"
                 "xhr.onerror = xhr.onloadend = xhr.onload = function () { calls.push('old world'); };"
                 "xhr.open('GET', '" +
                 url +
                 "'); xhr.send();"
                 "var d = new jsb.Downloader();"
                 "d.setOnTaskError(function () { calls.push('old world'); });"
                 "d.createDownloadFileTask('" +
                 url + "', 'downloads/file.bin'); 'sent'"),
            "sent");
  EXPECT_EQ(mirel2d::network::activeTransferCount(), 2u);
  restartWorld();
  // The transfers now fail (the connections are reset) while the next world runs.
  silent.close();
  EXPECT_TRUE(frames([] { return mirel2d::network::activeTransferCount() == 0; }, 5));
  frames([] { return false; }, 0.3);
  EXPECT_EQ(eval("typeof calls"), "undefined") << "nothing reached the next world";
  EXPECT_EQ(eval("typeof XMLHttpRequest + ' ' + typeof jsb.Downloader"), "function function");
}

TEST_F(XhrWorld, AnEndlessBodyCostsNoMoreThanItsCap) {
  setenv("MX_XHR_MAX_RESPONSE_MB", "64", 1);
  BodyServer server(-1);
  startWorld();
  ASSERT_TRUE(resetPeakResident());
  const long start = peakResidentKb();
  sendFromScript(server.url());
  EXPECT_EQ(settledState(60), "error:0:body over 67108864 bytes");
  const long grown = peakResidentKb() - start;
  EXPECT_LT(grown, 64 * kMiB + kMarginKb) << "kB over the cap's 64 MiB";
}

// An answer is held once as it arrives; its text is made once for script.
constexpr long long kAnswerBytes = 96ll << 20;
const std::string kAnswerLength = std::to_string(kAnswerBytes);

TEST_F(XhrWorld, ACompleteTextAnswerCostsAtMostTwiceItsSize) {
  // Read twice and both kept: a second conversion would show.
  const long grown = completedAnswerGrowthKb(
      kAnswerBytes, "text",
      "var first = xhr.responseText, again = xhr.response;"
      "[first.length, first === again, first[0], first[25], first[26], first[first.length - 1]].join(' ')",
      kAnswerLength + " true a z a " + std::string(1, static_cast<char>('a' + (kAnswerBytes - 1) % 26)));
  EXPECT_LT(grown, 2 * (kAnswerBytes >> 10) + kMarginKb);
}

TEST_F(XhrWorld, ACompleteArrayBufferAnswerCostsItsSizeOnceMorePerRead) {
  // Every read is a copy of its own; one read kept costs the body once more.
  const long grown =
      completedAnswerGrowthKb(kAnswerBytes, "arraybuffer",
                              "var first = xhr.response, bytes = new Uint8Array(first);"
                              "[first.byteLength, bytes[0], bytes[25], bytes[bytes.length - 1]].join(' ')",
                              kAnswerLength + " 97 122 " + std::to_string('a' + (kAnswerBytes - 1) % 26));
  EXPECT_LT(grown, 2 * (kAnswerBytes >> 10) + kMarginKb);
}

// Responses that point back at their requests, kept on them: nothing of an
// answer is held beside the request, so 40 requests and their bodies go with
// the last script reference to them.
class XhrCycles : public XhrWorld {
 protected:
  long collectedGrowthKb(const std::string& responseType, const std::string& prefix, const std::string& suffix) {
    constexpr int kRequests = 40;
    BodyServer server(4ll << 20, prefix, suffix);
    startWorld();
    movingCollection();
    const long start = residentKbAfterFree();
    EXPECT_EQ(eval("var loaded = 0, failed = 0;"
                   "for (var i = 0; i < " +
                   std::to_string(kRequests) +
                   "; i++) (function () {"
                   "  var x = new XMLHttpRequest();"
                   "  x.responseType = '" +
                   responseType +
                   "';"
                   "  x.onload = function () {"
                   "    x.response.owner = x;"
                   "    x.kept = x.response; x.kept.owner = x;"
                   "    if (typeof x.kept === 'object' && x.kept.owner === x) loaded++;"
                   "  };"
                   "  x.onerror = x.ontimeout = function () { failed++; };"
                   "  x.open('GET', '" +
                   server.url() +
                   "'); x.send();"
                   "})(); 'sent'"),
              "sent");
    EXPECT_TRUE(frames([&] { return eval("String(loaded + failed)") == std::to_string(kRequests); }, 60));
    EXPECT_EQ(eval("String(loaded)"), std::to_string(kRequests));
    // Collected, their natives released with the frames' pools, collected again.
    for (int round = 0; round < 3; ++round) {
      movingCollection();
      frames([] { return false; }, 0.05);
    }
    return residentKbAfterFree() - start;
  }
};

TEST_F(XhrCycles, ArrayBufferResponsesPointingBackAreCollected) {
  // Each request held its 4 MiB body and a copy of it.
  EXPECT_LT(collectedGrowthKb("arraybuffer", "", ""), kMarginKb);
}

TEST_F(XhrCycles, JsonResponsesPointingBackAreCollected) {
  // Each request held its 4 MiB body, its text and a parse of it.
  EXPECT_LT(collectedGrowthKb("json", "{\"s\": \"", "\"}"), kMarginKb);
}

TEST_F(XhrWorld, TimeoutCountsRealTimeWhileGameTimeStands) {
  SilentListener silent;
  ASSERT_GT(silent.port, 0);
  startWorld();
  mirel2d::Director* director = mirel2d::Director::getInstance();
  struct Case {
    const char* name;
    std::function<void(bool stand)> gameTime;
  };
  const Case cases[] = {
      {"paused director", [&](bool stand) { stand ? director->pause() : director->resume(); }},
      {"time scale 0", [&](bool stand) { director->getScheduler()->setTimeScale(stand ? 0.0f : 1.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.gameTime(true);
    sendFromScript("http://127.0.0.1:" + std::to_string(silent.port) + "/",
                   "xhr.timeout = 1000; var sentAt = Date.now(); xhr.ontimeout = function () {"
                   "  state = 'timeout after ' + (Date.now() - sentAt >= 900 ? 'the time-out' : 'less');"
                   "}");
    // Loose: on time means long before a stalled game would notice anything.
    EXPECT_EQ(settledState(8), "timeout after the time-out");
    EXPECT_EQ(eval("String(xhr.readyState)"), "0");
    c.gameTime(false);
  }
}

TEST_F(XhrWorld, AStalledConnectionEndsWithError) {
  setenv("MX_XHR_STALL_S", "1", 1);
  SilentListener silent;
  ASSERT_GT(silent.port, 0);
  startWorld();
  sendFromScript("http://127.0.0.1:" + std::to_string(silent.port) + "/");
  EXPECT_EQ(settledState(15), "error:0:no data for 1 s");
}

}  // namespace
