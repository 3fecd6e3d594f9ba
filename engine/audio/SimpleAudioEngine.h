#pragma once
// The simple player scripts reach as mx.AudioEngine: one background music and
// any number of sound effects, over the audio engine's OpenAL output. A plain
// singleton (not reference-counted); main thread only.

#include <string>
#include <unordered_map>

namespace MirelAudrel {

class SimpleAudioEngine {
 public:
  static SimpleAudioEngine* getInstance();
  // Stops what the player plays and deletes it; getInstance makes a new one.
  static void end();

  virtual ~SimpleAudioEngine();
  SimpleAudioEngine(const SimpleAudioEngine&) = delete;
  SimpleAudioEngine& operator=(const SimpleAudioEngine&) = delete;

  void preloadBackgroundMusic(const char* filePath);
  // Replaces the music that plays, if any.
  void playBackgroundMusic(const char* filePath, bool loop = false);
  // releaseData also frees the music's decoded sound.
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  // From its start, played again when it had ended.
  void rewindBackgroundMusic();
  // Music was started and is neither stopped nor ended.
  bool willPlayBackgroundMusic();
  // Playing, or about to once decoded.
  bool isBackgroundMusicPlaying();
  float getBackgroundMusicVolume();
  void setBackgroundMusicVolume(float volume);

  float getEffectsVolume();
  // Scales every effect's own gain, those playing included.
  void setEffectsVolume(float volume);
  // The effect's id (never 0), or 0 when it cannot play. pitch is the
  // playback rate (2 an octave up; not positive: as recorded); pan in [-1, 1]
  // places it left to right.
  unsigned int playEffect(const char* filePath, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                          float gain = 1.0f);
  void pauseEffect(unsigned int soundId);
  void pauseAllEffects();
  void resumeEffect(unsigned int soundId);
  void resumeAllEffects();
  void stopEffect(unsigned int soundId);
  void stopAllEffects();
  void preloadEffect(const char* filePath);
  // Stops the effects of that file and frees its decoded sound.
  void unloadEffect(const char* filePath);

 protected:
  SimpleAudioEngine() = default;

 private:
  struct Effect {
    int audioId;
    float gain;
  };
  // Forgets effects that have ended.
  void pruneEffects();
  int effectAudio(unsigned int soundId);

  int _musicId = -1;
  std::string _musicPath;
  bool _musicLoop = false;
  bool _musicPaused = false;
  float _musicVolume = 1.0f;
  float _effectsVolume = 1.0f;
  unsigned int _nextEffect = 1;
  std::unordered_map<unsigned int, Effect> _effects;
};

}  // namespace MirelAudrel
