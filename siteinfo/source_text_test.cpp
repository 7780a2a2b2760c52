/*
 * Tests the text form of screen sources. ParseScreenSource is tried on a hand-written sample, on
 * the default for advances, on text whose last line lacks a line end, and on a table of broken
 * texts with the exact line each error must name. FormatScreenSource is tried on fixed rows and on
 * random sources that must parse back equal. Cells are compared through CellsText so a mismatch
 * prints readable character and attribute bytes.
 */
#include "siteinfo/source_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "testing/site_screens.h"

namespace {

std::string CellsText(const std::vector<Cell>& cells) {
  std::string out;
  // Each cell prints as " XX/YY", six characters plus the terminator, which fits in 8 bytes.
  char cell[8];
  for (Cell c : cells) {
    std::snprintf(cell, sizeof cell, " %02X/%02X", c.ch, c.attr);
    out += cell;
  }
  return out;
}

TEST(ParseScreenSourceTest, ReadsRowsOfGlyphsAndColours) {
  // The sample mixes LF and CRLF lines, a lower-case colour digit, a line of only spaces and
  // glyphs outside ASCII.
  const std::string text =
      "# A comment, then an empty line.\n"
      "\n"
      "@advances 5\n"
      "@row 0\n"
      "c|╔═╗ Vé\n"
      "f|3337Ee\n"
      "b|111108\n"
      "  \n"
      "@row 2\r\n"
      "c|\u2400░\xC2\xA0\r\n"
      "f|0F0F\r\n"
      "b|FF00\r\n";
  ScreenSource source;
  std::string error;
  ASSERT_TRUE(ParseScreenSource(text, source, error)) << error;
  EXPECT_EQ(source.advances, 5u);
  // Each attribute is the b digit over the f digit. 3 over 1 gives 13h, the blank cell keeps 17h,
  // and lower-case e over 8 gives 8Eh.
  const std::vector<Cell> row0 = {{0xC9, 0x13}, {0xCD, 0x13}, {0xBB, 0x13},
                                  {0x20, 0x17}, {'V', 0x0E},  {0x82, 0x8E}};
  // ␀ is 00h, ░ is B0h, the no-break space FFh, and a blank fills the row.
  const std::vector<Cell> row2 = {{0x00, 0xF0}, {0xB0, 0xFF}, {0xFF, 0x00}, {0x20, 0x0F}};
  EXPECT_EQ(CellsText(source.rows[0]), CellsText(row0));
  EXPECT_TRUE(source.rows[1].empty());
  EXPECT_EQ(CellsText(source.rows[2]), CellsText(row2));
  for (std::size_t row = 3; row < kScreenRows; ++row) {
    EXPECT_TRUE(source.rows[row].empty()) << "row " << row;
  }
}

TEST(ParseScreenSourceTest, AdvancesDefaultToTheLastRowGiven) {
  ScreenSource source;
  std::string error;
  ASSERT_TRUE(ParseScreenSource("@row 7\nc|x\nf|7\nb|0\n", source, error)) << error;
  EXPECT_EQ(source.advances, 7u);
  // Empty text gives a default source and overwrites what the earlier parse left in `source`.
  ASSERT_TRUE(ParseScreenSource("", source, error)) << error;
  EXPECT_TRUE(source == ScreenSource{});
}

TEST(ParseScreenSourceTest, TheLastLineNeedsNoLineEnd) {
  // An editor may leave the last line without its line end; the b| line
  // of the last row is there all the same.
  const std::string ended = "@row 0\nc|ab\nf|7E\nb|01\n";
  const std::string cut = "@row 0\nc|ab\nf|7E\nb|01";
  // The CRLF text is cut after its last digit, so the carriage return stripping and the missing
  // last line end are tested together.
  const std::string dos_cut = "@row 0\r\nc|ab\r\nf|7E\r\nb|01";
  ScreenSource expected;
  std::string error;
  ASSERT_TRUE(ParseScreenSource(ended, expected, error)) << error;
  ASSERT_EQ(CellsText(expected.rows[0]), CellsText({{'a', 0x07}, {'b', 0x1E}}));
  for (const std::string& text : {cut, dos_cut}) {
    ScreenSource source;
    ASSERT_TRUE(ParseScreenSource(text, source, error)) << error;
    EXPECT_TRUE(source == expected) << text;
  }
}

TEST(ParseScreenSourceTest, NamesTheLineOfEachMistake) {
  // At 81 cells, this is one more than a row may hold.
  const std::string wide(81, '7');
  const struct {
    const char* name;
    std::string text;
    std::string error;
  } cases[] = {
      {"unknown directive", "\n@rows 3\n", "line 2: expected @row, @advances or a comment"},
      {"row without its lines", "@row 0\nc|ab\nf|77\n",
       "line 1: a row needs its c|, f| and b| lines"},
      {"lines out of order", "@row 0\nf|77\nc|ab\nb|00\n",
       "line 2: expected a line starting with 'c|'"},
      {"a comment inside a row", "@row 0\nc|ab\n# x\nb|00\n",
       "line 3: expected a line starting with 'f|'"},
      {"not a hex digit", "@row 0\nc|ab\nf|7G\nb|00\n", "line 3: cell 1 is not a hex digit"},
      {"a blank in the colours", "@row 0\nc|ab\nf|77\nb|0 \n", "line 4: cell 1 is not a hex digit"},
      {"colour lines of two lengths", "@row 0\nc|ab\nf|77\nb|000\n",
       "line 4: the b| line is not as long as the f| line"},
      {"a row wider than the screen",
       "@row 0\nc|\nf|" + wide + "\nb|" + std::string(81, '0') + "\n",
       "line 3: a row holds at most 80 cells"},
      {"a glyph outside code page 437", "@row 3\nc|a€\nf|77\nb|00\n",
       "line 2: cell 1 is no code page 437 glyph"},
      {"a tab", "@row 3\nc|\tb\nf|77\nb|00\n", "line 2: cell 0 is no code page 437 glyph"},
      {"glyphs past the colours", "@row 0\nc|abc\nf|77\nb|00\n",
       "line 2: glyphs past the colours' width"},
      {"row 50", "@row 50\nc|a\nf|7\nb|0\n", "line 1: @row needs a row number from 0 to 49"},
      {"row without a number", "@row x\n", "line 1: @row needs a row number from 0 to 49"},
      {"rows that do not rise", "@row 4\nc|a\nf|7\nb|0\n@row 4\nc|a\nf|7\nb|0\n",
       "line 5: rows must rise"},
      {"a second @advances", "@advances 1\n@advances 2\n", "line 2: a second @advances"},
      {"too many advances", "@advances 65536\n",
       "line 1: @advances needs a number from 0 to 65535"},
      {"advances above a row that draws, given first", "@advances 2\n@row 3\nc|a\nf|7\nb|0\n",
       "line 2: @advances is below a row that draws"},
      {"advances above a row that draws, given last", "@row 3\nc|a\nf|7\nb|0\n@advances 2\n",
       "line 5: @advances is below a row that draws"},
  };
  for (const auto& c : cases) {
    ScreenSource source;
    std::string error;
    EXPECT_FALSE(ParseScreenSource(c.text, source, error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(FormatScreenSourceTest, WritesEachRowAsGlyphsAndColourDigits) {
  ScreenSource source;
  // 8Ch has foreground C and background digit 8, only the blink bit. 00h is written as the null
  // symbol.
  source.rows[1] = {{0xDB, 0x1E}, {0x00, 0x8C}, {'x', 0x70}};
  source.advances = 3;
  std::string text = FormatScreenSource(source);
  EXPECT_NE(text.find("\n@advances 3\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n@row 1\nc|█\u2400x\nf|EC0\nb|187\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("@row 0"), std::string::npos) << text;

  // Blanks at the end of a row's glyphs are left to the reader to fill in.
  source.rows[1] = {{'y', 0x07}, {0x20, 0x17}, {0x20, 0x07}};
  text = FormatScreenSource(source);
  EXPECT_NE(text.find("\n@row 1\nc|y\nf|777\nb|010\n"), std::string::npos) << text;
}

TEST(FormatScreenSourceTest, RandomSourcesReadBackExactly) {
  // The fixed seed makes every run use the same 200 sources.
  std::mt19937 random(1991);
  for (int round = 0; round < 200; ++round) {
    ScreenSource source = RandomSource(random);
    std::string text = FormatScreenSource(source);
    ScreenSource read;
    std::string error;
    ASSERT_TRUE(ParseScreenSource(text, read, error)) << "round " << round << ": " << error;
    EXPECT_TRUE(read == source) << "round " << round;
  }
}

}  // namespace
