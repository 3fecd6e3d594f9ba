/*
 * Runs downloads through startTransfer, with at most countOfMaxProcessingTasks in flight and the
 * rest waiting in order of arrival. A new task joins _waiting, startWaiting moves tasks into start
 * while slots are free, and ended frees a slot and refills it. The transfer callbacks reach the
 * downloader only through the shared cell _self and their entry in _running, so either one missing
 * silences them. Everything here belongs to the main thread, and the state has no lock.
 */
#include "network/Downloader.h"

#include <algorithm>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "network/CurlWorker.h"
#include "platform/FileReplacement.h"

namespace mirel2d {
namespace network {

Downloader::Downloader() : Downloader(DownloaderHints()) {}

Downloader::Downloader(const DownloaderHints& hints) : _hints(hints), _self(std::make_shared<Downloader*>(this)) {
  // The temporary file must sit beside its target under another, short name.
  if (_hints.tempFileNameSuffix.empty() || _hints.tempFileNameSuffix.find('/') != std::string::npos ||
      _hints.tempFileNameSuffix.size() > FileReplacement::kMaxSuffix) {
    log("Downloader: temporary file suffix \"%s\" refused; using \".tmp\"", _hints.tempFileNameSuffix.c_str());
    _hints.tempFileNameSuffix = ".tmp";
  }
  // With a limit of 0 the loop in startWaiting would never start a task.
  if (_hints.countOfMaxProcessingTasks == 0) _hints.countOfMaxProcessingTasks = 1;
}

Downloader::~Downloader() {
  *_self = nullptr;
  for (auto& entry : _running) cancelTransfer(entry.first);
  _running.clear();
  _waiting.clear();
}

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(const std::string& srcUrl,
                                                                       const std::string& storagePath,
                                                                       const std::string& identifier) {
  auto task = std::make_shared<const DownloadTask>(DownloadTask{identifier, srcUrl, storagePath});
  // A NUL would cut the path short (writing elsewhere than asked).
  const bool controlCharacter = hasControlCharacter(storagePath);
  if (storagePath.empty() || storagePath.back() == '/' || controlCharacter) {
    // Reported like any other failure: on a later frame, never inside this call.
    Director* director = Director::getInstance();
    Scheduler* scheduler = director ? director->getScheduler() : nullptr;
    std::shared_ptr<Downloader*> self = _self;
    // Both texts are literals, so the bare pointer is still valid when the queued function runs.
    const char* why = controlCharacter ? "the storage path holds a control character" : "no storage path to write to";
    if (scheduler) {
      scheduler->performFunctionInMainThread([self, task, why] {
        if (*self) (*self)->fail(task, ERROR_INVALID_PARAMS, 0, why);
      });
    }
    return task;
  }
  _waiting.push_back(task);
  startWaiting();
  return task;
}

void Downloader::startWaiting() {
  // With a limit of 6 and 8 tasks created at once, 6 start here and 2 wait until ended makes room.
  while (!_waiting.empty() && _running.size() < _hints.countOfMaxProcessingTasks) {
    std::shared_ptr<const DownloadTask> task = std::move(_waiting.front());
    _waiting.pop_front();
    start(std::move(task));
  }
}

void Downloader::start(std::shared_ptr<const DownloadTask> task) {
  TransferRequest request;
  request.url = task->requestURL;
  request.filePath = task->storagePath;
  request.tempSuffix = _hints.tempFileNameSuffix;
  request.failOnHttpError = true;
  request.connectTimeoutSeconds = static_cast<long>(_hints.timeoutInSeconds);
  // The limit counts only time without a byte moving, and totalTimeoutMs stays 0, so a slow but
  // steady download may run longer than timeoutInSeconds.
  request.stallTimeoutSeconds = static_cast<long>(_hints.timeoutInSeconds);
  std::shared_ptr<Downloader*> self = _self;
  // The id is known only once started: both callbacks find it through this cell.
  auto id = std::make_shared<uint64_t>(0);
  auto progress = [self, id](int64_t received, int64_t expected) {
    Downloader* owner = *self;
    if (!owner) return;
    auto found = owner->_running.find(*id);
    if (found == owner->_running.end()) return;
    Running& running = found->second;
    // A step from 1000 to 2500 bytes received reports a delta of 1500.
    const int64_t delta = received - running.received;
    running.received = received;
    // Task and callback are copied because the callback may destroy the downloader or replace the
    // callback; neither owner nor running is used after the call.
    std::shared_ptr<const DownloadTask> task = running.task;
    ProgressCallback callback = owner->_onProgress;
    if (callback) callback(*task, delta, received, expected);
  };
  auto done = [self, id](TransferResult& result) {
    Downloader* owner = *self;
    if (!owner) return;
    auto found = owner->_running.find(*id);
    if (found == owner->_running.end()) return;
    std::shared_ptr<const DownloadTask> task = found->second.task;
    // This erases the entry, hence the copy of task above. The slot is refilled before the outcome
    // is reported, and the reporting call comes last because it may destroy the downloader.
    owner->ended(*id);
    if (result.ok) {
      SuccessCallback callback = owner->_onSuccess;
      if (callback) callback(*task);
    } else if (!result.transportOk) {
      const bool fileFailed = result.curlCode == 23 /* write error */;
      owner->fail(task, fileFailed ? ERROR_FILE_OP_FAILED : ERROR_NETWORK, result.curlCode, result.error);
    } else if (result.status >= 400) {
      owner->fail(task, ERROR_HTTP_STATUS, static_cast<int>(result.status), result.error);
    } else {
      // A complete answer below 400 that still is not ok means the file did not get into place.
      owner->fail(task, ERROR_FILE_OP_FAILED, 0, result.error);
    }
  };
  *id = startTransfer(std::move(request), progress, done);
  // Both callbacks come from the scheduler's queue on this same thread, so the id and this entry
  // are set before either can look for them.
  _running[*id] = Running{std::move(task), 0};
}

void Downloader::ended(uint64_t transfer) {
  _running.erase(transfer);
  startWaiting();
}

void Downloader::fail(const std::shared_ptr<const DownloadTask>& task, int code, int internal,
                      const std::string& text) {
  // The copy keeps the function alive if the handler sets another one or destroys the downloader.
  ErrorCallback callback = _onError;
  if (callback) callback(*task, code, internal, text);
}

}  // namespace network
}  // namespace mirel2d
