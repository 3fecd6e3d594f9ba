#pragma once
// Downloads files over HTTP(S) on the transfer thread. Each file is written
// to a temporary file beside its target and renamed once complete; the
// callbacks run on the main thread.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "network/DownloadTask.h"

namespace mirel2d {
namespace network {

class Downloader {
 public:
  // The first int of an error callback.
  static constexpr int ERROR_INVALID_PARAMS = -1;  // second: 0
  static constexpr int ERROR_FILE_OP_FAILED = -2;  // second: 0
  static constexpr int ERROR_NETWORK = -3;         // second: the transfer library's code (28: timed out)
  static constexpr int ERROR_HTTP_STATUS = -4;     // second: the HTTP status

  using SuccessCallback = std::function<void(const DownloadTask&)>;
  // Bytes since the last call, bytes so far, bytes expected (0 when unknown).
  using ProgressCallback = std::function<void(const DownloadTask&, int64_t, int64_t, int64_t)>;
  using ErrorCallback = std::function<void(const DownloadTask&, int, int, const std::string&)>;

  Downloader();
  explicit Downloader(const DownloaderHints& hints);
  // Running downloads stop (their temporary files removed) and no callback of
  // this downloader runs any more, queued ones included.
  ~Downloader();
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

  std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& srcUrl, const std::string& storagePath,
                                                             const std::string& identifier = "");

  void setOnFileTaskSuccess(SuccessCallback callback) { _onSuccess = std::move(callback); }
  void setOnTaskProgress(ProgressCallback callback) { _onProgress = std::move(callback); }
  void setOnTaskError(ErrorCallback callback) { _onError = std::move(callback); }

  const DownloaderHints& getHints() const { return _hints; }
  // Downloads started and not yet ended, and those waiting for a free slot.
  size_t runningCount() const { return _running.size(); }
  size_t waitingCount() const { return _waiting.size(); }

 private:
  struct Running {
    std::shared_ptr<const DownloadTask> task;
    int64_t received = 0;
  };
  void startWaiting();
  void start(std::shared_ptr<const DownloadTask> task);
  void ended(uint64_t transfer);
  void fail(const std::shared_ptr<const DownloadTask>& task, int code, int internal, const std::string& text);

  DownloaderHints _hints;
  SuccessCallback _onSuccess;
  ProgressCallback _onProgress;
  ErrorCallback _onError;
  std::deque<std::shared_ptr<const DownloadTask>> _waiting;
  std::unordered_map<uint64_t, Running> _running;
  // Names this downloader in work queued for the main thread; null once it is gone.
  std::shared_ptr<Downloader*> _self;
};

}  // namespace network
}  // namespace mirel2d
