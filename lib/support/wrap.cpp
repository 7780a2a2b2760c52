#include "lib/support/wrap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr char kBlank = ' ';

// Positions in the break search count from 1, so that 0 can stand for
// "in front of the first character".
bool IsBlankAt(const Str255& text, std::size_t position) { return text[position - 1] == kBlank; }

// The number of characters that go to the line of a text longer than
// `margin`.
std::size_t BreakPosition(const Str255& text, std::size_t margin) {
  const std::size_t length = text.size();
  // The first blank at or after the margin ends the word that reaches it.
  std::size_t p = std::max<std::size_t>(margin, 1);
  while (p <= length && !IsBlankAt(text, p)) ++p;
  p = std::min(p, length);
  // Step back over that run of blanks to the end of the word before it.
  while (p >= 1 && IsBlankAt(text, p)) --p;
  if (p <= margin) return p;

  // That word crosses the margin: back up to the blank in front of it.
  while (p >= 1 && !IsBlankAt(text, p)) --p;
  // No blank in front: the text starts with a word wider than the margin.
  if (p == 0) return margin;
  while (p >= 1 && IsBlankAt(text, p)) --p;
  return p;
}

}  // namespace

Str255 LeftPadChar(Str255 text, char pad_char, std::uint8_t width) {
  if (text.size() >= width) return text;
  Str255 padded;
  for (std::size_t i = text.size(); i < width; ++i) padded += pad_char;
  padded += text;
  return padded;
}

void WordWrap(Str255 text, Str255& line, Str255& overlap, std::uint8_t margin, bool pad_to_margin) {
  if (text.size() <= margin) {
    line = text;
    overlap = Str255();
  } else {
    std::size_t end = BreakPosition(text, margin);
    line = text;
    line.Truncate(end);
    // The blanks at the break belong to neither part.
    std::string_view rest = text.view();
    std::size_t next = rest.find_first_not_of(kBlank, end);
    overlap = next == std::string_view::npos ? Str255() : Str255(rest.substr(next));
  }
  if (pad_to_margin) {
    while (line.size() < margin) line += kBlank;
  }
}
