#ifndef LIB_SUPPORT_KEYBOARD_H_
#define LIB_SUPPORT_KEYBOARD_H_

#include <cstdint>

/// Discards every key typed and not yet read.
void FlushKeyboard();

/// Waits for one keystroke and takes it out of the input. `ch` is its
/// character; an extended key (a cursor or function key) gives `ch` 0 and
/// its PC scan code in `scan` (0 where the key has none known here).
void GetKey(char& ch, std::uint8_t& scan);

/// Discards earlier keys, then waits for one new keystroke, which is used
/// for nothing else.
void WaitKey();

#endif  // LIB_SUPPORT_KEYBOARD_H_
