// The runtime's shortcuts that must give exactly what the long way gives:
// the loop time without fmod, the whole turns nearest a rotation without a
// floor, the walk that finds a short timeline's frame, and the bitwise
// comparison of float runs that keyed reuse rests on.
#include "internal.h"
#include "timelines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

using spinternal::fmodPeriod;
using spinternal::sameBits;

bool bitsEqual(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(SpineExactShortcuts, LoopTimeIsFmodBitForBit) {
  struct Case {
    float x, d;
  };
  const Case cases[] = {{0.f, 2.f},         {-0.f, 2.f},      {1.999999f, 2.f}, {2.f, 2.f},         {3.999999f, 2.f},
                        {4.f, 2.f},         {4.000001f, 2.f}, {19.98333f, 2.f}, {1e7f, 0.3333333f}, {16777216.f, 1.f},
                        {3e9f, 0.1f},       {1e30f, 3.f},     {5.f, 1e-30f},    {7.5f, 2.4f},       {-3.f, 2.f},
                        {INFINITY, 2.f},    {NAN, 2.f},       {5.f, INFINITY},  {5.f, 0.f},         {5.f, -2.f},
                        {0.1f, 0.0166666f}, {100.f, 1e-6f},   {1e-40f, 1e-42f}, {2.5e-38f, 1e-38f}, {268435456.f, 1.f}};
  for (const Case& c : cases) {
    const float want = std::fmod(c.x, c.d);
    EXPECT_TRUE(bitsEqual(fmodPeriod(c.x, c.d), want) || (std::isnan(want) && std::isnan(fmodPeriod(c.x, c.d))))
        << c.x << " mod " << c.d;
  }
  // Track times stepping a frame at a time over many loops of common lengths.
  for (float d : {2.f, 1.f, 0.3333333f, 1.5f, 2.4f, 0.1f, 1.0666667f}) {
    float t = 0;
    for (int f = 0; f < 20000; ++f, t += 1 / 60.f) ASSERT_TRUE(bitsEqual(fmodPeriod(t, d), std::fmod(t, d))) << t;
  }
  // Any scale: times up to 2^30 periods, and the floats beside whole periods.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0, 1);
  for (int i = 0; i < 200000; ++i) {
    const float d = std::ldexp(unit(rng) + 0.5f, static_cast<int>(rng() % 40) - 20);
    const float x = d * std::ldexp(unit(rng), static_cast<int>(rng() % 31));
    const float whole = std::floor(x / d) * d;
    for (float v : {x, whole, std::nextafter(whole, 0.f), std::nextafter(whole, INFINITY)})
      ASSERT_TRUE(bitsEqual(fmodPeriod(v, d), std::fmod(v, d))) << v << " mod " << d;
  }
}

TEST(SpineExactShortcuts, AShortTimelineFindsTheFrameTheSearchFinds) {
  const std::vector<std::vector<float>> lists = {{0},
                                                 {0, 1, 2},
                                                 {0, 0, 1, 1, 2},
                                                 {-0.f, 0, 0.5f, 0.5f},
                                                 {0.25f, 3.5f},
                                                 {0, 1, 2, 3, 4, 5, 6, 7},
                                                 {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                                                 {1e-30f, 1e30f, INFINITY},
                                                 {0, NAN, 2},
                                                 {5, 1, 3}};
  for (const std::vector<float>& times : lists) {
    spinternal::AnimationImpl* animation = spinternal::newAnimation("frames");
    auto* timeline = new spinternal::BoneTimeline();
    timeline->type = SP_TIMELINE_ROTATE;
    timeline->stride = 1;
    for (float t : times) {
      const float value = 0;
      timeline->addFrame(t, &value, spinternal::kCurveLinear, nullptr);
    }
    spinternal::addTimeline(animation, timeline);
    spinternal::finishAnimation(animation);
    std::vector<float> queries = {-1, -0.f, 0, NAN, INFINITY, -INFINITY, 100, 1e-31f};
    for (float t : times)
      for (float q : {t, std::nextafter(t, -INFINITY), std::nextafter(t, INFINITY)}) queries.push_back(q);
    for (float q : queries) {
      const int searched = static_cast<int>(std::upper_bound(times.begin(), times.end(), q) - times.begin()) - 1;
      EXPECT_EQ(timeline->frameAt(q), searched) << "time " << q << " over " << times.size() << " frames";
    }
    spinternal::disposeAnimation(animation);
  }
}

TEST(SpineExactShortcuts, FloatRunsCompareByTheirBits) {
  float a[7] = {1, 2, 3, 4, 5, 6, 7}, b[7] = {1, 2, 3, 4, 5, 6, 7};
  EXPECT_TRUE(sameBits<7>(a, b));
  EXPECT_TRUE(sameBits<6>(a, b));
  EXPECT_TRUE(sameBits<1>(a, b));
  for (int i = 0; i < 7; ++i) {
    float c[7];
    std::memcpy(c, a, sizeof c);
    c[i] = std::nextafter(c[i], 100.f);
    EXPECT_FALSE(sameBits<7>(a, c)) << i;
    EXPECT_EQ(sameBits<6>(a, c), i == 6) << i;
  }
  // Equal values of other bits differ; the same NaN is the same.
  const float zero[2] = {0.f, 1.f}, negativeZero[2] = {-0.f, 1.f};
  EXPECT_FALSE(sameBits<2>(zero, negativeZero));
  const float nan[3] = {NAN, 1, 2};
  float nanCopy[3];
  std::memcpy(nanCopy, nan, sizeof nan);
  EXPECT_TRUE(sameBits<3>(nan, nanCopy));
}

TEST(SpineExactShortcuts, NearestTurnsAreTheFloorFormulaBitForBit) {
  const auto longWay = [](float d) { return d - std::floor(d / 360 + 0.5f) * 360; };
  const auto same = [](float got, float want) { return bitsEqual(got, want) || (std::isnan(got) && std::isnan(want)); };
  // Both sides of the shortcut's edge, the half turns, whole turns, signed
  // zeros, the smallest and largest floats, infinities and NaN.
  std::vector<float> edges = {0.f,      -0.f,     178.99998f, 179.f,    -179.f,    179.00002f, 180.f,
                              -180.f,   181.f,    359.f,      360.f,    -360.f,    540.f,      -540.f,
                              720.f,    1e-45f,   -1e-45f,    1.2e-38f, 8388608.f, -8388608.f, 1.7e38f,
                              -3.4e38f, INFINITY, -INFINITY,  NAN,      -NAN};
  for (float e : {179.f, 180.f, 540.f})
    for (float v : {e, -e}) edges.insert(edges.end(), {std::nextafter(v, 0.f), std::nextafter(v, 2 * v)});
  for (float d : edges) EXPECT_TRUE(same(spinternal::wrapTurns(d), longWay(d))) << d;
  // Any magnitude: differences of angles in degrees, and floats of every exponent.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> degrees(-1080, 1080);
  for (int i = 0; i < 500000; ++i) {
    const float d = degrees(rng);
    ASSERT_TRUE(same(spinternal::wrapTurns(d), longWay(d))) << d;
    uint32_t bits = static_cast<uint32_t>(rng());
    float any;
    std::memcpy(&any, &bits, sizeof any);
    ASSERT_TRUE(same(spinternal::wrapTurns(any), longWay(any))) << any;
  }
}

// Local mixes wrap through an int that holds 16384 turns: within that the
// formula is kept bit for bit; beyond it, and for infinities and NaN (which
// no int holds), the result is still a turn's remainder, or NaN.
TEST(SpineExactShortcuts, WrappedDegreesStayInAHalfTurnAtAnyMagnitude) {
  const auto formula = [](float d) { return d - (16384 - static_cast<int>(16384.499999999996 - d / 360)) * 360; };
  const auto remainder = [](float d) {
    double r = std::fmod(static_cast<double>(d), 360.0);
    return static_cast<float>(r >= 180 ? r - 360 : r < -180 ? r + 360 : r);
  };
  for (float d : {0.f, 179.f, 180.f, -180.f, 190.f, 540.f, -725.5f, 5898239.f, -5898239.f})
    EXPECT_TRUE(bitsEqual(spinternal::wrapDegrees(d), formula(d))) << d;
  for (float d : {5898240.f, -5898240.f, 1e9f, 7.7e11f, -1e12f, 1e30f, -3.4e38f, 3.4e38f}) {
    const float got = spinternal::wrapDegrees(d);
    EXPECT_TRUE(got >= -180 && got < 180) << d << " gave " << got;
    EXPECT_TRUE(bitsEqual(got, remainder(d))) << d;
  }
  for (float d : {INFINITY, -INFINITY, NAN}) EXPECT_TRUE(std::isnan(spinternal::wrapDegrees(d))) << d;
}

}  // namespace
