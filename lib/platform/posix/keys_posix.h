#ifndef LIB_PLATFORM_POSIX_KEYS_POSIX_H_
#define LIB_PLATFORM_POSIX_KEYS_POSIX_H_

// The terminal's mode, as the program's ways out handle it.

/// Puts the terminal back into the mode it had when the program started.
/// Async-signal-safe, and safe to call more than once.
void RestoreKeyboard();

/// Applies the mode the program wants again, after the program was stopped
/// and continued (the shell may have changed the mode meanwhile).
/// Async-signal-safe.
void ReapplyKeyboardMode();

#endif  // LIB_PLATFORM_POSIX_KEYS_POSIX_H_
