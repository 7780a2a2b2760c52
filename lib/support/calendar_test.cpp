/*
 * Checks the calendar functions against tables of chosen dates and day numbers, then against
 * std::chrono for every day from 1600 to 3999. PivotYear is a global that the functions read on
 * each call, so the one test that changes it uses a fixture that puts 1900 back. Day 0, 1 January
 * 1600, is a Saturday, so day n falls on weekday (n + 6) mod 7.
 */
#include "lib/support/calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

namespace chr = std::chrono;

// Restores the pivot year that the programs use, whatever a test set.
class PivotYearTest : public ::testing::Test {
 protected:
  // Without this, a changed pivot would carry into every later test of the same process, since
  // PivotYear is shared by all of them.
  void TearDown() override { PivotYear = 1900; }
};

TEST(CalendarTest, PivotYearStartsAt1900) { EXPECT_EQ(PivotYear, 1900); }

TEST(CalendarTest, LeapYears) {
  // clang-format off
  struct Case {
    std::int16_t year;
    bool leap;
  } cases[] = {
      {1996, true}, {2000, true},  {1600, true},  {96, true},    {4, true},
      {1900, false}, {2100, false}, {4000, false}, {0, false},   {1997, false},
      {2400, true}, {8000, false}, {4400, true},  {-4, true},    {-100, false},
      {32764, true}, {1, false},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Years count as written here: 96 is a leap year, and 0, like 4000 and 8000, is divisible by
    // 4000 and so a common year.
    EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
  }
}

TEST(CalendarTest, DaysInMonthCases) {
  struct Case {
    std::int16_t month;
    std::int16_t year;
    std::int16_t days;
  } cases[] = {
      {2, 1996, 29}, {2, 96, 29},   {2, 0, 28},    {2, 4000, 28}, {4, 1996, 30},
      {13, 1996, 0}, {0, 1996, 0},  {-1, 1996, 0}, {1, 1996, 31}, {12, 1999, 31},
      {2, 1900, 28}, {2, 2000, 29}, {11, 3, 30},   {2, 4, 29},    {2, 100, 28},
  };
  for (const auto& c : cases) {
    // With the pivot at 1900, February of year 0 is that of 1900 (28 days) and of year 4 that of
    // 1904 (29); 100 is taken as written, a common century year.
    EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
  }
}

TEST(CalendarTest, ValidDateCases) {
  // clang-format off
  struct Case {
    std::int16_t day;
    std::int16_t month;
    std::int16_t year;
    bool valid;
  } cases[] = {
      {29, 2, 2000, true},  {5, 2, 96, true},     {29, 2, 1900, false},
      {31, 4, 1996, false}, {0, 1, 1996, false},  {1, 0, 1996, false},
      {1, 13, 1996, false}, {1, 1, 1600, true},   {31, 12, 3999, true},
      {31, 12, 1599, false}, {1, 1, 4000, false}, {-1, 1, 1996, false},
      {1, -1, 1996, false}, {1, 1, -1, false},    {1, 1, 0, true},
      {29, 2, 0, false},    {32, 1, 1996, false}, {31, 1, 1996, true},
      {1, 1, 100, false},   {1, 1, 32767, false}, {-32768, -32768, -32768, false},
  };
  // clang-format on
  for (const auto& c : cases) {
    // 1.1.0 means 1 January 1900 and is valid; 100 and 32767 are taken as written and lie outside
    // 1600 to 3999.
    EXPECT_EQ(ValidDate(c.day, c.month, c.year), c.valid)
        << c.day << "." << c.month << "." << c.year;
  }
}

TEST(CalendarTest, DayNumberCases) {
  // clang-format off
  struct Case {
    std::int16_t day;
    std::int16_t month;
    std::int16_t year;
    std::int32_t number;
  } cases[] = {
      {1, 1, 1600, 0},        {31, 1, 1600, 30},       {1, 2, 1600, 31},
      {29, 2, 1600, 59},      {1, 3, 1600, 60},        {1, 1, 1601, 366},
      {1, 1, 1900, 109573},   {1, 1, 2000, 146097},    {5, 2, 1996, 144671},
      {5, 2, 96, 144671},     {31, 12, 3999, 876581},  {29, 2, 1900, BadDate},
      {0, 0, 0, BadDate},     {30, 2, 1600, BadDate},  {31, 12, 1599, BadDate},
      {1, 1, 4000, BadDate},  {1, 1, 0, 109573},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Worked values: 1 March 1600 is 31 + 29 = 60, 1600 being a leap year; 1 January 2000 is
    // 146097, one 400-year cycle; 5.2.1996 is 146097 - 1461 + 35 = 144671.
    EXPECT_EQ(DayNumber(c.day, c.month, c.year), c.number)
        << c.day << "." << c.month << "." << c.year;
  }
}

