/*
 * One mt19937_64, shared through a function-local static, is seeded from the clock or a fixed
 * value and drawn from uniformly.
 */
#include "lib/platform/random.h"

#include <random>

#include "lib/platform/clock.h"

namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 generator;
  return generator;
}

}  // namespace

void SeedRandomFromClock() { SeedRandom(ClockTicks()); }

void SeedRandom(std::uint64_t seed) { Generator().seed(seed); }

std::uint64_t RandomBelow(std::uint64_t n) {
  std::uniform_int_distribution<std::uint64_t> draw(0, n - 1);
  return draw(Generator());
}
