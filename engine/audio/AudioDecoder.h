#pragma once
// Whole-file decoding of sound files into 16-bit PCM: WAV (our own reader),
// Ogg Vorbis and MP3. Pure functions of the file: safe on any thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mirel2d {
namespace audio {

struct PcmAudio {
  int channels = 0;              // 1 or 2
  int sampleRate = 0;            // frames per second
  std::vector<int16_t> samples;  // interleaved

  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double duration() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

// Decodes the file at path, chosen by its content; false with the reason in
// error (unknown format, damaged file, too long, too many channels).
bool decodeAudioFile(const std::string& path, PcmAudio& out, std::string& error);

// A RIFF WAVE image: PCM of 8, 16, 24 or 32 bits, or 32/64-bit float.
bool decodeWav(const unsigned char* data, size_t size, PcmAudio& out, std::string& error);

}  // namespace audio
}  // namespace mirel2d
