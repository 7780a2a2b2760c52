#ifndef LIB_PLATFORM_KEYS_H_
#define LIB_PLATFORM_KEYS_H_

#include <cstdint>

// The keyboard of the console's screen. Every change of the keyboard's
// mode made here is undone on every way out, signals included.

/// One keystroke as a PC keyboard reports it: its character, or 0 for an
/// extended key (a cursor or function key), and its scan code, 0 where
/// none is known.
struct Keystroke {
  char ch = 0;
  std::uint8_t scan = 0;
};

/// Keeps keys typed while the program writes from appearing on its
/// screen, until the program ends.
void TurnEchoOff();

/// Discards every key typed and not yet read.
void DiscardTypedKeys();

/// Blocks until one keystroke arrives and takes all of it, so that nothing
/// of it is left for the shell; nothing is echoed. Returns at once, with
/// no key, when there is no keyboard or its input has ended.
Keystroke ReadKeystroke();

#endif  // LIB_PLATFORM_KEYS_H_
