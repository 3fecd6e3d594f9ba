// The engine's HTTP client and downloader against the loopback server of the
// script tests (plain HTTP and a self-signed HTTPS twin), with the main loop
// pumped by hand.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "base/Director.h"
#include "base/Scheduler.h"
#include "loopback_listener.h"
#include "network/CurlWorker.h"
#include "network/Downloader.h"
#include "network/HttpClient.h"
#include "platform/FileReplacement.h"

using namespace mirel2d;
using namespace mirel2d::network;

namespace {

// Set once by SetUpTestSuite and shared by the cases: the folder for the certificate, the port
// files and the downloads, and the two server addresses, which have no trailing slash, so paths
// must begin with one.
std::string g_dir;
std::string g_base;
std::string g_tlsBase;

// A file that cannot be opened reads as an empty string, the same as an empty file; SetUp relies
// on this to notice a server that wrote no port.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool exists(const std::string& path) { return std::ifstream(path).good(); }

// The condition is tested before the clock, so one that already holds costs no frame. Each frame
// tells the scheduler 1/60 s but sleeps only 5 ms, so scheduled time is not wall time; the limit
// is wall time. Cases also use it the other way round, expecting false, to show that nothing
// happens for a while.
template <class Done>
bool pumpUntil(Done done, double seconds = 10) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Director::getInstance()->getScheduler()->update(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

struct Outcome {
  bool done = false;
  // A value the cases never expect: a failed transfer is reported as 0, so -2 means that the
  // callback did not run.
  long code = -2;
  bool succeed = false;
  std::string headers, body, error;
};

// Makes an asynchronous request look like a call: the callback fills the local outcome while this
// function pumps frames until done is set. A time-out is recorded as a failure but does not stop
// the case, which then sees the initial values.
Outcome fetch(const std::string& url, HttpRequest::Type type = HttpRequest::Type::GET) {
  Outcome outcome;
  auto* request = new HttpRequest();
  request->setUrl(url);
  request->setRequestType(type);
  request->setResponseCallback([&outcome](HttpClient*, HttpResponse* response) {
    outcome.done = true;
    outcome.code = response->getResponseCode();
    outcome.succeed = response->isSucceed();
    outcome.headers.assign(response->getResponseHeader()->begin(), response->getResponseHeader()->end());
    outcome.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
    outcome.error = response->getErrorBuffer();
  });
  HttpClient::getInstance()->send(request);
  request->release();  // the client keeps its own reference
  EXPECT_TRUE(pumpUntil([&] { return outcome.done; })) << url;
  return outcome;
}

class Network : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/mxnetXXXXXX";
    g_dir = mkdtemp(pattern);
    const std::string cert = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " +
                             g_dir + "/key.pem -out " + g_dir +
                             "/cert.pem -days 2 -subj /CN=localhost -addext subjectAltName=IP:127.0.0.1 "
                             ">/dev/null 2>&1";
    ASSERT_EQ(std::system(cert.c_str()), 0);
    const std::string serve =
        std::string("python3 ") + MX_HTTP_TEST_SERVER + " " + g_dir + " >" + g_dir + "/server.log 2>&1 </dev/null &";
    // The command ends in &, so a result of 0 only says that the shell launched it. That the
    // server is ready shows in the two port files, awaited below for up to 15 s.
    ASSERT_EQ(std::system(serve.c_str()), 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!(exists(g_dir + "/port") && exists(g_dir + "/tls_port")) && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    g_base = "http://127.0.0.1:" + readFile(g_dir + "/port");
    g_tlsBase = "https://127.0.0.1:" + readFile(g_dir + "/tls_port");
  }
  static void TearDownTestSuite() {
    // The server stops once its directory is gone.
    std::system(("rm -rf " + g_dir).c_str());
  }
  // A missing port file leaves just the prefix in g_base. A fatal failure here makes the framework
  // skip the body of the case, so it does not run into a series of time-outs.
  void SetUp() override { ASSERT_FALSE(g_base == "http://127.0.0.1:") << "no loopback server"; }
  // The certificate case sets this variable for the whole process; clearing it after each case
  // keeps that trust from reaching the next one, even when a case stops early.
  void TearDown() override { unsetenv("SSL_CERT_FILE"); }
};

TEST_F(Network, OnlyHttpAndHttpsAreFetchedRedirectsIncluded) {
  // The last two start at an address that is allowed and are refused for where the redirect leads,
  // so the scheme has to be checked at each hop and not just on the URL given.
  const std::string refused[] = {"file:///etc/hostname",
                                 "FILE:///etc/hostname",
                                 "ftp://127.0.0.1:1/x",
                                 "gopher://127.0.0.1:1/",
                                 "dict://127.0.0.1:1/",
                                 "127.0.0.1/no-scheme",
                                 g_base + "/redirect?to=file:///etc/hostname",
                                 g_base + "/redirect?to=ftp://127.0.0.1:1/x"};
  for (const std::string& url : refused) {
    Outcome o = fetch(url);
    EXPECT_EQ(o.code, 0) << url;
    EXPECT_FALSE(o.succeed) << url;
    EXPECT_FALSE(o.error.empty()) << url;
    EXPECT_EQ(o.body.find("localhost"), std::string::npos) << url;
  }
  EXPECT_TRUE(isFetchableUrl("HTTPS://example.org/"));
  EXPECT_FALSE(isFetchableUrl("http:/x"));
  EXPECT_FALSE(isFetchableUrl(std::string("http://a/\0b", 11)));
  // A line break inside a URL could end the request line and begin a header of its own, here X: 1.
  EXPECT_FALSE(isFetchableUrl("http://a/\r\nX: 1"));
}

TEST_F(Network, RedirectsAreFollowedABoundedNumberOfTimes) {
  Outcome followed = fetch(g_base + "/redirect?to=/headers");
  EXPECT_EQ(followed.code, 200);
  // rfind with position 0 can match only at the start, so this is a prefix test: headers kept from
  // the redirect answer would come first and fail it.
  EXPECT_EQ(followed.headers.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << "only the final answer's headers";
  EXPECT_EQ(followed.headers.find("Location"), std::string::npos);
  // Giving up on an endless redirect counts as a failed transfer: the code is 0, not the status of
  // the last redirect answer.
  Outcome loop = fetch(g_base + "/loop");
  EXPECT_EQ(loop.code, 0);
  EXPECT_FALSE(loop.succeed);
}

TEST_F(Network, CertificatesAreVerifiedAgainstTheTrustedAuthorities) {
  struct Case {
    bool trustTestAuthority;
    long code;
  };
  // The order matters: the third round repeats the first after a trusted one, so trust that was
  // kept after the variable is gone would show as a 200.
  for (const Case& c : {Case{false, 0}, Case{true, 200}, Case{false, 0}}) {
    if (c.trustTestAuthority) {
      setenv("SSL_CERT_FILE", (g_dir + "/cert.pem").c_str(), 1);
    } else {
      unsetenv("SSL_CERT_FILE");
    }
    Outcome o = fetch(g_tlsBase + "/text");
    EXPECT_EQ(o.code, c.code) << o.error;
    EXPECT_EQ(o.succeed, c.code == 200);
    if (c.code == 200) {
      EXPECT_EQ(o.body, "h\xc3\xa9llo");
    }
  }
}

TEST_F(Network, StatusCodesAndTheSuccessFlag) {
  for (long code : {200L, 204L, 404L, 500L}) {
    Outcome o = fetch(g_base + "/status/" + std::to_string(code));
    EXPECT_EQ(o.code, code);
    // An error status is still a complete answer with its code and headers; only the flag tells it
    // apart, and it turns false from 400 on.
    EXPECT_EQ(o.succeed, code < 400) << code;
    EXPECT_EQ(o.headers.rfind("HTTP/1.1 " + std::to_string(code), 0), 0u);
  }
}

TEST_F(Network, CancelledRequestsNeverCallBack) {
  bool called = false;
  auto* request = new HttpRequest();
  request->setUrl(g_base + "/slow?ms=300");
  request->setResponseCallback([&called](HttpClient*, HttpResponse*) { called = true; });
  HttpClient::getInstance()->send(request);
  HttpClient::getInstance()->cancel(request);
  // The one reference left is the case's own, so cancel must drop the client's before it returns,
  // not when the transfer ends.
  EXPECT_EQ(request->getReferenceCount(), 1u) << "the client let go at once";
  request->release();
  // The answer is due after 300 ms, so 800 ms of frames leave time for a wrong callback to arrive.
  // The wait after it lets the transfer end before the next case starts.
  EXPECT_FALSE(pumpUntil([&] { return called; }, 0.8));
  EXPECT_TRUE(pumpUntil([] { return activeTransferCount() == 0; }));
}

// A loopback port whose connections never complete: its one-place queue is
// full and never accepted, so the kernel drops every further handshake.
class HangingPort {
 public:
  HangingPort() : _listener(0) {
    if (!_listener.port) return;
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(static_cast<uint16_t>(_listener.port));
    // The sockets are non-blocking so that connect returns at once even when the handshake cannot
    // finish; its result is therefore not looked at. They stay open until the destructor.
    for (int& fd : _fillers) {
      fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
    }
    port = _listener.port;
  }
  ~HangingPort() {
    for (int fd : _fillers) close(fd);
  }
  // Stays 0 when the listener got no port; the case checks for that before building a URL from it.
  int port = 0;

 private:
  mirel2d_test::LoopbackListener _listener;
  int _fillers[2] = {-1, -1};
};

// A transfer timed out by the whole-transfer limit says so; one whose
// connection timed out is an error, also when the connection was the one a
// redirect asked for, late in the transfer: what timed out decides, not when.
TEST_F(Network, AConnectionTimeOutIsAnErrorAndTheWholeLimitATimeOut) {
  HangingPort hang;
  ASSERT_NE(hang.port, 0);
  const std::string nowhere = "http://127.0.0.1:" + std::to_string(hang.port) + "/";
  struct Case {
    const char* name;
    std::string url;
    long totalMs;
    bool timedOut;
  };
  // With a connection limit of 1 s, the limit that ends first decides. A redirect after 1000 ms
  // fails to connect at about 2000 ms, before 2500, so it is an error; one after 300 ms would fail
  // at about 1300 ms, but the whole limit of 900 comes first, so it is a time-out.
  const Case cases[] = {
      {"the connection of a redirect made after 1 s", g_base + "/redirect?ms=1000&to=" + nowhere, 2500, false},
      {"a connection at once", nowhere, 2500, false},
      {"the whole limit ends while connecting", nowhere, 600, true},
      {"the whole limit ends while a redirect connects", g_base + "/redirect?ms=300&to=" + nowhere, 900, true},
      {"the whole limit ends while the body comes", g_base + "/stall?ms=3000", 800, true},
  };
  for (const Case& c : cases) {
    TransferRequest request;
    request.url = c.url;
    request.connectTimeoutSeconds = 1;
    request.totalTimeoutMs = c.totalMs;
    bool done = false;
    TransferResult outcome;
    startTransfer(request, nullptr, [&](TransferResult& result) {
      outcome.timedOut = result.timedOut;
      outcome.transportOk = result.transportOk;
      outcome.curlCode = result.curlCode;
      outcome.error = result.error;
      done = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return done; }, 10)) << c.name;
    EXPECT_FALSE(outcome.transportOk) << c.name;
    // 28 is libcurl's code for any time-out, the connection's as well as the whole transfer's, so
    // the code cannot tell the rows apart and only timedOut does.
    EXPECT_EQ(outcome.curlCode, 28) << c.name << ": " << outcome.error;
    EXPECT_EQ(outcome.timedOut, c.timedOut) << c.name << ": " << outcome.error;
  }
}

struct DownloadLog {
  int successes = 0;
  std::vector<std::pair<int, int>> errors;
  std::map<std::string, int64_t> lastTotal;  // by storage path
};

// The callbacks hold a reference to the log, so it has to be alive whenever frames are pumped for
// this downloader.
void watch(Downloader& d, DownloadLog& log) {
  d.setOnFileTaskSuccess([&log](const DownloadTask&) { ++log.successes; });
  d.setOnTaskError([&log](const DownloadTask&, int code, int internal, const std::string&) {
    log.errors.emplace_back(code, internal);
  });
  d.setOnTaskProgress(
      [&log](const DownloadTask& task, int64_t, int64_t total, int64_t) { log.lastTotal[task.storagePath] = total; });
}

// The temporary files of downloads in a folder: each download has its own,
// beside its file, under a short name (".mx", a random part, the suffix).
std::vector<std::string> temporariesOf(const std::string& dir, const std::string& suffix) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // The length is tested first, which keeps the subtraction below from wrapping, and must leave
    // at least one character for the random part: with ".part", ".mxA.part" counts and ".mx.part"
    // does not.
    if (name.size() > 3 + suffix.size() && name.rfind(".mx", 0) == 0 &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      found.push_back(name);
  }
  return found;
}

