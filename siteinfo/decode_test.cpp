/*
 * Tests DecodeScreen against tables of cases. Each case gives a stream and the stretches of cells
 * it should draw, and may also give how decoding should stop and at which byte. CheckCase decodes
 * each stream onto a fresh cleared screen. It builds the expected screen by laying the stretches,
 * in order, over a cleared grid. The remaining tests check bytes past the given length, cells the
 * stream leaves alone, and the row advances and drawn widths.
 */
#include "siteinfo/decode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "testing/bytes.h"
#include "testing/site_screens.h"

namespace {

// A packed screen stream.
using Stream = std::vector<std::uint8_t>;

// A stretch of cells that a stream is expected to draw: `count` cells of
// `ch` in `attr`, from `row`, `column` on, running on into the next rows.
struct Cells {
  int row;
  int column;
  int count;
  std::uint8_t ch;
  std::uint8_t attr;
};

// The stop defaults to kComplete, so a case that decodes the whole stream names neither stop nor
// offset.
struct DecodeCase {
  const char* name;
  Stream stream;
  std::vector<Cells> drawn;  // in the order drawn: later ones overwrite
  DecodeStop stop = DecodeStop::kComplete;
  std::size_t stop_offset = SIZE_MAX;  // SIZE_MAX: the stream's length
};

Stream Join(std::initializer_list<Stream> parts) {
  Stream out;
  for (const Stream& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// The offset `at + i` runs straight across row ends, so a stretch of 256 from row 0, column 0
// covers rows 0 to 2 and 16 cells of row 3. `grid.at` throws on a stretch past cell 3999 instead
// of writing beyond the grid.
ScreenGrid Expected(const std::vector<Cells>& drawn) {
  ScreenGrid grid{};
  for (const Cells& cells : drawn) {
    std::size_t at = cells.row * kScreenColumns + cells.column;
    for (int i = 0; i < cells.count; ++i) grid.at(at + i) = {cells.ch, cells.attr};
  }
  return grid;
}

// Decodes into a screen of its own on the heap and the stream in a buffer
// of exactly its length, so that AddressSanitizer sees any access past
// either.
void CheckCase(const DecodeCase& c) {
  SCOPED_TRACE(c.name);
  auto screen = std::make_unique<ScreenGrid>();
  auto data = std::make_unique<std::uint8_t[]>(c.stream.size());
  std::copy(c.stream.begin(), c.stream.end(), data.get());
  DecodeResult result = DecodeScreen(std::span(data.get(), c.stream.size()), *screen);
  // The sentinel is resolved here because the stream's length is only known per case.
  std::size_t stop_offset = c.stop_offset == SIZE_MAX ? c.stream.size() : c.stop_offset;
  EXPECT_EQ(result.stop, c.stop) << "stream:" << HexDump(c.stream);
  EXPECT_EQ(result.stop_offset, stop_offset);
  // The check passes only when ScreenDifferences yields an empty string; the hex dump is printed
  // to locate a failing stream.
  EXPECT_EQ(ScreenDifferences(Expected(c.drawn), *screen), "") << "stream:" << HexDump(c.stream);
}

TEST(DecodeScreenTest, CodesDrawAsTheFormatSays) {
  // Worked numbers: 256 cells from column 0 end at row 3, column 15 (3 × 80 + 16 = 256), so the
  // next character lands at row 3, column 16. 0Fh then 17h gives (0Fh & 8Fh) | 70h = 7Fh. In the
  // last-cell case, 49 advances reach row 49, 4Eh + 1 = 79 blanks fill columns 0 to 78, and '*'
  // fills cell 3999.
  const DecodeCase cases[] = {
      {"an empty stream draws nothing", {}, {}},
      {"cells before any colour code have attribute 0",
       {'A', 'B'},
       {{0, 0, 1, 'A', 0x00}, {0, 1, 1, 'B', 0x00}}},
      {"19h with count 2 draws three blanks",
       {0x0E, 0x19, 0x02, 'X'},
       {{0, 0, 3, 0x20, 0x0E}, {0, 3, 1, 'X', 0x0E}}},
      {"1Ah with count 4 and C4h draws five C4h",
       {0x07, 0x1A, 0x04, 0xC4, 0xB4},
       {{0, 0, 5, 0xC4, 0x07}, {0, 5, 1, 0xB4, 0x07}}},
      {"1Ah with count 255 draws 256 cells over four rows",
       {0x0F, 0x1A, 0xFF, '#', '!'},
       {{0, 0, 256, '#', 0x0F}, {3, 16, 1, '!', 0x0F}}},
      {"19h with count 255 draws 256 blanks",
       {0x0F, 0x17, 0x19, 0xFF, 'e'},
       {{0, 0, 256, 0x20, 0x7F}, {3, 16, 1, 'e', 0x7F}}},
      {"19h with count 0 draws one blank",
       {0x02, 0x19, 0x00, 'z'},
       {{0, 0, 1, 0x20, 0x02}, {0, 1, 1, 'z', 0x02}}},
      {"14h then 0Eh gives 4Eh", {0x14, 0x0E, 'Y'}, {{0, 0, 1, 'Y', 0x4E}}},
      {"0Eh then 14h gives 4Eh", {0x0E, 0x14, 'Y'}, {{0, 0, 1, 'Y', 0x4E}}},
      {"1Bh then 11h gives 90h: the background keeps the blink bit",
       {0x1B, 0x11, 'B'},
       {{0, 0, 1, 'B', 0x90}}},
      {"a second 1Bh clears the blink bit again",
       {0x1B, 0x11, 'B', 0x1B, 'b'},
       {{0, 0, 1, 'B', 0x90}, {0, 1, 1, 'b', 0x10}}},
      {"a foreground code keeps background and blink",
       {0x1B, 0x13, 0x05, 'x', 0x0C, 'y'},
       {{0, 0, 1, 'x', 0xB5}, {0, 1, 1, 'y', 0xBC}}},
      {"a background code keeps the foreground",
       {0x0A, 0x16, 'p', 0x10, 'q'},
       {{0, 0, 1, 'p', 0x6A}, {0, 1, 1, 'q', 0x0A}}},
      {"1Ch to 1Fh consume one byte each and change nothing",
       {0x0A, 0x1C, 'a', 0x1D, 0x1E, 0x1F, 'b'},
       {{0, 0, 1, 'a', 0x0A}, {0, 1, 1, 'b', 0x0A}}},
      {"a row of 90 characters runs on and 18h moves to that same row",
       Join({{0x02}, Stream(90, 'r'), {0x18, 'a', 'b'}}),
       {{0, 0, 90, 'r', 0x02}, {1, 0, 1, 'a', 0x02}, {1, 1, 1, 'b', 0x02}}},
      {"18h counts from the row start, not from the write position",
       {0x03, 'x', 'y', 0x18, 0x18, 'z'},
       {{0, 0, 1, 'x', 0x03}, {0, 1, 1, 'y', 0x03}, {2, 0, 1, 'z', 0x03}}},
      {"18h alone draws nothing", {0x18, 0x18}, {}},
      {"a run draws characters below 20h as cells",
       {0x07, 0x1A, 0x01, 0x03, 0x1A, 0x00, 0x18},
       {{0, 0, 2, 0x03, 0x07}, {0, 2, 1, 0x18, 0x07}}},
      {"1Ah takes blanks and code bytes as its character",
       {0x1A, 0x02, 0x19, 0x1A, 0x00, 0x20},
       {{0, 0, 3, 0x19, 0x00}, {0, 3, 1, 0x20, 0x00}}},
      {"the last cell of the screen can be drawn",
       Join({Stream(49, 0x18), {0x19, 0x4E, 0x01, '*'}}),
       {{49, 0, 79, 0x20, 0x00}, {49, 79, 1, '*', 0x01}}},
  };
  for (const DecodeCase& c : cases) CheckCase(c);
}

TEST(DecodeScreenTest, StopsSafelyOnBrokenStreams) {
  // The offsets follow the byte positions. With 49 advances after 09h, the 1Ah sits at byte 50 and
  // draws the 80 cells of row 49 before failing. With 48 advances, the first 19h at byte 48 can
  // draw only the 160 cells left, so the second run is never reached.
  const DecodeCase cases[] = {
      {"19h without its count",
       {0x0E, 'a', 0x19},
       {{0, 0, 1, 'a', 0x0E}},
       DecodeStop::kTruncated,
       2},
      {"19h alone", {0x19}, {}, DecodeStop::kTruncated, 0},
      {"1Ah alone", {0x1A}, {}, DecodeStop::kTruncated, 0},
      {"1Ah with one operand",
       {0x07, 'b', 0x1A, 0x05},
       {{0, 0, 1, 'b', 0x07}},
       DecodeStop::kTruncated,
       2},
      {"a run over the end of the screen draws up to it and stops",
       Join({{0x09}, Stream(49, 0x18), {0x1A, 0xFF, 'z', 'q'}}),
       {{49, 0, 80, 'z', 0x09}},
       DecodeStop::kOutsideArea,
       50},
      {"a cell below the last row stops at once",
       Join({Stream(50, 0x18), {'a', 'b'}}),
       {},
       DecodeStop::kOutsideArea,
       50},
      {"moving below the last row without drawing is complete", Stream(60, 0x18), {}},
      {"cells of a full screen, and one more",
       Join({{0x04}, Stream(4000, '#'), {'!'}}),
       {{0, 0, 4000, '#', 0x04}},
       DecodeStop::kOutsideArea,
       4001},
      {"blank runs past the end of the screen",
       Join({Stream(48, 0x18), {0x19, 0xFF, 0x19, 0xFF}}),
       {{48, 0, 160, 0x20, 0x00}},
       DecodeStop::kOutsideArea,
       48},
  };
  for (const DecodeCase& c : cases) CheckCase(c);
}

TEST(DecodeScreenTest, ReadsNoByteBeyondTheGivenLength) {
  // The count of the 19h lies in the buffer, but past the length given.
  const std::uint8_t buffer[] = {0x0E, 'a', 0x19, 0x05};
  ScreenGrid screen{};
  // The span covers 3 of the 4 bytes, so 19h at byte 2 has no count. Decoding must stop there,
  // before the 05h that lies in the buffer.
  DecodeResult result = DecodeScreen(std::span(buffer, 3), screen);
  EXPECT_EQ(result.stop, DecodeStop::kTruncated);
  EXPECT_EQ(result.stop_offset, 2u);
  EXPECT_EQ(ScreenDifferences(Expected({{0, 0, 1, 'a', 0x0E}}), screen), "");
}

TEST(DecodeScreenTest, DrawsOverWhatTheScreenHolds) {
  ScreenGrid screen{};
  screen[5] = {'K', 0x4F};
  screen[80] = {'L', 0x1E};
  const std::uint8_t stream[] = {0x0B, 'n', 'e', 'w'};
  // The array converts to a span of its 4 bytes. Cells 5 and 80 are beyond what the stream draws,
  // so they must keep their old content.
  DecodeScreen(stream, screen);
  ScreenGrid expected = Expected({{0, 0, 1, 'n', 0x0B},
                                  {0, 1, 1, 'e', 0x0B},
                                  {0, 2, 1, 'w', 0x0B},
                                  {0, 5, 1, 'K', 0x4F},
                                  {1, 0, 1, 'L', 0x1E}});
  EXPECT_EQ(ScreenDifferences(expected, screen), "");
}

TEST(DecodeScreenTest, ReportsRowAdvancesAndDrawnWidths) {
  // Row 0 draws 3 cells; row 1 draws 90, so 10 run into row 2; then 18h
  // moves to row 2 and draws 4 cells over the 10.
  Stream stream =
      Join({{'a', 'b', 'c', 0x18}, Stream(90, 'r'), {0x18}, Stream(4, 's'), {0x18, 0x18}});
  ScreenGrid screen{};
  DecodeResult result = DecodeScreen(stream, screen);
  ASSERT_EQ(result.stop, DecodeStop::kComplete);
  EXPECT_EQ(result.advances, 4u);
  std::array<std::uint8_t, kScreenRows> widths{};
  widths[0] = 3;
  widths[1] = 80;
  widths[2] = 10;
  EXPECT_EQ(result.drawn_widths, widths);
}

}  // namespace
