#ifndef LIB_PLATFORM_CONSOLE_H_
#define LIB_PLATFORM_CONSOLE_H_

#include <cstdint>
#include <string_view>

/// The console: the process's controlling terminal, or standard output
/// when the process has none. Output is buffered; every byte of text is
/// shown as its code page 437 glyph; text attributes become SGR sequences
/// when the console is a terminal and are dropped otherwise.

/// Opens the console and arranges for it to be flushed and its attributes
/// reset on every way out. Idempotent.
void OpenConsole();

/// True when the console is a terminal (colours, cursor moves apply).
bool ConsoleIsTerminal();

/// Sets the PC text attribute for all text written after it: foreground in
/// bits 0-3, background in bits 4-6, blink in bit 7.
void SetTextAttr(std::uint8_t attr);

/// Writes text at the cursor, each byte as its glyph.
void ConsoleWrite(std::string_view text);

/// Writes text and a line end.
void ConsoleWriteLine(std::string_view text = {});

/// Moves the cursor to column 1 of its row.
void ConsoleReturnToColumn1();

/// True when nothing has been written on the cursor's row since its start.
bool ConsoleAtColumn1();

/// Sends what is buffered to the console. Write errors are ignored.
void ConsoleFlush();

/// Resets the terminal's attributes (SGR 0) if the console is a terminal.
void ConsoleResetAttr();

/// The terminal's size in cells; 0x0 when unknown or not a terminal.
struct ConsoleSize {
  int rows = 0;
  int columns = 0;
};
ConsoleSize ReadConsoleSize();

/// Clears the terminal and puts the cursor at the top left.
void ConsoleClearScreen();

/// Puts the cursor at `row`, `column`, both counted from 0.
void ConsoleMoveCursor(int row, int column);

/// Flushes and, if any attribute was set, resets the terminal's
/// attributes. Called on every way out; safe to call more than once.
void CloseConsole();

/// The file descriptor of the console, for the keyboard and the error
/// report; -1 before OpenConsole.
int ConsoleFd();

/// Writes the attribute reset with async-signal-safe calls only, for a
/// signal handler; does nothing if no attribute was set.
void ConsoleResetFromSignal();

#endif  // LIB_PLATFORM_CONSOLE_H_