TEST_F(Network, DownloadsLandWholeOrNotAtAll) {
  DownloaderHints hints;
  // One task at a time makes the downloads end in the order they were created, which the
  // comparison of errors by position below depends on.
  hints.countOfMaxProcessingTasks = 1;
  hints.timeoutInSeconds = 1;
  hints.tempFileNameSuffix = ".part";
  Downloader d(hints);
  DownloadLog log;
  watch(d, log);
  struct Case {
    const char* path;
    const char* file;
    int code;
    int internal;
  };
  const Case cases[] = {
      {"/binary?n=70000", "ok.bin", 0, 0},
      {"/status/404", "missing.bin", Downloader::ERROR_HTTP_STATUS, 404},
      {"/stall?ms=4000", "stalled.bin", Downloader::ERROR_NETWORK, 28},
  };
  for (const Case& c : cases) d.createDownloadFileTask(g_base + c.path, g_dir + "/" + c.file);
  // No frame has been pumped yet: the first task starts within the call that creates it, and the
  // other two wait.
  EXPECT_EQ(d.runningCount(), 1u);
  EXPECT_EQ(d.waitingCount(), 2u) << "one at a time";
  ASSERT_TRUE(pumpUntil([&] { return log.successes + log.errors.size() == 3; }));
  EXPECT_EQ(log.successes, 1);
  EXPECT_EQ(log.lastTotal[g_dir + "/ok.bin"], 70000);
  EXPECT_EQ(readFile(g_dir + "/ok.bin").size(), 70000u);
  // Steps only over the cases that fail, so errors[0] belongs to the 404 and errors[1] to the
  // stalled one. The second number of an error is the HTTP status for the former and libcurl's
  // code for the latter.
  size_t e = 0;
  for (const Case& c : cases) {
    EXPECT_TRUE(temporariesOf(g_dir, ".part").empty()) << c.file;
    if (c.code == 0) continue;
    EXPECT_FALSE(exists(g_dir + "/" + c.file)) << c.file;
    ASSERT_LT(e, log.errors.size());
    EXPECT_EQ(log.errors[e].first, c.code) << c.file;
    EXPECT_EQ(log.errors[e].second, c.internal) << c.file;
    ++e;
  }
}

