/*
 * Tests Pack, which turns a ScreenSource of rows of cells into a packed byte stream, and Unpack,
 * which reads such a stream back into a source. A table of small sources fixes the exact bytes the
 * packer must choose for colour codes, runs and row advances. Random sources then go through Pack,
 * DecodeScreen and Unpack and must come back unchanged, with WastedBytes finding nothing in the
 * stream that could be shorter. Further cases fix Unpack's error messages and how it treats cells
 * that run past the end of a row, and the checked-in site screen must pack to exactly its
 * checked-in bytes.
 */
#include "siteinfo/pack.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "siteinfo/source_text.h"
#include "testing/bytes.h"
#include "testing/site_screens.h"
#include "testing/source_tree.h"

namespace {

// A packed screen stream.
using Stream = std::vector<std::uint8_t>;

// `count` cells of each character of `chars` in `attr`.
std::vector<Cell> Cells(std::string_view chars, std::uint8_t attr, std::size_t count = 1) {
  std::vector<Cell> cells;
  for (char ch : chars) {
    // Each character is repeated `count` times before the next one starts, so Cells(" x", 7, 2)
    // gives blank, blank, x, x rather than alternating cells.
    cells.insert(cells.end(), count, Cell{static_cast<std::uint8_t>(ch), attr});
  }
  return cells;
}

std::vector<Cell> Concat(std::initializer_list<std::vector<Cell>> parts) {
  std::vector<Cell> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Only row 0 is filled, and advances keep their default, which is why the single-row cases below
// contain no 18h.
ScreenSource RowZero(std::vector<Cell> cells) {
  ScreenSource source;
  source.rows[0] = std::move(cells);
  return source;
}

struct PackCase {
  const char* name;
  ScreenSource source;
  Stream packed;
};

TEST(PackTest, ChoosesRunsAndColourCodesByTheirCost) {
  ScreenSource two_rows;
  two_rows.rows[0] = Cells("a", 0x07);
  two_rows.rows[2] = Cells("b", 0x07);
  two_rows.advances = 4;
  ScreenSource low_advances;
  low_advances.rows[1] = Cells("c", 0x00);
  ScreenSource carried;
  carried.rows[0] = Cells("a", 0x1E);
  carried.rows[1] = Cells("b", 0x1E);

  // The expected bytes follow the stream's codes. 00h-0Fh set the foreground nibble, 10h-17h the
  // background bits, 1Bh flips the blink bit and 18h starts the next row. 19h n draws n+1 blanks,
  // 1Ah n c draws n+1 copies of c, and any byte from 20h draws itself. A blank run costs 2 bytes
  // and a repeat run 3, so runs only pay from 3 blanks or 4 equal characters on. A full row of 80
  // cells therefore gives a count of 4Fh.
  const PackCase cases[] = {
      {"an empty source packs to nothing", {}, {}},
      {"no colour code while cells keep attribute 0", RowZero(Cells("AB", 0)), {'A', 'B'}},
      {"one code for each part of the attribute that changes",
       RowZero(Concat({Cells("a", 0x07), Cells("b", 0x0E), Cells("c", 0x1E), Cells("d", 0x9E),
                       Cells("e", 0x97), Cells("f", 0x40)})),
       {0x07, 'a', 0x0E, 'b', 0x11, 'c', 0x1B, 'd', 0x07, 'e', 0x00, 0x14, 0x1B, 'f'}},
      {"two blanks are cheaper written out",
       RowZero(Cells(" x", 0x07, 2)),
       {0x07, ' ', ' ', 'x', 'x'}},
      {"three blanks make a blank run", RowZero(Cells(" ", 0x07, 3)), {0x07, 0x19, 0x02}},
      {"a row of blanks is one run", RowZero(Cells(" ", 0x70, 80)), {0x17, 0x19, 0x4F}},
      {"three equal characters are cheaper written out",
       RowZero(Cells("x", 0x07, 3)),
       {0x07, 'x', 'x', 'x'}},
      {"four equal characters make a repeat run",
       RowZero(Cells("x", 0x07, 4)),
       {0x07, 0x1A, 0x03, 'x'}},
      {"a row of double lines is one run",
       RowZero(Cells("\xCD", 0x0B, 80)),
       {0x0B, 0x1A, 0x4F, 0xCD}},
      {"characters below 20h are drawn by runs",
       RowZero(
           Concat({Cells("\x03", 0x04), Cells("\x10", 0x04, 2), Cells("\x18\x19\x1A\x1B", 0x04)})),
       {0x04, 0x1A, 0x00, 0x03, 0x1A, 0x01, 0x10, 0x1A, 0x00, 0x18, 0x1A, 0x00, 0x19, 0x1A, 0x00,
        0x1A, 0x1A, 0x00, 0x1B}},
      {"a run ends where the attribute changes",
       RowZero(Concat({Cells("x", 0x07, 4), Cells("x", 0x0F, 4)})),
       {0x07, 0x1A, 0x03, 'x', 0x0F, 0x1A, 0x03, 'x'}},
      {"18h opens each row after the first, up to the advances",
       two_rows,
       {0x07, 'a', 0x18, 0x18, 'b', 0x18, 0x18}},
      {"advances below the last row that draws are raised", low_advances, {0x18, 'c'}},
      {"the attribute carries over to the next row", carried, {0x0E, 0x11, 'a', 0x18, 'b'}},
      {"cells past column 79 do not count", RowZero(Cells("=", 0x07, 85)), {0x07, 0x1A, 0x4F, '='}},
  };
  // Both streams are hex-dumped on a mismatch so the first differing code can be found by eye.
  for (const PackCase& c : cases) {
    Stream packed = Pack(c.source);
    EXPECT_EQ(packed, c.packed) << c.name << "\nexpected:" << HexDump(c.packed)
                                << "\nactual:" << HexDump(packed);
  }
}

// Goes through a packed stream code by code and names what in it could be
// shorter: equal characters written out where a run would save bytes, a
// run where writing out would do, a run split in two, or a colour code that
// changes nothing.
std::string WastedBytes(const Stream& packed) {
  std::string waste;
  // Starts from attribute 0, like the packer, which writes no colour code for cells that keep
  // attribute 0.
  std::uint8_t attr = 0;
  int last_char = -1;        // character of the last drawing code, if the
  bool last_run = false;     // codes since then changed nothing
  std::size_t literals = 0;  // equal characters written out in a row
  for (std::size_t i = 0; i < packed.size();) {
    std::uint8_t code = packed[i];
    std::string at = " at byte " + std::to_string(i) + ";";
    // 19h carries a count and 1Ah a count and a character; every other code is one byte, and
    // 1Ch-1Fh match no branch below and are just stepped over.
    std::size_t length = code == 0x19 ? 2 : code == 0x1A ? 3 : 1;
    if (code < 0x18) {
      // Below 10h the code replaces the foreground nibble and keeps background and blink; 10h-17h
      // replace bits 4-6 and keep blink through the 8Fh mask. For example, attr 1Eh with code 14h
      // gives 4Eh.
      std::uint8_t next = code < 0x10
                              ? static_cast<std::uint8_t>((attr & 0xF0) | code)
                              : static_cast<std::uint8_t>((attr & 0x8F) | (code - 0x10) << 4);
      if (next == attr) waste += " colour code without effect" + at;
      attr = next;
      // A colour change between two draws of the same character means they could not have been one
      // run, so the chain starts over.
      last_char = -1;
    } else if (code == 0x18 || code == 0x1B) {
      attr = code == 0x1B ? attr ^ 0x80 : attr;
      last_char = -1;
    } else if (code >= 0x19 && code <= 0x1A) {
      // A blank run always draws 20h; a repeat run draws its third byte.
      int ch = code == 0x19 ? 0x20 : packed[i + 2];
      if (ch == last_char) waste += " run split" + at;
      // A count byte of 0 or 1 means one or two blanks, which cost no more written out than the
      // 2-byte run.
      if (code == 0x19 && packed[i + 1] < 2) waste += " short blank run" + at;
      // Characters below 20h can only be drawn by runs, so a repeat run of one of them is never
      // reported as short.
      if (code == 0x1A && ch >= 0x20 && packed[i + 1] < 3) {
        waste += " short repeat run" + at;
      }
      last_char = ch;
      last_run = true;
      literals = 0;
    } else if (code >= 0x20) {
      // A literal equal to the character of the run just before it could have been counted into
      // that run.
      if (code == last_char && last_run) waste += " run split" + at;
      literals = code == last_char ? literals + 1 : 1;
      // This fires once, when the third blank or the fourth equal character is written out, the
      // point where a run would have been shorter.
      if (literals == (code == 0x20 ? 3u : 4u)) waste += " written out" + at;
      last_char = code;
      last_run = false;
    }
    i += length;
  }
  return waste;
}

TEST(PackTest, RandomScreensComeBackExactly) {
  // The fixed seed gives the same 300 sources on every run, so a failing round can be replayed.
  std::mt19937 random(20240601);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ScreenSource source = RandomSource(random);
    Stream packed = Pack(source);

    ScreenGrid screen{};
    DecodeResult result = DecodeScreen(packed, screen);
    ASSERT_EQ(result.stop, DecodeStop::kComplete);
    EXPECT_EQ(result.advances, source.advances);
    EXPECT_EQ(ScreenDifferences(ScreenOf(source), screen), "");

    ScreenSource unpacked;
    std::string error;
    ASSERT_TRUE(Unpack(packed, unpacked, error)) << error;
    // Unpack must restore the source itself, including its advances, and not just a screen that
    // looks the same.
    EXPECT_TRUE(unpacked == source);
    EXPECT_EQ(WastedBytes(packed), "");
  }
}

TEST(PackTest, UnpackRefusesStreamsThatDoNotDecode) {
  // Fifty 18h codes move past row 49, the last row, so the 'x' at byte 50 has no row to land in.
  Stream below(50, 0x18);
  below.push_back('x');
  const struct {
    const char* name;
    Stream stream;
    std::string error;
  } cases[] = {
      {"a truncated run", {0x07, 'a', 0x1A, 0x02}, "the stream ends inside a run at byte 2"},
      {"a cell below the screen", below, "a cell falls below the screen at byte 50"},
  };
  for (const auto& c : cases) {
    ScreenSource source;
    std::string error;
    EXPECT_FALSE(Unpack(c.stream, source, error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(PackTest, UnpackKeepsTheFinalCellsOfEachRow) {
  // 90 cells from row 0 run 10 into row 1; 18h then moves to row 1 and two
  // cells overwrite the first two of them.
  Stream stream(1, 0x02);
  // The leading 02h sets the foreground to 2 for all 90 cells; 80 fill row 0 and the last 10 wrap
  // into row 1.
  stream.insert(stream.end(), 90, 'r');
  stream.insert(stream.end(), {0x18, 0x0E, 'a', 'b'});
  ScreenSource source;
  std::string error;
  ASSERT_TRUE(Unpack(stream, source, error)) << error;
  EXPECT_TRUE(source.rows[0] == Cells("r", 0x02, 80));
  EXPECT_TRUE(source.rows[1] == Concat({Cells("ab", 0x0E), Cells("r", 0x02, 8)}));
  // Only one 18h appears in the stream, so advances stay at 1 even though cells reached row 1
  // before it.
  EXPECT_EQ(source.advances, 1u);
}

TEST(PackTest, UnpackCountsTheRowALastRowRunsInto) {
  // No 18h: the stream's 90 cells end on row 1 all the same.
  Stream stream(1, 0x05);
  stream.insert(stream.end(), 90, 'q');
  ScreenSource source;
  std::string error;
  ASSERT_TRUE(Unpack(stream, source, error)) << error;
  // The wrapped cells end on row 1, so advances count that row even though the stream has no 18h.
  EXPECT_EQ(source.advances, 1u);
  EXPECT_EQ(source.rows[1].size(), 10u);

  ScreenGrid original{};
  DecodeScreen(stream, original);
  ScreenGrid repacked{};
  // Pack draws row 1 from its own cells, so the repacked stream must draw the same screen as the
  // wrapped original.
  DecodeScreen(Pack(source), repacked);
  EXPECT_EQ(ScreenDifferences(original, repacked), "");
}

TEST(PackTest, SiteScreenPacksToTheCheckedInBytes) {
  Stream text = ReadSourceFile("siteinfo/screen.src");
  Stream checked_in = ReadSourceFile("siteinfo/screen.bin");
  ASSERT_FALSE(text.empty());
  ASSERT_FALSE(checked_in.empty());
  ScreenSource source;
  std::string error;
  ASSERT_TRUE(ParseScreenSource(
      std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), source, error))
      << error;

  Stream packed = Pack(source);
  EXPECT_EQ(packed, checked_in) << "packed:" << HexDump(packed)
                                << "\nchecked in:" << HexDump(checked_in);
  ScreenGrid screen{};
  ASSERT_EQ(DecodeScreen(checked_in, screen).stop, DecodeStop::kComplete);
  EXPECT_EQ(ScreenDifferences(ScreenOf(source), screen), "");
  ScreenSource unpacked;
  ASSERT_TRUE(Unpack(checked_in, unpacked, error)) << error;
  EXPECT_TRUE(unpacked == source);
  // The checked-in stream must also hold no bytes that could be saved, not just decode to the
  // right screen.
  EXPECT_EQ(WastedBytes(packed), "");
}

}  // namespace
