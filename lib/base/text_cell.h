#ifndef LIB_BASE_TEXT_CELL_H_
#define LIB_BASE_TEXT_CELL_H_

#include <cstdint>

/// One cell of a PC text screen: a code page 437 character and its text
/// attribute (foreground in bits 0-3, background in bits 4-6, blink in bit
/// 7). A default cell is what a mode change leaves: a blank in light grey
/// on black.
struct TextCell {
  std::uint8_t ch = 0x20;
  std::uint8_t attr = 0x07;

  friend bool operator==(const TextCell&, const TextCell&) = default;
};

#endif  // LIB_BASE_TEXT_CELL_H_
