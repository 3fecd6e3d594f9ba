#pragma once
// Hot updates that stay in their folder: compares a shipped manifest with a
// remote one, downloads the changed assets into a temporary folder inside the
// storage folder, checks them (size, MD5, the verify callback), unpacks zips,
// and only when every asset arrived moves them into storage, saves the new
// manifest and puts its search paths first. An update installs all or
// nothing, across a failure, a crash or a power cut (extension/UpdateInstall.h):
// storage always holds the release its manifest names.
// Formats: docs/assets-manager.md.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "event/EventCustom.h"
#include "event/EventListenerCustom.h"
#include "extension/Manifest.h"

namespace mirel2d {
namespace network {
class Downloader;
struct DownloadTask;
}  // namespace network

namespace extension {

class AssetsManagerEx;
class StagingFolder;
struct InstallPlan;

class EventAssetsManagerEx : public EventCustom {
 public:
  enum class EventCode {
    ERROR_NO_LOCAL_MANIFEST = 0,
    ERROR_DOWNLOAD_MANIFEST,
    ERROR_PARSE_MANIFEST,
    NEW_VERSION_FOUND,
    ALREADY_UP_TO_DATE,
    UPDATE_PROGRESSION,
    ASSET_UPDATED,
    ERROR_UPDATING,
    UPDATE_FINISHED,
    UPDATE_FAILED,
    ERROR_DECOMPRESS
  };

  EventAssetsManagerEx(const std::string& eventName, AssetsManagerEx* manager, const EventCode& code, float percent = 0,
                       float percentByFile = 0, const std::string& assetId = "", const std::string& message = "",
                       int curleCode = 0, int curlmCode = 0);
  ~EventAssetsManagerEx() override;

  EventCode getEventCode() const { return _code; }
  int getCURLECode() const { return _curleCode; }
  int getCURLMCode() const { return _curlmCode; }
  const std::string& getMessage() const { return _message; }
  const std::string& getAssetId() const { return _assetId; }
  // Retained by the event, so it outlives any script that keeps the event.
  AssetsManagerEx* getAssetsManagerEx() const { return _manager; }
  float getPercent() const { return _percent; }
  float getPercentByFile() const { return _percentByFile; }

 private:
  EventCode _code;
  AssetsManagerEx* _manager;
  std::string _message;
  std::string _assetId;
  int _curleCode;
  int _curlmCode;
  float _percent;
  float _percentByFile;
};

class AssetsManagerEx : public Ref {
 public:
  enum class State {
    UNCHECKED = 0,
    PREDOWNLOAD_VERSION,
    DOWNLOADING_VERSION,
    VERSION_LOADED,
    PREDOWNLOAD_MANIFEST,
    DOWNLOADING_MANIFEST,
    MANIFEST_LOADED,
    NEED_UPDATE,
    UPDATING,
    UNZIPPING,
    UP_TO_DATE,
    FAIL_TO_UPDATE
  };
  using VersionCompareHandle = std::function<int(const std::string& versionA, const std::string& versionB)>;
  using VerifyCallback = std::function<bool(const std::string& path, ManifestAsset asset)>;

  // manifestUrl: the shipped manifest, found through FileUtils. storagePath:
  // relative to the writable path, or absolute inside it.
  AssetsManagerEx(const std::string& manifestUrl, const std::string& storagePath);
  ~AssetsManagerEx() override;
  static AssetsManagerEx* create(const std::string& manifestUrl, const std::string& storagePath);

  void checkUpdate();
  void update();
  void downloadFailedAssets();

  State getState() const { return _state; }
  // With a trailing slash; empty when the storage folder was refused.
  const std::string& getStoragePath() const { return _storagePath; }
  const Manifest* getLocalManifest() const { return _local && _local->isVersionLoaded() ? _local : nullptr; }
  const Manifest* getRemoteManifest() const { return _remote && _remote->isVersionLoaded() ? _remote : nullptr; }
  int getMaxConcurrentTask() const { return _maxConcurrentTask; }
  void setMaxConcurrentTask(int max) { _maxConcurrentTask = max < 1 ? 1 : (max > 64 ? 64 : max); }
  void setVersionCompareHandle(const VersionCompareHandle& handle) { _versionCompare = handle; }
  void setVerifyCallback(const VerifyCallback& callback) { _verify = callback; }

  // The custom-event name its listeners hear.
  const std::string& getEventName() const { return _eventName; }
  // Keys of the assets that failed the last update.
  const std::set<std::string>& getFailedAssets() const { return _failed; }

  // Finishes (or rolls back) every update a crash or a kill interrupted while
  // it installed, in every storage folder of the game: the host calls it at
  // start, before the game's scripts run. A manager does the same for its own
  // folder when it is made, and before an update starts.
  static void finishInterruptedUpdates();

  static constexpr const char* kManifestFileName = "project.manifest";
  static constexpr const char* kTempFolderName = ".update_temp";
  // In storage: for each zip asset installed, the files it unpacked (JSON
  // object of asset key to storage-relative paths).
  static constexpr const char* kUnpackedRecordName = ".unpacked.json";

