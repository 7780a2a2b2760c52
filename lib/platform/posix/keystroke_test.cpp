/*
 * Checks DecodeKeystroke against a table of byte strings: plain characters, Escape alone, each
 * extended-key form, and sequences it does not know.
 */
#include "lib/platform/posix/keystroke.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only the first byte of a non-escape string counts, so the two-byte character gives its first
// byte. An escape with an unknown tail, such as Alt-x, keeps neither character nor scan code.
TEST(DecodeKeystrokeTest, CharactersAndExtendedKeys) {
  struct Case {
    const char* what;
    std::string bytes;
    char ch;
    std::uint8_t scan;
  } cases[] = {
      {"a letter", "x", 'x', 0},
      {"Enter", "\r", '\r', 0},
      {"a byte of a UTF-8 character", "\xc3\xa9", '\xc3', 0},
      {"Ctrl-A", "\x01", '\x01', 0},
      {"Escape alone", "\x1b", '\x1b', 0x01},
      {"cursor up", "\x1b[A", 0, 0x48},
      {"cursor down", "\x1b[B", 0, 0x50},
      {"cursor right", "\x1b[C", 0, 0x4D},
      {"cursor left", "\x1b[D", 0, 0x4B},
      {"cursor up, keypad mode", "\x1bOA", 0, 0x48},
      {"Home", "\x1b[H", 0, 0x47},
      {"End, keypad mode", "\x1bOF", 0, 0x4F},
      {"Insert", "\x1b[2~", 0, 0x52},
      {"Delete", "\x1b[3~", 0, 0x53},
      {"Page Up", "\x1b[5~", 0, 0x49},
      {"Page Down", "\x1b[6~", 0, 0x51},
      {"F1", "\x1bOP", 0, 0x3B},
      {"F4", "\x1bOS", 0, 0x3E},
      {"F5", "\x1b[15~", 0, 0x3F},
      {"F10", "\x1b[21~", 0, 0x44},
      {"an unknown sequence", "\x1b[99~", 0, 0},
      {"Alt-x", "\x1bx", 0, 0},
      {"nothing (end of input)", "", 0, 0},
  };
  for (const auto& c : cases) {
    Keystroke key = DecodeKeystroke(c.bytes);
    EXPECT_EQ(key.ch, c.ch) << c.what;
    EXPECT_EQ(key.scan, c.scan) << c.what;
  }
}

}  // namespace
