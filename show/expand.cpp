#include "show/expand.h"

#include <string_view>

#include "show/macros.h"

namespace {

constexpr char kMacroMark = '@';
// The position after a full code, counted from the "@".
constexpr int kAfterCode = 1 + kCodeLength;

struct MacroEntry {
  std::string_view key;
  MacroHandler handler;
};

// Looked up in this order.
constexpr MacroEntry kMacroTable[] = {
    {"RR", ExpandRR}, {"RW", ExpandRW}, {"TC", ExpandTC}, {"DC", ExpandDC},
    {"TR", ExpandTR}, {"DR", ExpandDR}, {"WN", ExpandWN}, {"FN", ExpandFN},
};

// Macro codes are told apart in any mix of case; only a to z fold, so no
// other character can become a code letter.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

Str255 ExpandMacro(const Str4& code, const Str255& line, int& position, ExpansionContext& context) {
  if (code.size() < 2) return {};
  const char key[2] = {AsciiUpper(code[0]), AsciiUpper(code[1])};
  for (const auto& entry : kMacroTable) {
    if (entry.key == std::string_view(key, 2)) {
      MacroCall call{code, line, position - kAfterCode, position, context};
      return entry.handler(call);
    }
  }
  return {};  // names no macro: the "@" and its code yield nothing
}

Str255 ExpandTemplateLine(const Str255& line, ExpansionContext& context) {
  Str255 output;
  const int length = static_cast<int>(line.size());
  // Positions count from 1 and may run past 255; any position past the
  // end of the line ends the scan.
  int position = 1;
  while (position <= length) {
    const char c = line[position - 1];
    const bool pair = c == kMacroMark && position < length && line[position] == kMacroMark;
    if (c == kMacroMark && !pair) {
      const int at = position;
      const Str4 code(line.view().substr(at));  // the up to 4 characters after the "@"
      position = at + kAfterCode;
      output += ExpandMacro(code, line, position, context);
      if (!context.failure.ok()) break;  // the program ends with it
    } else {
      output += c;
      position += pair ? 2 : 1;
    }
  }
  return output;
}
