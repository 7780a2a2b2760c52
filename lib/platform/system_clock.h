#ifndef LIB_PLATFORM_SYSTEM_CLOCK_H_
#define LIB_PLATFORM_SYSTEM_CLOCK_H_

#include "lib/platform/clock.h"

/// The system's local date and time of day. Each system's part of the
/// platform layer provides it; the programs read the clock through
/// ReadLocalTime, which tests can redirect.
LocalTime SystemLocalTime();

#endif  // LIB_PLATFORM_SYSTEM_CLOCK_H_
