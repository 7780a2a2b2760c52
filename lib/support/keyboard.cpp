/*
 * Wraps platform key input; WaitKey flushes earlier keys first, so only a key pressed afterwards
 * ends the wait.
 */
#include "lib/support/keyboard.h"

#include "lib/platform/keys.h"

void FlushKeyboard() { DiscardTypedKeys(); }

void GetKey(char& ch, std::uint8_t& scan) {
  Keystroke key = ReadKeystroke();
  ch = key.ch;
  scan = key.scan;
}

void WaitKey() {
  FlushKeyboard();
  char ch = 0;
  std::uint8_t scan = 0;
  GetKey(ch, scan);
}
