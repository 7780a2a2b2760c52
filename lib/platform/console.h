#ifndef LIB_PLATFORM_CONSOLE_H_
#define LIB_PLATFORM_CONSOLE_H_

#include <cstdint>
#include <span>
#include <string_view>

#include "lib/base/text_cell.h"

// The console: the screen the programs write to. On Linux it is the
// process's controlling terminal, on Windows the console itself; without
// either, standard output is the console, as plain text. Output is
// buffered; every byte of text is shown as its code page 437 glyph, never
// as a control character. Text attributes, clearing and cursor moves only
// apply to a screen. The console is opened by StartProgram (program.h),
// and on every way out it is flushed and its attributes are put back.

/// True when the console is a screen: colours and cursor moves apply.
bool ConsoleIsScreen();

/// Sets the PC text attribute for all text written after it: foreground in
/// bits 0-3, background in bits 4-6, blink in bit 7.
void SetTextAttr(std::uint8_t attr);

/// Writes text at the cursor, each byte as its glyph.
void ConsoleWrite(std::string_view text);

/// Writes text and a line end.
void ConsoleWriteLine(std::string_view text = {});

/// Ends a row of the screen: moves to the start of the next row, as a
/// line end does. Where writing the row's last column has already moved
/// the cursor there (the Windows console wraps at once), nothing more
/// moves it, so that a row as wide as the screen takes one row.
void ConsoleEndRow();

/// Moves the cursor to column 1 of its row.
void ConsoleReturnToColumn1();

/// True when nothing has been written on the cursor's row since its start.
bool ConsoleAtColumn1();

/// Sends what is buffered to the console. Write errors are ignored.
void ConsoleFlush();

/// Puts back the attributes the console had when the program started.
void ConsoleResetAttr();

/// The size of the screen's visible part in cells; 0x0 when unknown or
/// when the console is no screen.
struct ConsoleSize {
  int rows = 0;
  int columns = 0;
};
ConsoleSize ReadConsoleSize();

/// Shows `cells`, rows of `columns` cells each, cell for cell from the top
/// left of a cleared screen, then leaves the cursor at row `cursor_row`,
/// column 0, in the attributes found at start. False, with nothing shown,
/// when the screen cannot show all the rows and columns at once.
bool ConsoleShowGrid(std::span<const TextCell> cells, int columns, int cursor_row);

#endif  // LIB_PLATFORM_CONSOLE_H_
