// Decoding: our WAVE reader over every encoding it accepts and the files it
// must refuse, and the Vorbis and MP3 decoders on files sox made.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/AudioDecoder.h"
#include "audio_test_support.h"

using namespace audio_test;
using mirel2d::audio::PcmAudio;

namespace {

// One row of the encoding table: format is the WAVE format code, 1 for the integer PCM rows and 3
// for the float ones, and bits is the width of one sample of one channel.
struct WavCase {
  const char* name;
  int channels, rate, format, bits;
  int tolerance;  // in 16-bit steps
};

TEST(WavReader, DecodesEveryEncodingTo16Bit) {
  // The tolerance follows the width of the source: one 8-bit step spans 256 16-bit steps, so that
  // row gets 300, while the wider encodings may be off by 1 or 2 at most.
  const WavCase cases[] = {
      {"pcm 8-bit mono", 1, 8000, 1, 8, 300},      {"pcm 16-bit mono", 1, 22050, 1, 16, 1},
      {"pcm 24-bit stereo", 2, 44100, 1, 24, 2},   {"pcm 32-bit mono", 1, 48000, 1, 32, 2},
      {"float 32-bit stereo", 2, 44100, 3, 32, 1}, {"float 64-bit mono", 1, 16000, 3, 64, 1},
  };
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> samples = sine(440, 0.05, c.rate);
    std::vector<double> interleaved;
    // The second channel is the first one negated, so a decoder that swaps, merges or repeats
    // channels gives samples of the wrong sign.
    for (double v : samples)
      for (int ch = 0; ch < c.channels; ++ch) interleaved.push_back(ch == 0 ? v : -v);
    std::string image = wav_image(interleaved, c.channels, c.rate, c.format, c.bits);
    PcmAudio pcm;
    std::string error;
    ASSERT_TRUE(
        mirel2d::audio::decodeWav(reinterpret_cast<const unsigned char*>(image.data()), image.size(), pcm, error))
        << error;
    EXPECT_EQ(pcm.channels, c.channels);
    EXPECT_EQ(pcm.sampleRate, c.rate);
    // Frames count one sample per channel, hence the comparison with the mono signal. It has to be
    // an ASSERT: the loop below indexes pcm.samples by the expected length and would run past a
    // short result.
    ASSERT_EQ(pcm.frames(), samples.size());
    EXPECT_NEAR(pcm.duration(), 0.05, 1.0 / c.rate);
    // The stride is odd so that stereo files get both channels checked: indices 0, 14, 28 fall on
    // the first, 7, 21, 35 on the second.
    for (size_t i = 0; i < interleaved.size(); i += 7)
      ASSERT_NEAR(pcm.samples[i], interleaved[i] * 32767.0, c.tolerance) << "sample " << i;
  }
}

TEST(WavReader, RefusesWhatItCannotPlay) {
  std::string good = wav_image(sine(440, 0.01, 8000), 1, 8000, 1, 16);
  // Bytes 0-11 are the RIFF header, 12-35 the format chunk (8 bytes of header, 16 of fields) and
  // the data chunk starts at 36; this puts the data chunk ahead of the format chunk.
  std::string dataFirst = good.substr(0, 12) + good.substr(36) + good.substr(12, 24);
  std::string badAlign = good;
  badAlign[32] = 4;  // block size of a 16-bit mono file is 2
  // Here error is a fragment the message must contain, so its other words may change freely. The
  // 12-bit row patches byte 34, the low byte of the bits per sample, in an otherwise valid file.
  const struct {
    const char* name;
    std::string image;
    const char* error;
  } cases[] = {
      {"not a RIFF file", "hello, this is no sound", "not a WAVE file"},
      {"too short", "RIFF", "not a WAVE file"},
      {"three channels", wav_image(sine(440, 0.01, 8000), 3, 8000, 1, 16), "3 channels"},
      {"ADPCM", wav_image(sine(440, 0.01, 8000), 1, 8000, 2, 16), "unsupported WAVE encoding"},
      {"12-bit PCM", wav_image(std::vector<double>(8, 0.0), 1, 8000, 1, 16).replace(34, 1, 1, char(12)),
       "unsupported WAVE encoding"},
      {"zero sample rate", wav_image(sine(440, 0.01, 8000), 1, 0, 1, 16), "sample rate"},
      {"data before format", dataFirst, "before its format"},
      {"inconsistent block size", badAlign, "block size"},
      {"no data", good.substr(0, 36), "no WAVE data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PcmAudio pcm;
    std::string error;
    EXPECT_FALSE(
        mirel2d::audio::decodeWav(reinterpret_cast<const unsigned char*>(c.image.data()), c.image.size(), pcm, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(WavReader, ReadsTheSamplesThereAreWhenTheSizeClaimsMore) {
  // Writers that stop early leave the data size of the whole planned file.
  std::string image = wav_image(sine(440, 0.02, 8000), 1, 8000, 1, 16);
  // 40 bytes are 20 samples of 16-bit mono, taken from the 160 that 0.02 s at 8000 Hz gives; the
  // size in the header stays as it was.
  image.resize(image.size() - 40);
  PcmAudio pcm;
  std::string error;
  ASSERT_TRUE(
      mirel2d::audio::decodeWav(reinterpret_cast<const unsigned char*>(image.data()), image.size(), pcm, error));
  EXPECT_EQ(pcm.frames(), 160u - 20u);
}

TEST(AudioDecoder, DecodesVorbisAndMp3MadeBySox) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("mx_audio_decode_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const struct {
    const char* file;
    double duration, tolerance;
  } cases[] = {{"tone.ogg", 0.5, 0.002}, {"tone.mp3", 0.5, 0.1}};  // MP3 adds encoder padding
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::string path = (dir / c.file).string();
    // sox picks the encoder from the file's extension, so it must be installed with Vorbis and MP3
    // support.
    std::string command = "sox -q -n -r 22050 -c 1 '" + path + "' synth 0.5 sine 440 vol 0.5";
    ASSERT_EQ(std::system(command.c_str()), 0) << "sox could not make " << c.file;
    PcmAudio pcm;
    std::string error;
    ASSERT_TRUE(mirel2d::audio::decodeAudioFile(path, pcm, error)) << error;
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.sampleRate, 22050);
    EXPECT_NEAR(pcm.duration(), c.duration, c.tolerance);
    // Silence of the right length would pass the checks above; the pitch shows that the tone
    // itself was decoded.
    EXPECT_NEAR(frequency_of(pcm), 440.0, 5.0);
  }
  // Neither a known format nor an MP3 by its name.
  std::string junk = (dir / "junk.bin").string();
  write_file(junk, "definitely not a sound file");
  PcmAudio pcm;
  std::string error;
  EXPECT_FALSE(mirel2d::audio::decodeAudioFile(junk, pcm, error));
  EXPECT_NE(error.find("unknown sound format"), std::string::npos) << error;
  EXPECT_FALSE(mirel2d::audio::decodeAudioFile((dir / "missing.wav").string(), pcm, error));
  fs::remove_all(dir);
}

}  // namespace
