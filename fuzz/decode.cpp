// Fuzzes the packed screen decoder on exactly sized heap copies of the
// stream and of the screen, so that AddressSanitizer sees any access past
// either, and compares everything it reports with a model of the format.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "fuzz/support.h"
#include "siteinfo/decode.h"

namespace {

constexpr std::size_t kCells = kScreenColumns * kScreenRows;

// The format as its author describes it, decoded a byte at a time.
struct ModelDecode {
  std::array<Cell, kCells> screen;
  DecodeStop stop = DecodeStop::kComplete;
  std::size_t stop_offset = 0;
  std::size_t advances = 0;
  std::array<std::uint8_t, kScreenRows> widths{};
};

ModelDecode Decode(const std::uint8_t* data, std::size_t size,
                   const std::array<Cell, kCells>& before) {
  ModelDecode m;
  m.screen = before;
  std::uint8_t attr = 0;
  std::size_t row = 0;   // the row that 18h last moved to
  std::size_t cell = 0;  // the next cell, counted from the top left
  std::size_t i = 0;
  // Draws `count` cells; false at the first one below the screen.
  auto draw = [&](std::uint8_t ch, std::size_t count) {
    for (std::size_t n = 0; n < count; ++n, ++cell) {
      if (cell >= kCells) return false;
      m.screen[cell] = Cell{ch, attr};
      auto column = static_cast<std::uint8_t>(cell % kScreenColumns + 1);
      if (m.widths[cell / kScreenColumns] < column) m.widths[cell / kScreenColumns] = column;
    }
    return true;
  };
  for (; i < size; ++i) {
    const std::uint8_t b = data[i];
    bool inside = true;
    if (b <= 0x0F) {
      attr = static_cast<std::uint8_t>((attr & ~0x0F) | b);
    } else if (b <= 0x17) {
      attr = static_cast<std::uint8_t>((attr & ~0x70) | (b - 0x10) << 4);
    } else if (b == 0x18) {
      ++row;
      cell = row * kScreenColumns;
      ++m.advances;
    } else if (b == 0x19 || b == 0x1A) {
      const std::size_t operands = b == 0x19 ? 1 : 2;
      if (size - i - 1 < operands) {
        m.stop = DecodeStop::kTruncated;
        break;
      }
      inside = draw(b == 0x19 ? ' ' : data[i + 2], std::size_t{data[i + 1]} + 1);
      if (inside) i += operands;
    } else if (b == 0x1B) {
      attr ^= 0x80;
    } else if (b >= 0x20) {
      inside = draw(b, 1);
    }
    if (!inside) {
      m.stop = DecodeStop::kOutsideArea;
      break;
    }
  }
  m.stop_offset = i;
  return m;
}

const char* StopName(DecodeStop stop) {
  switch (stop) {
    case DecodeStop::kComplete:
      return "complete";
    case DecodeStop::kTruncated:
      return "truncated";
    default:
      return "outside";
  }
}

}  // namespace

// The input is the stream; the screen it draws over holds cells made up
// from the input's size, so that the cells the stream leaves alone show.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<std::uint8_t[]> stream(new std::uint8_t[size]);
  if (size > 0) std::memcpy(stream.get(), data, size);
  std::array<Cell, kCells> before;
  DataGenerator generator(size);
  for (Cell& cell : before) {
    const std::uint64_t bits = generator.Next();
    cell = Cell{static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8)};
  }
  auto screen = std::make_unique<ScreenGrid>();
  std::copy(before.begin(), before.end(), screen->begin());

  const DecodeResult result =
      DecodeScreen(std::span<const std::uint8_t>(stream.get(), size), *screen);
  const ModelDecode expected = Decode(data, size, before);

  FUZZ_CHECK(result.stop == expected.stop && result.stop_offset == expected.stop_offset,
             std::string("stop ") + StopName(result.stop) + " at " +
                 std::to_string(result.stop_offset) + ", expected " + StopName(expected.stop) +
                 " at " + std::to_string(expected.stop_offset));
  FUZZ_CHECK(result.advances == expected.advances, "advances " + std::to_string(result.advances) +
                                                       ", expected " +
                                                       std::to_string(expected.advances));
  for (int row = 0; row < kScreenRows; ++row) {
    FUZZ_CHECK(result.drawn_widths[row] == expected.widths[row],
               "row " + std::to_string(row) + " drawn " + std::to_string(result.drawn_widths[row]) +
                   " cells wide, expected " + std::to_string(expected.widths[row]));
  }
  for (std::size_t i = 0; i < kCells; ++i) {
    FUZZ_CHECK((*screen)[i] == expected.screen[i],
               "cell " + std::to_string(i) + " (row " + std::to_string(i / kScreenColumns) +
                   "): " + Hex(std::string{char((*screen)[i].ch), char((*screen)[i].attr)}) +
                   ", expected " +
                   Hex(std::string{char(expected.screen[i].ch), char(expected.screen[i].attr)}));
  }
  return 0;
}
