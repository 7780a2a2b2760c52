#ifndef SITEINFO_DISPLAY_H_
#define SITEINFO_DISPLAY_H_

#include <string>

#include "siteinfo/decode.h"

/// The row where the cursor waits after the screen, below the picture.
inline constexpr int kCursorRowAfterScreen = 40;

/// Shows `screen` on the console in the way that suits it: cell for cell
/// on a terminal of at least 80x50, rows 0 to 39 as coloured lines cut to
/// a smaller terminal's width, and as plain text lines without a terminal.
void ShowScreen(const ScreenGrid& screen);

/// Row `row` of `screen` as it reads without colours: each cell's character,
/// a blank for a cell that cannot be seen (its foreground equals its
/// background) or holds 00h, and no blanks at the end.
std::string PlainRow(const ScreenGrid& screen, int row);

#endif  // SITEINFO_DISPLAY_H_
