/*
 * Turns a sound file into interleaved 16-bit samples. decodeAudioFile looks at the first bytes,
 * then hands the file to the WAVE reader, to vorbisfile or to mpg123. Each path checks the channel
 * count and sample rate before it stores samples, and holds the total to the same limit. Failure
 * is a false result with the reason in error; out may then hold a partial sound, so callers go by
 * the result. No state is kept between calls.
 */
#include "audio/AudioDecoder.h"

#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace mirel2d {
namespace audio {

namespace {

// About 50 minutes of stereo 44.1 kHz: a sound file longer than that is refused.
constexpr size_t kMaxSamples = size_t(256) * 1024 * 1024;
constexpr int kMaxSampleRate = 768000;

// Built byte by byte, so neither the alignment of p nor the host's byte order matters: 0x34 0x12
// gives 0x1234.
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Full scale 1.0 becomes 32767 and -1.0 becomes -32767; louder input is clamped, so -2.0 gives
// -32768. The clamp comes before the cast because converting an out-of-range double to an integer
// is undefined.
int16_t clamp_to_16(double v) {
  if (!(v == v)) return 0;  // NaN
  v = std::round(v * 32767.0);
  return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

bool check_layout(int channels, long rate, std::string& error) {
  if (channels < 1 || channels > 2) {
    error = "only mono and stereo sounds are played (" + std::to_string(channels) + " channels)";
    return false;
  }
  if (rate <= 0 || rate > kMaxSampleRate) {
    error = "unsupported sample rate " + std::to_string(rate);
    return false;
  }
  return true;
}

// Appends decoded little-endian 16-bit samples, within the length limit.
bool append_samples(PcmAudio& out, const void* bytes, size_t size, std::string& error) {
  // Sizes are in bytes and the limit is in samples over all channels; an odd last byte is dropped.
  size_t n = size / 2;
  if (out.samples.size() + n > kMaxSamples) {
    error = "the sound is too long";
    return false;
  }
  size_t at = out.samples.size();
  out.samples.resize(at + n);
  std::memcpy(out.samples.data() + at, bytes, n * 2);
  return true;
}

bool read_file(const std::string& path, std::vector<unsigned char>& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Once ov_fopen has succeeded, each way out goes through ov_clear, which also closes the file.
bool decode_vorbis(const std::string& path, PcmAudio& out, std::string& error) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    error = "not a readable Ogg Vorbis file";
    return false;
  }
  vorbis_info* info = ov_info(&vf, -1);
  bool ok = info && check_layout(info->channels, info->rate, error);
  if (ok) {
    out.channels = info->channels;
    out.sampleRate = static_cast<int>(info->rate);
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    // Reserving only saves reallocations. The total can be negative when the length is unknown,
    // and append_samples enforces the limit on what is really decoded.
    if (total > 0 && static_cast<size_t>(total) * out.channels <= kMaxSamples)
      out.samples.reserve(static_cast<size_t>(total) * out.channels);
    char buffer[16384];
    int section = 0;
    for (;;) {
      // Asks for signed 16-bit words; the result is a count of bytes, with 0 at the end of the
      // stream and negative values for errors.
      long got = ov_read(&vf, buffer, sizeof buffer, 0 /* little endian */, 2, 1, &section);
      if (got == 0) break;
      if (got == OV_HOLE) continue;  // a gap in the stream: keep going
      if (got < 0) {
        error = "damaged Ogg Vorbis data";
        ok = false;
        break;
      }
      if (!append_samples(out, buffer, static_cast<size_t>(got), error)) {
        ok = false;
        break;
      }
    }
  }
  ov_clear(&vf);
  return ok;
}

bool decode_mp3(const std::string& path, PcmAudio& out, std::string& error) {
  int err = MPG123_OK;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  if (!mh) {
    error = "the MP3 decoder could not start";
    return false;
  }
  bool ok = false;
  long rate = 0;
  int channels = 0, encoding = 0;
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  // Clears the accepted formats, then allows only signed 16-bit output, the one layout
  // append_samples can store.
  mpg123_format_none(mh);
  for (long r : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
    mpg123_format(mh, r, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  // mpg123_getformat has to read up to the first frame, so a file without MPEG audio can already
  // fail here.
  if (mpg123_open(mh, path.c_str()) != MPG123_OK || mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK) {
    error = "not a readable MP3 file";
  } else if (check_layout(channels, rate, error)) {
    out.channels = channels;
    out.sampleRate = static_cast<int>(rate);
    unsigned char buffer[16384];
    ok = true;
    for (;;) {
      size_t done = 0;
      int rc = mpg123_read(mh, buffer, sizeof buffer, &done);
      // Stored before rc is examined, because a call that reports the end or an error may still
      // have delivered bytes.
      if (!append_samples(out, buffer, done, error)) {
        ok = false;
        break;
      }
      if (rc == MPG123_DONE) break;
      if (rc == MPG123_NEW_FORMAT) continue;
      if (rc != MPG123_OK) {
        error = "damaged MP3 data";
        ok = false;
        break;
      }
    }
    // A stream that ends without a single sample counts as a failure, so success means there is
    // something to play.
    if (ok && out.samples.empty()) {
      error = "no MP3 frames";
      ok = false;
    }
  }
  mpg123_close(mh);
  mpg123_delete(mh);
  return ok;
}

bool looks_like_mp3(const std::vector<unsigned char>& b, const std::string& path) {
  if (b.size() >= 3 && std::memcmp(b.data(), "ID3", 3) == 0) return true;
  // An MPEG frame starts with eleven set bits: 0xFF, then a byte whose top three bits are set, as
  // in 0xFF 0xFB.
  if (b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0) return true;
  // With neither a tag nor a frame at the start, the extension decides, in any letter case.
  std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : "";
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".mp3";
}

}  // namespace

// Walks the chunks after the 12-byte header, remembers the format and converts the first data
// chunk it meets. Chunks of other kinds are skipped.
bool decodeWav(const unsigned char* data, size_t size, PcmAudio& out, std::string& error) {
  out = PcmAudio();
  if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    error = "not a WAVE file";
    return false;
  }
  int format = 0, channels = 0, bits = 0, blockAlign = 0;
  long rate = 0;
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= size) {
    const unsigned char* chunk = data + pos;
    size_t length = le32(chunk + 4);
    // Cannot wrap, as the loop condition guarantees the 8 header bytes; with the cut below, body
    // never reaches past the end of the image.
    size_t available = size - pos - 8;
    // Writers that never went back to fill in a size leave it too large.
    if (length > available) length = available;
    const unsigned char* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16) break;
      format = le16(body);
      channels = le16(body + 2);
      rate = static_cast<long>(le32(body + 4));
      blockAlign = le16(body + 12);
      bits = le16(body + 14);
      // The sub-format identifier starts at byte 24, and its first two bytes hold the plain format
      // code, so at least 26 bytes are needed.
      if (format == 0xFFFE && length >= 26) format = le16(body + 24);  // the extensible form's sub-format
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "the WAVE data comes before its format";
        return false;
      }
      const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      const bool floats = format == 3 && (bits == 32 || bits == 64);
      if (!pcm && !floats) {
        error = "unsupported WAVE encoding (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)";
        return false;
      }
      if (!check_layout(channels, rate, error)) return false;
      const int bytes = bits / 8;
      // Samples are read at a stride of exactly their own size, so padded layouts are refused:
      // 24-bit stereo must have blocks of 3 * 2 = 6 bytes.
      if (blockAlign != bytes * channels) {
        error = "inconsistent WAVE block size";
        return false;
      }
      size_t count = length / static_cast<size_t>(bytes);
      // Drops an incomplete last frame: 10 bytes of 16-bit stereo are 5 samples, of which 4 are
      // kept.
      count -= count % static_cast<size_t>(channels);
      if (count > kMaxSamples) {
        error = "the sound is too long";
        return false;
      }
      out.channels = channels;
      out.sampleRate = static_cast<int>(rate);
      out.samples.resize(count);
      for (size_t i = 0; i < count; ++i) {
        const unsigned char* s = body + i * bytes;
        int16_t v = 0;
        if (floats && bits == 32) {
          float f;
          // Copied rather than read through a cast pointer, since chunk data may be unaligned for
          // a float.
          std::memcpy(&f, s, 4);
          v = clamp_to_16(f);
        } else if (floats) {
          double d;
          std::memcpy(&d, s, 8);
          v = clamp_to_16(d);
        } else if (bits == 8) {
          // 8-bit WAVE samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0
          // and 255 becomes 32512.
          v = static_cast<int16_t>((static_cast<int>(s[0]) - 128) << 8);
        } else {
          // The two most significant bytes of a little-endian sample.
          v = static_cast<int16_t>(le16(s + bytes - 2));
        }
        out.samples[i] = v;
      }
      return true;
    }
    // Chunks are padded to an even length, so one of 5 bytes advances by 8 + 5 + 1 = 14.
    pos += 8 + length + (length & 1);
  }
  error = haveFormat ? "no WAVE data" : "no WAVE format";
  return false;
}

bool decodeAudioFile(const std::string& path, PcmAudio& out, std::string& error) {
  out = PcmAudio();
  std::vector<unsigned char> head(12);
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = "cannot open the file";
      return false;
    }
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // A short file leaves fewer than 12 bytes, and the size checks below rely on the real count.
    head.resize(static_cast<size_t>(in.gcount()));
  }
  if (head.size() >= 12 && std::memcmp(head.data(), "RIFF", 4) == 0) {
    std::vector<unsigned char> bytes;
    if (!read_file(path, bytes, error)) return false;
    return decodeWav(bytes.data(), bytes.size(), out, error);
  }
  if (head.size() >= 4 && std::memcmp(head.data(), "OggS", 4) == 0) return decode_vorbis(path, out, error);
  // Tried last because its test is the weakest: a RIFF or Ogg file named .mp3 has already gone to
  // its own decoder.
  if (looks_like_mp3(head, path)) return decode_mp3(path, out, error);
  error = "unknown sound format (WAV, Ogg Vorbis and MP3 are played)";
  return false;
}

}  // namespace audio
}  // namespace mirel2d
