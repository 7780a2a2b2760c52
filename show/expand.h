#ifndef SHOW_EXPAND_H_
#define SHOW_EXPAND_H_

#include "lib/base/io_status.h"
#include "lib/base/str.h"

/// What the expansion of one template file carries from line to line.
struct ExpansionContext {
  /// The part of the most recently drawn tag not emitted yet.
  Str255 TagRemainder;
  /// The first failed file operation of a macro. The expansion stops
  /// there: the line is not shown, and the program reports the failure.
  IoStatus failure;
};

/// The text that one template line produces: ordinary characters are
/// copied, "@@" gives one "@", and every other "@" starts a macro whose
/// expansion takes its place. The output is cut at 255 characters, but
/// macros behind that point still run. A macro whose tag file fails ends
/// the scan and leaves the failure in the context.
Str255 ExpandTemplateLine(const Str255& line, ExpansionContext& context);

/// Expands the macro whose code (up to 4 characters after its "@") is
/// `code`. `position` counts from 1; on entry it is the position of the
/// "@" plus 5, and on return where the scan of `line` goes on.
Str255 ExpandMacro(const Str4& code, const Str255& line, int& position, ExpansionContext& context);

#endif  // SHOW_EXPAND_H_
