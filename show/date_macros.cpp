// The TC, DC, TR, DR, WN and FN macros: the current time and date, and the
// placeholders that stand for the answered message's time, date and name.
#include "lib/support/casemap.h"
#include "lib/support/datetext.h"
#include "lib/support/text.h"
#include "show/macros.h"

namespace {

// A name macro is "@", its two code letters and one more character.
constexpr int kNameMacroLength = 4;

// The result takes the place of as many template characters, counted
// from the "@", as it is long.
Str255 ReplacingItsLength(MacroCall& call, const Str255& result) {
  call.position = call.at + static_cast<int>(result.size());
  return result;
}

Str255 NameMacro(MacroCall& call, const Str255& result) {
  call.position = call.at + kNameMacroLength;
  return result;
}

}  // namespace

Str255 ExpandTC(MacroCall& call) { return ReplacingItsLength(call, CurrentTimeText()); }

Str255 ExpandDC(MacroCall& call) { return ReplacingItsLength(call, CurrentDateText()); }

Str255 ExpandTR(MacroCall& call) { return ReplacingItsLength(call, PlaceholderTime); }

Str255 ExpandDR(MacroCall& call) {
  Str255 date = PlaceholderDate;
  ReplaceChar(date, '-', '.');
  Str255 result = DayNameOfDateText(date);
  result += ' ';
  result += date;
  return ReplacingItsLength(call, result);
}

Str255 ExpandWN(MacroCall& call) { return NameMacro(call, CapitalizeName(PlaceholderName)); }

Str255 ExpandFN(MacroCall& call) {
  Str255 name = CapitalizeName(PlaceholderName);
  Str255 first;
  for (std::size_t i = 0; i < name.size() && name[i] != ' '; ++i) first += name[i];
  return NameMacro(call, first);
}
