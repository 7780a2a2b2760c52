/*
 * Converts between code page 437 bytes and the Windows API's wide characters: byte by byte into
 * wide text, character by character back.
 */
#include "lib/platform/windows/native_name.h"

#include "lib/base/cp437.h"

namespace {

constexpr char kUnmappable = '?';

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

bool WideName(std::string_view name, std::wstring& wide) {
  wide.clear();
  for (char c : name) {
    // A zero byte anywhere fails the whole name.
    if (c == '\0') return false;
    wide += static_cast<wchar_t>(Cp437CharCodePoint(static_cast<std::uint8_t>(c)));
  }
  return true;
}

std::string Cp437FromWide(std::wstring_view wide) {
  std::string text;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    // The skip lands on the pair's second half, which has no byte, so the pair yields one question
    // mark.
    std::uint8_t code = 0;
    // A character beyond the 16-bit plane, two wide characters long, is
    // one unmappable character.
    if (IsHighSurrogate(wide[i]) && i + 1 < wide.size()) ++i;
    text += Cp437FromCodePoint(wide[i], code) ? static_cast<char>(code) : kUnmappable;
  }
  return text;
}
