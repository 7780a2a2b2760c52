/*
 * Maps each code page 437 byte to the UTF-8 form of its console glyph, and maps such UTF-8 back to
 * its byte. A 256-entry table of UTF-8 strings is built once from the ASCII range and two glyph
 * tables. Cp437Glyph indexes that table directly, and Cp437FromGlyph scans it for the first entry
 * that starts the input.
 */
#include "lib/platform/cp437.h"

#include <array>
#include <string>

namespace {

// The glyphs of 00h to 1Fh, 7Fh and 80h to FFh; 20h to 7Eh are ASCII.
constexpr std::u16string_view kLowGlyphs =
    u" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr char16_t kDeleteGlyph = u'⌂';
constexpr std::u16string_view kHighGlyphs =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
    u"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    u"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
// size() counts UTF-16 units, so each glyph must fit in one unit; Utf8 relies on this and never
// writes more than three bytes.
static_assert(kLowGlyphs.size() == 32 && kHighGlyphs.size() == 128);

// For example, 00E9h gives C3h A9h: C0h | (E9h >> 6), then 80h | (E9h & 3Fh).
std::string Utf8(char16_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

char16_t GlyphCodePoint(int code) {
  if (code < 0x20) return kLowGlyphs[code];
  if (code < 0x7F) return static_cast<char16_t>(code);
  if (code == 0x7F) return kDeleteGlyph;
  // Codes 80h to FFh index the high table from 0, so FFh reads entry 127.
  return kHighGlyphs[code - 0x80];
}

const std::array<std::string, 256>& GlyphTable() {
  // The table is built on first use and kept for the program's life, so the views Cp437Glyph
  // returns stay valid.
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int code = 0; code < 256; ++code) t[code] = Utf8(GlyphCodePoint(code));
    return t;
  }();
  return table;
}

}  // namespace

std::string_view Cp437Glyph(std::uint8_t code) { return GlyphTable()[code]; }

std::uint8_t Cp437FromGlyph(std::string_view utf8, std::size_t& used) {
  used = 0;
  const auto& table = GlyphTable();
  // Search from 20h on, so that a blank reads as 20h rather than 00h.
  for (int i = 0; i < 256; ++i) {
    // i from 0 to 255 gives codes 20h to FFh, then wraps to 00h to 1Fh.
    int code = (i + 0x20) & 0xFF;
    const std::string& glyph = table[code];
    if (utf8.substr(0, glyph.size()) == glyph) {
      used = glyph.size();
      return static_cast<std::uint8_t>(code);
    }
  }
  // Reached when no entry matches, including on empty input; used stays 0.
  return 0;
}
