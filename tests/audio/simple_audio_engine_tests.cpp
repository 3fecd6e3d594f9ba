// The simple player over the audio engine, on OpenAL's "wave" backend: the
// music's and the effects' states as frames pass, and the tone in the output.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "audio_test_support.h"
#include "base/Director.h"

using namespace audio_test;
using mirel2d::experimental::AudioEngine;
using MirelAudrel::SimpleAudioEngine;
namespace fs = std::filesystem;

namespace {

class SimpleAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = wave_device_dir();
    tone = (dir / "tone.wav").string();
    write_file(tone, wav_image(sine(440, 0.3, 22050), 1, 22050, 1, 16));
    player = SimpleAudioEngine::getInstance();
  }
  void TearDown() override {
    SimpleAudioEngine::end();
    AudioEngine::end();
    mirel2d::Director::destroyInstance();
  }
  void runFor(double seconds) {
    run_frames([] { return false; }, seconds);
  }

  fs::path dir;
  std::string tone;
  SimpleAudioEngine* player = nullptr;
};

TEST_F(SimpleAudioTest, MusicStates) {
  EXPECT_FALSE(player->isBackgroundMusicPlaying());
  EXPECT_FALSE(player->willPlayBackgroundMusic());
  player->playBackgroundMusic(tone.c_str(), true);
  EXPECT_TRUE(player->isBackgroundMusicPlaying()) << "playing from the call on";
  runFor(0.5);  // longer than the tone: it loops
  EXPECT_TRUE(player->isBackgroundMusicPlaying());
  player->pauseBackgroundMusic();
  EXPECT_FALSE(player->isBackgroundMusicPlaying());
  EXPECT_TRUE(player->willPlayBackgroundMusic());
  player->resumeBackgroundMusic();
  EXPECT_TRUE(player->isBackgroundMusicPlaying());
  player->stopBackgroundMusic();
  EXPECT_FALSE(player->isBackgroundMusicPlaying());
  EXPECT_FALSE(player->willPlayBackgroundMusic());
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);

  // Paused before it was decoded: not playing, neither then nor once ready.
  player->playBackgroundMusic(tone.c_str(), true);
  player->pauseBackgroundMusic();
  EXPECT_FALSE(player->isBackgroundMusicPlaying());
  runFor(0.2);
  EXPECT_FALSE(player->isBackgroundMusicPlaying());
  EXPECT_TRUE(player->willPlayBackgroundMusic());
  player->stopBackgroundMusic();

  // Once through, then rewound after its end: it plays again.
  player->playBackgroundMusic(tone.c_str());
  ASSERT_TRUE(run_frames([&] { return !player->willPlayBackgroundMusic(); }));
  player->rewindBackgroundMusic();
  EXPECT_TRUE(player->isBackgroundMusicPlaying());
  // A new music replaces the old one.
  player->playBackgroundMusic(tone.c_str(), true);
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);
  player->playBackgroundMusic((dir / "missing.wav").c_str());
  EXPECT_FALSE(player->isBackgroundMusicPlaying());
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
}

TEST_F(SimpleAudioTest, EffectStates) {
  EXPECT_EQ(player->playEffect((dir / "missing.wav").c_str()), 0u);
  unsigned once = player->playEffect(tone.c_str());
  unsigned looping = player->playEffect(tone.c_str(), true);
  ASSERT_NE(once, 0u);
  ASSERT_NE(looping, 0u);
  EXPECT_NE(once, looping);
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 2);
  // The one that does not loop ends by itself; the other goes on.
  ASSERT_TRUE(run_frames([&] { return AudioEngine::getPlayingAudioCount() == 1; }));
  runFor(0.4);
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);
  // Ids of ended effects, and ids never given, touch nothing.
  player->stopEffect(once);
  player->stopEffect(12345);
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);
  player->stopEffect(looping);
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);

  for (int i = 0; i < 3; ++i) player->playEffect(tone.c_str(), true);
  player->stopAllEffects();
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
  // Ending the player stops what it plays.
  player->playEffect(tone.c_str(), true);
  player->playBackgroundMusic(tone.c_str(), true);
  SimpleAudioEngine::end();
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
}

