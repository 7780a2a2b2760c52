#ifndef SITEINFO_DECODE_H_
#define SITEINFO_DECODE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "lib/base/text_cell.h"

/// The text screen that the site screen is drawn into: 80 columns by 50 rows.
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 50;

/// One cell of the text screen: a character and its attribute. A default
/// cell is what the mode change leaves: a blank in light grey on black.
using Cell = TextCell;

/// The cells of the screen, row by row. `ScreenGrid{}` is the cleared screen.
using ScreenGrid = std::array<Cell, kScreenColumns * kScreenRows>;

// The codes of the packed screen format. 00h-0Fh set the foreground
// colour, 10h-17h the background colour, 1Ch-1Fh do nothing, and every
// byte from 20h on is a character drawn in one cell.

/// Background colour 0; 11h-17h are colours 1-7.
inline constexpr std::uint8_t kCodeBackground = 0x10;
/// Moves the row start down one row and the write position to it.
inline constexpr std::uint8_t kCodeNextRow = 0x18;
/// Count n follows: n + 1 blanks.
inline constexpr std::uint8_t kCodeBlankRun = 0x19;
/// Count n and character c follow: n + 1 copies of c.
inline constexpr std::uint8_t kCodeRepeatRun = 0x1A;
/// Toggles the blink bit.
inline constexpr std::uint8_t kCodeToggleBlink = 0x1B;
/// The most cells one run draws.
inline constexpr int kMaxRun = 256;

/// Why `DecodeScreen` stopped.
enum class DecodeStop {
  kComplete,     // every byte of the stream was carried out
  kTruncated,    // the stream ends inside a run's operands
  kOutsideArea,  // a cell would have fallen past the end of the screen
};

/// What `DecodeScreen` did.
struct DecodeResult {
  DecodeStop stop = DecodeStop::kComplete;
  /// Offset of the first code not carried out whole (its cells up to the
  /// end of the screen are drawn); the stream's length when complete.
  std::size_t stop_offset = 0;
  /// Codes 18h carried out.
  std::size_t advances = 0;
  /// For each row, how many cells from column 0 on were drawn: the cells
  /// of a row that the stream draws always form such a run.
  std::array<std::uint8_t, kScreenRows> drawn_widths{};
};

/// Draws the packed screen `data` into `screen`, over what it holds. The
/// stream starts in attribute 0 at row 0, column 0. A cell past column 79
/// lands at the start of the next row. The decoder never reads past `data`
/// and never writes past `screen`: a run without all its operand bytes
/// stops it before that run, a cell that would fall below the last row
/// stops it at that cell; the result tells which and where.
DecodeResult DecodeScreen(std::span<const std::uint8_t> data, ScreenGrid& screen);

#endif  // SITEINFO_DECODE_H_
