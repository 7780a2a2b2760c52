#ifndef TESTING_SITE_SCREENS_H_
#define TESTING_SITE_SCREENS_H_

// Screens for the tests of SITEINFO and its packed screen format. No test
// framework is needed: the fuzz targets use them too.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "siteinfo/decode.h"
#include "siteinfo/pack.h"

/// The screen that `source` shows: the first 80 cells of each row over the
/// cleared screen.
inline ScreenGrid ScreenOf(const ScreenSource& source) {
  ScreenGrid grid{};
  for (std::size_t row = 0; row < kScreenRows; ++row) {
    const std::size_t width = std::min<std::size_t>(source.rows[row].size(), kScreenColumns);
    for (std::size_t column = 0; column < width; ++column) {
      grid[row * kScreenColumns + column] = source.rows[row][column];
    }
  }
  return grid;
}

/// The cells where two screens differ, at most ten, each with its row and
/// column and both sides' character and attribute in hex; empty when the
/// screens are equal.
inline std::string ScreenDifferences(const ScreenGrid& expected, const ScreenGrid& actual) {
  std::string out;
  int shown = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == actual[i]) continue;
    if (++shown > 10) return out + "\n  ...";
    char line[96];
    std::snprintf(line, sizeof line, "\n  row %zu col %zu: expected %02X/%02X, got %02X/%02X",
                  i / kScreenColumns, i % kScreenColumns, expected[i].ch, expected[i].attr,
                  actual[i].ch, actual[i].attr);
    out += line;
  }
  return out;
}

/// A screen source drawn at random: rows of random widths made of stretches
/// of equal cells (blanks, any character from 00h to FFh, a few colours or
/// any attribute), so that runs, colour changes and characters that only a
/// run can draw all occur; some rows draw nothing.
inline ScreenSource RandomSource(std::mt19937& random) {
  auto draw = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const std::uint8_t palette[] = {0x00, 0x07, 0x1E, 0x9F};
  ScreenSource source;
  for (auto& row : source.rows) {
    if (draw(0, 3) == 0) continue;
    auto width = static_cast<std::size_t>(draw(0, kScreenColumns));
    while (row.size() < width) {
      Cell cell;
      cell.ch = static_cast<std::uint8_t>(draw(0, 2) == 0 ? 0x20 : draw(0, 255));
      cell.attr = static_cast<std::uint8_t>(draw(0, 1) == 0 ? palette[draw(0, 3)] : draw(0, 255));
      auto stretch = static_cast<std::size_t>(draw(1, draw(0, 1) ? 3 : 30));
      row.resize(std::min(width, row.size() + stretch), cell);
    }
  }
  source.advances = LastDrawnRow(source) + static_cast<std::size_t>(draw(0, 1) * draw(0, 20));
  return source;
}

#endif  // TESTING_SITE_SCREENS_H_
