/*
 * Runs a small application through the engine's main loop without a window and checks tick counts,
 * delta times, return codes, the single registered instance and the opening of URLs. CountingApp
 * schedules a callback at launch that ends the director after a set number of ticks, so run()
 * returns by itself and the tests then look at the director it leaves behind. The URL tests change
 * PATH and DISPLAY for the whole process, put a fake opener script in a temporary directory and
 * wait for the file in which it records its arguments.
 */
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "TestSupport.h"
#include "base/Scheduler.h"
#include "event/EventCustom.h"
#include "event/EventDispatcher.h"
#include "platform/Application.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using mirel2d_test::LogCapture;

namespace {

// Ends the director from a scheduled callback after `frames` frames.
class CountingApp : public Application {
 public:
  CountingApp(int frames, bool launchOk = true, float interval = 0.0f)
      : _frames(frames), _launchOk(launchOk), _interval(interval) {}

  // The interval, the listener and the callback are all set up before the return value is known to
  // run(), so a refused launch still leaves both registrations for the purge to remove. Both
  // capture this, so the app has to outlive the run.
  bool onLaunched() override {
    ++launches;
    if (_interval > 0.0f) setAnimationInterval(_interval);
    Director* d = Director::getInstance();
    d->getEventDispatcher()->addCustomEventListener(Director::EVENT_AFTER_DRAW, [this](EventCustom*) { ++draws; });
    d->getScheduler()->schedule(
        [this, d](float dt) {
          dts.push_back(dt);
          // Compared with == so that end() is asked for on one tick alone: with _frames 3 the
          // sizes go 1, 2, 3 and the third tick ends the run.
          if (static_cast<int>(dts.size()) == _frames) d->end();
        },
        this, 0.0f, false, "count");
    return _launchOk;
  }
  void onEnterBackground() override {}
  void onEnterForeground() override {}
  void configureGLContext() override { ++configures; }

  int launches = 0;
  int configures = 0;
  int draws = 0;
  std::vector<float> dts;

