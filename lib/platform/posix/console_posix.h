#ifndef LIB_PLATFORM_POSIX_CONSOLE_POSIX_H_
#define LIB_PLATFORM_POSIX_CONSOLE_POSIX_H_

// The parts of the console that the rest of the platform layer needs: its
// opening and closing, and its terminal for the keyboard.

/// Opens the console: /dev/tty, or standard output when the process has no
/// controlling terminal. Idempotent.
void OpenConsole();

/// Flushes and, if any attribute was set, resets the terminal's
/// attributes. Safe to call more than once.
void CloseConsole();

/// The console's terminal, for the keyboard; -1 when the console is no
/// terminal.
int ConsoleTerminalFd();

/// Writes the attribute reset with async-signal-safe calls only, for a
/// signal handler; does nothing if no attribute was set.
void ConsoleRestoreFromHandler();

/// Ends the terminal's row with async-signal-safe calls only, for the
/// handler of a signal that ends the program, so that the shell's next
/// output starts a row of its own; does nothing where the row, as far as
/// it was sent, is empty, or the console is no terminal.
void ConsoleEndRowFromHandler();

/// Sends the attribute that the terminal showed before the program was
/// stopped again, with async-signal-safe calls only, for the handler of
/// SIGCONT; does nothing while the terminal's own colours are in force.
void ConsoleResumeFromHandler();

#endif  // LIB_PLATFORM_POSIX_CONSOLE_POSIX_H_
