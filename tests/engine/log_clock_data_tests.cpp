/*
 * Checks logging, settings read from the environment, the refusal of non-finite numbers, the frame
 * clocks and the Data byte buffer. Many tests count log lines through a LogCapture, which has to
 * be constructed before the calls it watches; the table tests make a new one per case so that each
 * count starts from zero. The clock tests also replace the frame clock that the engine shares.
 */
#include <chrono>
#include <cstring>
#include <limits>

#include "TestSupport.h"
#include "base/Data.h"
#include "base/EnvSetting.h"
#include "base/TakesNumber.h"
#include "base/Types.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using mirel2d_test::LogCapture;

namespace {

class LogTest : public EngineTest {};

TEST_F(LogTest, FormatsMessagesOfAnyLength) {
  LogCapture capture;
  // Long enough that formatting into a fixed buffer of ordinary size would cut it short. The
  // second message shows that a trailing newline is removed before the line is captured.
  const std::string big(100000, 'x');
  log("%s|%d", big.c_str(), 7);
  log("plain %s", "line\n");
  ASSERT_EQ(capture.lines.size(), 2u);
  EXPECT_EQ(capture.lines[0], big + "|7");
  EXPECT_EQ(capture.lines[1], "plain line");
}

TEST_F(LogTest, EnvironmentSettingsAreWholeNumbersInTheirRange) {
  struct Case {
    const char* text;  // null: unset
    long expected;
    bool logged;
  };
  // An unset variable gives the default 60 silently, while one that is set but unusable gives 60
  // and a log line. Both ends of the range are tried: 1 and 3600 are accepted, 0 and 3601 are
  // refused.
  const Case cases[] = {
      {nullptr, 60, false}, {"1", 1, false},    {"3600", 3600, false}, {"17", 17, false},
      {"0", 60, true},      {"3601", 60, true}, {"-5", 60, true},      {"", 60, true},
      {"5s", 60, true},     {"2.5", 60, true},  {" 7", 7, false},  // strtol's leading blanks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(unset)");
    if (c.text) {
      // The last argument makes setenv replace the value left by the case before.
      setenv("MX_TEST_SETTING_S", c.text, 1);
    } else {
      unsetenv("MX_TEST_SETTING_S");
    }
    LogCapture capture;
    EXPECT_EQ(envWholeNumber("MX_TEST_SETTING_S", 1, 3600, 60, "seconds"), c.expected);
    ASSERT_EQ(capture.lines.size(), c.logged ? 1u : 0u);
    // The only case with null text expects no log line, so c.text is never null in here.
    if (c.logged) {
      EXPECT_EQ(capture.lines[0], std::string("MX_TEST_SETTING_S=") + c.text +
                                      " is not a whole number of seconds from 1 to 3600; 60 is used");
    }
  }
  unsetenv("MX_TEST_SETTING_S");
}

// The setters' one rule for numbers from scripts: a number is taken when
// finite (an infinity too where the setter clamps it); otherwise one line
// naming the setter, and the setter keeps its value.
TEST_F(LogTest, SettersTakeFiniteNumbersOrSayWhoRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    Infinity infinity;
    bool taken;
  };
  // NaN is refused even where infinities are clamped, as it lies on neither side of a limit.
  const Case cases[] = {
      {0, Infinity::REFUSED, true},    {-1e300, Infinity::REFUSED, true}, {nan, Infinity::REFUSED, false},
      {nan, Infinity::CLAMPED, false}, {inf, Infinity::REFUSED, false},   {-inf, Infinity::REFUSED, false},
      {inf, Infinity::CLAMPED, true},  {-inf, Infinity::CLAMPED, true},
  };
  for (const Case& c : cases) {
    LogCapture capture;
    EXPECT_EQ(takesNumber(c.value, "Thing::setSize", c.infinity), c.taken) << c.value;
    ASSERT_EQ(capture.lines.size(), c.taken ? 0u : 1u) << c.value;
    // rfind with position 0 can match only at the start, so the line has to begin with the
    // setter's name.
    if (!c.taken) EXPECT_EQ(capture.lines[0].rfind("Thing::setSize: ", 0), 0u) << capture.lines[0];
  }
  LogCapture capture;
  EXPECT_TRUE(takesNumber(Vec2(1, 2), "Thing::setAt"));
  // One bad component refuses the whole value, and the log line then shows all of its components.
  EXPECT_FALSE(takesNumber(Vec2(1, float(nan)), "Thing::setAt"));
  EXPECT_FALSE(takesNumber(Vec2(float(inf), 0), "Thing::setAt"));
  EXPECT_TRUE(takesNumber(Color4F(1, 0, 0, 1), "Thing::setColor"));
  EXPECT_FALSE(takesNumber(Color4F(1, 0, float(nan), 1), "Thing::setColor"));
  EXPECT_EQ(capture.lines.size(), 3u) << "one line per refusal";
  EXPECT_EQ(capture.countContaining("Thing::setAt: (1, nan)"), 1u);
  EXPECT_EQ(capture.countContaining("Thing::setColor: (1, 0, nan, 1)"), 1u);
}

