#include "network/CurlWorker.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "base/Director.h"
#include "base/Ref.h"
#include "base/Scheduler.h"
#include "platform/FileReplacement.h"

namespace mirel2d {
namespace network {

namespace {

using Clock = std::chrono::steady_clock;
constexpr long kMaxRedirects = 8;
constexpr auto kProgressInterval = std::chrono::milliseconds(50);
// The header block of one answer: a peer sending more is refused.
constexpr size_t kMaxHeaderBytes = 1 << 20;

// Worker side of one transfer: plain data only, so nothing the worker drops
// can reach an engine object or the script engine.
struct Job {
  uint64_t id = 0;
  TransferRequest request;
  bool wantsProgress = false;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  // Downloads: a temporary file of this transfer alone, beside the target.
  std::unique_ptr<FileReplacement> file;
  bool writeFailed = false;
  bool tooLarge = false;
  bool outOfMemory = false;
  bool headersTooLarge = false;
  TransferResult result;
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  int64_t postedReceived = -1;
  Clock::time_point postedAt;
  // Stall detection: when bytes last moved, and how many had by then.
  int64_t movedBytes = -1;
  Clock::time_point movedAt;
  bool stalled = false;
};

// Main-thread side of one transfer.
struct Callbacks {
  TransferProgress progress;
  TransferDone done;
};

class Worker {
 public:
  // Main thread.
  uint64_t start(TransferRequest request, TransferProgress progress, TransferDone done);
  void cancel(uint64_t id);
  size_t active() const { return _callbacks.size(); }
  void stop();

 private:
  void run();
  void post(std::function<void()> fn);
  bool setUp(Job& job);
  void finish(Job& job, CURLcode code);
  void discard(Job& job);
  void deliverDone(uint64_t id, TransferResult& result);
  void deliverProgress(uint64_t id, int64_t received, int64_t expected);
  static size_t onBody(char* data, size_t size, size_t count, void* user);
  static size_t onHeader(char* data, size_t size, size_t count, void* user);
  static int onProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t);

  std::mutex _mutex;
  std::vector<std::unique_ptr<Job>> _incoming;
  std::vector<uint64_t> _cancelled;
  bool _quit = false;
  std::thread _thread;
  CURLM* _multi = nullptr;
  // Retained and released on the main thread; the worker posts to it under the lock.
  RefPtr<Scheduler> _scheduler;

  // Worker thread only.
  std::unordered_map<uint64_t, std::unique_ptr<Job>> _running;

  // Main thread only.
  std::unordered_map<uint64_t, Callbacks> _callbacks;
  uint64_t _nextId = 1;
};

// Never destroyed: results queued for the main thread may name it at any
// time. Its thread is joined at exit by the guard below.
Worker* s_worker = nullptr;

struct WorkerGuard {
  ~WorkerGuard() {
    if (s_worker) s_worker->stop();
  }
} s_guard;

Worker& worker() {
  if (!s_worker) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    s_worker = new Worker();
  }
  return *s_worker;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
  return text.size() >= std::strlen(prefix) && strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

uint64_t Worker::start(TransferRequest request, TransferProgress progress, TransferDone done) {
  Director* director = Director::getInstance();
  Scheduler* scheduler = director ? director->getScheduler() : nullptr;
  const uint64_t id = _nextId++;
  auto job = std::make_unique<Job>();
  job->id = id;
  job->wantsProgress = static_cast<bool>(progress);
  job->request = std::move(request);
  _callbacks[id] = Callbacks{std::move(progress), std::move(done)};
  RefPtr<Scheduler> previous;  // released after the lock
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_scheduler.get() != scheduler) {
      previous = std::move(_scheduler);
      _scheduler = RefPtr<Scheduler>(scheduler);
    }
    if (!_multi) _multi = curl_multi_init();
    _incoming.push_back(std::move(job));
    if (!_thread.joinable()) {
      _quit = false;
      _thread = std::thread([this] { run(); });
    }
  }
  curl_multi_wakeup(_multi);
  return id;
}

void Worker::cancel(uint64_t id) {
  auto found = _callbacks.find(id);
  if (found == _callbacks.end()) return;
  Callbacks dropped = std::move(found->second);  // let go after the lock, on this thread
  _callbacks.erase(found);
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _cancelled.push_back(id);
  }
  if (_multi) curl_multi_wakeup(_multi);
}

void Worker::stop() {
  std::thread thread;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _quit = true;
    thread = std::move(_thread);
  }
  if (_multi) curl_multi_wakeup(_multi);
  if (thread.joinable()) thread.join();
}

void Worker::post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(_mutex);
  if (_scheduler && !_quit) _scheduler->performFunctionInMainThread(std::move(fn));
}

void Worker::deliverDone(uint64_t id, TransferResult& result) {
  auto found = _callbacks.find(id);
  if (found == _callbacks.end()) return;  // cancelled meanwhile
  Callbacks callbacks = std::move(found->second);
  _callbacks.erase(found);
  if (callbacks.done) callbacks.done(result);
}

