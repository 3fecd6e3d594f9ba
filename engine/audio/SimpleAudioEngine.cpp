#include "audio/SimpleAudioEngine.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioEngine.h"

namespace MirelAudrel {

namespace {

using AE = mirel2d::experimental::AudioEngine;
using State = AE::AudioState;

SimpleAudioEngine* s_instance = nullptr;
// Changes whenever the player is ended: a call that may run script (a sound's
// finish callback goes as it stops) checks it before it touches the player again.
unsigned s_generation = 0;

float clamp_unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
std::string path_of(const char* p) { return p ? p : ""; }

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
  if (!s_instance) s_instance = new SimpleAudioEngine();
  return s_instance;
}

void SimpleAudioEngine::end() {
  SimpleAudioEngine* ended = s_instance;
  s_instance = nullptr;
  ++s_generation;
  delete ended;
}

SimpleAudioEngine::~SimpleAudioEngine() {
  stopBackgroundMusic();
  stopAllEffects();
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* filePath) { AE::preload(path_of(filePath)); }

void SimpleAudioEngine::playBackgroundMusic(const char* filePath, bool loop) {
  const int old = _musicId;
  const std::string path = path_of(filePath);
  _musicId = AE::INVALID_AUDIO_ID;
  _musicPath = path;
  _musicLoop = loop;
  _musicPaused = false;
  const float volume = _musicVolume;
  const unsigned generation = s_generation;
  AE::stop(old);
  if (generation != s_generation) return;  // ended by the script the stop ran
  const int id = AE::play2d(path, loop, volume);
  if (generation != s_generation) {
    AE::stop(id);  // nobody plays it any more
    return;
  }
  _musicId = id;
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
  const int id = _musicId;
  const std::string path = releaseData ? _musicPath : std::string();
  _musicId = AE::INVALID_AUDIO_ID;
  // Nothing of the player is touched after: the stop may run script that ends it.
  AE::stop(id);
  if (!path.empty()) AE::uncache(path);
}

void SimpleAudioEngine::pauseBackgroundMusic() {
  AE::pause(_musicId);
  _musicPaused = true;
}

void SimpleAudioEngine::resumeBackgroundMusic() {
  AE::resume(_musicId);
  _musicPaused = false;
}

void SimpleAudioEngine::rewindBackgroundMusic() {
  if (_musicPath.empty()) return;
  if (AE::getState(_musicId) == State::ERROR || !AE::setCurrentTime(_musicId, 0.0f))
    playBackgroundMusic(_musicPath.c_str(), _musicLoop);
}

bool SimpleAudioEngine::willPlayBackgroundMusic() { return AE::getState(_musicId) != State::ERROR; }

bool SimpleAudioEngine::isBackgroundMusicPlaying() {
  State state = AE::getState(_musicId);
  // A music paused while it is still decoded stays "initializing" till it is ready.
  return state == State::PLAYING || (state == State::INITIALIZING && !_musicPaused);
}

float SimpleAudioEngine::getBackgroundMusicVolume() { return _musicVolume; }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
  _musicVolume = clamp_unit(volume);
  AE::setVolume(_musicId, _musicVolume);
}

float SimpleAudioEngine::getEffectsVolume() { return _effectsVolume; }

void SimpleAudioEngine::setEffectsVolume(float volume) {
  _effectsVolume = clamp_unit(volume);
  pruneEffects();
  for (const auto& e : _effects) AE::setVolume(e.second.audioId, e.second.gain * _effectsVolume);
}

unsigned int SimpleAudioEngine::playEffect(const char* filePath, bool loop, float pitch, float pan, float gain) {
  pruneEffects();
  gain = clamp_unit(gain);
  const unsigned generation = s_generation;
  int audioId = AE::play2d(path_of(filePath), loop, gain * _effectsVolume);
  if (audioId == AE::INVALID_AUDIO_ID) return 0;
  if (generation != s_generation) {
    AE::stop(audioId);
    return 0;
  }
  // A rate OpenAL cannot take (0, negative, NaN) plays the effect as recorded.
  if (pitch != 1.0f) AE::setPitch(audioId, pitch);
  if (pan != 0.0f && !std::isnan(pan)) {
    // On the unit circle in front of the listener: panned without getting quieter.
    float x = std::clamp(pan, -1.0f, 1.0f);
    AE::setPos(audioId, x, 0.0f, -std::sqrt(1.0f - x * x));
  }
  unsigned int id = _nextEffect++;
  if (_nextEffect == 0) _nextEffect = 1;
  _effects[id] = Effect{audioId, gain};
  return id;
}

int SimpleAudioEngine::effectAudio(unsigned int soundId) {
  auto it = _effects.find(soundId);
  return it == _effects.end() ? AE::INVALID_AUDIO_ID : it->second.audioId;
}

void SimpleAudioEngine::pruneEffects() {
  for (auto it = _effects.begin(); it != _effects.end();)
    it = AE::getState(it->second.audioId) == State::ERROR ? _effects.erase(it) : std::next(it);
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId) { AE::pause(effectAudio(soundId)); }
void SimpleAudioEngine::resumeEffect(unsigned int soundId) { AE::resume(effectAudio(soundId)); }

void SimpleAudioEngine::pauseAllEffects() {
  for (const auto& e : _effects) AE::pause(e.second.audioId);
}

void SimpleAudioEngine::resumeAllEffects() {
  for (const auto& e : _effects) AE::resume(e.second.audioId);
}

void SimpleAudioEngine::stopEffect(unsigned int soundId) {
  const int audioId = effectAudio(soundId);
  _effects.erase(soundId);
  // Last: the stop may run script that ends the player.
  AE::stop(audioId);
}

void SimpleAudioEngine::stopAllEffects() {
  // Taken out first: a stop drops the sound's finish callback, which may run
  // script that plays or stops effects.
  std::unordered_map<unsigned int, Effect> effects;
  effects.swap(_effects);
  for (const auto& e : effects) AE::stop(e.second.audioId);
}

void SimpleAudioEngine::preloadEffect(const char* filePath) { AE::preload(path_of(filePath)); }

void SimpleAudioEngine::unloadEffect(const char* filePath) {
  const unsigned generation = s_generation;
  AE::uncache(path_of(filePath));
  if (generation == s_generation) pruneEffects();  // else ended by the script the stops ran
}

}  // namespace MirelAudrel