 private:
  enum class Fetch { None, Version, Manifest };
  bool resolveStorage(const std::string& storagePath);
  // The saved manifest, unless the shipped one is newer; then, with
  // mayDropStale (the install lock held), the saved release leaves storage.
  void loadLocalManifest(const std::string& manifestUrl, bool mayDropStale);
  // The shipped manifest alone, storage left off the search paths.
  void loadShippedManifest(const std::string& manifestUrl);
  // Whether storage's saved manifest is no longer the one this manager last
  // read or wrote (another process installed a release meanwhile).
  bool savedManifestChanged() const;
  // This manager's staging folder in the temporary folder (made on first
  // use); "" when it cannot be made.
  const std::string& stagingPath();
  // Removes the staging folder and all it holds, unless a journal this
  // manager left names it.
  void dropStaging();
  void putSearchPathsFirst(const Manifest& manifest);
  int compare(const std::string& local, const std::string& remote) const;
  void dispatch(EventAssetsManagerEx::EventCode code, const std::string& assetId = "", const std::string& message = "",
                int curleCode = 0, int curlmCode = 0);
  network::Downloader* downloader();
  void fetchFile(Fetch what, const std::string& url);
  void onFetched(bool ok, const std::string& message, int code);
  void afterRemoteVersion(const Manifest& remote);
  void startUpdate(const std::set<std::string>& keys);
  void startAsset(const std::string& key);
  void onAssetDownloaded(const network::DownloadTask& task);
  void onAssetError(const network::DownloadTask& task, int code, int internal, const std::string& message);
  bool checkAsset(const std::string& key, const ManifestAsset& asset, const std::string& file, std::string* why);
  void assetDone(const std::string& key, bool ok, const std::string& message, int curleCode = 0);
  void finishUpdate();
  using UnpackedRecord = std::map<std::string, std::vector<std::string>>;
  // What the install of the staged release does (moves, removals, the new
  // record and manifest, staged beside the files) and the record it leaves.
  bool planInstall(InstallPlan* plan, UnpackedRecord* record, std::string* error);
  // Files of the installed release that the next one no longer uses (see
  // docs/assets-manager.md), and the record of unpacked files after it.
  std::set<std::string> droppedFiles(const Manifest& previous, const Manifest& next, UnpackedRecord* record) const;
  // An interrupted install of this storage is finished before anything reads
  // or empties it; false when another process holds it or it cannot be.
  bool settleInterruptedInstall(bool locked, std::string* error);
  // A saved release older than the shipped one (a new build of the game)
  // leaves storage, so that none of its files shadows the shipped ones.
  void dropStaleRelease(const Manifest& saved);
  void loadUnpackedRecord();
  bool removableFile(const std::string& relative) const;
  void removeStoredFile(const std::string& relative);
  // Where an asset downloads and where a zip asset unpacks, in the temporary
  // folder: named after the asset's rank in the remote manifest, never after
  // its path, so that no asset or entry name can meet another's.
  std::string downloadPathOf(const std::string& key) const;
  std::string unpackFolderOf(const std::string& key) const;
  // Whether an asset may bring a file for a storage path: not when another
  // asset of the update brings it too, nor when the manager keeps the path
  // for itself (its manifest, its record, its temporary folder).
  bool checkStaging(const std::string& key, const std::string& relative, std::string* why) const;
  // Its manifest, its record, its temporary folder.
  static bool isManagersOwn(const std::string& relative);

  std::string _eventName;
  std::string _manifestUrl;
  std::string _writablePath;
  // Relative to the writable path, with a trailing slash.
  std::string _storageRelative;
  std::string _storagePath;
  // The temporary folder in storage, and this manager's staging folder in it
  // ("" until made).
  std::string _tempRoot;
  std::string _tempPath;
  std::unique_ptr<StagingFolder> _staging;
  // An install of this manager left its journal (it names the staging folder).
  bool _stagingInJournal = false;
  // Storage's saved manifest as this manager last read or wrote it.
  std::string _savedManifestText;
  bool _savedManifestKnown = false;
  Manifest* _local = nullptr;
  Manifest* _remote = nullptr;
  State _state = State::UNCHECKED;
  int _maxConcurrentTask = 6;
  VersionCompareHandle _versionCompare;
  VerifyCallback _verify;
  std::unique_ptr<network::Downloader> _downloader;
  Fetch _fetching = Fetch::None;
  bool _updateAfterCheck = false;
  // A file waiting in the temporary folder, and the asset that brought it.
  struct Staged {
    std::string file;
    std::string key;
  };
  // The current update: assets still in flight, those that failed, and the
  // files waiting in the temporary folder (by storage-relative path).
  std::set<std::string> _pending;
  std::set<std::string> _failed;
  std::map<std::string, Staged> _staged;
  std::set<std::string> _done;
  std::map<std::string, size_t> _rank;
  // What each installed zip asset unpacked into storage, and what the zips of
  // the current update unpacked (by asset key).
  UnpackedRecord _unpacked;
  UnpackedRecord _unpackedNow;
  size_t _totalToUpdate = 0;
  double _totalBytes = 0;
  double _receivedBytes = 0;
};

class EventListenerAssetsManagerEx : public EventListenerCustom {
 public:
  // Autoreleased; null (logged) without a manager.
  static EventListenerAssetsManagerEx* create(AssetsManagerEx* manager,
                                              const std::function<void(EventAssetsManagerEx*)>& callback);
  EventListenerAssetsManagerEx();
  bool init(const AssetsManagerEx* manager, const std::function<void(EventAssetsManagerEx*)>& callback);
  bool checkAvailable() override;
  EventListenerAssetsManagerEx* clone() override;

 private:
  std::function<void(EventAssetsManagerEx*)> _onAssetsManagerEvent;
};

}  // namespace extension
}  // namespace mirel2d
