// The audio engine on a real OpenAL device whose "wave" backend writes what
// it mixes to a file: sounds are decoded on the worker, started, ended and
// reported on the main thread (the scheduler's update), and every callback
// the engine is given is called at most once and then let go.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/AudioEngine.h"
#include "audio_test_support.h"
#include "base/Director.h"
#include "base/Scheduler.h"

using namespace audio_test;
using mirel2d::experimental::AudioEngine;
using mirel2d::experimental::AudioProfile;
using State = AudioEngine::AudioState;
namespace fs = std::filesystem;

namespace {

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = wave_device_dir();
    tone = (dir / "tone.wav").string();
    write_file(tone, wav_image(sine(440, 0.3, 22050), 1, 22050, 1, 16));
  }
  void TearDown() override {
    AudioEngine::end();
    mirel2d::Director::destroyInstance();
  }

  // Frames of the main loop until done() or the time runs out.
  bool runFrames(const std::function<bool()>& done, double seconds = 5.0) { return run_frames(done, seconds); }
  void runFor(double seconds) {
    runFrames([] { return false; }, seconds);
  }

  // A callback that counts its calls and tells, through `alive`, whether the engine still keeps it.
  struct Tracked {
    std::shared_ptr<int> token = std::make_shared<int>(0);
    std::weak_ptr<int> alive = token;
    std::vector<std::pair<int, std::string>> calls;
  };
  std::function<void(int, const std::string&)> finishOf(Tracked& t) {
    auto token = std::move(t.token);
    return [&t, token](int id, const std::string& path) { t.calls.emplace_back(id, path); };
  }

  fs::path dir;
  std::string tone;
};

TEST_F(AudioEngineTest, PlaysTheToneIntoTheOutputAndReportsItsEndOnce) {
  Tracked finished;
  int id = AudioEngine::play2d(tone);
  ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
  AudioEngine::setFinishCallback(id, finishOf(finished));
  std::thread::id mainThread = std::this_thread::get_id();
  ASSERT_TRUE(runFrames([&] { return AudioEngine::getState(id) == State::PLAYING; }));
  EXPECT_NEAR(AudioEngine::getDuration(id), 0.3, 0.001);
  ASSERT_TRUE(runFrames([&] { return !finished.calls.empty(); }));
  EXPECT_EQ(std::this_thread::get_id(), mainThread);
  runFor(0.1);
  ASSERT_EQ(finished.calls.size(), 1u);
  EXPECT_EQ(finished.calls[0].first, id);
  EXPECT_EQ(finished.calls[0].second, tone);
  EXPECT_TRUE(finished.alive.expired()) << "the engine still keeps the finish callback";
  EXPECT_EQ(AudioEngine::getState(id), State::ERROR);

  // Closing the device completes the file it wrote.
  AudioEngine::end();
  std::string out = read_file((dir / "out.wav").string());
  mirel2d::audio::PcmAudio pcm;
  std::string error;
  ASSERT_TRUE(mirel2d::audio::decodeWav(reinterpret_cast<const unsigned char*>(out.data()), out.size(), pcm, error))
      << error;
  EXPECT_NEAR(frequency_of(pcm), 440.0, 5.0);
  size_t loud = 0;
  for (size_t f = 0; f < pcm.frames(); ++f) loud += std::abs(pcm.samples[f * pcm.channels]) > 2000;
  // Most of a sine's samples are loud: about 0.3 s of them.
  EXPECT_GT(loud, size_t(0.3 * pcm.sampleRate * 0.7));
  EXPECT_LT(loud, size_t(0.3 * pcm.sampleRate * 1.05));
}