TEST_F(LogTest, StdoutGetsExactlyOneNewline) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {{"hello", "hello\n"}, {"hello\n", "hello\n"}, {"", "\n"}, {"a\nb", "a\nb\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    testing::internal::CaptureStdout();
    log("%s", c.text);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected);
  }
}

TEST_F(LogTest, SinkMayLogWithoutDeadlock) {
  std::vector<std::string> lines;
  // The sink replaces itself and logs again while it is still running. This would hang if log()
  // held a non-recursive lock during the call to the sink. The nested line already goes to the new
  // sink, hence the "inner:" prefix.
  setLogSink([&](const std::string& l) {
    lines.push_back(l);
    if (lines.size() == 1) {
      setLogSink([&](const std::string& inner) { lines.push_back("inner:" + inner); });
      log("nested");
    }
  });
  log("outer");
  EXPECT_EQ(lines, (std::vector<std::string>{"outer", "inner:nested"}));
  EXPECT_STREQ(mirel2dVersion(), "mirel2d 0.1.0");
}

class ClockTest : public EngineTest {};

TEST_F(ClockTest, FixedStepClockAdvancesOnlyWhenSleeping) {
  FixedStepClock clock;
  EXPECT_EQ(clock.now(), 0.0);
  clock.sleepFor(0.25);
  // Negative, zero and NaN sleeps leave the time where it was, so it stays at 0.25.
  clock.sleepFor(-3.0);
  clock.sleepFor(0.0);
  EXPECT_EQ(clock.now(), 0.25);
  clock.sleepFor(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(clock.now(), 0.25);
  // A step far below the current resolution still moves time forward.
  clock.sleepFor(1e6);
  // Near 1e6 neighbouring doubles lie about 1e-10 apart, so plainly adding 1e-20 would change
  // nothing. The clock has to move on to a larger value by itself.
  double before = clock.now();
  clock.sleepFor(1e-20);
  EXPECT_GT(clock.now(), before);
}

TEST_F(ClockTest, FrameClockIsReplaceableAndRestorable) {
  Clock* real = getFrameClock();
  ASSERT_NE(dynamic_cast<RealClock*>(real), nullptr);
  auto* fixed = useFixedClock();
  EXPECT_EQ(getFrameClock(), fixed);
  // Passing null brings back a real clock.
  setFrameClock(nullptr);
  EXPECT_NE(dynamic_cast<RealClock*>(getFrameClock()), nullptr);

  RealClock clock;
  double t0 = clock.now();
  auto start = std::chrono::steady_clock::now();
  clock.sleepFor(0.02);
  double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Asks for a millisecond less than the sleep, to allow for small differences between clocks.
  EXPECT_GE(waited, 0.019);
  EXPECT_GE(clock.now() - t0, 0.019);
  clock.sleepFor(-1.0);
}

TEST(DataTest, CopiesAndNullState) {
  const unsigned char bytes[] = {0, 1, 2, 0, 255};
  Data d(bytes, sizeof bytes);
  EXPECT_FALSE(d.isNull());
  ASSERT_EQ(d.getSize(), 5);
  EXPECT_NE(d.getBytes(), bytes) << "Data owns a copy";
  // Compares by length, because the bytes contain zeros at which a string comparison would stop.
  EXPECT_EQ(std::memcmp(d.getBytes(), bytes, sizeof bytes), 0);

  Data copy = d;
  d.clear();
  EXPECT_TRUE(d.isNull());
  EXPECT_EQ(d.getBytes(), nullptr);
  EXPECT_EQ(d.getSize(), 0);
  EXPECT_EQ(copy.getSize(), 5);

  LogCapture capture;
  // A null pointer with a length of 4 and the negative length below are both refused, with one log
  // line each.
  Data bad(nullptr, 4);
  EXPECT_TRUE(bad.isNull());
  copy.copy(bytes, -1);
  EXPECT_EQ(copy.getSize(), 5) << "invalid copy leaves the old contents";
  EXPECT_EQ(capture.lines.size(), 2u);
  Data empty(nullptr, 0);
  EXPECT_TRUE(empty.isNull());
}

}  // namespace
