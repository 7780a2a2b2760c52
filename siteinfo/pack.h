#ifndef SITEINFO_PACK_H_
#define SITEINFO_PACK_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "siteinfo/decode.h"

/// A screen as its author sees it: the cells each row draws, from column 0
/// on, and how many rows the stream moves down in all. Cells not drawn keep
/// what the mode change left.
struct ScreenSource {
  /// The cells of each row; only the first 80 of a row count.
  std::array<std::vector<Cell>, kScreenRows> rows;
  /// Codes 18h in the stream: one before each row after row 0, so rows 0 to
  /// `advances` may draw. Raised to the last row that draws if lower.
  std::size_t advances = 0;

  friend bool operator==(const ScreenSource&, const ScreenSource&) = default;
};

/// The last row of `source` that draws a cell; 0 when none does.
std::size_t LastDrawnRow(const ScreenSource& source);

/// Packs `source` row by row, each row after the first opened by 18h. Runs
/// (19h for blanks, 1Ah otherwise) are used where they take fewer bytes
/// than the cells written out, and for characters below 20h, which cannot
/// stand as themselves; a colour code comes only where a part of the
/// attribute changes (1Bh for the blink bit). The stream is as short as
/// these rules allow, and every code in it is complete.
std::vector<std::uint8_t> Pack(const ScreenSource& source);

/// The source of the packed screen `data`: every row cut to the cells the
/// stream drew, with their final content, and the stream's row advances.
/// Packing the result shows the same screen. False, with `error` saying
/// where, when the stream does not decode completely.
bool Unpack(std::span<const std::uint8_t> data, ScreenSource& source, std::string& error);

#endif  // SITEINFO_PACK_H_
