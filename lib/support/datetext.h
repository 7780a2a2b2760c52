#ifndef LIB_SUPPORT_DATETEXT_H_
#define LIB_SUPPORT_DATETEXT_H_

#include <array>
#include <cstdint>
#include <string_view>

#include "lib/base/str.h"

/// The names of the days of the week, 0 Sunday to 6 Saturday.
inline constexpr std::array<std::string_view, 7> DayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
};

/// Stands in for the day name when there is no day of the week: a date
/// text that gives no valid date, or a day of the week outside 0 to 6.
inline constexpr std::string_view kPlaceholderDayName = "Dayname";

/// The date as "<day name> dd.mm.yy", e.g. "Monday 05.02.96". Day and
/// month get a leading zero below 10; the year gives its third and fourth
/// digits. `day_of_week` counts from 0 (Sunday).
Str40 DateText(std::uint16_t day_of_week, std::uint16_t day, std::uint16_t month,
               std::uint16_t year);

/// The time as "h:m" without leading zeros, e.g. "9:5" at 09:05.
Str40 TimeText(std::uint16_t hour, std::uint16_t minute);

/// The day name of a date written as "dd.mm.yy" (only the first 10
/// characters count; the separators are not examined), with the year taken
/// in the current century. kPlaceholderDayName when the text gives no valid
/// date.
Str10 DayNameOfDateText(Str255 s);

/// TimeText of the current local time.
Str40 CurrentTimeText();

/// DateText of today's local date.
Str40 CurrentDateText();

#endif  // LIB_SUPPORT_DATETEXT_H_
