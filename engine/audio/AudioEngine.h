#pragma once
// The audio engine scripts reach as jsb.AudioEngine: sounds are decoded on a
// worker thread, played through the OpenAL device and controlled by the id
// play2d gives. Everything here, callbacks included, runs on the main thread.

#include <functional>
#include <string>

namespace mirel2d {
namespace experimental {

// Limits that play2d applies to the sounds played with a profile of that name.
class AudioProfile {
 public:
  AudioProfile() = default;
  std::string name;
  unsigned int maxInstances = 0;  // 0: no limit of its own
  double minDelay = 0.0;          // seconds between two starts, 0: none
};

class AudioEngine {
 public:
  enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };
  static constexpr int INVALID_AUDIO_ID = -1;
  static const float TIME_UNKNOWN;

  // The most sounds playing at once (all profiles together).
  static int _maxInstances;

  static bool lazyInit();
  // Stops every sound (no finish callbacks), frees every buffer, closes the
  // device; preloads still waiting hear false.
  static void end();

  static AudioProfile* getDefaultProfile();
  // The id of the new sound, or INVALID_AUDIO_ID (logged) when it cannot play.
  static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f,
                    const AudioProfile* profile = nullptr);

  static void setLoop(int audioID, bool loop);
  static bool isLoop(int audioID);
  static void setVolume(int audioID, float volume);
  static float getVolume(int audioID);
  static void pause(int audioID);
  static void pauseAll();
  static void resume(int audioID);
  static void resumeAll();
  // Ends the sound at once; its finish callback is dropped without a call.
  static void stop(int audioID);
  static void stopAll();
  // False for a time the sound does not have; a sound still loading takes only 0.
  static bool setCurrentTime(int audioID, float sec);
  static float getCurrentTime(int audioID);
  static float getDuration(int audioID);
  static AudioState getState(int audioID);
  static bool setPos(int audioID, float x, float y, float z);
  // Playback rate of the sound (1 as recorded, 2 an octave up and twice as
  // fast); false for an unknown sound or a rate that is not positive.
  static bool setPitch(int audioID, float pitch);

  // Called once with (id, path as given to play2d) when the sound has played
  // to its end; dropped after that call, or when the sound is stopped or uncached.
  static void setFinishCallback(int audioID, const std::function<void(int, const std::string&)>& callback);

  static int getMaxAudioInstance();
  static bool setMaxAudioInstance(int maxInstances);

  // Stops the sounds that use the file, then frees its buffer.
  static void uncache(const std::string& filePath);
  static void uncacheAll();

  static AudioProfile* getProfile(int audioID);
  static AudioProfile* getProfile(const std::string& profileName);

  static void preload(const std::string& filePath) { preload(filePath, nullptr); }
  // The callback is called once with whether the file can be played, then dropped.
  static void preload(const std::string& filePath, std::function<void(bool isSuccess)> callback);

  // Sounds known to the engine (playing, paused or waiting for their file).
  static int getPlayingAudioCount();
};

}  // namespace experimental
}  // namespace mirel2d
