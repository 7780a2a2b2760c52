/*
 * Sends every local-time read through a replaceable function pointer that starts as the system
 * clock.
 */
#include "lib/platform/clock.h"

#include "lib/platform/system_clock.h"

namespace {

ClockSource g_clock = SystemLocalTime;

}  // namespace

LocalTime ReadLocalTime() { return g_clock(); }

void SetClockSource(ClockSource source) { g_clock = source != nullptr ? source : SystemLocalTime; }
