#include "siteinfo/pack.h"

#include <algorithm>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kForegroundBits = 0x0F;
constexpr std::uint8_t kBackgroundBits = 0x70;
constexpr std::uint8_t kBlinkBit = 0x80;
constexpr std::uint8_t kBlank = 0x20;

// The cells of a row that count: at most one screen row.
std::span<const Cell> RowCells(const std::vector<Cell>& row) {
  return std::span<const Cell>(row).first(std::min<std::size_t>(row.size(), kScreenColumns));
}

// Emits the fewest codes that turn attribute `from` into `to`: each of
// foreground, background and blink needs one code if it differs.
void EmitAttributeChange(std::uint8_t from, std::uint8_t to, Bytes& out) {
  if ((from ^ to) & kForegroundBits) out.push_back(to & kForegroundBits);
  if ((from ^ to) & kBackgroundBits) {
    out.push_back(kCodeBackground + ((to & kBackgroundBits) >> 4));
  }
  if ((from ^ to) & kBlinkBit) out.push_back(kCodeToggleBlink);
}

// Emits `count` cells of `ch` in pieces of at most 256. A blank run costs
// 2 bytes and a repeat run 3, so runs pay from 3 blanks or 4 other
// characters on; characters below 20h would be read as codes, so they are
// always drawn by a repeat run.
void EmitCells(std::uint8_t ch, std::size_t count, Bytes& out) {
  while (count > 0) {
    std::size_t piece = std::min<std::size_t>(count, kMaxRun);
    auto operand = static_cast<std::uint8_t>(piece - 1);
    if (ch == kBlank && piece >= 3) {
      out.insert(out.end(), {kCodeBlankRun, operand});
    } else if (ch < kBlank || piece >= 4) {
      out.insert(out.end(), {kCodeRepeatRun, operand, ch});
    } else {
      out.insert(out.end(), piece, ch);
    }
    count -= piece;
  }
}

// Emits one row's cells, group by group of equal cells, and keeps track of
// the attribute in force.
void EmitRow(std::span<const Cell> cells, std::uint8_t& attr, Bytes& out) {
  std::size_t i = 0;
  while (i < cells.size()) {
    std::size_t end = i + 1;
    while (end < cells.size() && cells[end] == cells[i]) ++end;
    EmitAttributeChange(attr, cells[i].attr, out);
    attr = cells[i].attr;
    EmitCells(cells[i].ch, end - i, out);
    i = end;
  }
}

const char* StopText(DecodeStop stop) {
  return stop == DecodeStop::kTruncated ? "the stream ends inside a run"
                                        : "a cell falls below the screen";
}

}  // namespace

std::size_t LastDrawnRow(const ScreenSource& source) {
  for (std::size_t row = kScreenRows; row-- > 0;) {
    if (!source.rows[row].empty()) return row;
  }
  return 0;
}

std::vector<std::uint8_t> Pack(const ScreenSource& source) {
  Bytes out;
  std::uint8_t attr = 0;  // the decoder starts in attribute 0
  std::size_t advances = std::max(source.advances, LastDrawnRow(source));
  for (std::size_t row = 0; row <= advances; ++row) {
    if (row > 0) out.push_back(kCodeNextRow);
    if (row < kScreenRows) EmitRow(RowCells(source.rows[row]), attr, out);
  }
  return out;
}

bool Unpack(std::span<const std::uint8_t> data, ScreenSource& source, std::string& error) {
  ScreenGrid grid{};
  DecodeResult result = DecodeScreen(data, grid);
  if (result.stop != DecodeStop::kComplete) {
    error = std::string(StopText(result.stop)) + " at byte " + std::to_string(result.stop_offset);
    return false;
  }
  source = ScreenSource{};
  for (std::size_t row = 0; row < kScreenRows; ++row) {
    auto first = grid.begin() + row * kScreenColumns;
    source.rows[row].assign(first, first + result.drawn_widths[row]);
  }
  // A last row spilling past column 79 draws on a row the stream never
  // moved to; counting that row keeps every drawn cell in the source.
  source.advances = std::max(result.advances, LastDrawnRow(source));
  return true;
}
