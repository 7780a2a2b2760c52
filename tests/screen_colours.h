#ifndef TESTS_SCREEN_COLOURS_H_
#define TESTS_SCREEN_COLOURS_H_

#include <gtest/gtest.h>

#include <string>

#include "tests/harness.h"

// ANSI colour indexes as the terminal emulator reports them, named by the
// PC colours the programs ask for.
inline constexpr int kBlack = 0;
inline constexpr int kRed = 1;
inline constexpr int kGreen = 2;
inline constexpr int kBrown = 3;
inline constexpr int kBlue = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kCyan = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kYellow = 11;
inline constexpr int kWhite = 15;

/// Expects every visible cell of `row` in the given colours.
inline void ExpectRowColours(const TerminalRun& run, int row, int foreground, int background) {
  std::string text = run.Row(row);
  for (int column = 0; column < static_cast<int>(text.size()) && column < 80; ++column) {
    ScreenCell cell = run.Cell(row, column);
    if (cell.glyph == " ") continue;
    EXPECT_EQ(cell.foreground, foreground) << "row " << row << ", column " << column;
    EXPECT_EQ(cell.background, background) << "row " << row << ", column " << column;
  }
}

#endif  // TESTS_SCREEN_COLOURS_H_
