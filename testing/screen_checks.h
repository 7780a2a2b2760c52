#ifndef TESTING_SCREEN_CHECKS_H_
#define TESTING_SCREEN_CHECKS_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/terminal_run.h"

/// Skips a test, or a case, of the Windows build, saying why: it rests on a
/// fact that only Linux has, or on what wine cannot stand in for.
#define SKIP_FOR_WINDOWS(reason) \
  if (TestingWindows()) GTEST_SKIP() << "Windows build: " << (reason)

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

/// Expects the screen's rows to be `rows`, and nothing below them.
inline void ExpectRows(const TerminalRun& run, const std::vector<std::string>& rows,
                       const std::string& what) {
  for (int row = 0; row < run.Rows(); ++row) {
    std::string expected =
        row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : "";
    EXPECT_EQ(run.Row(row), expected) << what << ", row " << row << "\n" << run.ScreenText();
  }
}

#endif  // TESTING_SCREEN_CHECKS_H_
