// SITEINFO as its users meet it: on a terminal big enough for the whole
// screen, on a smaller one, and without a terminal at all. What the
// terminal shows is compared cell by cell with the decoded site screen.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "lib/base/cp437.h"
#include "siteinfo/decode.h"
#include "siteinfo/site_screen.h"
#include "testing/bytes.h"
#include "testing/screen_checks.h"
#include "testing/terminal_run.h"
#include "testing/wine_colours.h"

namespace {

// Rows 0 to 39 make up the line forms: the picture and the space below it.
constexpr int kLineRows = 40;
// Where the cursor waits after the full screen.
constexpr int kCursorRow = 40;

std::string SiteInfo() { return ProgramPath("SITEINFO"); }

ScreenGrid SiteGrid() {
  ScreenGrid grid{};
  DecodeScreen(SiteScreenData(), grid);
  return grid;
}

const Cell& GridCell(const ScreenGrid& grid, int row, int column) {
  return grid[static_cast<std::size_t>(row * kScreenColumns + column)];
}

// The glyphs of the site screen written out by hand, so that most of the
// picture is checked without the program's own table.
const std::map<std::uint8_t, std::string>& LiteralGlyphs() {
  static const std::map<std::uint8_t, std::string> glyphs = {
      {0x10, "►"}, {0xB0, "░"}, {0xB1, "▒"}, {0xB2, "▓"}, {0xB3, "│"}, {0xB9, "╣"}, {0xBA, "║"},
      {0xBB, "╗"}, {0xBC, "╝"}, {0xC4, "─"}, {0xC8, "╚"}, {0xC9, "╔"}, {0xCA, "╩"}, {0xCB, "╦"},
      {0xCC, "╠"}, {0xCD, "═"}, {0xDB, "█"}, {0xDC, "▄"}, {0xDF, "▀"}, {0xFE, "■"},
  };
  return glyphs;
}

std::string ExpectedGlyph(std::uint8_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return std::string(1, static_cast<char>(ch));
  auto literal = LiteralGlyphs().find(ch);
  if (literal != LiteralGlyphs().end()) return literal->second;
  return std::string(Cp437Glyph(ch));
}

// PC colours 0-7 as ANSI colour indexes; 8-15 are the bright forms.
int AnsiColour(int pc_colour) {
  static constexpr int kAnsi[8] = {kBlack, kBlue,    kGreen, kCyan,
                                   kRed,   kMagenta, kBrown, kLightGrey};
  return kAnsi[pc_colour & 7] + (pc_colour >= 8 ? 8 : 0);
}

// How a terminal shows a grid cell.
ScreenCell Shown(const Cell& cell) {
  ScreenCell shown;
  shown.glyph = ExpectedGlyph(cell.ch);
  shown.foreground = AnsiColour(cell.attr & 0x0F);
  shown.background = AnsiColour((cell.attr >> 4) & 0x07);
  shown.blink = (cell.attr & 0x80) != 0;
  return shown;
}

// A cell the program never wrote: blank in the terminal's own colours,
// which wine's console shows as its attribute 7.
ScreenCell Untouched() {
  ScreenCell blank;
  blank.glyph = " ";
  if (TestingWindows()) {
    blank.foreground = kLightGrey;
    blank.background = kBlack;
  }
  return blank;
}

std::string Describe(const ScreenCell& cell) {
  return "'" + cell.glyph + "' fg " + std::to_string(cell.foreground) + " bg " +
         std::to_string(cell.background) + (cell.blink ? " blink" : "") +
         (cell.bold ? " bold" : "");
}

// Cells where the terminal differs from what is expected; the first few
// are listed for the failure message.
struct Mismatches {
  int count = 0;
  std::string listed;

  void Check(const TerminalRun& run, int row, int column, const ScreenCell& expected) {
    ScreenCell actual = run.Cell(row, column);
    if (actual.glyph == expected.glyph && actual.foreground == expected.foreground &&
        actual.background == expected.background && actual.blink == expected.blink &&
        actual.bold == expected.bold) {
      return;
    }
    if (++count <= 12) {
      listed += "\n  row " + std::to_string(row) + ", column " + std::to_string(column) +
                ": expected " + Describe(expected) + ", shown " + Describe(actual);
    }
  }
};

// The CSI sequences ending in 'm' (SGR) among the bytes, in order.
std::vector<std::string> SgrSequences(const std::string& bytes) {
  std::vector<std::string> found;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
       at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
    if (end != std::string::npos && bytes[end] == 'm')
      found.push_back(bytes.substr(at, end + 1 - at));
  }
  return found;
}

