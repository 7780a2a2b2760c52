/*
 * Maps each code page 437 byte to a code point in two readings: the glyph the console shows, and
 * the character the byte stands for in text. Both readings share the table of high glyphs. The
 * glyph reading is also turned into UTF-8 once, in a 256-entry table that Cp437Glyph serves and
 * Cp437FromGlyph searches.
 */
#include "lib/base/cp437.h"

#include <array>
#include <string>

#include "lib/base/utf8.h"

namespace {

// The glyphs of 00h to 1Fh, 7Fh and 80h to FFh; 20h to 7Eh are ASCII.
constexpr std::u16string_view kLowGlyphs = u" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr char16_t kDeleteGlyph = u'⌂';
constexpr std::u16string_view kHighGlyphs =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
    u"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    u"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
// The lookups below rely on these sizes. kLowGlyphs is indexed by 00h to 1Fh, and kHighGlyphs by
// the code minus 80h. Each glyph therefore has to fit in one UTF-16 unit.
static_assert(kLowGlyphs.size() == 32 && kHighGlyphs.size() == 128);

constexpr std::uint8_t kFirstHigh = 0x80;

const std::array<std::string, 256>& GlyphTable() {
  // Filled on the first call. A function-local static is initialized once, even with concurrent
  // callers.
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> utf8;
    for (int code = 0; code < 256; ++code) {
      AppendUtf8(Cp437GlyphCodePoint(static_cast<std::uint8_t>(code)), utf8[code]);
    }
    return utf8;
  }();
  return table;
}

}  // namespace

char32_t Cp437GlyphCodePoint(std::uint8_t code) {
  if (code < 0x20) return kLowGlyphs[code];
  if (code < 0x7F) return code;
  if (code == 0x7F) return kDeleteGlyph;
  return kHighGlyphs[code - kFirstHigh];
}

std::string_view Cp437Glyph(std::uint8_t code) { return GlyphTable()[code]; }

std::uint8_t Cp437FromGlyph(std::string_view utf8, std::size_t& used) {
  used = 0;
  const auto& table = GlyphTable();
  // Search from 20h on, so that a blank reads as 20h rather than 00h.
  for (int i = 0; i < 256; ++i) {
    // Example: i = 0 gives 20h, i = DFh gives FFh, and i = E0h gives 00h. The blank of 20h
    // therefore matches before that of 00h.
    int code = (i + 0x20) & 0xFF;
    const std::string& glyph = table[code];
    if (utf8.starts_with(glyph)) {
      used = glyph.size();
      return static_cast<std::uint8_t>(code);
    }
  }
  // The returned 0 is only meaningful together with used = 0, which marks that no glyph matched.
  return 0;
}

char32_t Cp437CharCodePoint(std::uint8_t code) {
  if (code < kFirstHigh) return code;
  return kHighGlyphs[code - kFirstHigh];
}

bool Cp437FromCodePoint(char32_t c, std::uint8_t& code) {
  if (c < kFirstHigh) {
    code = static_cast<std::uint8_t>(c);
    return true;
  }
  // The cast drops the bits above FFFFh, so the c > 0xFFFF test is needed to refuse such code
  // points whatever `at` gives. Low glyphs such as ☺ are not searched, so they give false.
  std::size_t at = kHighGlyphs.find(static_cast<char16_t>(c));
  if (c > 0xFFFF || at == std::u16string_view::npos) return false;
  code = static_cast<std::uint8_t>(kFirstHigh + at);
  return true;
}
