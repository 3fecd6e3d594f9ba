/*
 * One shared Mersenne Twister, created and seeded from the clock on first use, feeds both draws,
 * so they consume a single sequence and setRandomSeed restarts it for both.
 */
#include "base/Random.h"

#include <chrono>
#include <random>

namespace mirel2d {

namespace {

std::mt19937& generator() {
  static std::mt19937 engine(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return engine;
}

}  // namespace

void setRandomSeed(uint32_t seed) { generator().seed(seed); }

float random_0_1() {
  // 24 bits: every value exactly representable, never 1.
  return static_cast<float>(generator()() >> 8) * (1.0f / 16777216.0f);
}

float random_minus1_1() { return random_0_1() * 2.0f - 1.0f; }

}  // namespace mirel2d
