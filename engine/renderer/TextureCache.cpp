#include "renderer/TextureCache.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "base/ScriptRefs.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"

namespace mirel2d {

namespace {
TextureCache* s_sharedCache = nullptr;

// Owns one reference of an image handed from the worker to the main thread.
struct ImageHandle {
  Image* image = nullptr;
  std::string error;
  explicit ImageHandle(Image* i) : image(i) {}
  ImageHandle(const ImageHandle&) = delete;
  ImageHandle& operator=(const ImageHandle&) = delete;
  ~ImageHandle() {
    if (image) image->release();
  }
};

bool readFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}
}  // namespace

// Shared by the cache, its worker and the functions queued for the main
// thread, so that none of them outlives what it uses. The worker touches
// nothing else: it posts to the scheduler held here, and never drops the last
// reference of an engine object (that could reach the script engine).
struct TextureCache::AsyncState {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::pair<std::string, std::string>> queue;  // (key, full path)
  bool quit = false;
  std::thread worker;
  // Retained and released on the main thread only; kept alive while the
  // worker may post to it, even once its director is gone.
  RefPtr<Scheduler> scheduler;
  // Results that could not be posted, released on the main thread.
  std::vector<std::shared_ptr<ImageHandle>> undelivered;
  // Main thread only.
  TextureCache* owner = nullptr;
  std::map<std::string, std::vector<std::function<void(Texture2D*)>>> callbacks;
  // Answers queued for a later frame without a load, by their number, with
  // the scheduler they were queued on (only compared, never used).
  std::map<unsigned long, std::pair<const Scheduler*, std::function<void(Texture2D*)>>> answers;
  unsigned long lastAnswer = 0;
};

TextureCache* TextureCache::getInstance() {
  if (!s_sharedCache) s_sharedCache = new TextureCache();
  return s_sharedCache;
}

void TextureCache::destroyInstance() {
  if (!s_sharedCache) return;
  s_sharedCache->stopLoads();
  s_sharedCache->release();
  s_sharedCache = nullptr;
}

void TextureCache::purgeInstance() {
  if (!s_sharedCache) return;
  s_sharedCache->waitForQuit();
  s_sharedCache->release();
  s_sharedCache = nullptr;
}

TextureCache::TextureCache() : _async(std::make_shared<AsyncState>()) { _async->owner = this; }

TextureCache::~TextureCache() {
  stopLoads();  // a cache that goes has no one left to answer
  _async->owner = nullptr;
  for (auto& entry : _textures) entry.second->release();
}

std::string TextureCache::keyFor(const std::string& path) const {
  if (path.empty()) return "";
  return FileUtils::getInstance()->fullPathForFilename(path);
}

void TextureCache::store(const std::string& key, Texture2D* texture) {
  Texture2D*& slot = _textures[key];
  holdRef<Texture2D>(this, slot, texture);
}

Texture2D* TextureCache::addImage(const std::string& path) {
  const std::string key = keyFor(path);
  if (key.empty()) return nullptr;
  if (Texture2D* cached = getTextureForKey(key)) return cached;
  RefPtr<Image> image(new Image());
  image->release();  // the RefPtr holds the only reference
  if (!image->initWithImageFile(key)) return nullptr;
  return addImage(image.get(), key);
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
  if (!image) {
    log("TextureCache::addImage: no image");
    return nullptr;
  }
  if (Texture2D* cached = getTextureForKey(key)) return cached;
  auto* texture = new Texture2D();
  texture->setPath(key);
  if (!texture->initWithImage(image)) {
    texture->release();
    return nullptr;
  }
  store(key, texture);
  texture->release();
  return texture;
}

