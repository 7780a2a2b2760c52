#ifndef TESTING_FIXED_INSTANT_H_
#define TESTING_FIXED_INSTANT_H_

// For tests on POSIX systems: the local time at a chosen instant, in a
// chosen time zone, converted as the system clock converts its readings,
// for a FixedClock to show.

#include <cstdint>
#include <ctime>
#include <string>

#include "lib/platform/posix/local_time.h"
#include "testing/scoped_env.h"

/// The local time at `seconds` after 1970-01-01 00:00 UTC.
inline LocalTime LocalTimeAtInstant(std::int64_t seconds) {
  timespec instant{};
  instant.tv_sec = static_cast<time_t>(seconds);
  return LocalTimeOf(instant);
}

/// While it lives, local time is that of the time zone `tz`, a POSIX TZ
/// text such as "CET-1CEST,M3.5.0,M10.5.0/3", which needs no zone files.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const std::string& tz) : tz_("TZ", tz) { tzset(); }

 private:
  // Declared first, so gone last: reads TZ again once it is restored.
  struct ReadAgainAtEnd {
    ~ReadAgainAtEnd() { tzset(); }
  } read_again_;
  ScopedEnv tz_;
};

#endif  // TESTING_FIXED_INSTANT_H_
