#include "lib/support/texthints.h"

#include <cstdint>

#include "lib/support/textbytes.h"

namespace {

// How many bytes a UTF-8 sequence takes whose first byte is `lead`; 0 for
// a byte that starts none (a continuation byte, C0h, C1h, F5h to FFh).
int SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF5) return 4;
  return 0;
}

// True when `second` may follow `lead`: a continuation byte, within the
// range that keeps the sequence shortest and below U+110000, no surrogate.
bool FitsLead(std::uint8_t lead, std::uint8_t second) {
  if ((second & 0xC0) != 0x80) return false;
  if (lead == 0xE0) return second >= 0xA0;
  if (lead == 0xED) return second < 0xA0;
  if (lead == 0xF0) return second >= 0x90;
  if (lead == 0xF4) return second < 0x90;
  return true;
}

// Whether the text is valid UTF-8 with at least one multi-byte sequence.
bool IsMultiByteUtf8(std::string_view text, bool more_follows) {
  bool multi_byte = false;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    const int length = SequenceLength(lead);
    if (length == 0) return false;
    if (length == 1) {
      ++i;
      continue;
    }
    for (int k = 1; k < length; ++k) {
      // A sequence that the block cuts short goes on in the file; at the
      // end of the text it is broken.
      if (i + k == text.size()) return more_follows;
      const auto next = static_cast<std::uint8_t>(text[i + k]);
      if (k == 1 ? !FitsLead(lead, next) : (next & 0xC0) != 0x80) return false;
    }
    multi_byte = true;
    i += static_cast<std::size_t>(length);
  }
  return multi_byte;
}

}  // namespace

TextHints HintsOfFirstBlock(std::string_view block, bool more_follows) {
  const std::size_t end = block.find(kCtrlZ);
  if (end != std::string_view::npos) {
    block = block.substr(0, end);
    more_follows = false;  // the text ends in the block
  }
  TextHints hints;
  hints.line_feeds_only = block.find(kLineFeed) != std::string_view::npos &&
                          block.find(kCarriageReturn) == std::string_view::npos;
  hints.utf8 = IsMultiByteUtf8(block, more_follows);
  return hints;
}

std::string HintWarnings(std::string_view program, std::string_view file, const TextHints& hints) {
  std::string lines;
  if (hints.line_feeds_only) {
    lines += WarningLine(program, file,
                         "LF line ends without CR, read as one line; convert with unix2dos");
  }
  if (hints.utf8) {
    lines += WarningLine(
        program, file,
        "UTF-8 text, read as code page 437; convert with iconv -f UTF-8 -t CP437//TRANSLIT");
  }
  return lines;
}

std::string WarningLine(std::string_view program, std::string_view file, std::string_view what) {
  return std::string(program) + ": warning: " + std::string(file) + ": " + std::string(what) + "\n";
}