void TextureCache::addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback) {
  const std::string key = keyFor(path);
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  std::shared_ptr<AsyncState> state = _async;
  // Already cached, or not found: the answer still comes on a later frame
  // (or as a stop of the cache says, when it comes first).
  if (key.empty() || getTextureForKey(key)) {
    if (callback && scheduler) {
      const unsigned long id = ++state->lastAnswer;
      state->answers[id] = {scheduler, callback};
      scheduler->performFunctionInMainThread([state, key, id]() {
        auto answer = state->answers.find(id);
        if (answer == state->answers.end()) return;
        std::function<void(Texture2D*)> call = std::move(answer->second.second);
        state->answers.erase(answer);
        TextureCache* owner = state->owner;
        // Held through the call: the callback may remove it from the cache.
        const RefPtr<Texture2D> texture(owner && !key.empty() ? owner->getTextureForKey(key) : nullptr);
        call(texture.get());
      });
    }
    return;
  }
  if (state->scheduler.get() != scheduler) {
    // A new director: loads meant for the frames of the old one are dropped.
    state->callbacks.clear();
    for (auto it = state->answers.begin(); it != state->answers.end();)
      it = it->second.first == scheduler ? std::next(it) : state->answers.erase(it);
    RefPtr<Scheduler> previous;  // released after the lock
    std::lock_guard<std::mutex> lock(state->mutex);
    previous = std::move(state->scheduler);
    state->scheduler = RefPtr<Scheduler>(scheduler);
  }
  auto& waiting = state->callbacks[key];
  const bool first = waiting.empty();
  waiting.push_back(callback);  // an empty one still marks the load as pending
  if (!first) return;
  std::lock_guard<std::mutex> lock(state->mutex);
  state->queue.emplace_back(key, key);
  if (!state->worker.joinable()) {
    state->quit = false;
    state->worker = std::thread([state]() {
      for (;;) {
        std::pair<std::string, std::string> job;
        {
          std::unique_lock<std::mutex> lock(state->mutex);
          state->wake.wait(lock, [&] { return state->quit || !state->queue.empty(); });
          if (state->quit) return;
          job = std::move(state->queue.front());
          state->queue.pop_front();
        }
        // Only the file system and the decoder here: no engine state, no log.
        auto handle = std::make_shared<ImageHandle>(new Image());
        std::string bytes;
        if (!readFile(job.second, &bytes) ||
            !handle->image->decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                   &handle->error)) {
          if (handle->error.empty()) handle->error = "cannot read the file";
        }
        std::lock_guard<std::mutex> lock(state->mutex);
        if (state->quit || !state->scheduler) {
          state->undelivered.push_back(std::move(handle));
          if (state->quit) return;
          continue;
        }
        const std::string key = job.first;
        // Moved: the main thread holds the only reference to the image.
        state->scheduler->performFunctionInMainThread([state, key, handle = std::move(handle)]() {
          const bool failed = !handle->error.empty();
          if (failed) log("TextureCache::addImageAsync: %s: %s", key.c_str(), handle->error.c_str());
          if (TextureCache* owner = state->owner) owner->finishAsync(key, failed ? nullptr : handle->image);
        });
      }
    });
  }
  state->wake.notify_one();
}

void TextureCache::finishAsync(const std::string& key, Image* image) {
  auto waiting = _async->callbacks.find(key);
  if (waiting == _async->callbacks.end()) return;  // unbound meanwhile
  std::vector<std::function<void(Texture2D*)>> callbacks = std::move(waiting->second);
  _async->callbacks.erase(waiting);
  Texture2D* texture = nullptr;
  if (image) {
    image->retain();
    texture = addImage(image, key);
    image->release();
  }
  RefPtr<TextureCache> keepAlive(this);
  RefPtr<Texture2D> keepTexture(texture);
  for (auto& callback : callbacks)
    if (callback) callback(texture);
}

void TextureCache::unbindImageAsync(const std::string& filename) {
  const std::string key = keyFor(filename);
  auto waiting = _async->callbacks.find(key);
  if (waiting != _async->callbacks.end()) {
    // Keep the entry (the load is under way) but without callbacks.
    for (auto& callback : waiting->second) callback = nullptr;
  }
}

void TextureCache::unbindAllImageAsync() {
  for (auto& entry : _async->callbacks)
    for (auto& callback : entry.second) callback = nullptr;
}

void TextureCache::waitForQuit() {
  std::vector<std::function<void(Texture2D*)>> waiting = stopLoads();
  // Every load still waiting is answered, without a texture, on a later frame
  // of the director (none when it is gone: its frames are over).
  Director* director = Director::peekInstance();
  Scheduler* scheduler = director ? director->getScheduler() : nullptr;
  if (!scheduler || waiting.empty()) return;
  scheduler->performFunctionInMainThread([waiting = std::move(waiting)]() {
    for (const auto& callback : waiting)
      if (callback) callback(nullptr);
  });
}