void Worker::deliverProgress(uint64_t id, int64_t received, int64_t expected) {
  auto found = _callbacks.find(id);
  if (found == _callbacks.end() || !found->second.progress) return;
  TransferProgress progress = found->second.progress;  // may cancel itself
  progress(received, expected);
}

size_t Worker::onBody(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<Job*>(user);
  const size_t bytes = size * count;
  if (job->file) {
    if (!job->file->write(data, bytes)) {
      job->writeFailed = true;
      return 0;  // ends the transfer
    }
  } else {
    const int64_t cap = job->request.maxBodyBytes;
    if (cap > 0 && static_cast<int64_t>(job->result.body.size() + bytes) > cap) {
      job->tooLarge = true;
      return 0;  // ends the transfer
    }
    // The body costs what it holds: it grows without copies or rounding up.
    if (!job->result.body.append(data, bytes)) {
      job->outOfMemory = true;
      return 0;  // ends the transfer
    }
  }
  return bytes;
}

size_t Worker::onHeader(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<Job*>(user);
  const size_t bytes = size * count;
  // Each answer (a redirect, an interim 100) starts over: only the last one counts.
  if (bytes >= 5 && std::memcmp(data, "HTTP/", 5) == 0) job->result.headers.clear();
  if (job->result.headers.size() + bytes > kMaxHeaderBytes) {
    job->headersTooLarge = true;
    return 0;  // ends the transfer
  }
  job->result.headers.append(data, bytes);
  return bytes;
}

int Worker::onProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t ulNow) {
  auto* job = static_cast<Job*>(user);
  const Clock::time_point now = Clock::now();
  if (job->request.stallTimeoutSeconds > 0) {
    // Called at least once a second even while nothing arrives.
    if (dlNow + ulNow != job->movedBytes) {
      job->movedBytes = dlNow + ulNow;
      job->movedAt = now;
    } else if (now - job->movedAt >= std::chrono::seconds(job->request.stallTimeoutSeconds)) {
      job->stalled = true;
      return 1;  // ends the transfer
    }
  }
  if (!job->wantsProgress || dlNow == job->postedReceived || dlNow == 0) return 0;
  const bool complete = dlTotal > 0 && dlNow >= dlTotal;
  if (!complete && job->postedReceived >= 0 && now - job->postedAt < kProgressInterval) return 0;
  job->postedReceived = dlNow;
  job->postedAt = now;
  const uint64_t id = job->id;
  const int64_t received = dlNow, expected = dlTotal;
  s_worker->post([id, received, expected] { s_worker->deliverProgress(id, received, expected); });
  return 0;
}

// Which of the two limits ended a timed-out transfer, from what timed out, not
// from when: past its connection (libcurl's "Operation timed out") only the
// whole transfer's limit is in force; while resolving or connecting, the
// connection's limit counts from the start of the current request (after the
// redirects so far), and the earlier of the two deadlines is the one that ran
// out.
bool wholeTransferTimedOut(const Job& job) {
  static constexpr char kPastConnecting[] = "Operation timed out";
  if (std::strncmp(job.errorBuffer, kPastConnecting, sizeof kPastConnecting - 1) == 0) return true;
  curl_off_t redirectUs = 0;
  if (job.easy) curl_easy_getinfo(job.easy, CURLINFO_REDIRECT_TIME_T, &redirectUs);
  const long long connectDeadlineMs =
      static_cast<long long>(redirectUs / 1000) + std::max(1L, job.request.connectTimeoutSeconds) * 1000LL;
  return job.request.totalTimeoutMs <= connectDeadlineMs;
}

