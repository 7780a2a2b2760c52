#include "siteinfo/decode.h"

#include <algorithm>

namespace {

// Where the decoder stands. Positions count cells from the top left; they
// may run past the screen, and only drawing checks them.
struct DecoderState {
  std::uint8_t attr = 0;
  std::size_t write = 0;
  std::size_t row_start = 0;
};

// The bytes a code takes, its operands included.
std::size_t CodeLength(std::uint8_t code) {
  if (code == kCodeBlankRun) return 2;
  if (code == kCodeRepeatRun) return 3;
  return 1;
}

// Draws `count` cells of `ch` in the current attribute. Returns false at
// the first cell that would fall outside the screen; the cells before it
// are drawn.
bool DrawCells(std::uint8_t ch, int count, DecoderState& state, ScreenGrid& screen,
               DecodeResult& result) {
  for (int i = 0; i < count; ++i) {
    if (state.write >= screen.size()) return false;
    screen[state.write] = Cell{ch, state.attr};
    std::size_t row = state.write / kScreenColumns;
    auto width = static_cast<std::uint8_t>(state.write % kScreenColumns + 1);
    result.drawn_widths[row] = std::max(result.drawn_widths[row], width);
    ++state.write;
  }
  return true;
}

// Carries out one complete code with its operands. Returns false when it
// ran out of screen.
bool Step(std::span<const std::uint8_t> code, DecoderState& state, ScreenGrid& screen,
          DecodeResult& result) {
  std::uint8_t byte = code[0];
  if (byte < kCodeBackground) {
    state.attr = static_cast<std::uint8_t>((state.attr & 0xF0) | byte);
  } else if (byte < kCodeNextRow) {
    state.attr = static_cast<std::uint8_t>((state.attr & 0x8F) | ((byte - kCodeBackground) << 4));
  } else if (byte == kCodeNextRow) {
    state.row_start += kScreenColumns;
    state.write = state.row_start;
    ++result.advances;
  } else if (byte == kCodeBlankRun) {
    return DrawCells(0x20, code[1] + 1, state, screen, result);
  } else if (byte == kCodeRepeatRun) {
    return DrawCells(code[2], code[1] + 1, state, screen, result);
  } else if (byte == kCodeToggleBlink) {
    state.attr ^= 0x80;
  } else if (byte >= 0x20) {
    return DrawCells(byte, 1, state, screen, result);
  }
  // 1Ch to 1Fh: nothing.
  return true;
}

}  // namespace

DecodeResult DecodeScreen(std::span<const std::uint8_t> data, ScreenGrid& screen) {
  DecodeResult result;
  DecoderState state;
  std::size_t offset = 0;
  while (offset < data.size()) {
    std::size_t length = CodeLength(data[offset]);
    if (data.size() - offset < length) {
      result.stop = DecodeStop::kTruncated;
      break;
    }
    if (!Step(data.subspan(offset, length), state, screen, result)) {
      result.stop = DecodeStop::kOutsideArea;
      break;
    }
    offset += length;
  }
  result.stop_offset = offset;
  return result;
}
