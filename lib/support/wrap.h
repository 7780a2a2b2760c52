#ifndef LIB_SUPPORT_WRAP_H_
#define LIB_SUPPORT_WRAP_H_

#include <cstdint>

#include "lib/base/str.h"

/// Right-aligns `text` in a field of `width` characters by putting copies
/// of `pad_char` in front of it. A text at least `width` long comes back
/// unchanged: it is never cut.
Str255 LeftPadChar(Str255 text, char pad_char, std::uint8_t width);

/// Cuts `text` at `margin` columns into `line`, which fits, and `overlap`,
/// the rest. The break falls between words where it can: on the blanks
/// after the last word that ends at or before the margin, which go to
/// neither output. A first word longer than the margin is cut after
/// `margin` characters. A text no longer than the margin comes back whole
/// in `line`. With `pad_to_margin`, `line` is filled with blanks up to the
/// margin. `text` is a copy, so the same variable may be passed as `text`
/// and as an output; `line` is written before `overlap`.
void WordWrap(Str255 text, Str255& line, Str255& overlap, std::uint8_t margin, bool pad_to_margin);

#endif  // LIB_SUPPORT_WRAP_H_
