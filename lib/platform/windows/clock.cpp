/*
 * Reads the Windows local time into a LocalTime and the precise system time as a tick count.
 */
#include <windows.h>

#include "lib/platform/clock.h"
#include "lib/platform/system_clock.h"

LocalTime SystemLocalTime() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  LocalTime t;
  t.year = now.wYear;
  t.month = now.wMonth;
  t.day = now.wDay;
  t.day_of_week = now.wDayOfWeek;
  t.hour = now.wHour;
  t.minute = now.wMinute;
  t.second = now.wSecond;
  // For example, 999 milliseconds become 99 hundredths.
  t.hundredths = now.wMilliseconds / 10;
  return t;
}

std::uint64_t ClockTicks() {
  // 100-nanosecond ticks since 1601, at the clock's finest resolution.
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  // The two halves join into 100-nanosecond ticks, and multiplying by 100 gives nanoseconds.
  return (std::uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime) * 100;
}