// The mode of a pseudo-terminal that nobody has touched.
termios FreshTerminalMode() {
  termios mode{};
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) return mode;
  grantpt(master);
  unlockpt(master);
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  if (slave >= 0) {
    tcgetattr(slave, &mode);
    close(slave);
  }
  close(master);
  return mode;
}

// After exit: the last attribute sequence resets, and the mode is that of
// a fresh terminal.
void ExpectTerminalRestored(const TerminalRun& run, const std::string& what) {
  std::vector<std::string> sgr = SgrSequences(run.TerminalBytes());
  ASSERT_FALSE(sgr.empty()) << what << ": the screen is drawn in colour";
  EXPECT_TRUE(sgr.back() == "\x1b[0m" || sgr.back() == "\x1b[m")
      << what << ": last attribute sequence " << sgr.back().substr(1);
  termios fresh = FreshTerminalMode();
  termios mode = run.Mode();
  EXPECT_EQ(mode.c_iflag, fresh.c_iflag) << what;
  EXPECT_EQ(mode.c_oflag, fresh.c_oflag) << what;
  EXPECT_EQ(mode.c_cflag, fresh.c_cflag) << what;
  EXPECT_EQ(mode.c_lflag, fresh.c_lflag) << what;
  EXPECT_EQ(std::memcmp(mode.c_cc, fresh.c_cc, sizeof mode.c_cc), 0) << what;
}

RunOptions Sized(int rows, int columns, std::vector<std::string> args = {}) {
  RunOptions options;
  options.rows = rows;
  options.columns = columns;
  options.args = std::move(args);
  return options;
}

TEST(SiteInfoScreenTest, TheSiteScreenDecodesWhole) {
  ScreenGrid grid{};
  DecodeResult result = DecodeScreen(SiteScreenData(), grid);
  ASSERT_EQ(result.stop, DecodeStop::kComplete);
  // Every glyph of the picture is one of the hand-written ones or plain
  // ASCII, so the comparisons below do not lean on the glyph table.
  for (int row = 0; row < kLineRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      std::uint8_t ch = GridCell(grid, row, column).ch;
      EXPECT_TRUE((ch >= 0x20 && ch < 0x7F) || LiteralGlyphs().contains(ch))
          << "row " << row << ", column " << column << ": byte " << int{ch};
    }
  }
}

TEST(SiteInfoScreenTest, LargeTerminalShowsTheGridCellForCell) {
  const ScreenGrid grid = SiteGrid();
  struct Case {
    const char* what;
    RunOptions options;
  } cases[] = {
      {"80x50", Sized(50, 80)},
      {"80x50 with arguments", Sized(50, 80, {"/?", "screen.bin", "--help"})},
      {"132x60", Sized(60, 132)},
  };
  for (const auto& c : cases) {
    TerminalRun run(SiteInfo(), c.options);
    ASSERT_EQ(run.WaitExit(), 0) << c.what << run.StandardError();
    Mismatches mismatches;
    WineColourModel wine;
    for (int row = 0; row < c.options.rows; ++row) {
      for (int column = 0; column < c.options.columns; ++column) {
        bool in_grid = row < kScreenRows && column < kScreenColumns;
        ScreenCell expected = in_grid ? Shown(GridCell(grid, row, column)) : Untouched();
        if (TestingWindows()) {
          // Wine paints the grid row by row, with its own fault of colours.
          WineCellColours colours = wine.Paint(in_grid ? GridCell(grid, row, column).attr : 0x07);
          expected.foreground = colours.foreground;
          expected.background = colours.background;
          expected.blink = false;
        }
        mismatches.Check(run, row, column, expected);
      }
    }
    EXPECT_EQ(mismatches.count, 0) << c.what << mismatches.listed << "\n" << run.ScreenText();
    EXPECT_EQ(run.CursorRow(), kCursorRow) << c.what;
    EXPECT_EQ(run.CursorColumn(), 0) << c.what;
    EXPECT_EQ(run.StandardOutput(), "") << c.what << ": the screen goes to the terminal";
    EXPECT_EQ(run.StandardError(), "") << c.what;
    ExpectTerminalRestored(run, c.what);
  }
}