// Every way a sound leaves the engine early: no finish call, and the callback is let go.
TEST_F(AudioEngineTest, SoundsEndedEarlyFireNoFinishCallbackAndDropIt) {
  const struct {
    const char* name;
    bool waitUntilPlaying;
    std::function<void(int id, const std::string& path)> end;
  } cases[] = {
      {"stop while playing", true, [](int id, const std::string&) { AudioEngine::stop(id); }},
      {"stop while loading", false, [](int id, const std::string&) { AudioEngine::stop(id); }},
      {"stopAll", true, [](int, const std::string&) { AudioEngine::stopAll(); }},
      {"uncache while playing", true, [](int, const std::string& path) { AudioEngine::uncache(path); }},
      {"uncache while loading", false, [](int, const std::string& path) { AudioEngine::uncache(path); }},
      {"uncacheAll", true, [](int, const std::string&) { AudioEngine::uncacheAll(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tracked finished;
    int id = AudioEngine::play2d(tone, true);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::setFinishCallback(id, finishOf(finished));
    if (c.waitUntilPlaying) {
      ASSERT_TRUE(runFrames([&] { return AudioEngine::getState(id) == State::PLAYING; }));
    }
    c.end(id, tone);
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    EXPECT_TRUE(finished.alive.expired()) << "the engine still keeps the finish callback";
    runFor(0.4);
    EXPECT_TRUE(finished.calls.empty());
  }
}

TEST_F(AudioEngineTest, UncacheStopsTheSoundsOfTheFileOnly) {
  std::string other = (dir / "other.wav").string();
  write_file(other, wav_image(sine(660, 0.3, 22050), 1, 22050, 1, 16));
  int a = AudioEngine::play2d(tone, true), b = AudioEngine::play2d(other, true);
  ASSERT_TRUE(runFrames(
      [&] { return AudioEngine::getState(a) == State::PLAYING && AudioEngine::getState(b) == State::PLAYING; }));
  AudioEngine::uncache(tone);
  EXPECT_EQ(AudioEngine::getState(a), State::ERROR);
  EXPECT_EQ(AudioEngine::getState(b), State::PLAYING);
  // The file plays again after its buffer went: it is decoded anew.
  int again = AudioEngine::play2d(tone);
  ASSERT_TRUE(runFrames([&] { return AudioEngine::getState(again) == State::PLAYING; }));
  EXPECT_NEAR(AudioEngine::getDuration(again), 0.3, 0.001);
}

TEST_F(AudioEngineTest, PreloadCallsBackOnceThenLetsGo) {
  const struct {
    const char* name;
    std::string file;
    bool expected;
    bool endWhileDecoding = false;
  } cases[] = {
      {"the engine ended while the file decodes", "tone.wav", false, true},
      {"a WAVE file", "tone.wav", true},
      {"a missing file", "missing.wav", false},
      {"a file that is no sound", "junk.wav", false},
  };
  write_file((dir / "junk.wav").string(), "RIFF....WAVEjunk");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> results;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> alive = token;
    AudioEngine::preload((dir / c.file).string(), [&results, token](bool ok) { results.push_back(ok); });
    token.reset();
    if (c.endWhileDecoding) {
      AudioEngine::end();
      EXPECT_EQ(results.size(), 1u) << "called as the engine ends";
    }
    ASSERT_TRUE(runFrames([&] { return !results.empty(); }));
    runFor(0.05);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], c.expected);
    EXPECT_TRUE(alive.expired()) << "the engine still keeps the preload callback";
  }
  // Preloaded: the next callback is answered at once.
  bool answered = false;
  AudioEngine::preload(tone, [&](bool ok) { answered = ok; });
  EXPECT_TRUE(answered);
}

