#ifndef TESTING_LOCAL_TIME_H_
#define TESTING_LOCAL_TIME_H_

#include "lib/platform/clock.h"

/// A local time for a test's fixed clock; seconds and hundredths are set
/// to values no output may show.
inline LocalTime LocalTimeAt(int year, int month, int day, int day_of_week, int hour,
                             int minute) {
  LocalTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.day_of_week = day_of_week;
  t.hour = hour;
  t.minute = minute;
  t.second = 42;
  t.hundredths = 99;
  return t;
}

#endif  // TESTING_LOCAL_TIME_H_
