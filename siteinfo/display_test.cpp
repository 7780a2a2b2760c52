/*
 * Tests PlainRow. One case puts a single cell at row 3, column 2 of the same screen, so each case
 * overwrites the one before. The untouched cells before it read as blanks.
 */
#include "siteinfo/display.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void Put(ScreenGrid& screen, int row, int column, char ch, std::uint8_t attr) {
  screen[static_cast<std::size_t>(row * kScreenColumns + column)] =
      Cell{static_cast<std::uint8_t>(ch), attr};
}

TEST(PlainRowTest, ShowsWhatCanBeSeen) {
  ScreenGrid screen{};
  struct Case {
    const char* what;
    char ch;
    std::uint8_t attr;
    std::string row;
  } cases[] = {
      {"visible", 'A', 0x1E, "  A"},
      {"foreground equals background", 'A', 0x44, ""},
      {"black on black", 'A', 0x00, ""},
      {"blink does not count", 'A', 0xC4, ""},
      {"bright foreground is not the background", 'A', 0x4C, "  A"},
      {"00h is a blank", '\0', 0x1E, ""},
  };
  for (const auto& c : cases) {
    Put(screen, 3, 2, c.ch, c.attr);
    EXPECT_EQ(PlainRow(screen, 3), c.row) << c.what;
  }
}

TEST(PlainRowTest, InnerBlanksStayAndTrailingOnesGo) {
  ScreenGrid screen{};
  Put(screen, 0, 0, 'x', 0x07);
  Put(screen, 0, 5, 'y', 0x07);
  // The trailing blank from this hidden cell is trimmed, but the four blanks between x and y stay.
  Put(screen, 0, 6, 'z', 0x77);  // invisible, at the end
  EXPECT_EQ(PlainRow(screen, 0), "x    y");
  EXPECT_EQ(PlainRow(screen, 1), "");
}

}  // namespace
