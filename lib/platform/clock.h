#ifndef LIB_PLATFORM_CLOCK_H_
#define LIB_PLATFORM_CLOCK_H_

#include <cstdint>

/// The local date and time of day, as the programs read the clock.
struct LocalTime {
  int year = 0;         // full year, e.g. 1996
  int month = 0;        // 1 to 12
  int day = 0;          // 1 to 31
  int day_of_week = 0;  // 0 Sunday to 6 Saturday
  int hour = 0;         // 0 to 23
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

/// A source of the current local time. The programs use the system clock;
/// tests install a fixed one.
using ClockSource = LocalTime (*)();

/// Reads the current local time from the installed clock source.
LocalTime ReadLocalTime();

/// Installs `source` as the clock; nullptr reinstalls the system clock.
void SetClockSource(ClockSource source);

/// Nanoseconds of the system's real-time clock, to seed the generator.
std::uint64_t ClockTicks();

#endif  // LIB_PLATFORM_CLOCK_H_