TEST_F(AudioEngineTest, ControlsOfAPlayingSound) {
  int id = AudioEngine::play2d(tone, false, 0.5f);
  EXPECT_EQ(AudioEngine::getState(id), State::INITIALIZING);
  EXPECT_EQ(AudioEngine::getDuration(id), AudioEngine::TIME_UNKNOWN);
  EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.5f);
  AudioEngine::pause(id);  // before it is ready: it starts paused
  // Its length is not known yet: only its start can be asked for.
  EXPECT_FALSE(AudioEngine::setCurrentTime(id, 0.1f));
  EXPECT_TRUE(AudioEngine::setCurrentTime(id, 0.0f));
  ASSERT_TRUE(runFrames([&] { return AudioEngine::getDuration(id) > 0; }));
  EXPECT_EQ(AudioEngine::getState(id), State::PAUSED);
  EXPECT_TRUE(AudioEngine::setCurrentTime(id, 0.1f));
  EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.1, 0.001);
  EXPECT_FALSE(AudioEngine::setCurrentTime(id, 5.0f)) << "past the end";
  EXPECT_FALSE(AudioEngine::setCurrentTime(id, -1.0f));
  AudioEngine::setLoop(id, true);
  EXPECT_TRUE(AudioEngine::isLoop(id));
  AudioEngine::setVolume(id, 3.0f);
  EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 1.0f);
  AudioEngine::resume(id);
  EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
  // Looping: still playing after more than its length.
  runFor(0.5);
  EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
  AudioEngine::setLoop(id, false);
  EXPECT_TRUE(runFrames([&] { return AudioEngine::getState(id) == State::ERROR; }));

  // Unknown ids.
  EXPECT_FALSE(AudioEngine::isLoop(12345));
  EXPECT_EQ(AudioEngine::getDuration(12345), AudioEngine::TIME_UNKNOWN);
  EXPECT_FALSE(AudioEngine::setPos(12345, 0, 0, 0));
  EXPECT_EQ(AudioEngine::getProfile(12345), nullptr);
  EXPECT_EQ(AudioEngine::play2d((dir / "missing.wav").string()), AudioEngine::INVALID_AUDIO_ID);
}

// Numbers a sound cannot take leave it as it was, whether it is still
// loading (nothing handed to OpenAL yet) or playing.
TEST_F(AudioEngineTest, OddNumbersLeaveTheSoundAsItWas) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  int id = AudioEngine::play2d(tone, false, nan);
  ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
  EXPECT_EQ(AudioEngine::getVolume(id), 0.0f) << "a NaN volume is silence";
  AudioEngine::pause(id);
  for (bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "loaded" : "loading");
    EXPECT_FALSE(AudioEngine::setCurrentTime(id, inf));
    EXPECT_FALSE(AudioEngine::setCurrentTime(id, nan));
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(id), 0.0f);
    for (float odd : {nan, inf, -inf}) {
      EXPECT_FALSE(AudioEngine::setPos(id, odd, 0, 0));
      EXPECT_FALSE(AudioEngine::setPos(id, 0, 0, odd));
    }
    EXPECT_TRUE(AudioEngine::setPos(id, 1, 2, 3));
    AudioEngine::setVolume(id, 0.25f);
    AudioEngine::setVolume(id, nan);
    EXPECT_EQ(AudioEngine::getVolume(id), 0.0f);
    ASSERT_TRUE(runFrames([&] { return AudioEngine::getDuration(id) > 0; }));
  }
}

TEST_F(AudioEngineTest, InstanceLimitsAndProfiles) {
  AudioProfile profile;
  profile.name = "voice";
  profile.maxInstances = 2;
  int first = AudioEngine::play2d(tone, true, 1.0f, &profile);
  int second = AudioEngine::play2d(tone, true, 1.0f, &profile);
  EXPECT_NE(second, AudioEngine::INVALID_AUDIO_ID);
  EXPECT_EQ(AudioEngine::play2d(tone, true, 1.0f, &profile), AudioEngine::INVALID_AUDIO_ID)
      << "over the profile's limit";
  // The engine keeps its own copy: the caller's profile may go.
  AudioProfile* kept = AudioEngine::getProfile("voice");
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept, &profile);
  EXPECT_EQ(kept->maxInstances, 2u);
  EXPECT_EQ(AudioEngine::getProfile(first), kept);
  EXPECT_EQ(AudioEngine::getProfile("nobody"), nullptr);
  AudioEngine::stop(first);
  EXPECT_NE(AudioEngine::play2d(tone, true, 1.0f, &profile), AudioEngine::INVALID_AUDIO_ID) << "a place was free";

  AudioProfile spaced;
  spaced.name = "spaced";
  spaced.minDelay = 10.0;
  EXPECT_NE(AudioEngine::play2d(tone, false, 1.0f, &spaced), AudioEngine::INVALID_AUDIO_ID);
  EXPECT_EQ(AudioEngine::play2d(tone, false, 1.0f, &spaced), AudioEngine::INVALID_AUDIO_ID) << "too soon";

  int plain = AudioEngine::play2d(tone);
  EXPECT_EQ(AudioEngine::getProfile(plain), AudioEngine::getDefaultProfile());

  // The engine-wide limit.
  const int before = AudioEngine::getMaxAudioInstance();
  for (int bad : {0, -1, 100000}) EXPECT_FALSE(AudioEngine::setMaxAudioInstance(bad)) << bad;
  EXPECT_EQ(AudioEngine::getMaxAudioInstance(), before);
  ASSERT_TRUE(AudioEngine::setMaxAudioInstance(AudioEngine::getPlayingAudioCount()));
  EXPECT_EQ(AudioEngine::play2d(tone), AudioEngine::INVALID_AUDIO_ID);
  AudioEngine::setMaxAudioInstance(before);
}

