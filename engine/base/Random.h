#pragma once
// The engine's random source: one generator, seeded once from the clock,
// re-seedable so that simulations (particles) can be replayed exactly.

#include <cstdint>

namespace mirel2d {

void setRandomSeed(uint32_t seed);
// Uniform in [0, 1) and in [-1, 1).
float random_0_1();
float random_minus1_1();

}  // namespace mirel2d