TEST_F(Network, ADestroyedDownloaderStopsAndRemovesItsTemporaryFiles) {
  // Declared outside the block so that it outlives the downloader, and a callback that came after
  // the destruction would still be counted.
  DownloadLog log;
  {
    Downloader d;
    watch(d, log);
    d.createDownloadFileTask(g_base + "/stall?ms=1500", g_dir + "/gone.bin");
    // The temporary file is there from the start.
    ASSERT_TRUE(pumpUntil([&] { return temporariesOf(g_dir, ".tmp").size() == 1; }));
  }
  EXPECT_TRUE(pumpUntil([] { return activeTransferCount() == 0; }));
  EXPECT_TRUE(pumpUntil([&] { return temporariesOf(g_dir, ".tmp").empty(); }, 2));
  // Destroying a downloader is silent: neither a success nor an error may arrive during a further
  // second of frames.
  EXPECT_FALSE(pumpUntil([&] { return log.successes + log.errors.size() > 0; }, 1));
  EXPECT_FALSE(exists(g_dir + "/gone.bin"));
}

// Two downloads into one path at once, the slow one finishing last: each writes
// a temporary file of its own, both succeed, and the file left is exactly the
// body of the last to succeed (never a mix of both). Then the other way round.
TEST_F(Network, TwoDownloadsIntoOnePathLeaveTheLastBodyWhole) {
  struct Case {
    const char* first;
    const char* second;
    char lastLetter;
    size_t lastSize;
  };
  // The slow body is made of 's' and is expected to win in both rows. The sizes differ so that a
  // shared file would show: 60000 bytes written over 90000 would leave a tail of 30000 'f'.
  const Case cases[] = {
      {"/trickle?n=60000&ms=800&c=s", "/trickle?n=90000&ms=100&c=f", 's', 60000},
      {"/trickle?n=60000&ms=100&c=f", "/trickle?n=90000&ms=800&c=s", 's', 90000},
  };
  for (const Case& c : cases) {
    DownloaderHints hints;
    hints.countOfMaxProcessingTasks = 2;
    hints.timeoutInSeconds = 20;
    Downloader d(hints);
    std::vector<std::string> succeeded;
    std::vector<std::string> failed;
    d.setOnFileTaskSuccess([&](const DownloadTask& task) { succeeded.push_back(task.requestURL); });
    d.setOnTaskError([&](const DownloadTask& task, int, int, const std::string& message) {
      failed.push_back(task.requestURL + ": " + message);
    });
    const std::string path = g_dir + "/shared.bin";
    d.createDownloadFileTask(g_base + c.first, path);
    d.createDownloadFileTask(g_base + c.second, path);
    EXPECT_EQ(d.runningCount(), 2u) << "both at once";
    // Both temporary files exist while both run.
    EXPECT_TRUE(pumpUntil([&] { return temporariesOf(g_dir, ".tmp").size() == 2; }, 5)) << c.first;
    // Failures count towards the two as well, so a failed download ends the wait at once and its
    // message is printed below.
    ASSERT_TRUE(pumpUntil([&] { return succeeded.size() + failed.size() == 2; }, 15));
    EXPECT_EQ(failed.size(), 0u) << (failed.empty() ? "" : failed[0]);
    const std::string body = readFile(path);
    EXPECT_EQ(body, std::string(c.lastSize, c.lastLetter)) << "the body of the last to succeed, whole: " << c.first;
    EXPECT_TRUE(temporariesOf(g_dir, ".tmp").empty());
    // Removed so that the next row cannot pass on the file this one left.
    std::remove(path.c_str());
  }
}

