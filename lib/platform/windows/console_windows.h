#ifndef LIB_PLATFORM_WINDOWS_CONSOLE_WINDOWS_H_
#define LIB_PLATFORM_WINDOWS_CONSOLE_WINDOWS_H_

// The parts of the console that the rest of the platform layer needs.

/// Opens the console: the console itself (CONOUT$), or standard output as
/// plain text when the process has no console. Idempotent.
void OpenConsole();

/// Flushes and puts back the attribute found at start. Safe to call more
/// than once.
void CloseConsole();

/// Puts back the attribute found at start at once, without flushing, for
/// a control handler, which runs on a thread of its own.
void ConsoleRestoreFromHandler();

#endif  // LIB_PLATFORM_WINDOWS_CONSOLE_WINDOWS_H_