TEST_F(SimpleAudioTest, VolumesStayWithinZeroAndOne) {
  const struct { float given, kept; } cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 1.0f}, {-1.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    player->setBackgroundMusicVolume(c.given);
    player->setEffectsVolume(c.given);
    EXPECT_FLOAT_EQ(player->getBackgroundMusicVolume(), c.kept);
    EXPECT_FLOAT_EQ(player->getEffectsVolume(), c.kept);
  }
  // A new player after end starts from full volume.
  SimpleAudioEngine::end();
  player = SimpleAudioEngine::getInstance();
  EXPECT_FLOAT_EQ(player->getEffectsVolume(), 1.0f);
}

// A sound's finish callback goes as the sound stops; letting it go may run
// script that ends the player (mx.AudioEngine.end()). Each call that stops a
// sound then leaves the ended player alone (AddressSanitizer sees any use).
TEST_F(SimpleAudioTest, CallsWhoseStopEndsThePlayerLeaveItAlone) {
  const struct {
    const char* name;
    bool music;  // the sound is the music (else an effect)
    std::function<void(SimpleAudioEngine*, unsigned effect, const std::string& tone)> call;
  } cases[] = {
      {"stopEffect", false, [](SimpleAudioEngine* p, unsigned effect, const std::string&) { p->stopEffect(effect); }},
      {"unloadEffect", false,
       [](SimpleAudioEngine* p, unsigned, const std::string& tone) { p->unloadEffect(tone.c_str()); }},
      {"stopBackgroundMusic", true,
       [](SimpleAudioEngine* p, unsigned, const std::string&) { p->stopBackgroundMusic(true); }},
      {"playBackgroundMusic", true,
       [](SimpleAudioEngine* p, unsigned, const std::string& tone) { p->playBackgroundMusic(tone.c_str(), true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Ids come in order: the next sound's is one past a probe's.
    const int probe = AudioEngine::play2d(tone);
    ASSERT_NE(probe, AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::stop(probe);
    unsigned effect = 0;
    if (c.music) {
      player->playBackgroundMusic(tone.c_str(), true);
    } else {
      effect = player->playEffect(tone.c_str(), true);
      ASSERT_NE(effect, 0u);
    }
    const int id = probe + 1;
    ASSERT_NE(AudioEngine::getState(id), AudioEngine::AudioState::ERROR);
    // The callback's last holder ends the player when it lets go.
    struct EndsThePlayer {
      ~EndsThePlayer() { SimpleAudioEngine::end(); }
    };
    auto ender = std::make_shared<EndsThePlayer>();
    AudioEngine::setFinishCallback(id, [ender](int, const std::string&) {});
    ender.reset();
    c.call(player, effect, tone);
    // A fresh player works, and the ended one left no sound of its own behind.
    player = SimpleAudioEngine::getInstance();
    EXPECT_FALSE(player->willPlayBackgroundMusic());
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    EXPECT_NE(player->playEffect(tone.c_str()), 0u);
    player->stopAllEffects();
  }
}

// The 440 Hz tone played at a pitch, as heard in the device's output: the
// pitch scales its frequency; a pitch OpenAL cannot take plays it as recorded.
class EffectPitchTest : public SimpleAudioTest, public ::testing::WithParamInterface<std::pair<float, double>> {};

TEST_P(EffectPitchTest, TheEffectsToneIsInTheOutputAtItsPitch) {
  ASSERT_NE(player->playEffect(tone.c_str(), false, GetParam().first), 0u);
  ASSERT_TRUE(run_frames([&] { return AudioEngine::getPlayingAudioCount() == 0; }));
  AudioEngine::end();  // closing the device completes the file
  std::string out = read_file((dir / "out.wav").string());
  mirel2d::audio::PcmAudio pcm;
  std::string error;
  ASSERT_TRUE(mirel2d::audio::decodeWav(reinterpret_cast<const unsigned char*>(out.data()), out.size(), pcm, error))
      << error;
  const double expected = GetParam().second;
  EXPECT_NEAR(frequency_of(pcm), expected, expected / 80.0) << "pitch " << GetParam().first;
}

INSTANTIATE_TEST_SUITE_P(Pitches, EffectPitchTest,
                         ::testing::Values(std::make_pair(1.0f, 440.0), std::make_pair(2.0f, 880.0),
                                           std::make_pair(0.5f, 220.0), std::make_pair(1.5f, 660.0),
                                           std::make_pair(0.0f, 440.0), std::make_pair(-2.0f, 440.0)));

}  // namespace
