#ifndef LIB_PLATFORM_POSIX_TERMINAL_POSIX_H_
#define LIB_PLATFORM_POSIX_TERMINAL_POSIX_H_

// The terminal's mode, as the program start and end handle it.

/// Puts the terminal back into the mode it had when the program started.
void TerminalRestore();

/// Installs the handlers that restore the terminal on SIGINT, SIGTERM,
/// SIGHUP and SIGQUIT, and re-apply the program's mode after SIGTSTP and
/// SIGCONT.
void TerminalInstallSignalHandlers();

#endif  // LIB_PLATFORM_POSIX_TERMINAL_POSIX_H_
