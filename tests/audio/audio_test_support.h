#pragma once
// Sound files made by the tests themselves, and reading back what the device played.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "audio/AudioDecoder.h"
#include "base/Director.h"
#include "base/Scheduler.h"

namespace audio_test {

inline void put16(std::string& s, uint32_t v) { s.push_back(char(v & 0xff)), s.push_back(char((v >> 8) & 0xff)); }
inline void put32(std::string& s, uint32_t v) { put16(s, v & 0xffff), put16(s, v >> 16); }

// A WAVE image of the given encoding (1 = PCM, 3 = float) holding `samples`
// (values in [-1, 1], interleaved) at `bits` bits.
inline std::string wav_image(const std::vector<double>& samples, int channels, int rate, int format, int bits) {
  std::string data;
  for (double v : samples) {
    if (format == 3 && bits == 32) {
      float f = static_cast<float>(v);
      uint32_t u;
      std::memcpy(&u, &f, 4);
      put32(data, u);
    } else if (format == 3) {
      uint64_t u;
      std::memcpy(&u, &v, 8);
      put32(data, uint32_t(u)), put32(data, uint32_t(u >> 32));
    } else if (bits == 8) {
      data.push_back(char(uint8_t(std::lround(v * 127.0) + 128)));
    } else {
      int64_t full = std::llround(v * double((int64_t(1) << (bits - 1)) - 1));
      for (int b = 0; b < bits / 8; ++b) data.push_back(char((full >> (8 * b)) & 0xff));
    }
  }
  std::string out = "RIFF";
  put32(out, uint32_t(4 + 8 + 16 + 8 + data.size()));
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, uint32_t(format));
  put16(out, uint32_t(channels));
  put32(out, uint32_t(rate));
  put32(out, uint32_t(rate * channels * bits / 8));
  put16(out, uint32_t(channels * bits / 8));
  put16(out, uint32_t(bits));
  out += "data";
  put32(out, uint32_t(data.size()));
  return out + data;
}

inline std::vector<double> sine(double hz, double seconds, int rate, double amplitude = 0.5) {
  std::vector<double> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(2 * M_PI * hz * double(i) / rate);
  return s;
}

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder of this process whose out.wav receives what the device plays:
// OpenAL's "wave" backend is chosen through ALSOFT_CONF. OpenAL reads its
// configuration once per process, so every fixture of the process shares this
// one folder (made on the first call, removed at exit); a folder per fixture
// would leave the device writing into the first fixture's removed folder.
inline std::filesystem::path wave_device_dir() {
  static const struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("mx_audio_device_" + std::to_string(::getpid()));
    Folder() {
      std::filesystem::create_directories(path);
      write_file((path / "alsoft.conf").string(),
                 "[general]\ndrivers=wave\nfrequency=44100\nchannels=stereo\nsample-type=int16\n[wave]\nfile=" +
                     (path / "out.wav").string() + "\n");
      ::setenv("ALSOFT_CONF", (path / "alsoft.conf").c_str(), 1);
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } folder;
  return folder.path;
}

// Frames of the main loop until done() or the time runs out.
inline bool run_frames(const std::function<bool()>& done, double seconds = 5.0) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    mirel2d::Director::getInstance()->getScheduler()->update(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Zero crossings per second of the first channel, over its loud part.
inline double frequency_of(const mirel2d::audio::PcmAudio& pcm) {
  size_t crossings = 0, first = 0, last = 0;
  int previous = 0;
  for (size_t f = 0; f < pcm.frames(); ++f) {
    int v = pcm.samples[f * pcm.channels];
    if (std::abs(v) < 500) continue;
    int sign = v > 0 ? 1 : -1;
    if (previous != 0 && sign != previous) {
      if (crossings == 0) first = f;
      last = f;
      ++crossings;
    }
    previous = sign;
  }
  return crossings > 2 ? (crossings - 1) / 2.0 * pcm.sampleRate / double(last - first) : 0.0;
}

}  // namespace audio_test