TEST(CalendarTest, DayOfWeekCases) {
  // clang-format off
  struct Case {
    std::int32_t number;
    std::uint8_t day_of_week;
  } cases[] = {
      {0, 6},      {109573, 1}, {144671, 1}, {146097, 6}, {BadDate, NoDay},
      {1, 0},      {876581, 5}, {6, 5},      {7, 6},
      // Numbers no date gives still name a day of the week, never more than 6.
      {-2, 4},     {-7, 6},     {-8, 5},     {INT32_MIN, 4},
      {INT32_MAX, 0},
  };
  // clang-format on
  for (const auto& c : cases) {
    // 146097 days are exactly 20871 weeks, so 1 January 2000 is a Saturday like day 0. Negative
    // and extreme numbers expect (n + 6) mod 7 brought into 0 to 6: -8 gives 5, INT32_MIN gives 4,
    // INT32_MAX gives 0.
    EXPECT_EQ(DayOfWeek(c.number), c.day_of_week) << c.number;
  }
  EXPECT_EQ(DayOfWeekOfDate(0, 0, 0), NoDay);
  EXPECT_EQ(DayOfWeekOfDate(29, 2, 1900), NoDay);
  // The pivot of 1900 reads 96 as 1996, a Monday, whereas 2096 is a Sunday.
  EXPECT_EQ(DayOfWeekOfDate(5, 2, 96), 1);
  EXPECT_EQ(DayOfWeekOfDate(5, 2, 2096), 0);
}

TEST_F(PivotYearTest, TwoDigitYearsFollowThePivot) {
  // From here 50 to 99 read as 19xx and 0 to 49 as 20xx, since only 1900 to 1949 lie before 1950.
  PivotYear = 1950;
  // 50 is 1950, 49 is 2049, 99 is still 1999; 2048 is a leap year, 1949
  // is not.
  EXPECT_EQ(DayNumber(1, 1, 50), DayNumber(1, 1, 1950));
  EXPECT_EQ(DayNumber(1, 1, 49), DayNumber(1, 1, 2049));
  EXPECT_EQ(DayNumber(31, 12, 99), DayNumber(31, 12, 1999));
  EXPECT_EQ(DaysInMonth(2, 48), 29);
  EXPECT_EQ(DaysInMonth(2, 52), 29);
  EXPECT_EQ(DaysInMonth(2, 0), 29);  // 2000
  EXPECT_TRUE(ValidDate(29, 2, 0));
  EXPECT_EQ(DayNumber(1, 1, 0), 146097);
  // IsLeapYear takes its year as written.
  EXPECT_FALSE(IsLeapYear(0));

  // Every 19xx year lies before 2000 now, so 96 becomes 2096.
  PivotYear = 2000;
  EXPECT_EQ(DayNumber(5, 2, 96), DayNumber(5, 2, 2096));
  EXPECT_EQ(DayOfWeekOfDate(5, 2, 96), 0);
  // Negative years stay negative and are no dates.
  EXPECT_FALSE(ValidDate(1, 1, -1));
}

// Walks every day from 1 January 1600 to 31 December 3999 beside the
// standard library's calendar: consecutive day numbers, the same day of
// the week, and month lengths that agree.
TEST(CalendarTest, EveryDayAgreesWithTheStandardCalendar) {
  const chr::sys_days first = chr::year{1600} / chr::January / 1;
  const chr::sys_days last = chr::year{3999} / chr::December / 31;
  std::int32_t expected = 0;
  for (chr::sys_days d = first; d <= last; d += chr::days{1}, ++expected) {
    chr::year_month_day ymd{d};
    auto year = static_cast<std::int16_t>(static_cast<int>(ymd.year()));
    auto month = static_cast<std::int16_t>(static_cast<unsigned>(ymd.month()));
    auto day = static_cast<std::int16_t>(static_cast<unsigned>(ymd.day()));
    ASSERT_TRUE(ValidDate(day, month, year)) << day << "." << month << "." << year;
    ASSERT_EQ(DayNumber(day, month, year), expected) << day << "." << month << "." << year;
    // c_encoding numbers Sunday 0 to Saturday 6, the same numbering that DayOfWeek uses.
    auto weekday = chr::weekday{d}.c_encoding();
    ASSERT_EQ(DayOfWeek(expected), weekday) << expected;
    ASSERT_EQ(DayOfWeekOfDate(day, month, year), weekday) << day << "." << month << "." << year;
    if (day == 1) {
      // year/month/last names the month's last day, so its day is the month length, e.g. 29 for
      // February 2000.
      auto length = static_cast<unsigned>((ymd.year() / ymd.month() / chr::last).day());
      ASSERT_EQ(DaysInMonth(month, year), static_cast<std::int16_t>(length))
          << month << "/" << year;
      ASSERT_EQ(IsLeapYear(year), ymd.year().is_leap()) << year;
      // The day after the last one, such as 30 February 2000, must be invalid.
      ASSERT_FALSE(ValidDate(static_cast<std::int16_t>(length + 1), month, year))
          << "day after the end of " << month << "/" << year;
      ASSERT_FALSE(ValidDate(0, month, year)) << "day 0 of " << month << "/" << year;
    }
  }
  // 1600 to 3999 spans six 400-year cycles of 146097 days, 876582 days in all, one past the last
  // day number.
  EXPECT_EQ(expected, 876582);
}

}  // namespace
