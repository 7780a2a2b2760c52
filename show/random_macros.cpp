// The RW and RR macros: a random tag, cut into pieces of a fixed width that
// continue from one template line to the next.
#include "lib/support/text.h"
#include "lib/support/wrap.h"
#include "show/macros.h"
#include "show/pick.h"

namespace {

constexpr char kMacroMark = '@';
// The file name of an RW macro starts after "@", its code and its width.
constexpr int kNameStart = 1 + kCodeLength;
// An RR macro is "@", its code, its width and one more character.
constexpr int kRRLength = 1 + kCodeLength + 1;
// Characters 3 and 4 of a code hold the width.
constexpr std::size_t kWidthStart = 2;

// The width sits in characters 3 and 4 of the code; a text that is not a
// number gives 0, which means no wrapping.
std::uint8_t MacroWidth(const Str4& code) {
  Str255 digits;
  for (std::size_t i = kWidthStart; i < code.size(); ++i) digits += code[i];
  return StrToByte(digits);
}

// The next piece of the remainder: exactly `width` characters, padded with
// blanks, or the whole remainder at width 0.
Str255 EmitPiece(std::uint8_t width, ExpansionContext& context) {
  Str255 piece;
  if (width == 0) {
    piece = context.TagRemainder;
    context.TagRemainder = Str255();
  } else {
    WordWrap(context.TagRemainder, piece, context.TagRemainder, width, true);
  }
  return piece;
}

}  // namespace

Str255 ExpandRW(MacroCall& call) {
  const int length = static_cast<int>(call.line.size());
  Str255 file_name;
  call.position = call.at + kNameStart;
  while (call.position <= length && call.line[call.position - 1] != kMacroMark) {
    file_name += call.line[call.position - 1];
    ++call.position;
  }
  ++call.position;  // past the closing "@", or past the end of the line
  call.context.failure = PickRandomTag(file_name, call.context.TagRemainder);
  if (!call.context.failure.ok()) return {};
  return EmitPiece(MacroWidth(call.code), call.context);
}

Str255 ExpandRR(MacroCall& call) {
  call.position = call.at + kRRLength;  // the character after the width is skipped
  return EmitPiece(MacroWidth(call.code), call.context);
}
