#ifndef LIB_PLATFORM_WINDOWS_KEYS_WINDOWS_H_
#define LIB_PLATFORM_WINDOWS_KEYS_WINDOWS_H_

/// Puts the console's input mode back as it was at start. Safe from a
/// control handler and more than once.
void RestoreKeyboard();

#endif  // LIB_PLATFORM_WINDOWS_KEYS_WINDOWS_H_