 private:
  int _frames;
  bool _launchOk;
  float _interval;
};

class ApplicationTest : public EngineTest {};

TEST_F(ApplicationTest, HeadlessRunTicksAtTheAnimationInterval) {
  struct Case {
    const char* name;
    int frames;
    float interval;  // 0 keeps the default 1/60
  };
  // In the 30 fps case the seven ticks fall at 0, 1/30, up to 6/30, and the purge comes at 7/30,
  // about 0.233 s on the fixed clock.
  const Case cases[] = {{"default 60 fps", 10, 0.0f}, {"30 fps", 7, 1.0f / 30.0f}, {"single frame", 1, 0.25f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FixedStepClock* clock = useFixedClock();
    CountingApp app(c.frames, true, c.interval);
    EXPECT_EQ(app.run(), 0);
    // Peeking does not create a director, so a null here would mean that run() left none behind to
    // examine.
    Director* d = Director::peekInstance();
    ASSERT_NE(d, nullptr);
    const float interval = d->getAnimationInterval();
    EXPECT_EQ(app.configures, 1);
    EXPECT_EQ(app.launches, 1);
    EXPECT_TRUE(d->isEnded());
    EXPECT_EQ(app.dts.size(), static_cast<size_t>(c.frames)) << "the purge frame runs no update";
    EXPECT_EQ(app.draws, c.frames);
    EXPECT_EQ(d->getTotalFrames(), static_cast<unsigned int>(c.frames));
    // Exact comparison is meant: on the fixed clock a delta has to be the interval itself, with no
    // rounding from subtracting two time readings.
    for (float dt : app.dts) EXPECT_EQ(dt, interval);
    // Frames at 0, i, 2i, ...; the purge frame lands at frames * interval.
    EXPECT_NEAR(clock->now(), c.frames * static_cast<double>(interval), 1e-6);
    // The frame total and the ended flag checked above belong to this director, so the next case
    // has to start with a new one.
    Director::destroyInstance();
  }
}

// A launch that returns false makes run() return 1 and leaves the director ended without a single
// tick. The callback from onLaunched() must be gone too, because it points at the app.
TEST_F(ApplicationTest, FailedLaunchPurgesAndReturnsAFailure) {
  useFixedClock();
  CountingApp app(3, false);
  EXPECT_EQ(app.run(), 1) << "a launcher tells a game that never ran from one that ended";
  Director* d = Director::peekInstance();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isEnded());
  EXPECT_EQ(app.dts.size(), 0u);
  EXPECT_FALSE(d->getScheduler()->isScheduled("count", &app));
}

// No fixed clock here, so the loop waits in real time. Six frames of 0.02 s have at least five
// waits between them, 0.10 s; the limit of 0.09 leaves a little slack, and 5 s leaves plenty for a
// busy machine.
TEST_F(ApplicationTest, RealClockRunTakesRoughlyTheFrameTime) {
  CountingApp app(6, true, 0.02f);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(app.run(), 0);
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(elapsed, 0.09) << "six frames at 50 fps must wait between frames";
  EXPECT_LT(elapsed, 5.0);
  EXPECT_EQ(app.dts.size(), 6u);
}

TEST_F(ApplicationTest, SingleRegisteredInstance) {
  EXPECT_EQ(Application::getInstance(), nullptr);
  {
    CountingApp first(1);
    EXPECT_EQ(Application::getInstance(), &first);
    // Capturing starts after the first app exists, so the one expected line comes from
    // constructing the second.
    LogCapture capture;
    {
      CountingApp second(1);
      EXPECT_EQ(Application::getInstance(), &first);
      EXPECT_EQ(capture.lines.size(), 1u);
    }
    EXPECT_EQ(Application::getInstance(), &first) << "a second instance dying must not unregister the first";
    EXPECT_EQ(first.getTargetPlatform(), ApplicationProtocol::Platform::OS_LINUX);
    EXPECT_EQ(first.getCurrentLanguage(), 0);
    EXPECT_STREQ(first.getCurrentLanguageCode(), "en");
  }
  EXPECT_EQ(Application::getInstance(), nullptr);
}

// Puts a fake xdg-open first on PATH that records its arguments.
class OpenURLTest : public EngineTest {
 protected:
  void SetUp() override {
    // mkdtemp() overwrites the six X characters in place, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/mirel2d-openurl-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    const char* oldPath = getenv("PATH");
    // Copied into a string because a later setenv() may invalidate the pointer that getenv()
    // returned. An unset variable is saved as an empty string.
    savedPath = oldPath ? oldPath : "";
    const char* oldDisplay = getenv("DISPLAY");
    savedDisplay = oldDisplay ? oldDisplay : "";
    // A desktop session, as far as the opener is concerned (the opener is fake).
    setenv("DISPLAY", ":mx-test", 1);
  }
  void TearDown() override {
    setenv("PATH", savedPath.c_str(), 1);
    if (savedDisplay.empty())
      unsetenv("DISPLAY");
    else
      setenv("DISPLAY", savedDisplay.c_str(), 1);
    // The overload with an error code does not throw on a failed removal, so the base class still
    // gets to tear down.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    EngineTest::TearDown();
  }
  // The script writes the argument count, then each argument on a line of its own. It builds
  // args.tmp and renames it as the last step, so waitForArgs() cannot read a half-written file.
  void installFakeOpener() {
    std::ofstream script(dir + "/xdg-open");
    script << "#!/bin/sh\n"
           << "printf '%s\\n' \"$#\" > '" << dir << "/args.tmp'\n"
           << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << dir << "/args.tmp'; done\n"
           << "mv '" << dir << "/args.tmp' '" << dir << "/args'\n";
    // Must be closed before it is run: the text may still sit in the stream's buffer, and Linux
    // refuses to execute a file that is open for writing.
    script.close();
    chmod((dir + "/xdg-open").c_str(), 0755);
    // The directory comes first so that this xdg-open wins over an installed one; the system
    // directories stay because the script calls mv.
    setenv("PATH", (dir + ":/usr/bin:/bin").c_str(), 1);
  }
  // Tries up to 500 times with 10 ms between tries, about 5 s, then returns a text that no test
  // expects, so a script that never ran fails the comparison instead of hanging.
  std::string waitForArgs() {
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(dir + "/args");
      if (in) {
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "<timeout>";
  }

  std::string dir;
  std::string savedPath;
  std::string savedDisplay;
};

TEST_F(OpenURLTest, PassesTheURLAsOneArgumentWithoutAShell) {
  installFakeOpener();
  CountingApp app(1);
  // A shell would split this at the space and the semicolon and run both id substitutions. The
  // leading 1 in the recorded text shows that a single argument arrived, and the rest that it
  // arrived unchanged.
  const std::string url = "https://example.invalid/a b?x=1;touch " + dir + "/pwned&y=$(id)`id`";
  EXPECT_TRUE(app.openURL(url));
  EXPECT_EQ(waitForArgs(), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir + "/pwned"));
}

TEST_F(OpenURLTest, RefusesBadURLsAndMissingOpener) {
  CountingApp app(1);
  LogCapture capture;
  setenv("PATH", dir.c_str(), 1);  // no xdg-open here
  EXPECT_FALSE(app.openURL("https://example.invalid/"));
  // Installed before the next two calls so that they are refused for their text and not for a
  // missing program. An opener would read a leading dash as an option.
  installFakeOpener();
  EXPECT_FALSE(app.openURL(""));
  EXPECT_FALSE(app.openURL("--help"));
  EXPECT_EQ(capture.lines.size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(dir + "/args"));
}

TEST_F(OpenURLTest, HeadlessRunsOpenNothing) {
  CountingApp app(1);
  installFakeOpener();
  // The fixture saves DISPLAY but not this variable, so the test restores it itself. The checks in
  // between are EXPECTs, which let it get that far after a failure.
  const char* wayland = getenv("WAYLAND_DISPLAY");
  std::string savedWayland = wayland ? wayland : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_FALSE(app.openURL("https://example.invalid/"));
  setenv("WAYLAND_DISPLAY", "wayland-mx-test", 1);
  EXPECT_TRUE(app.openURL("https://example.invalid/")) << "a Wayland session is a desktop too";
  EXPECT_EQ(waitForArgs(), "1\nhttps://example.invalid/\n");
  if (savedWayland.empty())
    unsetenv("WAYLAND_DISPLAY");
  else
    setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}

}  // namespace
