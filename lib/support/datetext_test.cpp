#include "lib/support/datetext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "testing/fixed_clock.h"

namespace {

LocalTime At(int year, int month, int day, int day_of_week, int hour, int minute) {
  return LocalTimeAt(year, month, day, day_of_week, hour, minute);
}

// Runs each test on a fixed clock: Monday 5 February 1996, 09:05.
class DateTextTest : public ::testing::Test {
 protected:
  FixedClock clock_{At(1996, 2, 5, 1, 9, 5)};
};

TEST_F(DateTextTest, EveryDayOfAKnownWeekHasItsName) {
  // Sunday 4 to Saturday 10 February 1996, through the calendar and
  // through the day of the week that the clock gives.
  const std::string names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                               "Thursday", "Friday", "Saturday"};
  for (int i = 0; i < 7; ++i) {
    const int day = 4 + i;
    const std::string date = (day < 10 ? "0" : "") + std::to_string(day) + ".02.96";
    EXPECT_EQ(DayNameOfDateText(Str255(date)).str(), names[i]) << date;
    clock_.Set(At(1996, 2, day, i, 12, 0));
    EXPECT_EQ(CurrentDateText().str(), names[i] + " " + date) << date;
  }
}

TEST_F(DateTextTest, CurrentDateAndTimeComeFromTheClock) {
  struct Case {
    LocalTime now;
    std::string date;
    std::string time;
  } cases[] = {
      {At(1996, 2, 5, 1, 9, 5), "Monday 05.02.96", "9:5"},
      {At(1996, 2, 7, 3, 14, 30), "Wednesday 07.02.96", "14:30"},
      {At(2000, 1, 1, 6, 0, 0), "Saturday 01.01.00", "0:0"},
      {At(2024, 12, 31, 2, 23, 59), "Tuesday 31.12.24", "23:59"},
  };
  for (const auto& c : cases) {
    clock_.Set(c.now);
    EXPECT_EQ(CurrentDateText().view(), c.date) << c.date;
    EXPECT_EQ(CurrentTimeText().view(), c.time) << c.date;
  }
}

