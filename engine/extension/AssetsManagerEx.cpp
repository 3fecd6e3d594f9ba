/*
 * Updates a game's assets in a storage folder from a remote manifest, and tells listeners of each
 * stage through custom events. A check fetches the version file, then the manifest; an update
 * downloads the assets that differ into a staging folder, checks and unpacks them, and installs
 * them together once none has failed. The state member decides which calls act and which are
 * ignored. Storage is changed only under an install lock, after an interrupted install has been
 * settled. The local manifest, the record of unpacked files and the saved manifest text must
 * describe the same release.
 */
#include "extension/AssetsManagerEx.h"

#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "event/EventDispatcher.h"
#include "extension/UpdateInstall.h"
#include "extension/ZipExtractor.h"
#include "mxjson/SafeParse.h"
#include "network/Downloader.h"
#include "platform/FileReplacement.h"
#include "platform/FileUtils.h"
#include "rapidjson/document.h"
#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"

namespace fs = std::filesystem;

namespace mirel2d {
namespace extension {

using Code = EventAssetsManagerEx::EventCode;

namespace {

// Numbers the managers so that each has its own event name: the first gets
// "__mx_assets_manager_1". Listeners subscribe by that name and so hear one manager only.
std::atomic<unsigned> s_managerCount{0};
// The leading colon sets these two fetches apart from asset downloads, whose task identifier is
// the asset key; the progress callback tests for that colon.
constexpr const char* kVersionFetchId = ":version";
constexpr const char* kManifestFetchId = ":manifest";

std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// Hashes the file in 64 KiB pieces, so a large asset is never held in memory whole. The output
// string is touched only after the digest is complete, so on failure it keeps its old value.
bool fileMd5(const std::string& path, std::string* hex) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) return false;
  std::vector<char> buf(64 * 1024);
  while (in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    // The last read usually comes up short and sets the end-of-file state, yet its bytes still
    // count; hence gcount and not the buffer size.
    if (in.gcount() > 0) EVP_DigestUpdate(ctx.get(), buf.data(), static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) return false;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1) return false;
  static const char* digits = "0123456789abcdef";
  hex->clear();
  for (unsigned i = 0; i < len; ++i) {
    // High half first, then low: byte 0x3f gives index 3 and index 15, so "3f".
    hex->push_back(digits[digest[i] >> 4]);
    hex->push_back(digits[digest[i] & 15]);
  }
  return true;
}

// Compares hex digests without regard to case, since a manifest may write them in capitals while
// fileMd5 gives small letters. The cast to unsigned char is needed because tolower is undefined
// for negative values.
bool sameDigest(std::string a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// A file that cannot be opened reads as an empty string, the same as an empty file. The callers
// treat both as no saved manifest.
std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Gives the folder with its slash, ready to have a name appended: "res/ui/a.zip" gives "res/ui/",
// and "a.zip" gives an empty string.
std::string parentOf(const std::string& relative) {
  const size_t slash = relative.rfind('/');
  return slash == std::string::npos ? std::string() : relative.substr(0, slash + 1);
}

// Writes the file whole or not at all: a temporary file of its own beside it
// (made exclusively) replaces it once on disk.
bool writeWhole(const std::string& path, const std::string& text, std::string* error) {
  std::error_code ec;
  // The error code is not looked at: if the folder could not be made, the write below fails and
  // reports it.
  fs::create_directories(fs::path(path).parent_path(), ec);
  FileReplacement file(path, ".part");
  if (file.write(text.data(), text.size()) && file.commit()) return true;
  *error = "cannot write " + path + ": " + file.error();
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------

EventAssetsManagerEx::EventAssetsManagerEx(const std::string& eventName, AssetsManagerEx* manager,
                                           const EventCode& code, float percent, float percentByFile,
                                           const std::string& assetId, const std::string& message, int curleCode,
                                           int curlmCode)
    : EventCustom(eventName),
      _code(code),
      _manager(manager),
      _message(message),
      _assetId(assetId),
      _curleCode(curleCode),
      _curlmCode(curlmCode),
      _percent(percent),
      _percentByFile(percentByFile) {
  if (_manager) _manager->retain();
}

// Gives back the reference taken in the constructor, which lets a listener use the manager for as
// long as it holds the event.
EventAssetsManagerEx::~EventAssetsManagerEx() {
  if (_manager) _manager->release();
}

// ---------------------------------------------------------------------------

EventListenerAssetsManagerEx::EventListenerAssetsManagerEx() = default;

EventListenerAssetsManagerEx* EventListenerAssetsManagerEx::create(
    AssetsManagerEx* manager, const std::function<void(EventAssetsManagerEx*)>& callback) {
  auto* listener = new EventListenerAssetsManagerEx();
  if (!listener->init(manager, callback)) {
    delete listener;
    return nullptr;
  }
  listener->autorelease();
  return listener;
}

// Subscribes under the manager's own event name, which is read here once; the manager itself is
// not kept.
bool EventListenerAssetsManagerEx::init(const AssetsManagerEx* manager,
                                        const std::function<void(EventAssetsManagerEx*)>& callback) {
  if (!manager) {
    log("EventListenerAssetsManagerEx::init: no assets manager");
    return false;
  }
  _onAssetsManagerEvent = callback;
  return EventListenerCustom::init(manager->getEventName(), [this](EventCustom* event) {
    // Custom events are matched by name, so an event of another class could arrive under this one;
    // the cast yields null for it and it is passed over.
    auto* own = dynamic_cast<EventAssetsManagerEx*>(event);
    // A copy runs: the script it calls may give the listener another callback.
    const auto callback = _onAssetsManagerEvent;
    if (own && callback) callback(own);
  });
}

bool EventListenerAssetsManagerEx::checkAvailable() { return EventListener::checkAvailable() && _onAssetsManagerEvent; }

EventListenerAssetsManagerEx* EventListenerAssetsManagerEx::clone() {
  auto* copy = new EventListenerAssetsManagerEx();
  copy->_onAssetsManagerEvent = _onAssetsManagerEvent;
  // The handler captures the copy, not this listener. Were the original's handler reused, the
  // clone would call the original's callback and could outlive the object it points to.
  copy->EventListenerCustom::init(_listenerID, [copy](EventCustom* event) {
    auto* own = dynamic_cast<EventAssetsManagerEx*>(event);
    const auto callback = copy->_onAssetsManagerEvent;
    if (own && callback) callback(own);
  });
  copy->autorelease();
  return copy;
}

// ---------------------------------------------------------------------------

AssetsManagerEx::AssetsManagerEx(const std::string& manifestUrl, const std::string& storagePath)
    : _eventName("__mx_assets_manager_" + std::to_string(++s_managerCount)),
      _manifestUrl(manifestUrl),
      _local(new Manifest()),
      _remote(new Manifest()) {
  // A refused storage path leaves the path and both manifests empty, and checkUpdate and update
  // then answer with ERROR_NO_LOCAL_MANIFEST.
  if (resolveStorage(storagePath)) {
    // Before anything reads storage or puts it on the search paths.
    InstallLock lock(_writablePath, _storageRelative);
    std::string error;
    if (settleInterruptedInstall(lock.held(), &error)) {
      // The record comes before the manifest, because loading the manifest may drop a stale
      // release and needs the record to know which files its zips left.
      loadUnpackedRecord();
      loadLocalManifest(manifestUrl, lock.held());
    } else {
      // Storage may hold parts of two releases: it is not used.
      log("AssetsManagerEx: %s; the release shipped with the game is used", error.c_str());
      loadShippedManifest(manifestUrl);
    }
  }
}

// Works on the whole writable path and needs no manager, so installs into any storage folder below
// it can be settled before a manager is created.
void AssetsManagerEx::finishInterruptedUpdates() {
  finishInterruptedInstalls(FileUtils::getInstance()->getWritablePath());
}

// Returns true when storage holds one whole release: nothing was interrupted, or it has now been
// finished or rolled back. Callers must hold the install lock for the repair; without it an
// interrupted install is reported as another process's work and left alone.
bool AssetsManagerEx::settleInterruptedInstall(bool locked, std::string* error) {
  if (!hasInterruptedInstall(_writablePath, _storageRelative)) return true;
  // The comma operator sets the message and then returns false; the same form is used for refusals
  // further down.
  if (!locked) return *error = "another process is installing an update into " + _storagePath, false;
  std::string why;
  if (finishInterruptedInstall(_writablePath, _storageRelative, &why)) return true;
  *error = "an interrupted update of " + _storagePath + " can be neither finished nor rolled back: " + why;
  return false;
}

AssetsManagerEx::~AssetsManagerEx() {
  // Its callbacks may be what is running now: the downloader goes later.
  if (_downloader) {
    // A shared pointer, because the queued function has to be copyable. With no scheduler the
    // downloader is destroyed at the end of this block.
    std::shared_ptr<network::Downloader> later(_downloader.release());
    Director* director = Director::peekInstance();
    Scheduler* scheduler = director ? director->getScheduler() : nullptr;
    if (scheduler) {
      // The callbacks captured this manager, which is about to be gone, while the downloader lives
      // on until the queued function runs. They are cleared so that none reaches the dead object.
      later->setOnFileTaskSuccess(nullptr);
      later->setOnTaskError(nullptr);
      later->setOnTaskProgress(nullptr);
      scheduler->performFunctionInMainThread([later]() mutable { later.reset(); });
    }
  }
  _local->release();
  _remote->release();
}

AssetsManagerEx* AssetsManagerEx::create(const std::string& manifestUrl, const std::string& storagePath) {
  auto* manager = new AssetsManagerEx(manifestUrl, storagePath);
  manager->autorelease();
  return manager;
}

// Accepts a path relative to the writable folder or one that starts with it: with "/data/app/" as
// the writable folder, both "upd" and "/data/app/upd" become "upd/". The storage members are set
// only after the last test, so an empty storage path means that it was refused.
bool AssetsManagerEx::resolveStorage(const std::string& storagePath) {
  const std::string writable = FileUtils::getInstance()->getWritablePath();
  std::string relative = storagePath;
  if (!writable.empty() && relative.compare(0, writable.size(), writable) == 0)
    relative = relative.substr(writable.size());
  // Refused before anything is made, so that nothing appears outside (nor in
  // the folder of install journals).
  const std::string journals = std::string(kJournalFolder) + "/";
  if (writable.empty() || !Manifest::isSafeRelativePath(withSlash(relative)) ||
      withSlash(relative).compare(0, journals.size(), journals) == 0) {
    log("AssetsManagerEx: storage path \"%s\" is not a folder inside the writable path", storagePath.c_str());
    return false;
  }
  std::error_code ec;
  const std::string full = withSlash(writable + relative);
  fs::create_directories(full, ec);
  // The test on the text alone is not enough: a link already in the writable folder could lead the
  // created path outside, so the resolved folder is tested too.
  if (ec || !fs::is_directory(full, ec) || !isInsideFolder(full, writable)) {
    log("AssetsManagerEx: storage path \"%s\" resolves outside the writable path", storagePath.c_str());
    return false;
  }
  _writablePath = withSlash(writable);
  _storageRelative = withSlash(relative);
  _storagePath = full;
  _tempRoot = _storagePath + kTempFolderName + "/";
  return true;
}

void AssetsManagerEx::loadShippedManifest(const std::string& manifestUrl) {
  FileUtils* files = FileUtils::getInstance();
  const std::string shipped = manifestUrl.empty() ? std::string() : files->fullPathForFilename(manifestUrl);
  std::string error;
  if (!shipped.empty() && !_local->parseFile(shipped, &error))
    log("AssetsManagerEx: shipped manifest %s: %s", manifestUrl.c_str(), error.c_str());
  // What the saved manifest holds has not been looked at here, so savedManifestChanged reports a
  // change until loadLocalManifest or a finished install sets the text.
  _savedManifestKnown = false;
}

// Picks the release to run from the shipped manifest and the one saved in storage. Files are
// deleted only when the caller says it may, which it does while holding the install lock.
void AssetsManagerEx::loadLocalManifest(const std::string& manifestUrl, bool mayDropStale) {
  loadShippedManifest(manifestUrl);
  // An update saved earlier wins unless the shipped one is newer (a new build).
  Manifest cached;
  std::string error;
  _savedManifestText = readWhole(_storagePath + kManifestFileName);
  _savedManifestKnown = true;
  if (!_savedManifestText.empty() && cached.parse(_savedManifestText, &error) && cached.isLoaded()) {
    // On equal versions the saved one stays. If 1.2.0 was shipped and 1.3.0 saved, the saved one
    // is used; if the shipped one is 1.4.0, the saved release is stale and its files would hide
    // the newer ones.
    if (!_local->isVersionLoaded() || compare(cached.getVersion(), _local->getVersion()) >= 0) {
      *_local = cached;
    } else if (mayDropStale) {
      dropStaleRelease(cached);
      // Read again after the removal, so that this manager's own deletion is not later taken for a
      // change made by another process.
      _savedManifestText = readWhole(_storagePath + kManifestFileName);
    }
  }
  if (_local->isLoaded()) putSearchPathsFirst(*_local);
}

// Compares the saved manifest byte for byte with the text last read or written here. A difference
// means that storage was changed by someone else and that the release in memory is out of date.
bool AssetsManagerEx::savedManifestChanged() const {
  return !_savedManifestKnown || readWhole(_storagePath + kManifestFileName) != _savedManifestText;
}

// Opens the staging folder on first need and refreshes the path on every call. An empty result
// means it could not be made, which each caller has to test for.
const std::string& AssetsManagerEx::stagingPath() {
  if (!_staging) _staging = std::make_unique<StagingFolder>();
  _tempPath = _staging->open(_tempRoot);
  return _tempPath;
}

void AssetsManagerEx::dropStaging() {
  // What it put aside stays while its journal may need it.
  if (!_staging || _stagingInJournal) return;
  _staging->remove();
  // The path is cleared so that nothing builds on a removed folder. The rmdir below takes the root
  // only if it is empty, so folders staged by other processes stay.
  _tempPath.clear();
  ::rmdir(_tempRoot.c_str());
}

// Puts the manifest's folders first, then storage itself, then the remaining paths in their old
// order. With storage "/w/upd/", manifest path "hd" and present paths "/w/upd/old/" and "res/",
// the result is "/w/upd/hd/", "/w/upd/", "res/".
void AssetsManagerEx::putSearchPathsFirst(const Manifest& manifest) {
  FileUtils* files = FileUtils::getInstance();
  std::vector<std::string> paths = files->getSearchPaths();
  std::vector<std::string> first;
  for (const std::string& p : manifest.getSearchPaths()) first.push_back(withSlash(_storagePath + p));
  first.push_back(_storagePath);
  for (const std::string& p : paths) {
    // Paths of this storage from an earlier manifest give way to the new ones.
    if (p.compare(0, _storagePath.size(), _storagePath) != 0) first.push_back(p);
  }
  files->setSearchPaths(first);
  // Cached lookups may still point to files found under the old order.
  files->purgeCachedEntries();
}

// Zero or more means that the local version is not older, and the callers then see nothing to
// update. A handle set by the game replaces the built-in comparison entirely.
int AssetsManagerEx::compare(const std::string& local, const std::string& remote) const {
  // A copy runs: the script it calls may set another handle meanwhile.
  const VersionCompareHandle handle = _versionCompare;
  if (handle) return handle(local, remote);
  return Manifest::compareVersions(local, remote);
}

// Does nothing when there is no director or dispatcher. Both percentages are worked out at the
// moment of the call, so the counters must be updated before it.
void AssetsManagerEx::dispatch(Code code, const std::string& assetId, const std::string& message, int curleCode,
                               int curlmCode) {
  Director* director = Director::peekInstance();
  EventDispatcher* dispatcher = director ? director->getEventDispatcher() : nullptr;
  if (!dispatcher) return;
  // 300 of 1200 bytes give 25, and 3 assets done plus 1 failed out of 8 give 50 by file. A total
  // of zero gives 0 instead of a division by zero. The cap at 100 below is needed because the
  // total comes from the manifest while the received bytes are counted as they arrive.
  const float percent = _totalBytes > 0 ? static_cast<float>(100.0 * _receivedBytes / _totalBytes) : 0.f;
  const float byFile =
      _totalToUpdate ? static_cast<float>(100.0 * (_done.size() + _failed.size()) / _totalToUpdate) : 0.f;
  auto* event = new EventAssetsManagerEx(_eventName, this, code, std::min(percent, 100.f), byFile, assetId, message,
                                         curleCode, curlmCode);
  dispatcher->dispatchEvent(event);
  event->release();
}

// Made on first use, with the limit on concurrent tasks as it stands at that moment.
network::Downloader* AssetsManagerEx::downloader() {
  if (_downloader) return _downloader.get();
  network::DownloaderHints hints;
  hints.countOfMaxProcessingTasks = static_cast<uint32_t>(_maxConcurrentTask);
  hints.tempFileNameSuffix = ".part";
  _downloader = std::make_unique<network::Downloader>(hints);
  // Each callback keeps the manager alive until it returns: a listener may
  // drop the script's last reference to it.
  _downloader->setOnFileTaskSuccess([this](const network::DownloadTask& task) {
    retain();
    onAssetDownloaded(task);
    release();
  });
  _downloader->setOnTaskError([this](const network::DownloadTask& task, int code, int internal, const std::string& m) {
    retain();
    onAssetError(task, code, internal, m);
    release();
  });
  _downloader->setOnTaskProgress([this](const network::DownloadTask& task, int64_t delta, int64_t, int64_t) {
    // Bytes of the version file and the manifest are not part of the asset total, so they must not
    // count towards its progress.
    if (task.identifier.compare(0, 1, ":") == 0 || _state != State::UPDATING) return;
    retain();
    _receivedBytes += static_cast<double>(delta);
    dispatch(Code::UPDATE_PROGRESSION, task.identifier);
    release();
  });
  return _downloader.get();
}

void AssetsManagerEx::checkUpdate() {
  if (_storagePath.empty() || !_local->isLoaded()) {
    dispatch(Code::ERROR_NO_LOCAL_MANIFEST, "", _storagePath.empty() ? "storage path refused" : "no local manifest");
    return;
  }
  switch (_state) {
    case State::UNCHECKED:
    case State::PREDOWNLOAD_VERSION:
    case State::VERSION_LOADED:
    case State::UP_TO_DATE:
    case State::FAIL_TO_UPDATE:
    case State::MANIFEST_LOADED:
      break;
    // A newer version is already known and its manifest is loaded, so it is announced again
    // without another fetch.
    case State::NEED_UPDATE:
      dispatch(Code::NEW_VERSION_FOUND);
      return;
    default:
      return;  // already busy
  }
  // The version file comes first where there is one, so that a game that is up to date need not
  // fetch the full manifest. Without it the manifest is fetched directly and its own version
  // decides.
  if (!_local->getVersionFileUrl().empty()) {
    _state = State::DOWNLOADING_VERSION;
    fetchFile(Fetch::Version, _local->getVersionFileUrl());
  } else {
    _state = State::DOWNLOADING_MANIFEST;
    fetchFile(Fetch::Manifest, _local->getManifestFileUrl());
  }
}

void AssetsManagerEx::fetchFile(Fetch what, const std::string& url) {
  // Remembered for onFetched, which learns from it which file has arrived. One member is enough
  // because a check in progress makes checkUpdate return early.
  _fetching = what;
  const std::string temp = url.empty() ? std::string() : stagingPath();
  const char* id = what == Fetch::Version ? kVersionFetchId : kManifestFetchId;
  if (temp.empty()) {
    // Failures come later, never inside the call that asked.
    const std::string why = url.empty() ? "no URL to fetch" : "cannot make the temporary folder";
    Director* director = Director::peekInstance();
    retain();
    if (director)
      director->getScheduler()->performFunctionInMainThread([this, why] {
        onFetched(false, why, 0);
        // Balances the retain made when this function was queued, which kept the manager alive
        // until now.
        release();
      });
    return;
  }
  downloader()->createDownloadFileTask(url, temp + (what == Fetch::Version ? "version.json" : "remote.json"), id);
}

void AssetsManagerEx::onFetched(bool ok, const std::string& message, int code) {
  // Taken and reset first, because the version branch below starts the manifest fetch, which sets
  // it again.
  const Fetch what = _fetching;
  _fetching = Fetch::None;
  // Must name the same file that fetchFile gave the downloader.
  const std::string file = _tempPath + (what == Fetch::Version ? "version.json" : "remote.json");
  // Puts the state back to UNCHECKED before the listeners are told, so that one of them can start
  // a new check at once. A pending wish to update is dropped with the failed check.
  auto fail = [this](Code c, const std::string& m, int curle) {
    _state = State::UNCHECKED;
    _updateAfterCheck = false;
    dispatch(c, "", m, curle);
  };
  if (!ok) {
    dropStaging();
    return fail(Code::ERROR_DOWNLOAD_MANIFEST, message, code);
  }
  Manifest fetched;
  std::string error;
  // The file lies in the staging folder, so it has to be parsed before that folder is dropped.
  const bool parsed = fetched.parseFile(file, &error);
  // Nothing staged is of use to a check: the next update stages anew.
  dropStaging();
  if (!parsed) return fail(Code::ERROR_PARSE_MANIFEST, error, 0);
  // A version file may lack the asset list; a full manifest may not, since the update is worked
  // out from it.
  if (what == Fetch::Manifest && !fetched.isLoaded()) return fail(Code::ERROR_PARSE_MANIFEST, "no \"assets\"", 0);
  if (what == Fetch::Version) {
    if (compare(_local->getVersion(), fetched.getVersion()) >= 0) {
      _state = State::UP_TO_DATE;
      _updateAfterCheck = false;
      dispatch(Code::ALREADY_UP_TO_DATE);
      return;
    }
    _state = State::DOWNLOADING_MANIFEST;
    fetchFile(Fetch::Manifest, _local->getManifestFileUrl());
    return;
  }
  afterRemoteVersion(fetched);
}

void AssetsManagerEx::afterRemoteVersion(const Manifest& remote) {
  // Compared again even after a version file said there was something newer: the manifest has a
  // version of its own, and without a version file this is the first comparison.
  if (compare(_local->getVersion(), remote.getVersion()) >= 0) {
    _state = State::UP_TO_DATE;
    _updateAfterCheck = false;
    dispatch(Code::ALREADY_UP_TO_DATE);
    return;
  }
  *_remote = remote;
  _state = State::NEED_UPDATE;
  dispatch(Code::NEW_VERSION_FOUND);
  // The state is tested again because a listener may have called update() during the dispatch;
  // starting a second time would reset the running update.
  if (_updateAfterCheck && _state == State::NEED_UPDATE) {
    _updateAfterCheck = false;
    update();
  }
}

// Starts the update once a newer manifest is at hand. Called earlier, it notes the wish and lets
// the check start it: from UNCHECKED or UP_TO_DATE it begins that check, during a fetch it only
// sets the flag. While an update is running the call is ignored.
void AssetsManagerEx::update() {
  if (_storagePath.empty() || !_local->isLoaded()) {
    dispatch(Code::ERROR_NO_LOCAL_MANIFEST, "", _storagePath.empty() ? "storage path refused" : "no local manifest");
    return;
  }
  if (_state != State::NEED_UPDATE && _state != State::FAIL_TO_UPDATE) {
    if (_state == State::UNCHECKED || _state == State::UP_TO_DATE) {
      _updateAfterCheck = true;
      checkUpdate();
    } else if (_state == State::DOWNLOADING_VERSION || _state == State::DOWNLOADING_MANIFEST) {
      _updateAfterCheck = true;
    }
    return;
  }
  if (!_remote->isLoaded()) return;
  // A fresh update stages anew; what processes that ended left in the
  // temporary folder goes too, once no journal names it.
  std::string error;
  {
    // The lock lives only in this block, so the failure below is dispatched after it has been
    // released.
    InstallLock lock(_writablePath, _storageRelative);
    const bool interrupted = hasInterruptedInstall(_writablePath, _storageRelative);
    if (!lock.held()) {
      error = "another process is installing an update into " + _storagePath;
    } else if (settleInterruptedInstall(true, &error)) {
      // The install has been settled and no journal needs the old staging folder any more; with
      // the flag still set, dropStaging would leave it in place.
      _stagingInJournal = false;
      dropStaging();
      removeUnheldStaging(_tempRoot);
      // What it finished (or put back), or what another process installed,
      // is the local release now.
      if (interrupted || savedManifestChanged()) {
        loadUnpackedRecord();
        loadLocalManifest(_manifestUrl, true);
      }
    }
  }
  if (!error.empty()) {
    _state = State::FAIL_TO_UPDATE;
    dispatch(Code::UPDATE_FAILED, "", error);
    return;
  }
  std::set<std::string> keys;
  const auto& localAssets = _local->getAssets();
  for (const auto& entry : _remote->getAssets()) {
    auto found = localAssets.find(entry.first);
    // An asset is fetched when its key is new or its digest differs. If the local release has a
    // and b and the remote one has a unchanged, b changed and c new, then b and c are fetched.
    if (found == localAssets.end() || !sameDigest(found->second.md5, entry.second.md5)) keys.insert(entry.first);
  }
  // Rejected assets are included so that each fails with its own reason and holds back the
  // install, instead of being left out unnoticed.
  for (const auto& entry : _remote->getRejectedAssets()) keys.insert(entry.first);
  // Cleared here and not in startUpdate, so that a retry of failed assets keeps what the first
  // round has staged.
  _staged.clear();
  _unpackedNow.clear();
  _rank.clear();
  // Gives each asset a number, counted from 0 in the manifest's order, which names its download
  // file and unpack folder. A retry uses the same numbers.
  for (const auto& entry : _remote->getAssets()) _rank.emplace(entry.first, _rank.size());
  startUpdate(keys);
}

void AssetsManagerEx::downloadFailedAssets() {
  if (_state != State::FAIL_TO_UPDATE || _failed.empty()) return;
  // A copy, because startUpdate clears the failed set before it goes through the keys.
  std::set<std::string> keys = _failed;
  startUpdate(keys);
}

// Resets the counters and sets every key pending before the first asset starts, so that an asset
// failing at once cannot make the update look complete while others still wait.
void AssetsManagerEx::startUpdate(const std::set<std::string>& keys) {
  _state = State::UPDATING;
  _failed.clear();
  _done.clear();
  _pending = keys;
  _totalToUpdate = keys.size();
  _totalBytes = 0;
  _receivedBytes = 0;
  for (const std::string& key : keys) {
    auto found = _remote->getAssets().find(key);
    if (found != _remote->getAssets().end()) _totalBytes += found->second.size;
  }
  // Listeners are called from within this loop and may drop the last outside reference to the
  // manager.
  retain();
  for (const std::string& key : keys) startAsset(key);
  // Covers an empty key set, where only the manifest is new. If the last asset failed inside the
  // loop, assetDone has already finished the update and the state is no longer UPDATING.
  if (_pending.empty() && _state == State::UPDATING) finishUpdate();
  release();
}

// Queues one download, or reports the asset as failed at once. Rejected assets must leave first:
// they are not in the asset list, and the lookup below would throw for them.
void AssetsManagerEx::startAsset(const std::string& key) {
  auto rejected = _remote->getRejectedAssets().find(key);
  if (rejected != _remote->getRejectedAssets().end()) return assetDone(key, false, rejected->second);
  const ManifestAsset& asset = _remote->getAssets().at(key);
  const std::string url = Manifest::joinUrl(_remote->getPackageUrl(), asset.path);
  if (url.empty()) return assetDone(key, false, "no package URL to fetch it from");
  std::string why;
  // Where a plain file goes is known already, so a conflict is found before anything is
  // downloaded. The places for a zip's files are known only after unpacking.
  if (!asset.compressed && !checkStaging(key, asset.path, &why)) return assetDone(key, false, why);
  if (stagingPath().empty()) return assetDone(key, false, "cannot make the temporary folder");
  const std::string target = downloadPathOf(key);
  std::error_code ec;
  fs::create_directories(fs::path(target).parent_path(), ec);
  if (ec) return assetDone(key, false, "cannot make the temporary folder");
  downloader()->createDownloadFileTask(url, target, key);
}

// The number stands in for the key, so no text from the manifest shapes the path: the third asset
// goes to "download/2". The key must have been ranked by update(), or at() throws.
std::string AssetsManagerEx::downloadPathOf(const std::string& key) const {
  return _tempPath + "download/" + std::to_string(_rank.at(key));
}

std::string AssetsManagerEx::unpackFolderOf(const std::string& key) const {
  return _tempPath + "unpacked/" + std::to_string(_rank.at(key)) + "/";
}

// The slash in the prefix test matters: it matches what lies inside the temporary folder but not a
// file whose name merely begins the same way.
bool AssetsManagerEx::isManagersOwn(const std::string& relative) {
  const std::string temp = kTempFolderName;
  return relative == kManifestFileName || relative == kUnpackedRecordName || relative == temp ||
         relative.compare(0, temp.size() + 1, temp + "/") == 0;
}

// Decides whether an asset may put a file at this storage path. Two assets may not bring the same
// path, since the result would depend on which came last; the same asset may, as happens when it
// is fetched again.
bool AssetsManagerEx::checkStaging(const std::string& key, const std::string& relative, std::string* why) const {
  if (isManagersOwn(relative)) return *why = relative + " is a file of the assets manager itself", false;
  // A zip's entry below the zip's folder may outgrow what the readers take.
  if (!Manifest::isSafeRelativePath(relative))
    return *why = "the storage path " + relative.substr(0, 60) + "... is longer than " +
                  std::to_string(Manifest::kMaxPath) + " bytes",
           false;
  auto staged = _staged.find(relative);
  if (staged != _staged.end() && staged->second.key != key)
    return *why = relative + " is brought by asset \"" + staged->second.key + "\" too", false;
  return true;
}

void AssetsManagerEx::onAssetDownloaded(const network::DownloadTask& task) {
  if (task.identifier == kVersionFetchId || task.identifier == kManifestFetchId) return onFetched(true, "", 0);
  const std::string& key = task.identifier;
  // A result for an asset that is no longer pending is ignored, so no asset is counted twice.
  if (!_pending.count(key)) return;
  const ManifestAsset& asset = _remote->getAssets().at(key);
  std::string why;
  if (!checkAsset(key, asset, task.storagePath, &why)) {
    std::error_code ec;
    fs::remove(task.storagePath, ec);
    return assetDone(key, false, why);
  }
  if (!asset.compressed) {
    if (!checkStaging(key, asset.path, &why)) {
      std::error_code ec;
      fs::remove(task.storagePath, ec);
      return assetDone(key, false, why);
    }
    // The file stays in the staging folder under its number; only this map knows where it belongs
    // until planInstall turns it into a step.
    _staged[asset.path] = Staged{task.storagePath, key};
    return assetDone(key, true, "");
  }
  // Each zip unpacks into an empty folder of its own.
  _state = State::UNZIPPING;
  std::vector<std::string> written;
  std::string error;
  const std::string folder = unpackFolderOf(key);
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  bool ok = !ec && extractZip(task.storagePath, folder, ZipLimits(), &written, &error);
  if (ec) error = "cannot make its folder in the temporary folder";
  fs::remove(task.storagePath, ec);
  // Back to UPDATING before anything is reported: assetDone finishes the update only in that
  // state, and the last asset may well be a zip.
  _state = State::UPDATING;
  if (!ok) {
    fs::remove_all(folder, ec);
    dispatch(Code::ERROR_DECOMPRESS, key, error);
    return assetDone(key, false, error);
  }
  // All names are checked before any is staged, so a conflict on the last one leaves no part of
  // the zip in the map.
  for (const std::string& name : written) {
    if (!checkStaging(key, parentOf(asset.path) + name, &why)) {
      fs::remove_all(folder, ec);
      return assetDone(key, false, why);
    }
  }
  std::vector<std::string>& unpacked = _unpackedNow[key];
  unpacked.clear();
  for (const std::string& name : written) {
    // Entries are placed relative to the zip's own folder: "a/b.png" from "res/ui.zip" goes to
    // "res/a/b.png".
    _staged[parentOf(asset.path) + name] = Staged{folder + name, key};
    unpacked.push_back(parentOf(asset.path) + name);
  }
  assetDone(key, true, "");
}

// The internal code is passed on only for network errors, because it ends up in the event's curle
// code; other failures give 0 there.
void AssetsManagerEx::onAssetError(const network::DownloadTask& task, int code, int internal,
                                   const std::string& message) {
  if (task.identifier == kVersionFetchId || task.identifier == kManifestFetchId)
    return onFetched(false, message, code == network::Downloader::ERROR_NETWORK ? internal : 0);
  if (!_pending.count(task.identifier)) return;
  assetDone(task.identifier, false, message, code == network::Downloader::ERROR_NETWORK ? internal : 0);
}

// Runs the cheap test first and the game's callback last, so that callback sees only files whose
// digest matches.
bool AssetsManagerEx::checkAsset(const std::string&, const ManifestAsset& asset, const std::string& file,
                                 std::string* why) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) return *why = "downloaded file missing", false;
  // A size of 0 in the manifest means unknown and is not tested. The manifest's size is a float,
  // so above 16777216 neighbouring sizes can compare equal; the digest then tells them apart.
  if (asset.size > 0 && static_cast<float>(size) != asset.size)
    return *why = "size " + std::to_string(size) + " differs from the manifest", false;
  std::string md5;
  if (!fileMd5(file, &md5)) return *why = "cannot read the downloaded file", false;
  if (!sameDigest(md5, asset.md5)) return *why = "MD5 differs from the manifest", false;
  const VerifyCallback verify = _verify;  // the script it calls may set another
  if (verify && !verify(file, asset)) return *why = "refused by the verify callback", false;
  return true;
}

// Every asset ends here, whether it succeeded or failed, and the last one to do so finishes the
// update. The sets are changed before the dispatches, so the percentages sent already include this
// asset.
void AssetsManagerEx::assetDone(const std::string& key, bool ok, const std::string& message, int curleCode) {
  _pending.erase(key);
  if (ok) {
    _done.insert(key);
    dispatch(Code::ASSET_UPDATED, key);
    dispatch(Code::UPDATE_PROGRESSION, key);
  } else {
    _failed.insert(key);
    dispatch(Code::ERROR_UPDATING, key, message, curleCode);
  }
  if (_pending.empty() && _state == State::UPDATING) finishUpdate();
}

void AssetsManagerEx::finishUpdate() {
  std::string error;
  // One failure is enough to keep the whole release out of storage. What did arrive stays staged
  // for downloadFailedAssets.
  if (!_failed.empty()) {
    _state = State::FAIL_TO_UPDATE;
    dispatch(Code::UPDATE_FAILED, "", std::to_string(_failed.size()) + " asset(s) failed");
    return;
  }
  // Three outcomes leave the block below: installed here, changed by another process, or neither,
  // with the reason in error. They are acted on only after the lock is released.
  bool installed = false, changed = false;
  UnpackedRecord record;
  {
    InstallLock lock(_writablePath, _storageRelative);
    InstallPlan plan;
    if (!lock.held()) {
      error = "another process is installing an update into " + _storagePath;
    } else if (settleInterruptedInstall(true, &error)) {
      // Another process may have installed a release while this one
      // downloaded: what this one staged was chosen against the one before.
      changed = savedManifestChanged();
      if (changed) {
        loadUnpackedRecord();
        loadLocalManifest(_manifestUrl, true);
      } else {
        installed = planInstall(&plan, &record, &error) && runInstall(_writablePath, plan, &error);
        // If a journal remains, the staged files and those put aside may still be needed for
        // recovery, so this flag keeps dropStaging from removing them.
        _stagingInJournal = hasInterruptedInstall(_writablePath, _storageRelative);
      }
    }
    // What was staged and kept aside goes while the lock is held.
    if (installed || changed) dropStaging();
  }
  if (changed) {
    _staged.clear();
    _unpackedNow.clear();
    // The other process brought this release or a newer one, so the update counts as finished
    // although nothing was installed here.
    if (compare(_local->getVersion(), _remote->getVersion()) >= 0) {
      _state = State::UP_TO_DATE;
      dispatch(Code::UPDATE_FINISHED);
      return;
    }
    error = "another process changed the release in " + _storagePath + " meanwhile; update again";
  }
  if (!installed) {
    // Storage holds the release its manifest names, as before.
    _state = State::FAIL_TO_UPDATE;
    dispatch(Code::UPDATE_FAILED, "", error);
    return;
  }
  // Memory follows storage: the record and the local manifest change only after the install has
  // succeeded.
  _unpacked.swap(record);
  *_local = *_remote;
  // The same serialisation that planInstall wrote, so that the next comparison with the file finds
  // no change.
  _savedManifestText = _remote->toJson();
  _savedManifestKnown = true;
  _staged.clear();
  _unpackedNow.clear();
  putSearchPathsFirst(*_local);
  _state = State::UP_TO_DATE;
  dispatch(Code::UPDATE_FINISHED);
}

namespace {

// Writes one object with an array of storage paths for each zip's key, the form that
// loadUnpackedRecord reads. Lengths are passed explicitly so that a name is not cut at an embedded
// zero byte.
std::string recordJson(const std::map<std::string, std::vector<std::string>>& record) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
  w.StartObject();
  for (const auto& entry : record) {
    w.Key(entry.first.c_str(), static_cast<rapidjson::SizeType>(entry.first.size()));
    w.StartArray();
    for (const std::string& file : entry.second) w.String(file.c_str(), static_cast<rapidjson::SizeType>(file.size()));
    w.EndArray();
  }
  w.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

// Every staged file goes in (the one it replaces aside), then the files the
// new release drops go aside, then the record of unpacked files and the new
// manifest, both staged as files of the release. Nothing is moved here: a
// place that cannot take its file refuses the update before anything moved.
bool AssetsManagerEx::planInstall(InstallPlan* plan, UnpackedRecord* record, std::string* error) {
  if (stagingPath().empty()) return *error = "cannot make the temporary folder", false;
  // The plan names files relative to storage, so the storage prefix is cut from the staging path
  // here and from each staged file below.
  const std::string temp = _tempPath.substr(_storagePath.size());
  const std::string previous = temp + "previous/", next = temp + "next/";
  std::error_code ec;
  fs::create_directories(_storagePath + previous, ec);
  if (!ec) fs::create_directories(_storagePath + next, ec);
  if (ec) return *error = "cannot make the temporary folder", false;
  plan->storage = _storageRelative;
  // Missing folders are listed once, however many files need them, and parents come first:
  // "res/ui/a.png" adds "res" and then "res/ui".
  std::set<std::string> folders;
  auto move = [&](const std::string& from, const std::string& to) {
    // A link planted in storage must not carry the file elsewhere.
    for (size_t pos = 0; (pos = to.find('/', pos)) != std::string::npos; ++pos) {
      const std::string folder = to.substr(0, pos);
      const fs::file_status st = fs::symlink_status(_storagePath + folder, ec);
      if (!fs::exists(st) && folders.insert(folder).second) plan->folders.push_back(folder);
      // The status is taken without following links, so a link to a folder is refused here just
      // like a file.
      if (fs::exists(st) && !fs::is_directory(st)) return *error = "cannot place " + to + " in storage", false;
    }
    if (!isInsideFolder(_storagePath + to, _storagePath)) return *error = "cannot place " + to + " in storage", false;
    InstallStep step{from, to, "", 0, 0};
    struct stat staged {};
    if (::stat((_storagePath + from).c_str(), &staged) != 0 || !S_ISREG(staged.st_mode))
      return *error = "cannot read the staged file for " + to, false;
    step.size = static_cast<uint64_t>(staged.st_size);
    step.inode = static_cast<uint64_t>(staged.st_ino);
    const fs::file_status there = fs::symlink_status(_storagePath + to, ec);
    if (fs::exists(there) && !fs::is_regular_file(there))
      return *error = "cannot move " + to + " into storage: something other than a file is in its place", false;
    // The step's index names the file put aside, so no two collide: the third step uses
    // "previous/2".
    if (fs::exists(there)) step.aside = previous + std::to_string(plan->steps.size());
    plan->steps.push_back(std::move(step));
    return true;
  };
  for (const auto& entry : _staged)
    if (!move(entry.second.file.substr(_storagePath.size()), entry.first)) return false;
  // This call also fills the record, so it has to come before the record is tested and written
  // below. The steps have no source: the file is only put aside.
  for (const std::string& relative : droppedFiles(*_local, *_remote, record))
    plan->steps.push_back(InstallStep{"", relative, previous + std::to_string(plan->steps.size()), 0, 0});
  if (!record->empty()) {
    if (!writeWhole(_storagePath + next + kUnpackedRecordName, recordJson(*record), error) ||
        !move(next + kUnpackedRecordName, kUnpackedRecordName))
      return false;
  } else if (fs::is_regular_file(fs::symlink_status(_storagePath + kUnpackedRecordName, ec))) {
    // No zip has files in the new release, so an old record would list files that are gone; it is
    // put aside and not replaced.
    plan->steps.push_back(InstallStep{"", kUnpackedRecordName, previous + std::to_string(plan->steps.size()), 0, 0});
  }
  return writeWhole(_storagePath + next + kManifestFileName, _remote->toJson(), error) &&
         move(next + kManifestFileName, kManifestFileName);
}

// Files of the previous release that the new manifest no longer lists go, so
// that a stale copy never shadows the shipped one through the search paths:
// plain files that the previous manifest placed, and what a zip unpacked when
// the new manifest drops that zip or brings a new one in its place. A path
// the new release still uses stays.
std::set<std::string> AssetsManagerEx::droppedFiles(const Manifest& previous, const Manifest& next,
                                                    UnpackedRecord* record) const {
  std::set<std::string> kept;
  for (const auto& entry : _staged) kept.insert(entry.first);
  for (const auto& entry : next.getAssets()) kept.insert(entry.second.path);
  // The zips the new release keeps: their record stands unless they came anew.
  *record = _unpackedNow;
  std::vector<std::string> stale;
  for (const auto& entry : _unpacked) {
    auto listed = next.getAssets().find(entry.first);
    const bool stays = listed != next.getAssets().end() && listed->second.compressed;
    if (stays && !record->count(entry.first)) {
      (*record)[entry.first] = entry.second;
    } else {
      stale.insert(stale.end(), entry.second.begin(), entry.second.end());
    }
  }
  // Added last, once the record is complete, so that a file moved from one zip to another is not
  // dropped.
  for (const auto& entry : *record) kept.insert(entry.second.begin(), entry.second.end());
  std::set<std::string> dropped;
  for (const std::string& relative : stale)
    if (!kept.count(relative) && removableFile(relative)) dropped.insert(relative);
  for (const auto& entry : previous.getAssets()) {
    const ManifestAsset& asset = entry.second;
    // Zips are skipped because they leave only their unpacked files in storage, which the record
    // above has dealt with.
    if (asset.compressed || next.getAssets().count(entry.first) || kept.count(asset.path)) continue;
    if (removableFile(asset.path)) dropped.insert(asset.path);
  }
  return dropped;
}

// Removes a saved release that the shipped one has overtaken, so that its files no longer hide
// newer ones. The unpacked record must be loaded beforehand, and the install lock held.
void AssetsManagerEx::dropStaleRelease(const Manifest& saved) {
  for (const auto& entry : saved.getAssets())
    if (!entry.second.compressed) removeStoredFile(entry.second.path);
  for (const auto& entry : _unpacked)
    for (const std::string& relative : entry.second) removeStoredFile(relative);
  _unpacked.clear();
  // The manifest last: a start cut short here drops the rest next time.
  std::error_code ec;
  fs::remove(_storagePath + kUnpackedRecordName, ec);
  fs::remove(_storagePath + kManifestFileName, ec);
}

// Only a regular file of the release inside storage, never through a link,
// nor a file of the manager itself.
bool AssetsManagerEx::removableFile(const std::string& relative) const {
  // The path is checked before it is joined to the storage folder, as it may come from a manifest
  // or from a record on disk.
  if (!Manifest::isSafeRelativePath(relative) || isManagersOwn(relative)) return false;
  const std::string file = _storagePath + relative;
  std::error_code ec;
  // The link test is needed besides the last one, because is_regular_file follows links and would
  // accept a link to a file.
  return isInsideFolder(file, _storagePath) && !fs::is_symlink(file, ec) && fs::is_regular_file(file, ec);
}

// A file that cannot be removed is left behind without a report; the cleanup goes on with the
// others.
void AssetsManagerEx::removeStoredFile(const std::string& relative) {
  std::error_code ec;
  if (removableFile(relative)) fs::remove(_storagePath + relative, ec);
}

// A record that cannot be read counts as empty: those files then stay, as
// they did before there was a record. Unsafe paths in it are dropped.
void AssetsManagerEx::loadUnpackedRecord() {
  // Cleared before the file is opened, so a missing record leaves the list empty and not as it was
  // for an earlier release.
  _unpacked.clear();
  std::ifstream in(_storagePath + kUnpackedRecordName, std::ios::binary);
  if (!in) return;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  rapidjson::Document doc;
  if (!mxjson::parse(doc, text, nullptr) || !doc.IsObject()) {
    log("AssetsManagerEx: %s is not a record of unpacked files; ignored", kUnpackedRecordName);
    return;
  }
  for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
    // One bad entry does not spoil the rest: a value that is not an array, or a path that is not a
    // string, is skipped on its own.
    if (!it->value.IsArray()) continue;
    std::vector<std::string>& files = _unpacked[std::string(it->name.GetString(), it->name.GetStringLength())];
    for (const auto& path : it->value.GetArray()) {
      if (!path.IsString()) continue;
      std::string relative(path.GetString(), path.GetStringLength());
      if (Manifest::isSafeRelativePath(relative)) files.push_back(std::move(relative));
    }
  }
}

}  // namespace extension
}  // namespace mirel2d