TEST(SiteInfoScreenTest, FrameAndLogoShowTheirGlyphs) {
  TerminalRun run(SiteInfo(), Sized(50, 80));
  ASSERT_EQ(run.WaitExit(), 0);
  EXPECT_EQ(run.Cell(0, 0).glyph, "╔");
  EXPECT_EQ(run.Cell(0, 79).glyph, "╗");
  EXPECT_EQ(run.Row(0), "╔" + Repeat("═", 78) + "╗");
  EXPECT_EQ(run.Cell(0, 0).foreground, kCyan);
  EXPECT_EQ(run.Cell(0, 0).background, kBlack);
  // The logo's letters: full and half blocks in yellow on blue.
  int blocks = 0;
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column < 47; ++column) {
      ScreenCell cell = run.Cell(row, column);
      EXPECT_EQ(cell.background, kBlue) << "row " << row << ", column " << column;
      if (cell.glyph == " ") continue;
      EXPECT_TRUE(cell.glyph == "█" || cell.glyph == "▀" || cell.glyph == "▄")
          << "row " << row << ", column " << column << ": " << cell.glyph;
      EXPECT_EQ(cell.foreground, kYellow) << "row " << row << ", column " << column;
      blocks += cell.glyph == "█";
    }
  }
  EXPECT_GT(blocks, 20) << run.ScreenText();
  EXPECT_NE(run.ScreenText().find("9:555/91"), std::string::npos);
  EXPECT_NE(run.ScreenText().find("Velmo v0.91"), std::string::npos);
}

TEST(SiteInfoScreenTest, ArgumentsChangeNothing) {
  TerminalRun plain(SiteInfo(), Sized(50, 80));
  TerminalRun with_args(SiteInfo(), Sized(50, 80, {"-h", "x y", "a*"}));
  ASSERT_EQ(plain.WaitExit(), 0);
  ASSERT_EQ(with_args.WaitExit(), 0);
  EXPECT_EQ(with_args.TerminalBytes(), plain.TerminalBytes());

  PlainRun lines = RunWithoutTerminal(SiteInfo(), RunOptions{});
  PlainRun lines_with_args = RunWithoutTerminal(SiteInfo(), Sized(25, 80, {"/?"}));
  EXPECT_EQ(lines_with_args.exit_code, 0);
  EXPECT_EQ(lines_with_args.output, lines.output);
}

// On a terminal too small for the whole screen, rows 0 to 39 come as lines
// cut to the terminal's width, each ended by a line end; the picture
// scrolls up, so the terminal's rows show the last of those lines and the
// empty row where the cursor stands after them.
TEST(SiteInfoScreenTest, SmallTerminalShowsTheRowsAsLinesWithoutGarbling) {
  const ScreenGrid grid = SiteGrid();
  struct Case {
    int rows;
    int columns;
  } cases[] = {
      {25, 80},   // grid rows 16-39 on terminal rows 0-23
      {25, 60},   // the same, each cut at 60 cells
      {50, 79},   // one column short: no scrolling, rows 0-39 as they are
      {40, 120},  // wide but short: scrolled by one row, 80 cells a row
      {49, 80},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.columns) + "x" + std::to_string(c.rows);
    TerminalRun run(SiteInfo(), Sized(c.rows, c.columns));
    ASSERT_EQ(run.WaitExit(), 0) << what << run.StandardError();
    // 40 lines and the cursor's row below them.
    const int scrolled = std::max(0, kLineRows + 1 - c.rows);
    const int width = std::min(c.columns, kScreenColumns);
    // Wine paints the rows as they are written, with its own fault of
    // colours: each row's cells, then the line end in attribute 7.
    std::vector<WineCellColours> wine_colours;
    WineColourModel wine;
    for (int grid_row = 0; grid_row < kLineRows; ++grid_row) {
      for (int column = 0; column < width; ++column) {
        wine_colours.push_back(wine.Paint(GridCell(grid, grid_row, column).attr));
      }
      wine.Paint(0x07);
    }
    Mismatches mismatches;
    for (int row = 0; row < c.rows; ++row) {
      const int grid_row = row + scrolled;
      for (int column = 0; column < c.columns; ++column) {
        bool drawn = grid_row < kLineRows && column < width;
        ScreenCell expected = drawn ? Shown(GridCell(grid, grid_row, column)) : Untouched();
        if (drawn && TestingWindows()) {
          const WineCellColours& colours = wine_colours[grid_row * width + column];
          expected.foreground = colours.foreground;
          expected.background = colours.background;
          expected.blink = false;
        }
        mismatches.Check(run, row, column, expected);
      }
    }
    EXPECT_EQ(mismatches.count, 0) << what << mismatches.listed << "\n" << run.ScreenText();
    EXPECT_EQ(run.CursorRow(), kLineRows - scrolled) << what;
    EXPECT_EQ(run.CursorColumn(), 0) << what;
    const std::string& bytes = run.TerminalBytes();
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), kLineRows)
        << what << ": one line end a row";
    EXPECT_EQ(bytes.find("\x1b[2J"), std::string::npos) << what << ": the terminal is not cleared";
    EXPECT_EQ(run.StandardOutput(), "") << what;
    ExpectTerminalRestored(run, what);
  }
}

