#ifndef LIB_BASE_CP437_H_
#define LIB_BASE_CP437_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

// Code page 437, the character set of the PC console, in two readings:
// the glyph that the screen shows for every byte, and the character that
// a byte stands for in a text such as a file name.

/// The code point of the glyph that the PC console shows for `code`: 00h
/// shows as a blank, 01h to 1Fh and 7Fh as their symbols (☺ to ▼, ⌂), FFh
/// as a no-break space. No byte maps to a control character.
char32_t Cp437GlyphCodePoint(std::uint8_t code);

/// The same glyph as UTF-8, so that no text can steer a terminal.
std::string_view Cp437Glyph(std::uint8_t code);

/// The byte whose glyph is the UTF-8 sequence at the start of `utf8`, and
/// the number of bytes that sequence takes; a count of 0 when no code page
/// 437 glyph starts there. A blank gives 20h, not 00h.
std::uint8_t Cp437FromGlyph(std::string_view utf8, std::size_t& used);

/// The character that `code` stands for in a text: 00h to 7Fh are ASCII,
/// control codes included; 80h to FFh as the code page has them.
char32_t Cp437CharCodePoint(std::uint8_t code);

/// The byte that stands for the character `c`; false when code page 437
/// has no such character.
bool Cp437FromCodePoint(char32_t c, std::uint8_t& code);

#endif  // LIB_BASE_CP437_H_
