#ifndef TESTING_FIXED_CLOCK_H_
#define TESTING_FIXED_CLOCK_H_

#include "lib/platform/clock.h"

/// A local time for a fixed clock; seconds and hundredths are set to
/// values that no output may show.
inline LocalTime LocalTimeAt(int year, int month, int day, int day_of_week, int hour, int minute) {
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

/// While it lives, the clock that the programs read shows a time of the
/// test's choosing; the system clock comes back when it goes.
class FixedClock {
 public:
  explicit FixedClock(LocalTime now) {
    Set(now);
    SetClockSource(Read);
  }
  ~FixedClock() {
    SetClockSource(nullptr);
    ticking_ = false;
  }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

  /// The time that the next reading shows.
  void Set(LocalTime now) { now_ = now; }

  /// From now on, each reading shows a minute more than the one before.
  void TickOnEveryReading() { ticking_ = true; }

 private:
  static LocalTime Read() {
    LocalTime now = now_;
    if (ticking_) ++now_.minute;
    return now;
  }

  static inline LocalTime now_;
  static inline bool ticking_ = false;
};

#endif  // TESTING_FIXED_CLOCK_H_