TEST_F(AudioEngineTest, CallbacksMayDriveTheEngine) {
  // A finish callback that plays again, and one that ends the engine.
  int replays = 0;
  int id = AudioEngine::play2d(tone);
  AudioEngine::setFinishCallback(id, [&](int, const std::string& path) {
    ++replays;
    int next = AudioEngine::play2d(path);
    AudioEngine::setFinishCallback(next, [&](int, const std::string&) {
      ++replays;
      AudioEngine::end();
    });
  });
  ASSERT_TRUE(runFrames([&] { return replays == 2; }));
  runFor(0.05);
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
  // Usable again after end().
  EXPECT_NE(AudioEngine::play2d(tone), AudioEngine::INVALID_AUDIO_ID);
}

// A finish callback's drop may run code (in the script world, giving its
// function back): here it ends the engine, or plays again. Whatever the
// engine drops callbacks in, it goes on only with what it still has.
struct RunsWhenDropped {
  std::function<void()> run;
  ~RunsWhenDropped() { run(); }
};
std::function<void(int, const std::string&)> droppedThen(std::function<void()> run) {
  auto token = std::make_shared<RunsWhenDropped>();
  token->run = std::move(run);
  return [token](int, const std::string&) {};
}

TEST_F(AudioEngineTest, DroppedCallbacksMayEndTheEngine) {
  const std::string broken = (dir / "broken.wav").string();
  write_file(broken, "RIFF\x04\x00\x00\x00WAVEjunk");
  struct Row {
    const char* what;
    std::string file;  // the sounds' file
    bool loaded;       // played once it is loaded
    std::function<void()> drop;
  };
  const Row rows[] = {
      {"uncache", tone, true, [&] { AudioEngine::uncache(tone); }},
      {"uncacheAll", tone, true, [] { AudioEngine::uncacheAll(); }},
      {"stopAll", tone, true, [] { AudioEngine::stopAll(); }},
      {"a file that fails to decode", broken, false, [] { AudioEngine::preload("nothing.wav"); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.loaded) {
      AudioEngine::preload(row.file);
      ASSERT_TRUE(runFrames([&] {
        int probe = AudioEngine::play2d(row.file);
        bool ready = AudioEngine::getDuration(probe) > 0;
        AudioEngine::stop(probe);
        return ready;
      }));
    }
    for (int i = 0; i < 3; ++i)
      AudioEngine::setFinishCallback(AudioEngine::play2d(row.file, true), droppedThen([] { AudioEngine::end(); }));
    ASSERT_EQ(AudioEngine::getPlayingAudioCount(), 3);
    row.drop();
    runFor(0.1);  // a failed decoding is handled in a frame
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    int after = AudioEngine::play2d(tone);
    EXPECT_NE(after, AudioEngine::INVALID_AUDIO_ID) << "the engine is usable again";
    AudioEngine::end();
  }
}

}  // namespace
