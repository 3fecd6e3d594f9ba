/*
 * Wraps OpenAL output. The device singleton opens the default device and makes its context
 * current; buffers and sources are then created in that context. A sound goes from PCM through
 * createBuffer to a buffer name, which AudioSource::create attaches to a new voice. Sources must
 * go before their buffers, and both before the device. Creation steps clear the OpenAL error
 * first, so the check after them sees only their own failure.
 */
#include "audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <limits>

#include "audio/AudioDecoder.h"
#include "base/Log.h"

namespace mirel2d {
namespace audio {

namespace {
AudioDevice* s_device = nullptr;
}

// The instance is stored only after open succeeds, so a failed attempt leaves nothing behind and
// the next call tries again.
AudioDevice* AudioDevice::getInstance() {
  if (s_device) return s_device;
  auto* device = new AudioDevice();
  if (!device->open()) {
    delete device;
    return nullptr;
  }
  s_device = device;
  return s_device;
}

void AudioDevice::destroyInstance() {
  delete s_device;
  s_device = nullptr;
}

// The members are set only once the context is current; on failure everything acquired is released
// here, and the destructor sees a null device.
bool AudioDevice::open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    log("audio: no output device could be opened");
    return false;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    log("audio: the output device gave no context");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return false;
  }
  _device = device;
  _context = context;
  return true;
}

AudioDevice::~AudioDevice() {
  if (!_device) return;
  // A context has to be released as current before it is destroyed, and destroyed before its
  // device can close.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(_context));
  alcCloseDevice(static_cast<ALCdevice*>(_device));
}

unsigned AudioDevice::createBuffer(const PcmAudio& pcm) {
  const size_t bytes = pcm.samples.size() * sizeof(int16_t);
  // OpenAL takes the size as a signed ALsizei, so a larger byte count would not survive the cast
  // below.
  if (pcm.samples.empty() || bytes > static_cast<size_t>(std::numeric_limits<ALsizei>::max())) {
    log("audio: a sound of %zu bytes cannot be played", bytes);
    return 0;
  }
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) {
    log("audio: no buffer could be made");
    return 0;
  }
  // alBufferData copies the samples, so the PCM may be freed afterwards. Any channel count other
  // than 2 is taken as mono.
  alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
               static_cast<ALsizei>(bytes), pcm.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    log("audio: the sound could not be handed to the device");
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  return buffer;
}

void AudioDevice::deleteBuffer(unsigned buffer) {
  if (!buffer) return;
  ALuint b = buffer;
  alDeleteBuffers(1, &b);
}

std::unique_ptr<AudioSource> AudioSource::create(unsigned buffer) {
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    log("audio: no free voice left");
    return nullptr;
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  // Sounds are heard as they are, not placed around the listener.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  // The constructor is private, which rules out std::make_unique here.
  return std::unique_ptr<AudioSource>(new AudioSource(source));
}

AudioSource::~AudioSource() {
  ALuint source = _source;
  alSourceStop(source);
  // OpenAL refuses to delete a buffer still attached to a source, so detaching lets the buffer be
  // freed later.
  alSourcei(source, AL_BUFFER, 0);
  alDeleteSources(1, &source);
}

void AudioSource::play() { alSourcePlay(_source); }
void AudioSource::pause() { alSourcePause(_source); }
void AudioSource::stop() { alSourceStop(_source); }
void AudioSource::setLooping(bool loop) { alSourcei(_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); }
void AudioSource::setGain(float gain) { alSourcef(_source, AL_GAIN, gain); }
void AudioSource::setPitch(float pitch) { alSourcef(_source, AL_PITCH, pitch); }
void AudioSource::setPosition(float x, float y, float z) { alSource3f(_source, AL_POSITION, x, y, z); }

// False when OpenAL rejects the offset, such as one beyond the end of the buffer.
bool AudioSource::setOffset(float seconds) {
  alGetError();
  alSourcef(_source, AL_SEC_OFFSET, seconds);
  return alGetError() == AL_NO_ERROR;
}

float AudioSource::offset() const {
  ALfloat seconds = 0.0f;
  alGetSourcef(_source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

bool AudioSource::stopped() const {
  // Preset so that a failed query counts as stopped. A paused voice does not.
  ALint state = AL_STOPPED;
  alGetSourcei(_source, AL_SOURCE_STATE, &state);
  return state == AL_STOPPED || state == AL_INITIAL;
}

}  // namespace audio
}  // namespace mirel2d
