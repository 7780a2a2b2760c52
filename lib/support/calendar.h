#ifndef LIB_SUPPORT_CALENDAR_H_
#define LIB_SUPPORT_CALENDAR_H_

#include <cstdint>

// Gregorian calendar arithmetic for dates from 1 January 1600 to
// 31 December 3999, given as day, month (1 = January) and year.
//
// A year from 0 to 99 counts as 19xx, or as 20xx when 19xx lies before
// PivotYear; DaysInMonth, ValidDate and DayNumber apply that rule to
// their year, IsLeapYear does not.

/// The day number of an invalid date.
inline constexpr std::int32_t BadDate = -1;

/// The day of the week of an invalid date; 0 is Sunday, 6 Saturday.
inline constexpr std::uint8_t NoDay = 7;

/// The first year that a two-digit year may stand for: 1900, and no part
/// of the programs changes it.
inline std::int16_t PivotYear = 1900;

/// True when `year` (taken as written) is a Gregorian leap year; years
/// divisible by 4000 are common years.
bool IsLeapYear(std::int16_t year);

/// The number of days of `month` in `year`, or 0 for a month outside 1 to 12.
std::int16_t DaysInMonth(std::int16_t month, std::int16_t year);

/// True when the date exists and lies in 1 January 1600 to 31 December 3999.
bool ValidDate(std::int16_t day, std::int16_t month, std::int16_t year);

/// The number of days from 1 January 1600 (day 0) to the date, or BadDate
/// when the date is not valid.
std::int32_t DayNumber(std::int16_t day, std::int16_t month, std::int16_t year);

/// The day of the week of a day number: 0 Sunday to 6 Saturday, NoDay for
/// BadDate.
std::uint8_t DayOfWeek(std::int32_t day_number);

/// The day of the week of a date, NoDay when the date is not valid.
std::uint8_t DayOfWeekOfDate(std::int16_t day, std::int16_t month, std::int16_t year);

#endif  // LIB_SUPPORT_CALENDAR_H_
