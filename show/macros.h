#ifndef SHOW_MACROS_H_
#define SHOW_MACROS_H_

#include <string_view>

#include "lib/base/str.h"
#include "show/expand.h"

/// The length of a full macro code after its "@": two code letters and,
/// for some macros, two width characters.
inline constexpr int kCodeLength = 4;

/// One macro found in a template line, as its handler sees it.
struct MacroCall {
  const Str4& code;    // the up to 4 characters after the "@"
  const Str255& line;  // the whole template line
  int at;              // position of the "@", counting from 1
  int& position;       // where the scan goes on; after the code on entry
  ExpansionContext& context;
};

/// A macro handler returns the macro's expansion and sets the position.
using MacroHandler = Str255 (*)(MacroCall& call);

// Random tags.
Str255 ExpandRR(MacroCall& call);
Str255 ExpandRW(MacroCall& call);

// Current time and date.
Str255 ExpandTC(MacroCall& call);
Str255 ExpandDC(MacroCall& call);

// The placeholders a preview shows for the answered message's data.
inline constexpr std::string_view PlaceholderDate = "dd-mm-yy";
inline constexpr std::string_view PlaceholderTime = "hh:mm";
inline constexpr std::string_view PlaceholderName = "First Last               ";
static_assert(PlaceholderName.size() == 25);
Str255 ExpandTR(MacroCall& call);
Str255 ExpandDR(MacroCall& call);
Str255 ExpandWN(MacroCall& call);
Str255 ExpandFN(MacroCall& call);

#endif  // SHOW_MACROS_H_
