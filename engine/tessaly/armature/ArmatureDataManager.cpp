/*
 * Fills three name-keyed maps from armature files, either in one blocking call or through a queue
 * with one worker thread per load. Both routes end in addFile, whose records are also noted as
 * (path, kind, id) entries that removeArmatureFileInfo later walks to erase what a path brought
 * in. On the asynchronous route a worker only reads and parses; building records, changing the
 * maps and calling back happen on the main thread in drain. The queue points back to its manager,
 * and clearing that pointer is what stops the remaining loads.
 */
#include "tessaly/armature/ArmatureDataManager.h"

#include <deque>
#include <fstream>
#include <sstream>
#include <thread>

#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "mxjson/SafeParse.h"
#include "platform/FileUtils.h"
#include "tessaly/armature/DataReader.h"

namespace mireltessaly {

namespace {

ArmatureDataManager* s_instance = nullptr;

// Stored as an int in the file records. removeArmatureFileInfo takes anything that is neither of
// the first two for a texture, so a new kind needs its own case there.
enum Kind { kArmature, kAnimation, kTexture };

// The file's text, or false when it cannot be read.
bool readText(const std::string& fullPath, std::string* text) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  // An empty file inserts nothing, which sets the fail bit of buffer only; the result is still
  // true, with an empty text for the parser to judge.
  buffer << in.rdbuf();
  *text = buffer.str();
  return true;
}

std::string fullPathOf(const std::string& path) {
  return path.empty() ? std::string() : mirel2d::FileUtils::getInstance()->fullPathForFilename(path);
}

}  // namespace

// One asynchronous load: read and parsed on a worker, finished in order on the main thread.
struct AsyncJob {
  std::string configPath, imagePath, plistPath;
  mirel2d::Ref* target = nullptr;
  SEL_ProgressSelector selector = nullptr;
  // Set on the main thread by the function the worker posts last, not by the worker itself. Until
  // then the fields below belong to the worker.
  bool parsed = false;  // the worker is through
  bool readable = false;
  bool json = false;    // the text parsed
  std::string problem;  // what is wrong with the text when it did not
  rapidjson::Document doc;
  // Covers jobs dropped before their callback. drain clears target before it releases it, so the
  // reference is given back once.
  ~AsyncJob() {
    if (target) target->release();
  }
};

struct ArmatureDataManager::AsyncQueue {
  explicit AsyncQueue(ArmatureDataManager* manager) : owner(manager) {}
  // Destroying a joinable std::thread terminates the program, so workers are joined first. This
  // blocks until the files still in work are read and parsed.
  ~AsyncQueue() {
    for (std::thread& t : workers)
      if (t.joinable()) t.join();
  }

  // Finishes the loads at the front whose worker is through, in order. A
  // progress callback may destroy the manager: the loads left then stop (the
  // caller holds this queue for the call).
  void drain() {
    // Looks only at the front. If B is parsed before A, B's post finds A unfinished and does
    // nothing; A's post then finishes both. owner is tested on each round because the callback
    // below can clear it.
    while (owner && !jobs.empty() && jobs.front()->parsed) {
      std::shared_ptr<AsyncJob> job = jobs.front();
      jobs.pop_front();
      finish(*job);
      ++done;
      // Failed loads count as done too. With two loads the first call gets 1/2; if a third is
      // queued then, total becomes 3 and the next call gets 2/3.
      float progress = static_cast<float>(done) / static_cast<float>(total);
      // Reset before the callback, so a load queued from inside it starts a new count at one
      // instead of adding to the finished batch.
      if (jobs.empty()) done = total = 0;
      // The reference moves out of the job but is held until the call returns, so the target
      // outlives its own callback.
      mirel2d::Ref* target = job->target;
      job->target = nullptr;
      if (target && job->selector) (target->*job->selector)(progress);
      if (target) target->release();
    }
  }

  // A failed load is only logged. The progress call still follows, so progress tells that a load
  // is over, not that it succeeded.
  void finish(AsyncJob& job) {
    ArmatureFileData data;
    std::string error;
    if (!job.readable) {
      mirel2d::log("armature: cannot read \"%s\"", job.configPath.c_str());
    } else if (!job.json) {
      mirel2d::log("armature: \"%s\" is not JSON: %s", job.configPath.c_str(), job.problem.c_str());
    } else if (!buildArmatureFile(job.doc, &data, &error)) {
      mirel2d::log("armature: \"%s\" refused: %s", job.configPath.c_str(), error.c_str());
    } else {
      // Frames go in before the records here, while the synchronous overload adds them afterwards;
      // in both cases the armature file has been accepted first.
      if (!job.plistPath.empty()) owner->addSpriteFrameFromFile(job.plistPath, job.imagePath, job.configPath);
      owner->addFile(job.configPath, data);
    }
  }

  // Not retained; the manager's destructor sets it to null.
  ArmatureDataManager* owner;
  std::deque<std::shared_ptr<AsyncJob>> jobs;
  std::vector<std::thread> workers;
  int total = 0;
  int done = 0;
};

ArmatureDataManager* ArmatureDataManager::getInstance() {
  if (!s_instance) {
    s_instance = new ArmatureDataManager();
    s_instance->init();
  }
  return s_instance;
}

void ArmatureDataManager::destroyInstance() {
  ArmatureDataManager* instance = s_instance;
  // Cleared before the release, so a getInstance call during destruction makes a new manager
  // instead of returning the dying one. The destructor's comparison with this then leaves the new
  // one in place.
  s_instance = nullptr;
  if (instance) instance->release();
}

ArmatureDataManager::ArmatureDataManager() = default;

