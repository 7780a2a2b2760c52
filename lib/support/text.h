#ifndef LIB_SUPPORT_TEXT_H_
#define LIB_SUPPORT_TEXT_H_

#include <cstdint>
#include <string_view>

#include "lib/base/str.h"

// Text routines: trimming of blanks, replacing one character by another and
// converting between texts and small integers. A blank is the space (20h)
// alone; tabs and other control characters are ordinary characters.

/// Returns `s` without its leading blanks.
Str255 TrimLeft(Str255 s);

/// Returns `s` without its trailing blanks.
Str255 TrimRight(Str255 s);

/// Returns `s` without leading and trailing blanks; inner blanks stay.
Str255 Trim(Str255 s);

/// Changes every byte of `s` equal to `old_char` into `new_char`, in one
/// pass, so a byte written by the pass is never replaced again.
void ReplaceChar(Str255& s, char old_char, char new_char);

/// Reads `text` as a whole number into `value` and returns true, or returns
/// false and leaves `value` alone when it is not one. Accepted: an optional
/// "+" or "-", then either decimal digits (magnitude at most 2147483647, or
/// 2147483648 after "-") or "$" and hexadecimal digits that fit in 32 bits,
/// read as two's complement and negated after "-". Nothing may follow the
/// digits; blanks are not skipped.
bool ParseNumber(std::string_view text, std::int32_t& value);

/// The number in `s` (blanks around it ignored) cut to its low 16 bits,
/// read as signed; 0 when `s` is not a number.
std::int16_t StrToInt(Str255 s);

/// The number in `s` (blanks around it ignored) cut to its low 8 bits;
/// 0 when `s` is not a number.
std::uint8_t StrToByte(Str255 s);

/// The decimal digits of `value`, without sign or leading zeros.
Str20 IntToStr(std::uint16_t value);

#endif  // LIB_SUPPORT_TEXT_H_
