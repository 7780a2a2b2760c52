#include "lib/support/datetext.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lib/platform/clock.h"
#include "lib/support/calendar.h"
#include "lib/support/text.h"
#include "lib/support/wrap.h"

namespace {

// The day name for `day_of_week`. Values outside the table get the
// placeholder, so nothing is ever read beyond its seven entries.
std::string_view DayNameOf(std::uint16_t day_of_week) {
  if (day_of_week >= DayNames.size()) return kPlaceholderDayName;
  return DayNames[day_of_week];
}

// Day or month as at least two digits.
Str255 TwoDigits(std::uint16_t value) { return LeftPadChar(IntToStr(value), '0', 2); }

// Up to `count` characters of `text` from index `first`; fewer, or none,
// where the text is shorter.
Str255 Piece(std::string_view text, std::size_t first, std::size_t count) {
  if (first >= text.size()) return Str255();
  return Str255(text.substr(first, count));
}

// The first two digits of the current year: "19" in 1996, "20" in 2005.
Str255 CurrentCentury() {
  Str255 century = IntToStr(static_cast<std::uint16_t>(ReadLocalTime().year));
  century.Truncate(2);
  return century;
}

}  // namespace

Str40 DateText(std::uint16_t day_of_week, std::uint16_t day, std::uint16_t month,
               std::uint16_t year) {
  Str40 text = DayNameOf(day_of_week);
  text += ' ';
  text += TwoDigits(day);
  text += '.';
  text += TwoDigits(month);
  text += '.';
  // The third and fourth digits of the year: "96" for 1996; a year below
  // 1000 has fewer of them.
  text += Piece(IntToStr(year).view(), 2, 2);
  return text;
}

Str40 TimeText(std::uint16_t hour, std::uint16_t minute) {
  Str40 text = IntToStr(hour);
  text += ':';
  text += IntToStr(minute);
  return text;
}

Str10 DayNameOfDateText(Str255 s) {
  const Str10 date = s;
  const std::string_view fields = date.view();
  std::int16_t day = StrToInt(Piece(fields, 0, 2));
  std::int16_t month = StrToInt(Piece(fields, 3, 2));
  Str255 year_text = CurrentCentury();
  year_text += Piece(fields, 6, 2);
  std::int16_t year = StrToInt(year_text);
  // The century and two digits make a year of at least 100. A smaller one
  // means the year digits were missing or no number (StrToInt gives 0), and
  // must not pass as a two-digit year of the 1900s.
  if (year < 100) return kPlaceholderDayName;
  return DayNameOf(DayOfWeekOfDate(day, month, year));
}

Str40 CurrentTimeText() {
  LocalTime now = ReadLocalTime();
  return TimeText(static_cast<std::uint16_t>(now.hour), static_cast<std::uint16_t>(now.minute));
}

Str40 CurrentDateText() {
  LocalTime now = ReadLocalTime();
  return DateText(static_cast<std::uint16_t>(now.day_of_week), static_cast<std::uint16_t>(now.day),
                  static_cast<std::uint16_t>(now.month), static_cast<std::uint16_t>(now.year));
}
