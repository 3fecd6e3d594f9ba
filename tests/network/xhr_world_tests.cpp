// XMLHttpRequest and jsb.Downloader in a real script world: what they keep
// follows moving collections, and transfers in flight outlive their world
// harmlessly.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "base/Director.h"
#include "core/ScriptingCore.h"
#include "game_world.h"
#include "js/GCAPI.h"
#include "network/CurlWorker.h"

namespace {

// A loopback port that accepts connections and never answers.
struct SilentListener {
  int fd = -1;
  int port = 0;
  SilentListener() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 8) != 0) return;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  ~SilentListener() { close(); }
};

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

}  // namespace
