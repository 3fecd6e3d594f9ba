#include "audio/SimpleAudioEngine.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioEngine.h"

namespace MirelAudrel {

namespace {

using AE = mirel2d::experimental::AudioEngine;
using State = AE::AudioState;

SimpleAudioEngine* s_instance = nullptr;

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
  delete ended;
}

SimpleAudioEngine::~SimpleAudioEngine() {
  stopBackgroundMusic();
  stopAllEffects();
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* filePath) { AE::preload(path_of(filePath)); }

void SimpleAudioEngine::playBackgroundMusic(const char* filePath, bool loop) {
  AE::stop(_musicId);
  _musicPath = path_of(filePath);
  _musicLoop = loop;
  _musicPaused = false;
  _musicId = AE::play2d(_musicPath, loop, _musicVolume);
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
  AE::stop(_musicId);
  _musicId = AE::INVALID_AUDIO_ID;
  if (releaseData && !_musicPath.empty()) AE::uncache(_musicPath);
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
  int audioId = AE::play2d(path_of(filePath), loop, gain * _effectsVolume);
  if (audioId == AE::INVALID_AUDIO_ID) return 0;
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
  AE::stop(effectAudio(soundId));
  _effects.erase(soundId);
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
  AE::uncache(path_of(filePath));
  pruneEffects();
}

}  // namespace MirelAudrel
