#ifndef LIB_PLATFORM_POSIX_LOCAL_TIME_H_
#define LIB_PLATFORM_POSIX_LOCAL_TIME_H_

#include <ctime>

#include "lib/platform/clock.h"

/// The local date and time of day at `instant` (seconds and nanoseconds
/// since 1970-01-01 00:00 UTC), in the time zone that TZ names: what the
/// system clock shows at that instant.
LocalTime LocalTimeOf(const timespec& instant);

#endif  // LIB_PLATFORM_POSIX_LOCAL_TIME_H_