ArmatureDataManager::~ArmatureDataManager() {
  // Must precede the reset. When a progress callback destroys the manager, the caller of drain
  // still holds the queue, so the reset does not destroy it and the loop has to see a null owner.
  if (_async) _async->owner = nullptr;
  _async.reset();
  if (s_instance == this) s_instance = nullptr;
}

// Queued loads and _hasSpriteSheets are left alone, so a load pending at this point still adds its
// records.
bool ArmatureDataManager::init() {
  _armatureDatas.clear();
  _animationDatas.clear();
  _textureDatas.clear();
  _fileRecords.clear();
  return true;
}

void ArmatureDataManager::remember(const std::string& configFilePath, int kind, const std::string& id) {
  // A record without a path belongs to no file, and removal by file passes it over.
  if (!configFilePath.empty()) _fileRecords.push_back({configFilePath, {kind, id}});
}

void ArmatureDataManager::addArmatureData(const std::string& id, ArmatureData* data,
                                          const std::string& configFilePath) {
  if (!data) return;
  _armatureDatas.insert(id, data);
  remember(configFilePath, kArmature, id);
}

void ArmatureDataManager::addAnimationData(const std::string& id, AnimationData* data,
                                           const std::string& configFilePath) {
  if (!data) return;
  _animationDatas.insert(id, data);
  remember(configFilePath, kAnimation, id);
}

void ArmatureDataManager::addTextureData(const std::string& id, TextureData* data, const std::string& configFilePath) {
  if (!data) return;
  _textureDatas.insert(id, data);
  remember(configFilePath, kTexture, id);
}

void ArmatureDataManager::addFile(const std::string& configFilePath, const ArmatureFileData& data) {
  for (ArmatureData* armature : data.armatures) addArmatureData(armature->name, armature, configFilePath);
  for (AnimationData* animation : data.animations) addAnimationData(animation->name, animation, configFilePath);
  for (TextureData* texture : data.textures) addTextureData(texture->name, texture, configFilePath);
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& configFilePath) {
  std::string text;
  if (configFilePath.empty() || !readText(fullPathOf(configFilePath), &text)) {
    mirel2d::log("armature: cannot read \"%s\"", configFilePath.c_str());
    return false;
  }
  ArmatureFileData data;
  std::string error;
  if (!readArmatureFile(text, &data, &error)) {
    mirel2d::log("armature: \"%s\" refused: %s", configFilePath.c_str(), error.c_str());
    return false;
  }
  addFile(configFilePath, data);
  return true;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& configFilePath) {
  if (!addArmatureFileInfo(configFilePath)) return false;
  addSpriteFrameFromFile(plistPath, imagePath, configFilePath);
  return true;
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& configFilePath, mirel2d::Ref* target,
                                                   SEL_ProgressSelector selector) {
  addArmatureFileInfoAsync("", "", configFilePath, target, selector);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                                   const std::string& configFilePath, mirel2d::Ref* target,
                                                   SEL_ProgressSelector selector) {
  mirel2d::Scheduler* scheduler = mirel2d::Director::getInstance()->getScheduler();
  // Without a scheduler there is no way back to the main thread, so nothing is queued and the
  // target gets no call.
  if (!scheduler) return;
  if (!_async) _async = std::make_shared<AsyncQueue>(this);
  auto job = std::make_shared<AsyncJob>();
  job->configPath = configFilePath;
  job->imagePath = imagePath;
  job->plistPath = plistPath;
  job->selector = selector;
  job->target = target;
  if (target) target->retain();
  // The position in the queue, not the speed of the worker, decides when the load is finished.
  _async->jobs.push_back(job);
  ++_async->total;
  // Paths are resolved here: the file utilities belong to the main thread.
  std::string fullPath = fullPathOf(configFilePath);
  // Weak on purpose: if a worker held the last strong reference, the queue's destructor would run
  // on that worker and try to join itself.
  std::weak_ptr<AsyncQueue> queue = _async;
  _async->workers.emplace_back([job, fullPath, scheduler, queue] {
    std::string text;
    job->readable = !fullPath.empty() && readText(fullPath, &text);
    if (job->readable) job->json = mxjson::parse(job->doc, text, &job->problem);
    scheduler->performFunctionInMainThread([job, queue] {
      job->parsed = true;
      if (auto q = queue.lock()) q->drain();
    });
  });
}

// Entries of other files are copied to kept, and those of this file are erased by kind and id. The
// maps do not know paths, so the erase takes whatever now stands under that id.
void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFilePath) {
  std::vector<std::pair<std::string, std::pair<int, std::string>>> kept;
  for (auto& record : _fileRecords) {
    if (record.first != configFilePath) {
      kept.push_back(record);
      continue;
    }
    const std::string& id = record.second.second;
    switch (record.second.first) {
      case kArmature:
        removeArmatureData(id);
        break;
      case kAnimation:
        removeAnimationData(id);
        break;
      default:
        removeTextureData(id);
        break;
    }
  }
  _fileRecords.swap(kept);
}

// The config path is unnamed because frames are not recorded per file: removeArmatureFileInfo
// leaves them in the cache, and _hasSpriteSheets stays true.
void ArmatureDataManager::addSpriteFrameFromFile(const std::string& plistPath, const std::string& imagePath,
                                                 const std::string&) {
  if (plistPath.empty()) return;
  _hasSpriteSheets = true;
  auto* cache = mirel2d::SpriteFrameCache::getInstance();
  if (imagePath.empty())
    cache->addSpriteFramesWithFile(plistPath);
  else
    cache->addSpriteFramesWithFile(plistPath, imagePath);
}

}  // namespace mireltessaly
