/*
 * Reads the POSIX real-time clock and turns it into either local calendar fields or a nanosecond
 * count.
 */
#include <ctime>

#include "lib/platform/clock.h"
#include "lib/platform/posix/local_time.h"
#include "lib/platform/system_clock.h"

// A 32-bit time_t ends in January 2038; 32-bit systems build with
// _TIME_BITS=64 (see CMakeLists.txt).
static_assert(sizeof(time_t) >= 8, "the clock needs a 64-bit time_t");

// localtime_r applies the process's time zone; tm counts years from 1900 and months from 0, hence
// the offsets.
LocalTime LocalTimeOf(const timespec& instant) {
  tm parts{};
  localtime_r(&instant.tv_sec, &parts);
  LocalTime t;
  t.year = parts.tm_year + 1900;
  t.month = parts.tm_mon + 1;
  t.day = parts.tm_mday;
  t.day_of_week = parts.tm_wday;
  t.hour = parts.tm_hour;
  t.minute = parts.tm_min;
  t.second = parts.tm_sec;
  // There are 10,000,000 ns per hundredth, so 999,999,999 ns gives 99 and the field stays within 0
  // to 99.
  t.hundredths = static_cast<int>(instant.tv_nsec / 10'000'000);
  return t;
}

LocalTime SystemLocalTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return LocalTimeOf(now);
}

std::uint64_t ClockTicks() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Seconds times 10^9 plus nanoseconds; a uint64 holds this for about 584 years from 1970.
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u +
         static_cast<std::uint64_t>(now.tv_nsec);
}
