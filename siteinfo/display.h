#ifndef SITEINFO_DISPLAY_H_
#define SITEINFO_DISPLAY_H_

#include "siteinfo/decode.h"

/// The row where the cursor waits after the screen, below the picture.
inline constexpr int kCursorRowAfterScreen = 40;

/// Shows `screen` on the console in the way that suits it: cell for cell
/// on a terminal of at least 80x50, rows 0 to 39 as coloured lines cut to
/// a smaller terminal's width, and as plain text lines without a terminal.
void ShowScreen(const ScreenGrid& screen);

#endif  // SITEINFO_DISPLAY_H_
