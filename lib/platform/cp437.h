#ifndef LIB_PLATFORM_CP437_H_
#define LIB_PLATFORM_CP437_H_

#include <cstdint>
#include <string_view>

/// The glyph that the PC console shows for byte `code` of code page 437,
/// as UTF-8. 00h shows as a blank and FFh as a no-break space; no byte
/// maps to a control character, so no text can steer the terminal.
std::string_view Cp437Glyph(std::uint8_t code);

/// The byte whose glyph is the UTF-8 sequence at the start of `utf8`, and
/// the number of bytes that sequence takes; a count of 0 when no code page
/// 437 glyph starts there. A blank gives 20h, not 00h.
std::uint8_t Cp437FromGlyph(std::string_view utf8, std::size_t& used);

#endif  // LIB_PLATFORM_CP437_H_
