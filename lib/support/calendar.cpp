#include "lib/support/calendar.h"

#include <cstdint>

namespace {

constexpr std::int16_t kFirstYear = 1600;
constexpr std::int16_t kLastYear = 3999;

// Reads a two-digit year as 19xx, or as 20xx when 19xx lies before the
// pivot year. Other years stay as written.
std::int16_t FullYear(std::int16_t year) {
  if (year < 0 || year > 99) return year;
  if (year + 1900 < PivotYear) return static_cast<std::int16_t>(year + 2000);
  return static_cast<std::int16_t>(year + 1900);
}

// Days from 1 March 1600 of a date from March 1600 on, counted in years
// that start in March so that the leap day ends a year. All products are
// 32-bit: 146097 and 1461 times a century or year count overflow 16 bits.
std::int32_t DaysFromMarch1600(std::int32_t day, std::int32_t month, std::int32_t year) {
  std::int32_t m = month > 2 ? month - 3 : month + 9;
  std::int32_t y = (month > 2 ? year : year - 1) - kFirstYear;
  return (y / 100) * 146097 / 4 + (y % 100) * 1461 / 4 + (153 * m + 2) / 5 + day - 1;
}

}  // namespace

bool IsLeapYear(std::int16_t year) {
  if (year % 4 != 0) return false;
  if (year % 4000 == 0) return false;
  if (year % 100 != 0) return true;
  return year % 400 == 0;
}

std::int16_t DaysInMonth(std::int16_t month, std::int16_t year) {
  year = FullYear(year);
  // clang-format off
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
      return 31;
    case 4: case 6: case 9: case 11:
      return 30;
    case 2:
      return IsLeapYear(year) ? 29 : 28;
    default:
      return 0;
  }
  // clang-format on
}

bool ValidDate(std::int16_t day, std::int16_t month, std::int16_t year) {
  year = FullYear(year);
  if (day < 1 || year < kFirstYear || year > kLastYear) return false;
  if (month < 1 || month > 12) return false;
  return day <= DaysInMonth(month, year);
}

std::int32_t DayNumber(std::int16_t day, std::int16_t month, std::int16_t year) {
  year = FullYear(year);
  if (!ValidDate(day, month, year)) return BadDate;
  // January and February 1600 lie before the first March-based year.
  if (year == kFirstYear && month == 1) return day - 1;
  if (year == kFirstYear && month == 2) return day + 30;
  // 1 March 1600 is day 60 (1600 is a leap year).
  return DaysFromMarch1600(day, month, year) + 60;
}

std::uint8_t DayOfWeek(std::int32_t day_number) {
  if (day_number == BadDate) return NoDay;
  // Day 0 was a Saturday. The remainder is taken so that it is never
  // negative, and without adding first, so no day number overflows.
  std::int32_t remainder = day_number % 7;
  return static_cast<std::uint8_t>((remainder + 7 + 6) % 7);
}

std::uint8_t DayOfWeekOfDate(std::int16_t day, std::int16_t month, std::int16_t year) {
  return DayOfWeek(DayNumber(day, month, year));
}