bool Worker::setUp(Job& job) {
  TransferRequest& r = job.request;
  if (!isFetchableUrl(r.url)) {
    job.result.error = "only http and https URLs without control characters can be fetched";
    job.result.curlCode = CURLE_UNSUPPORTED_PROTOCOL;
    return false;
  }
  if (!r.filePath.empty()) {
    job.file = std::make_unique<FileReplacement>(r.filePath, r.tempSuffix);
    if (!job.file->good()) {
      job.result.error = "cannot write " + r.filePath + ": " + job.file->error();
      job.file.reset();
      job.result.curlCode = CURLE_WRITE_ERROR;
      return false;
    }
  }
  CURL* easy = curl_easy_init();
  if (!easy) {
    job.result.error = "no transfer handle";
    return false;
  }
  job.easy = easy;
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &job);
  curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job.errorBuffer);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, std::max(1L, r.connectTimeoutSeconds));
  if (r.totalTimeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, r.totalTimeoutMs);
  // Tests (and users) may trust another authority through the usual variables.
  if (const char* caFile = std::getenv("SSL_CERT_FILE")) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile);
  if (const char* caDir = std::getenv("SSL_CERT_DIR")) curl_easy_setopt(easy, CURLOPT_CAPATH, caDir);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Worker::onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &job);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Worker::onProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &job);

  if (r.method == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else if (r.method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else {
    if (r.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    if (r.sendBody || r.method == "POST") {
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
    }
  }
  bool hasExpect = false;
  for (const std::string& header : r.headers) {
    hasExpect = hasExpect || startsWithNoCase(header, "expect:");
    job.headers = curl_slist_append(job.headers, header.c_str());
  }
  // Bodies go at once: no waiting for an interim answer.
  if (!hasExpect) job.headers = curl_slist_append(job.headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job.headers);
  return true;
}

void Worker::discard(Job& job) {
  if (job.easy) {
    curl_multi_remove_handle(_multi, job.easy);
    curl_easy_cleanup(job.easy);
    job.easy = nullptr;
  }
  if (job.headers) curl_slist_free_all(job.headers);
  job.headers = nullptr;
  job.file.reset();
}

void Worker::finish(Job& job, CURLcode code) {
  TransferResult& result = job.result;
  if (job.easy) {
    long status = 0;
    curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = status;
    result.curlCode = code;
    result.transportOk = code == CURLE_OK;
    if (!result.transportOk) {
      result.error = job.errorBuffer[0] ? job.errorBuffer : curl_easy_strerror(code);
      if (job.writeFailed) result.error = "cannot write " + job.request.filePath + ": " + job.file->error();
      if (job.tooLarge) result.error = "body over " + std::to_string(job.request.maxBodyBytes) + " bytes";
      if (job.outOfMemory) result.error = "no memory for the body";
      if (job.headersTooLarge) result.error = "headers over " + std::to_string(kMaxHeaderBytes) + " bytes";
      // Nothing of a failed answer is kept.
      result.body.clear();
      if (job.stalled) {
        result.curlCode = CURLE_OPERATION_TIMEDOUT;
        result.error = "no data for " + std::to_string(job.request.stallTimeoutSeconds) + " s";
      } else if (code == CURLE_OPERATION_TIMEDOUT && job.request.totalTimeoutMs > 0) {
        result.timedOut = wholeTransferTimedOut(job);
      }
    }
  }
  result.ok = result.transportOk && !(job.request.failOnHttpError && result.status >= 400);
  if (result.transportOk && !result.ok) result.error = "HTTP status " + std::to_string(result.status);
  if (job.file) {
    // Each download has its own temporary file: the file left is the body of
    // the last one to succeed, never a mix.
    if (result.ok && !job.file->commit()) {
      result.ok = false;
      result.error = "cannot write " + job.request.filePath + ": " + job.file->error();
    }
    job.file.reset();
  }
  if (result.ok && job.wantsProgress) {
    // The last figures always come before the end, even when throttled away.
    curl_off_t received = 0;
    if (job.easy) curl_easy_getinfo(job.easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
    if (received != job.postedReceived && received > 0) {
      const uint64_t id = job.id;
      const int64_t total = received;
      post([id, total] { s_worker->deliverProgress(id, total, total); });
    }
  }
  discard(job);
  auto shared = std::make_shared<TransferResult>(std::move(result));
  const uint64_t id = job.id;
  post([id, shared] { s_worker->deliverDone(id, *shared); });
}

void Worker::run() {
  for (;;) {
    std::vector<std::unique_ptr<Job>> incoming;
    std::vector<uint64_t> cancelled;
    {
      std::lock_guard<std::mutex> lock(_mutex);
      if (_quit) break;
      incoming.swap(_incoming);
      cancelled.swap(_cancelled);
    }
    for (uint64_t id : cancelled) {
      auto gone = std::find_if(incoming.begin(), incoming.end(), [id](const auto& j) { return j->id == id; });
      if (gone != incoming.end()) {
        incoming.erase(gone);
        continue;
      }
      auto found = _running.find(id);
      if (found == _running.end()) continue;
      discard(*found->second);
      _running.erase(found);
    }
    for (auto& job : incoming) {
      if (!setUp(*job)) {
        finish(*job, CURLE_FAILED_INIT);
        continue;
      }
      curl_multi_add_handle(_multi, job->easy);
      const uint64_t id = job->id;
      _running[id] = std::move(job);
    }
    int stillRunning = 0;
    curl_multi_perform(_multi, &stillRunning);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Job* job = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&job));
      if (!job) continue;
      const uint64_t id = job->id;
      finish(*job, message->data.result);
      _running.erase(id);
    }
    curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& entry : _running) discard(*entry.second);
  _running.clear();
}

}  // namespace

bool hasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

bool isFetchableUrl(const std::string& url) {
  return !hasControlCharacter(url) && (startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://"));
}

uint64_t startTransfer(TransferRequest request, TransferProgress progress, TransferDone done) {
  return worker().start(std::move(request), std::move(progress), std::move(done));
}

void cancelTransfer(uint64_t id) {
  if (s_worker && id) s_worker->cancel(id);
}

size_t activeTransferCount() { return s_worker ? s_worker->active() : 0; }

}  // namespace network
}  // namespace mirel2d