std::vector<std::function<void(Texture2D*)>> TextureCache::stopLoads() {
  std::thread worker;
  {
    std::lock_guard<std::mutex> lock(_async->mutex);
    _async->quit = true;
    _async->queue.clear();
    worker = std::move(_async->worker);
  }
  _async->wake.notify_all();
  if (worker.joinable()) worker.join();
  // The worker is gone: what it left is released here, on the main thread.
  _async->undelivered.clear();
  _async->scheduler.reset();
  std::vector<std::function<void(Texture2D*)>> waiting;
  for (auto& entry : _async->callbacks)
    for (auto& callback : entry.second) waiting.push_back(std::move(callback));
  for (auto& entry : _async->answers) waiting.push_back(std::move(entry.second.second));
  _async->callbacks.clear();
  _async->answers.clear();
  return waiting;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto found = _textures.find(key);
  if (found == _textures.end()) {
    // A query, not a load: keys that are no file (URLs, drawn textures) miss quietly.
    FileUtils* files = FileUtils::getInstance();
    const std::string full = key.empty() || !files->isFileExist(key) ? std::string() : files->fullPathForFilename(key);
    found = full.empty() ? _textures.end() : _textures.find(full);
  }
  return found == _textures.end() ? nullptr : found->second;
}

std::vector<Texture2D*> TextureCache::getAllTextures() const {
  std::vector<Texture2D*> all;
  all.reserve(_textures.size());
  for (const auto& entry : _textures) all.push_back(entry.second);
  return all;
}

bool TextureCache::reloadTexture(const std::string& fileName) {
  const std::string key = keyFor(fileName);
  if (key.empty()) return false;
  Texture2D* texture = getTextureForKey(key);
  if (!texture) return addImage(key) != nullptr;
  RefPtr<Image> image(new Image());
  image->release();
  return image->initWithImageFile(key) && texture->initWithImage(image.get());
}

void TextureCache::renameTextureWithKey(const std::string& srcName, const std::string& dstName) {
  auto found = _textures.find(srcName);
  if (found == _textures.end()) found = _textures.find(keyFor(srcName));
  const std::string dstKey = keyFor(dstName);
  if (found == _textures.end() || dstKey.empty()) {
    log("TextureCache::renameTextureWithKey: cannot rename %s to %s", srcName.c_str(), dstName.c_str());
    return;
  }
  RefPtr<Image> image(new Image());
  image->release();
  if (!image->initWithImageFile(dstKey)) return;
  // The entry moves to its new key with the reference it holds.
  Texture2D* texture = found->second;
  _textures.erase(found);
  texture->initWithImage(image.get());
  texture->setPath(dstKey);
  removeTextureForKey(dstKey);
  _textures[dstKey] = texture;
}

void TextureCache::removeTexture(Texture2D* texture) {
  if (!texture) return;
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (it->second == texture) {
      Texture2D* held = it->second;
      it = _textures.erase(it);
      scriptDetachRef(this, held);
      held->release();
    } else {
      ++it;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& key) {
  auto found = _textures.find(key);
  if (found == _textures.end()) found = _textures.find(keyFor(key));
  if (found == _textures.end()) return;
  Texture2D* held = found->second;
  _textures.erase(found);
  scriptDetachRef(this, held);
  held->release();
}

void TextureCache::removeAllTextures() {
  std::map<std::string, Texture2D*> textures;
  textures.swap(_textures);
  for (auto& entry : textures) {
    scriptDetachRef(this, entry.second);
    entry.second->release();
  }
}

void TextureCache::removeUnusedTextures() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    Texture2D* held = it->second;
    if (held->getReferenceCount() == 1) {
      it = _textures.erase(it);
      scriptDetachRef(this, held);
      held->release();
    } else {
      ++it;
    }
  }
}

std::string TextureCache::getTextureFilePath(Texture2D* texture) const {
  for (const auto& entry : _textures)
    if (entry.second == texture) return entry.first;
  return "";
}

std::string TextureCache::getCachedTextureInfo() const {
  std::string info;
  unsigned long long totalBytes = 0;
  char line[512];
  for (const auto& entry : _textures) {
    const Texture2D* t = entry.second;
    const unsigned long long bytes = static_cast<unsigned long long>(t->getPixelsWide()) *
                                     static_cast<unsigned long long>(t->getPixelsHigh()) *
                                     t->getBitsPerPixelForFormat() / 8;
    totalBytes += bytes;
    std::snprintf(line, sizeof line, "\"%s\" rc=%u id=%u %d x %d @ %u bpp => %llu KB\n", entry.first.c_str(),
                  t->getReferenceCount(), t->getName(), t->getPixelsWide(), t->getPixelsHigh(),
                  t->getBitsPerPixelForFormat(), bytes / 1024);
    info += line;
  }
  std::snprintf(line, sizeof line, "TextureCache dumpDebugInfo: %zu textures, for %llu KB (%.2f MB)\n",
                _textures.size(), totalBytes / 1024, static_cast<double>(totalBytes) / (1024.0 * 1024.0));
  return info + line;
}

std::string TextureCache::getDescription() const {
  return "<TextureCache | Number of textures = " + std::to_string(_textures.size()) + ">";
}

}  // namespace mirel2d
