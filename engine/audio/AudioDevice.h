#pragma once
// The OpenAL output: one device and context for the process, buffers made
// from decoded PCM, and sources that play them. Main thread only.

#include <memory>

namespace mirel2d {
namespace audio {

struct PcmAudio;

class AudioDevice {
 public:
  // Opens the default device on first use; null when there is none (logged once per try).
  static AudioDevice* getInstance();
  // Closes the device: every buffer and source must be gone before.
  static void destroyInstance();

  // An OpenAL buffer holding the sound, or 0 (logged).
  unsigned createBuffer(const PcmAudio& pcm);
  void deleteBuffer(unsigned buffer);

  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

 private:
  AudioDevice() = default;
  bool open();

  void* _device = nullptr;   // ALCdevice
  void* _context = nullptr;  // ALCcontext
};

// One voice playing one buffer.
class AudioSource {
 public:
  // Null when the device has no free voice left (logged).
  static std::unique_ptr<AudioSource> create(unsigned buffer);
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  void play();
  void pause();
  void stop();
  void setLooping(bool loop);
  void setGain(float gain);
  // Playback rate: 2 plays an octave up (and twice as fast).
  void setPitch(float pitch);
  void setPosition(float x, float y, float z);
  // Seconds from the start of the buffer.
  bool setOffset(float seconds);
  float offset() const;
  // Played to its end (or never started).
  bool stopped() const;

 private:
  explicit AudioSource(unsigned source) : _source(source) {}
  unsigned _source;
};

}  // namespace audio
}  // namespace mirel2d
