// The TC, DC, TR, DR, WN and FN macros through the template scanner, on a
// fixed clock.
#include <gtest/gtest.h>

#include <string>

#include "lib/support/datetext.h"
#include "show/expand.h"
#include "show/macros.h"
#include "testing/fixed_clock.h"

namespace {

LocalTime At(int year, int month, int day, int day_of_week, int hour, int minute) {
  return LocalTimeAt(year, month, day, day_of_week, hour, minute);
}

const LocalTime kMonday0905 = At(1996, 2, 5, 1, 9, 5);
const LocalTime kMonday1430 = At(1996, 2, 5, 1, 14, 30);
const LocalTime kWednesday1430 = At(1996, 2, 7, 3, 14, 30);

// What DR gives: the placeholder date has no day, so its day name is the
// one a date text without a valid date gets.
const std::string kDR = "Dayname dd.mm.yy";

class DateMacrosTest : public ::testing::Test {
 protected:
  FixedClock clock_{kMonday0905};
};

TEST_F(DateMacrosTest, DRIsTheDayNameOfThePlaceholderDate) {
  EXPECT_EQ(DayNameOfDateText(Str255("dd.mm.yy")).str() + " dd.mm.yy", kDR);
  ASSERT_EQ(kDR.size(), 16u);
}

TEST_F(DateMacrosTest, MacrosInTemplateLines) {
  struct Case {
    LocalTime now;
    std::string line;
    std::string expansion;
  } cases[] = {
      // Names: "@", code and one more character.
      {kMonday0905, "Hello @WN@!", "Hello First Last!"},
      {kMonday0905, "Dear @FN@,", "Dear First,"},
      {kMonday0905, "@WNxy", "First Lasty"},
      {kMonday0905, "@FNxy", "Firsty"},
      {kMonday0905, "@wn@|@Fn@|", "First Last|First|"},
      {kMonday0905, "@WN", "First Last"},
      // The placeholder time replaces five characters.
      {kMonday0905, "at @TR@@ sharp", "at hh:mm sharp"},
      {kMonday0905, "@TR@ x", "hh:mmx"},
      {kMonday0905, "@tr@@", "hh:mm"},
      {kMonday0905, "@TR", "hh:mm"},
      // The current time replaces as many characters as it is long.
      {kMonday1430, "@TC@@", "14:30"},
      {kMonday1430, "@tc@@", "14:30"},
      {kMonday0905, "@TC@@", "9:5@"},
      {kMonday0905, "@tc@@", "9:5@"},
      {kMonday1430, "Time: @TC@@ now", "Time: 14:30 now"},
      {kMonday0905, "Time: @TC@@ now", "Time: 9:5@ now"},
      {kMonday0905, "@TCxy", "9:5xy"},
      {kMonday1430, "@TCxyz", "14:30z"},
      // The current date likewise.
      {kMonday0905, "@DC============|", "Monday 05.02.96|"},
      {kWednesday1430, "@DC============|", "Wednesday 07.02.96"},
      {kMonday0905, "@dC============|", "Monday 05.02.96|"},
      // The day name and dotted placeholder date replace 16 characters.
      {kMonday0905, "@DR-------------", kDR},
      {kMonday0905, "@DR-------------|rest", kDR + "|rest"},
      {kMonday0905, "[@dr-------------]", "[" + kDR + "]"},
      {kMonday0905, "@DR------------", kDR},  // one short: the scan ends
      // A result that runs past the end of the line ends its scan.
      {kMonday0905, "@DC", "Monday 05.02.96"},
      {kMonday0905, "ab@DC==", "abMonday 05.02.96"},
      {kMonday1430, "@TC@", "14:30"},
      {kMonday0905, "@TC", "9:5"},
      {kMonday0905, "x@DR@", "x" + kDR},
      {kMonday0905, std::string(250, 'a') + "@DC==", std::string(250, 'a') + "Monda"},
  };
  for (const auto& c : cases) {
    clock_.Set(c.now);
    ExpansionContext context;
    EXPECT_EQ(ExpandTemplateLine(Str255(c.line), context).str(), c.expansion)
        << "'" << c.line << "' at " << c.now.hour << ":" << c.now.minute << " on day " << c.now.day;
  }
}

TEST_F(DateMacrosTest, WhereTheScanGoesOn) {
  // ExpandMacro on its own: p + L for TC, DC, TR and DR, p + 4 for the
  // names; the "@" of the macro is at position 3.
  struct Case {
    LocalTime now;
    std::string code;
    std::string result;
    int position;
  } cases[] = {
      {kMonday0905, "TC@@", "9:5", 6},
      {kMonday1430, "TC@@", "14:30", 8},
      {kMonday0905, "DC==", "Monday 05.02.96", 18},
      {kWednesday1430, "DC==", "Wednesday 07.02.96", 21},
      {kMonday0905, "TR@@", "hh:mm", 8},
      {kMonday0905, "DR--", kDR, 19},
      {kMonday0905, "WN@x", "First Last", 7},
      {kMonday0905, "FN@x", "First", 7},
      {kMonday0905, "wn", "First Last", 7},
  };
  for (const auto& c : cases) {
    clock_.Set(c.now);
    ExpansionContext context;
    const Str255 line("ab@" + c.code + std::string(20, '-'));
    int position = 3 + 5;
    EXPECT_EQ(ExpandMacro(Str4(c.code), line, position, context).str(), c.result) << c.code;
    EXPECT_EQ(position, c.position) << c.code;
  }
}

TEST_F(DateMacrosTest, ClockIsReadForEveryMacro) {
  clock_.Set(kMonday1430);
  clock_.TickOnEveryReading();
  ExpansionContext context;
  EXPECT_EQ(ExpandTemplateLine(Str255("@TC@@ @TC@@ @TC@@"), context).str(), "14:30 14:31 14:32");
  // The date is read anew as well.
  clock_.Set(kMonday1430);
  EXPECT_EQ(ExpandTemplateLine(Str255("@DC==========="), context).str(), "Monday 05.02.96");
  clock_.Set(kWednesday1430);
  EXPECT_EQ(ExpandTemplateLine(Str255("@DC==========="), context).str(), "Wednesday 07.02.96");
}

TEST_F(DateMacrosTest, TagRemainderIsLeftAlone) {
  ExpansionContext context;
  context.TagRemainder = "still waiting for RR";
  EXPECT_EQ(
      ExpandTemplateLine(Str255("@TC@@ @DC============ @TR@@ @DR------------- @WN@ @FN@"), context)
          .str(),
      "9:5@ Monday 05.02.96 hh:mm " + kDR + " First Last First");
  EXPECT_EQ(context.TagRemainder.str(), "still waiting for RR");
}

TEST_F(DateMacrosTest, PlaceholdersFillExactlyTheRoomOfTheirMacros) {
  // Each placeholder takes the place of as many template characters as it
  // is long (four for the names), so the bracket behind it stays.
  struct Case {
    const char* line;
    std::string expanded;
  } cases[] = {
      {"[@TR@@]", "[hh:mm]"},
      {"[@DR-------------]", "[" + kDR + "]"},
      {"[@WN@]", "[First Last]"},
      {"[@FN@]", "[First]"},
  };
  for (const auto& c : cases) {
    ExpansionContext context;
    EXPECT_EQ(ExpandTemplateLine(Str255(c.line), context).str(), c.expanded) << c.line;
  }
}

}  // namespace
