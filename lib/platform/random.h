#ifndef LIB_PLATFORM_RANDOM_H_
#define LIB_PLATFORM_RANDOM_H_

#include <cstdint>

/// The run's one random generator.

/// Seeds the generator from the clock, at nanosecond resolution.
void SeedRandomFromClock();

/// Seeds the generator with a fixed value, so that draws repeat.
void SeedRandom(std::uint64_t seed);

/// A whole number from 0 to n-1, each equally likely; n must be at least 1.
std::uint64_t RandomBelow(std::uint64_t n);

#endif  // LIB_PLATFORM_RANDOM_H_
