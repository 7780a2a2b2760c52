#ifndef LIB_PLATFORM_TERMINAL_H_
#define LIB_PLATFORM_TERMINAL_H_

#include <string>

/// The keyboard side of the console's terminal. Every mode change made
/// here is undone on every way out, signals included (see program.h).

/// True when there is a terminal to read keys from.
bool TerminalHasKeyboard();

/// Turns echo off until the program ends, so that keys typed while the
/// program writes do not appear on its screen.
void TerminalEchoOff();

/// Discards every key typed and not yet read.
void TerminalDiscardInput();

/// Blocks until one keystroke arrives and returns all of its bytes: a
/// cursor or function key, or a multi-byte character, arrives as several
/// bytes, and the rest is taken too so that nothing is left for the
/// shell. Nothing is echoed. Empty at end of input or a hang-up, and at
/// once when there is no keyboard.
std::string TerminalReadKeystroke();

/// Puts the terminal back into the mode it had when the program started.
void TerminalRestore();

/// Installs the handlers that restore the terminal on SIGINT, SIGTERM,
/// SIGHUP and SIGQUIT, and re-apply the program's mode after SIGTSTP and
/// SIGCONT.
void TerminalInstallSignalHandlers();

#endif  // LIB_PLATFORM_TERMINAL_H_