TEST(SiteInfoScreenTest, SmallTerminalScrollsTheBottomOfThePictureIntoView) {
  // The frame's bottom corner, grid row 27, on terminal row 27 - 16.
  TerminalRun run(SiteInfo(), Sized(25, 80));
  ASSERT_EQ(run.WaitExit(), 0);
  EXPECT_EQ(run.Cell(11, 0).glyph, "╚");
  EXPECT_EQ(run.Cell(11, 79).glyph, "╝");
  EXPECT_EQ(run.Row(24), "");
}

// A serial console knows no size and reports 0 columns and 0 rows: the
// rows come as lines, whole, as on a small terminal 80 columns wide.
TEST(SiteInfoScreenTest, TerminalOfUnknownSizeGetsWholeRowsAsLines) {
  SKIP_FOR_WINDOWS("the size is a Linux terminal's");
  // The emulator is 60 columns wide, where the rows would be cut at 60;
  // stty tells the program 0x0 instead.
  RunOptions unknown =
      Sized(25, 60, {"-c", "stty rows 0 cols 0 && exec " + ShellCommand(SiteInfo())});
  TerminalRun run("/bin/sh", unknown);
  ASSERT_EQ(run.WaitExit(), 0) << run.StandardError();
  TerminalRun wide_enough(SiteInfo(), Sized(25, 80));
  ASSERT_EQ(wide_enough.WaitExit(), 0);
  EXPECT_EQ(run.TerminalBytes(), wide_enough.TerminalBytes());
  ExpectTerminalRestored(run, "0x0");
}

// Without a terminal: rows 0 to 39 as plain UTF-8 lines, each cell as its
// glyph, an invisible cell (foreground equal to background) as a blank,
// the blanks at each line's end removed.
TEST(SiteInfoPlainTest, WithoutTerminalRowsAreTextLines) {
  const ScreenGrid grid = SiteGrid();
  std::string expected;
  for (int row = 0; row < kLineRows; ++row) {
    std::string line;
    for (int column = 0; column < kScreenColumns; ++column) {
      const Cell& cell = GridCell(grid, row, column);
      bool invisible = (cell.attr & 0x0F) == ((cell.attr >> 4) & 0x07);
      line += invisible ? " " : ExpectedGlyph(cell.ch);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    expected += line + "\n";
  }
  PlainRun run = RunWithoutTerminal(SiteInfo(), RunOptions{});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, expected);
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "no escape sequences";
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), kLineRows);
  EXPECT_TRUE(run.output.starts_with("╔═")) << run.output;
  EXPECT_NE(run.output.find("\n╚═"), std::string::npos) << run.output;
  EXPECT_TRUE(run.output.ends_with("\n\n")) << "rows 30 to 39 are empty lines";
}

}  // namespace
