#include "audio/AudioEngine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "audio/AudioDecoder.h"
#include "audio/AudioDevice.h"
#include "audio/AudioLoader.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "base/Scheduler.h"
#include "platform/FileUtils.h"

namespace mirel2d {
namespace experimental {

const float AudioEngine::TIME_UNKNOWN = -1.0f;
int AudioEngine::_maxInstances = 32;

namespace {

// OpenAL Soft's default number of voices.
constexpr int kVoiceLimit = 256;
constexpr const char* kUpdateKey = "mirel2d.audio";

using FinishCallback = std::function<void(int, const std::string&)>;
using PreloadCallback = std::function<void(bool)>;

double now_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// One file, decoded once and shared by every sound playing it.
struct Clip {
  enum class State { Loading, Ready };
  State state = State::Loading;
  uint64_t ticket = 0;
  unsigned buffer = 0;
  float duration = AudioEngine::TIME_UNKNOWN;
  std::vector<PreloadCallback> preloadCallbacks;
};

struct ProfileHelper {
  AudioProfile profile;
  std::vector<int> ids;
  double lastPlayTime = -1.0;
};

struct Player {
  std::string path;      // as given to play2d
  std::string fullPath;  // the clip's key
  std::unique_ptr<audio::AudioSource> source;
  AudioEngine::AudioState state = AudioEngine::AudioState::INITIALIZING;
  bool loop = false;
  bool pauseWhenReady = false;
  bool started = false;  // its voice has played (offsets are the device's from then on)
  float volume = 1.0f;
  float pitch = 1.0f;
  float startAt = 0.0f;
  float pos[3] = {0, 0, 0};
  ProfileHelper* profile = nullptr;
  FinishCallback finish;
};

struct Engine {
  std::map<int, Player> players;
  std::unordered_map<std::string, Clip> clips;
  std::unique_ptr<audio::AudioLoader> loader;
  RefPtr<Scheduler> scheduler;
};

// Ids are never reused, not even by an engine started again after end().
int s_nextId = 0;

// Profiles handed to scripts stay valid for the process (they are never freed
// while a script object may stand for one).
ProfileHelper& default_profile() {
  static ProfileHelper helper;
  return helper;
}
std::map<std::string, std::unique_ptr<ProfileHelper>>& named_profiles() {
  static std::map<std::string, std::unique_ptr<ProfileHelper>> profiles;
  return profiles;
}

Engine* s_engine = nullptr;

void on_decoded(uint64_t ticket, std::shared_ptr<audio::PcmAudio> pcm);
void update(float);

Player* find_player(int id) {
  if (!s_engine) return nullptr;
  auto it = s_engine->players.find(id);
  return it == s_engine->players.end() ? nullptr : &it->second;
}

// A gain OpenAL takes: within 0 and 1, NaN as silence.
float unit_volume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

Scheduler* current_scheduler() { return Director::getInstance()->getScheduler(); }

// The per-frame check for ended sounds, on the scheduler of the director
// now running (a restart or a new director drops the old schedule).
void ensure_update() {
  Scheduler* scheduler = current_scheduler();
  if (!scheduler) return;
  if (scheduler != s_engine->scheduler.get()) {
    if (s_engine->scheduler) s_engine->scheduler->unschedule(kUpdateKey, s_engine);
    s_engine->scheduler = scheduler;
  }
  if (!scheduler->isScheduled(kUpdateKey, s_engine)) scheduler->schedule(update, s_engine, 0.0f, false, kUpdateKey);
}

// Callbacks the engine lets go of. Dropping one may run script (its
// function's reference is given back to the script world), which may play,
// stop or end anything: they are dropped only once the engine's state is no
// longer used, at the end of the entry point that holds them.
using Dropped = std::vector<FinishCallback>;

// Takes the sound out of the engine and gives its finish callback to the caller.
FinishCallback remove_player(int id) {
  auto it = s_engine->players.find(id);
  if (it == s_engine->players.end()) return nullptr;
  Player& player = it->second;
  if (ProfileHelper* helper = player.profile) {
    helper->ids.erase(std::remove(helper->ids.begin(), helper->ids.end(), id), helper->ids.end());
  }
  FinishCallback finish = std::move(player.finish);
  s_engine->players.erase(it);  // stops and frees the voice
  return finish;
}

// Pauses or resumes; a sound still loading starts in the state asked for last.
void set_paused(Player* player, bool paused) {
  using State = AudioEngine::AudioState;
  if (!player) return;
  if (player->state == State::INITIALIZING) {
    player->pauseWhenReady = paused;
  } else if (paused && player->state == State::PLAYING) {
    player->source->pause();
    player->state = State::PAUSED;
  } else if (!paused && player->state == State::PAUSED) {
    player->source->play();
    player->started = true;
    player->state = State::PLAYING;
  }
}

void set_all_paused(bool paused) {
  if (!s_engine) return;
  for (auto& entry : s_engine->players) set_paused(&entry.second, paused);
}

void start_player(int id, Player& player, const Clip& clip, Dropped& dropped) {
  player.source = audio::AudioSource::create(clip.buffer);
  if (!player.source) {
    player.state = AudioEngine::AudioState::ERROR;
    dropped.push_back(remove_player(id));
    return;
  }
  audio::AudioSource& source = *player.source;
  source.setLooping(player.loop);
  source.setGain(player.volume);
  source.setPitch(player.pitch);
  source.setPosition(player.pos[0], player.pos[1], player.pos[2]);
  if (player.startAt > 0.0f) source.setOffset(player.startAt);
  player.state = AudioEngine::AudioState::PAUSED;
  if (!player.pauseWhenReady) set_paused(&player, false);
}

// Calls the preload callbacks once each, after dropping them from the clip.
void fire_preload(std::vector<PreloadCallback> callbacks, bool ok) {
  for (auto& callback : callbacks)
    if (callback) callback(ok);
}

void on_decoded(uint64_t ticket, std::shared_ptr<audio::PcmAudio> pcm) {
  Dropped dropped;  // goes last, after the preload callbacks have run
  if (!s_engine) return;
  auto it = std::find_if(s_engine->clips.begin(), s_engine->clips.end(),
                         [&](const auto& entry) { return entry.second.ticket == ticket; });
  // Uncached meanwhile: the result is dropped.
  if (it == s_engine->clips.end()) return;
  const std::string fullPath = it->first;
  Clip& clip = it->second;
  audio::AudioDevice* device = audio::AudioDevice::getInstance();
  unsigned buffer = pcm && device ? device->createBuffer(*pcm) : 0;
  std::vector<PreloadCallback> callbacks = std::move(clip.preloadCallbacks);
  clip.preloadCallbacks.clear();
  if (!buffer) {
    // A failed file is forgotten, so a later try reads it again.
    std::vector<int> waiting;
    for (auto& entry : s_engine->players)
      if (entry.second.fullPath == fullPath) waiting.push_back(entry.first);
    for (int id : waiting) dropped.push_back(remove_player(id));
    s_engine->clips.erase(it);
    fire_preload(std::move(callbacks), false);
    return;
  }
  clip.buffer = buffer;
  clip.duration = static_cast<float>(pcm->duration());
  clip.state = Clip::State::Ready;
  std::vector<int> waiting;
  for (auto& entry : s_engine->players)
    if (entry.second.fullPath == fullPath && !entry.second.source) waiting.push_back(entry.first);
  for (int id : waiting)
    if (Player* player = find_player(id)) start_player(id, *player, clip, dropped);
  fire_preload(std::move(callbacks), true);
}

void update(float) {
  Engine* engine = s_engine;
  if (!engine) return;
  if (engine->loader) engine->loader->deliver();
  if (s_engine != engine) return;
  std::vector<int> ended;
  for (auto& entry : s_engine->players) {
    const Player& player = entry.second;
    if (player.state == AudioEngine::AudioState::PLAYING && player.source && player.source->stopped())
      ended.push_back(entry.first);
  }
  // A callback may play, stop or end anything: each sound is looked up again.
  for (int id : ended) {
    if (s_engine != engine) return;
    Player* player = find_player(id);
    if (!player) continue;
    const std::string path = player->path;
    FinishCallback finish = remove_player(id);
    if (finish) finish(id, path);
  }
}

// The clip of the file, queued for decoding when new.
Clip* clip_for(const std::string& fullPath) {
  auto it = s_engine->clips.find(fullPath);
  if (it != s_engine->clips.end()) return &it->second;
  Clip& clip = s_engine->clips[fullPath];
  clip.ticket = s_engine->loader->load(fullPath, current_scheduler());
  return &clip;
}

std::string full_path_of(const std::string& filePath) {
  FileUtils* files = FileUtils::getInstance();
  std::string fullPath = files->fullPathForFilename(filePath);
  if (fullPath.empty() || !files->isFileExist(fullPath)) return std::string();
  return fullPath;
}

ProfileHelper* helper_for(const AudioProfile* profile) {
  if (!profile) return &default_profile();
  auto& profiles = named_profiles();
  auto& slot = profiles[profile->name];
  if (!slot) slot = std::make_unique<ProfileHelper>();
  // The engine keeps a copy: the script's profile may go at any time.
  slot->profile = *profile;
  return slot.get();
}

void stop_players_of(const std::string& fullPath, Dropped& dropped) {
  std::vector<int> ids;
  for (auto& entry : s_engine->players)
    if (entry.second.fullPath == fullPath) ids.push_back(entry.first);
  for (int id : ids) dropped.push_back(remove_player(id));
}

// Stops the file's sounds, then frees its buffer; pending preloads hear false.
void uncache_clip(const std::string& fullPath) {
  Dropped dropped;  // goes last, after the preload callbacks have run
  auto it = s_engine->clips.find(fullPath);
  if (it == s_engine->clips.end()) return;
  stop_players_of(fullPath, dropped);
  std::vector<PreloadCallback> callbacks = std::move(it->second.preloadCallbacks);
  if (audio::AudioDevice* device = audio::AudioDevice::getInstance()) device->deleteBuffer(it->second.buffer);
  s_engine->clips.erase(it);
  fire_preload(std::move(callbacks), false);
}

}  // namespace

bool AudioEngine::lazyInit() {
  if (s_engine) return true;
  if (!audio::AudioDevice::getInstance()) return false;
  s_engine = new Engine();
  s_engine->loader = std::make_unique<audio::AudioLoader>(on_decoded);
  return true;
}

void AudioEngine::end() {
  Engine* engine = s_engine;
  if (!engine) return;
  // The engine is out of reach of script from here; the callbacks it held go
  // last (the preload ones called with false), once its sounds, buffers and
  // device are gone, so that a script run as they go finds a fresh engine to
  // start if it plays again.
  s_engine = nullptr;
  Dropped dropped;
  std::vector<PreloadCallback> preloads;
  for (auto& entry : engine->players) dropped.push_back(std::move(entry.second.finish));
  for (auto& entry : engine->clips)
    for (auto& callback : entry.second.preloadCallbacks) preloads.push_back(std::move(callback));
  if (engine->scheduler) engine->scheduler->unschedule(kUpdateKey, engine);
  engine->loader.reset();
  engine->players.clear();
  for (auto& profile : named_profiles()) profile.second->ids.clear();
  default_profile().ids.clear();
  if (audio::AudioDevice* device = audio::AudioDevice::getInstance())
    for (auto& entry : engine->clips) device->deleteBuffer(entry.second.buffer);
  engine->clips.clear();
  delete engine;
  audio::AudioDevice::destroyInstance();
  // Each was promised one call: the file will not be ready now.
  fire_preload(std::move(preloads), false);
}

AudioProfile* AudioEngine::getDefaultProfile() { return &default_profile().profile; }

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume, const AudioProfile* profile) {
  if (!lazyInit()) return INVALID_AUDIO_ID;
  // A restarted director dropped the update: it comes back with the next sound.
  ensure_update();
  const std::string fullPath = full_path_of(filePath);
  if (fullPath.empty()) {
    log("AudioEngine::play2d: no file %s", filePath.c_str());
    return INVALID_AUDIO_ID;
  }
  if (static_cast<int>(s_engine->players.size()) >= _maxInstances) {
    log("AudioEngine::play2d: %d sounds are playing already", _maxInstances);
    return INVALID_AUDIO_ID;
  }
  ProfileHelper* helper = helper_for(profile);
  const AudioProfile& limits = helper->profile;
  if (limits.maxInstances > 0 && helper->ids.size() >= limits.maxInstances) return INVALID_AUDIO_ID;
  const double now = now_seconds();
  if (limits.minDelay > 0.0 && helper->lastPlayTime >= 0.0 && now - helper->lastPlayTime < limits.minDelay)
    return INVALID_AUDIO_ID;

  Clip* clip = clip_for(fullPath);
  const int id = s_nextId;
  s_nextId = s_nextId == std::numeric_limits<int>::max() ? 0 : s_nextId + 1;
  Player& player = s_engine->players[id];
  player.path = filePath;
  player.fullPath = fullPath;
  player.loop = loop;
  player.volume = unit_volume(volume);
  player.profile = helper;
  helper->ids.push_back(id);
  helper->lastPlayTime = now;
  Dropped dropped;
  if (clip->state == Clip::State::Ready) start_player(id, player, *clip, dropped);
  return find_player(id) ? id : INVALID_AUDIO_ID;
}

void AudioEngine::setLoop(int audioID, bool loop) {
  Player* player = find_player(audioID);
  if (!player) return;
  player->loop = loop;
  if (player->source) player->source->setLooping(loop);
}

bool AudioEngine::isLoop(int audioID) {
  Player* player = find_player(audioID);
  return player && player->loop;
}

void AudioEngine::setVolume(int audioID, float volume) {
  Player* player = find_player(audioID);
  if (!player) return;
  player->volume = unit_volume(volume);
  if (player->source) player->source->setGain(player->volume);
}

float AudioEngine::getVolume(int audioID) {
  Player* player = find_player(audioID);
  return player ? player->volume : 0.0f;
}

void AudioEngine::pause(int audioID) { set_paused(find_player(audioID), true); }
void AudioEngine::pauseAll() { set_all_paused(true); }
void AudioEngine::resume(int audioID) { set_paused(find_player(audioID), false); }
void AudioEngine::resumeAll() { set_all_paused(false); }

void AudioEngine::stop(int audioID) {
  if (s_engine) FinishCallback dropped = remove_player(audioID);
}

void AudioEngine::stopAll() {
  if (!s_engine) return;
  Dropped dropped;
  for (auto& entry : s_engine->players) dropped.push_back(std::move(entry.second.finish));
  s_engine->players.clear();
  for (auto& profile : named_profiles()) profile.second->ids.clear();
  default_profile().ids.clear();
}

bool AudioEngine::setCurrentTime(int audioID, float sec) {
  Player* player = find_player(audioID);
  // A sound still loading keeps the time for its start: it must be one a sound can have.
  if (!player || !(sec >= 0.0f) || std::isinf(sec)) return false;
  if (!player->source) {
    // Its length is known once decoded: until then only its start is a time it surely has.
    if (sec > 0.0f) {
      log("AudioEngine::setCurrentTime: sound %d is still loading; only 0 can be set before it is ready", audioID);
      return false;
    }
    player->startAt = 0.0f;
    return true;
  }
  auto it = s_engine->clips.find(player->fullPath);
  if (it == s_engine->clips.end() || sec >= it->second.duration) return false;
  if (!player->source->setOffset(sec)) return false;
  // A voice that never played reports no offset until it does.
  if (!player->started) player->startAt = sec;
  return true;
}

float AudioEngine::getCurrentTime(int audioID) {
  Player* player = find_player(audioID);
  if (!player) return 0.0f;
  return player->started ? player->source->offset() : player->startAt;
}

float AudioEngine::getDuration(int audioID) {
  Player* player = find_player(audioID);
  if (!player) return TIME_UNKNOWN;
  auto it = s_engine->clips.find(player->fullPath);
  return it == s_engine->clips.end() ? TIME_UNKNOWN : it->second.duration;
}

AudioEngine::AudioState AudioEngine::getState(int audioID) {
  Player* player = find_player(audioID);
  return player ? player->state : AudioState::ERROR;
}

bool AudioEngine::setPitch(int audioID, float pitch) {
  Player* player = find_player(audioID);
  // OpenAL takes only positive rates.
  if (!player || !(pitch > 0.0f) || std::isinf(pitch)) return false;
  player->pitch = pitch;
  if (player->source) player->source->setPitch(pitch);
  return true;
}

bool AudioEngine::setPos(int audioID, float x, float y, float z) {
  Player* player = find_player(audioID);
  // OpenAL refuses a place that is not finite; the sound stays where it was.
  if (!player || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
  player->pos[0] = x;
  player->pos[1] = y;
  player->pos[2] = z;
  if (player->source) player->source->setPosition(x, y, z);
  return true;
}

void AudioEngine::setFinishCallback(int audioID, const std::function<void(int, const std::string&)>& callback) {
  Player* player = find_player(audioID);
  if (player) player->finish = callback;
}

int AudioEngine::getMaxAudioInstance() { return _maxInstances; }

bool AudioEngine::setMaxAudioInstance(int maxInstances) {
  if (maxInstances <= 0 || maxInstances > kVoiceLimit) return false;
  _maxInstances = maxInstances;
  return true;
}

void AudioEngine::uncache(const std::string& filePath) {
  if (!s_engine) return;
  const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filePath);
  uncache_clip(fullPath);
}

void AudioEngine::uncacheAll() {
  if (!s_engine) return;
  stopAll();
  if (!s_engine) return;  // ended by a script as the callbacks went
  std::vector<std::string> paths;
  for (auto& entry : s_engine->clips) paths.push_back(entry.first);
  for (const std::string& path : paths) {
    if (!s_engine) return;
    uncache_clip(path);
  }
}

AudioProfile* AudioEngine::getProfile(int audioID) {
  Player* player = find_player(audioID);
  return player && player->profile ? &player->profile->profile : nullptr;
}

AudioProfile* AudioEngine::getProfile(const std::string& profileName) {
  auto& profiles = named_profiles();
  auto it = profiles.find(profileName);
  return it == profiles.end() ? nullptr : &it->second->profile;
}

void AudioEngine::preload(const std::string& filePath, std::function<void(bool)> callback) {
  const std::string fullPath = lazyInit() ? full_path_of(filePath) : std::string();
  if (fullPath.empty()) {
    if (s_engine) log("AudioEngine::preload: no file %s", filePath.c_str());
    if (callback) callback(false);
    return;
  }
  ensure_update();
  Clip* clip = clip_for(fullPath);
  if (clip->state == Clip::State::Ready) {
    if (callback) callback(true);
    return;
  }
  if (callback) clip->preloadCallbacks.push_back(std::move(callback));
}

int AudioEngine::getPlayingAudioCount() { return s_engine ? static_cast<int>(s_engine->players.size()) : 0; }

}  // namespace experimental
}  // namespace mirel2d