TEST_F(Network, SettingsThatWouldMisplaceTheTemporaryFileAreReplaced) {
  // A suffix longer than a temporary name has room for is refused too.
  const std::string tooLong(FileReplacement::kMaxSuffix + 1, 's');
  // The suffix ends up at the end of the temporary file's name, so a slash in it would lead to
  // another folder, and "/../../evil" would climb out of the download folder.
  for (const char* suffix : {"", "/x", "/../../evil", tooLong.c_str()}) {
    DownloaderHints hints;
    hints.tempFileNameSuffix = suffix;
    // With room for 0 tasks nothing could ever start, so the least value taken is 1.
    hints.countOfMaxProcessingTasks = 0;
    Downloader d(hints);
    EXPECT_EQ(d.getHints().tempFileNameSuffix, ".tmp") << suffix;
    EXPECT_EQ(d.getHints().countOfMaxProcessingTasks, 1u);
  }
  Downloader d;
  DownloadLog log;
  watch(d, log);
  d.createDownloadFileTask(g_base + "/binary", "");
  // A path that ends in a slash names a folder and no file, so it is turned down like the empty
  // path above, through the error callback.
  d.createDownloadFileTask(g_base + "/binary", g_dir + "/");
  EXPECT_EQ(d.runningCount(), 0u) << "nothing starts without a file to write";
  ASSERT_TRUE(pumpUntil([&] { return log.errors.size() == 2; }));
  for (const auto& error : log.errors) EXPECT_EQ(error.first, Downloader::ERROR_INVALID_PARAMS);
}

}  // namespace