TEST_F(DateTextTest, DateTextCases) {
  // clang-format off
  struct Case {
    std::uint16_t day_of_week, day, month, year;
    std::string text;
  } cases[] = {
      {5, 31, 12, 1999, "Friday 31.12.99"},
      {6, 1, 1, 2000, "Saturday 01.01.00"},
      {3, 10, 11, 1999, "Wednesday 10.11.99"},
      {1, 5, 2, 1996, "Monday 05.02.96"},
      {0, 9, 9, 2009, "Sunday 09.09.09"},
      {4, 1, 1, 999, "Thursday 01.01.9"},   // fewer than four digits
      {4, 1, 1, 99, "Thursday 01.01."},
      {4, 1, 1, 0, "Thursday 01.01."},
      {4, 0, 0, 12345, "Thursday 00.00.34"},
      {2, 123, 65535, 1996, "Tuesday 123.65535.96"},  // never cut
      // A day of the week outside the table gets the placeholder.
      {7, 5, 2, 1996, "Dayname 05.02.96"},
      {65535, 5, 2, 1996, "Dayname 05.02.96"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(DateText(c.day_of_week, c.day, c.month, c.year).view(), c.text) << c.text;
  }
}

TEST_F(DateTextTest, TimeTextCases) {
  // clang-format off
  struct Case {
    std::uint16_t hour, minute;
    std::string text;
  } cases[] = {
      {0, 0, "0:0"},   {23, 59, "23:59"}, {12, 5, "12:5"},
      {9, 5, "9:5"},   {12, 30, "12:30"}, {10, 10, "10:10"},
      {65535, 65535, "65535:65535"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(TimeText(c.hour, c.minute).view(), c.text) << c.text;
  }
}

struct DayNameCase {
  std::string text;
  std::string name;
};

void ExpectDayNames(FixedClock& clock, const LocalTime& today, const DayNameCase* begin,
                    const DayNameCase* end) {
  clock.Set(today);
  for (const DayNameCase* c = begin; c != end; ++c) {
    Str10 name = DayNameOfDateText(Str255(c->text));
    EXPECT_EQ(name.view(), c->name) << "'" << c->text << "' in " << today.year;
  }
}

TEST_F(DateTextTest, DayNameOfDateTextInThe1900s) {
  // clang-format off
  const DayNameCase cases[] = {
      {"05.02.96", "Monday"},
      {"05-02-96", "Monday"},
      {" 5. 2.96", "Monday"},
      {"05x02y96", "Monday"},  // separators are not examined
      {"24.12.96", "Tuesday"},
      {"01.01.97", "Wednesday"},
      {"31.12.99", "Friday"},
      {"01.01.00", "Monday"},           // 1 January 1900
      {"29.02.00", "Dayname"},          // 1900 is no leap year
      {"05.02.96 and more", "Monday"},  // only the first 10 characters count
  };
  // clang-format on
  ExpectDayNames(clock_, At(1996, 3, 1, 5, 12, 0), std::begin(cases), std::end(cases));
  ExpectDayNames(clock_, At(1900, 1, 1, 1, 0, 0), std::begin(cases), std::end(cases));
  ExpectDayNames(clock_, At(1999, 12, 31, 5, 23, 59), std::begin(cases), std::end(cases));
}

TEST_F(DateTextTest, DayNameOfDateTextInThe2000s) {
  // clang-format off
  const DayNameCase cases[] = {
      {"05.02.96", "Sunday"},  // 5 February 2096
      {" 5. 2.96", "Sunday"},
      {"05.02.05", "Saturday"},
      {"29.02.00", "Tuesday"},  // 2000 is a leap year
      {"01.01.00", "Saturday"},
  };
  // clang-format on
  ExpectDayNames(clock_, At(2005, 6, 15, 3, 8, 0), std::begin(cases), std::end(cases));
  ExpectDayNames(clock_, At(2099, 12, 31, 4, 8, 0), std::begin(cases), std::end(cases));
}

TEST_F(DateTextTest, DayNameOfDateTextWithoutAValidDate) {
  const DayNameCase cases[] = {
      {"dd.mm.yy", "Dayname"},  // the placeholder date of the templates
      {"", "Dayname"},
      {"          ", "Dayname"},
      {"00.02.96", "Dayname"},
      {"05.00.96", "Dayname"},
      {"05.13.96", "Dayname"},
      {"31.04.96", "Dayname"},
      {"29.02.97", "Dayname"},
      {"-1.02.96", "Dayname"},
      {"5", "Dayname"},  // no month
      {"dd.02.96", "Dayname"},
      {"05.mm.96", "Dayname"},
      // A year that is missing or no number is no year of the 1900s or
      // 2000s: the century alone, or StrToInt's 0, would read as one.
      {"05.02.yy", "Dayname"},
      {"05.02.9x", "Dayname"},
      {"05.02. 6", "Dayname"},
      {"05.02.-1", "Dayname"},
      {"05.02.", "Dayname"},
      {"05.02", "Dayname"},
      {"05.02.9", "Dayname"},  // year 199
  };
  ExpectDayNames(clock_, At(1996, 3, 1, 5, 12, 0), std::begin(cases), std::end(cases));
  ExpectDayNames(clock_, At(2005, 6, 15, 3, 8, 0), std::begin(cases), std::end(cases));
}

TEST_F(DateTextTest, DayNamesOfTextsFitTenCharacters) {
  clock_.Set(At(1996, 3, 1, 5, 12, 0));
  // Every day of a leap year, in every form, names its day in at most 9
  // characters, and consecutive days run through the week in order.
  std::size_t expected = 1;  // 1 January 1996 was a Monday
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= 31; ++day) {
      std::string text =
          std::to_string(100 + day).substr(1) + "." + std::to_string(100 + month).substr(1) + ".96";
      Str10 name = DayNameOfDateText(Str255(text));
      bool exists = !(month == 2 && day > 29) &&
                    !(day == 31 && (month == 4 || month == 6 || month == 9 || month == 11));
      if (!exists) {
        EXPECT_EQ(name.view(), "Dayname") << text;
        continue;
      }
      ASSERT_LE(name.size(), 9u) << text;
      EXPECT_EQ(name.view(), DayNames[expected]) << text;
      expected = (expected + 1) % 7;
    }
  }
}

}  // namespace
