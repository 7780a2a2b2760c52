// The TC and DC macros at instants beyond 2038, when a 32-bit time_t has
// run out, and in other time zones: the fixed clock shows what the system
// clock shows at each instant.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "show/expand.h"
#include "testing/fixed_clock.h"
#include "testing/fixed_instant.h"

namespace {

const char* const kUtc = "UTC0";
const char* const kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST(ClockMacrosTest, TimeAndDateBeyond2038) {
  struct Case {
    std::int64_t seconds;
    const char* tz;
    std::string date;
    std::string time;
  } cases[] = {
      {2147483647, kUtc, "Tuesday 19.01.38", "3:14"},  // the last second of a 32-bit time_t
      {2147483648, kUtc, "Tuesday 19.01.38", "3:14"},  // the first second past it
      {2147483648, kCentralEurope, "Tuesday 19.01.38", "4:14"},
      {2214171000, kCentralEurope, "Thursday 01.03.40", "0:30"},  // 23:30 UTC on 29 February
      {2540289600, kCentralEurope, "Friday 01.07.50", "14:0"},    // summer time
      {4107539100, kCentralEurope, "Monday 01.03.00", "0:5"},     // 2100 has no 29 February
      {4294967296, kUtc, "Sunday 07.02.06", "6:28"},  // past an unsigned 32-bit time_t too
  };
  for (const auto& c : cases) {
    ScopedTimeZone zone(c.tz);
    FixedClock clock(LocalTimeAtInstant(c.seconds));
    ExpansionContext context;
    EXPECT_EQ(ExpandTemplateLine(Str255("@DC"), context).str(), c.date) << c.seconds << " " << c.tz;
    EXPECT_EQ(ExpandTemplateLine(Str255("@TC"), context).str(), c.time) << c.seconds << " " << c.tz;
  }
}

}  // namespace
