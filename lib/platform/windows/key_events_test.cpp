/*
 * Checks both key-event functions on hand-built records: which events end a key wait, and the
 * character and scan code each press reports.
 */
#include "lib/platform/windows/key_events.h"

#include <gtest/gtest.h>

namespace {

// Fields not set here stay zero; neither function reads anything beyond the key-down flag, virtual
// key, scan code and character.
KEY_EVENT_RECORD Key(bool down, WORD vk, WORD scan, wchar_t ch) {
  KEY_EVENT_RECORD event{};
  event.bKeyDown = down;
  event.wRepeatCount = 1;
  event.wVirtualKeyCode = vk;
  event.wVirtualScanCode = scan;
  event.uChar.UnicodeChar = ch;
  return event;
}

// A virtual code of 0 is not in the silent list, so such a press ends the wait, while a release
// ends it for no key.
TEST(KeyEventsTest, OnlyThePressOfAKeyThatMakesAKeystrokeEndsTheWait) {
  struct Case {
    const char* what;
    KEY_EVENT_RECORD event;
    bool ends;
  } cases[] = {
      {"x pressed", Key(true, 'X', 0x2D, L'x'), true},
      {"x released", Key(false, 'X', 0x2D, L'x'), false},
      {"Enter", Key(true, VK_RETURN, 0x1C, L'\r'), true},
      {"Escape", Key(true, VK_ESCAPE, 0x01, 0), true},
      {"cursor up", Key(true, VK_UP, 0x48, 0), true},
      {"F1", Key(true, VK_F1, 0x3B, 0), true},
      {"a key without a virtual code", Key(true, 0, 0, 0), true},
      {"Shift alone", Key(true, VK_SHIFT, 0x2A, 0), false},
      {"left Shift alone", Key(true, VK_LSHIFT, 0x2A, 0), false},
      {"Ctrl alone", Key(true, VK_CONTROL, 0x1D, 0), false},
      {"Alt alone", Key(true, VK_MENU, 0x38, 0), false},
      {"Caps Lock", Key(true, VK_CAPITAL, 0x3A, 0), false},
      {"Num Lock", Key(true, VK_NUMLOCK, 0x45, 0), false},
      {"Scroll Lock", Key(true, VK_SCROLL, 0x46, 0), false},
      {"a Windows key", Key(true, VK_LWIN, 0x5B, 0), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EndsKeyWait(c.event), c.ends) << c.what;
  }
}

// The euro sign has no code page 437 byte, so ch stays 0 exactly as for cursor up or F10; Escape
// gives 1Bh whether or not the console supplies the character.
TEST(KeyEventsTest, KeystrokesAsAPcKeyboardReportsThem) {
  struct Case {
    const char* what;
    KEY_EVENT_RECORD event;
    char ch;
    std::uint8_t scan;
  } cases[] = {
      {"a letter", Key(true, 'X', 0x2D, L'x'), 'x', 0x2D},
      {"a capital", Key(true, 'X', 0x2D, L'X'), 'X', 0x2D},
      {"e acute in code page 437", Key(true, 0, 0, L'\u00E9'), '\x82', 0},
      {"Escape without a character", Key(true, VK_ESCAPE, 0x01, 0), '\x1b', 0x01},
      {"Escape with its character", Key(true, VK_ESCAPE, 0x01, L'\x1b'), '\x1b', 0x01},
      {"cursor up: an extended key", Key(true, VK_UP, 0x48, 0), 0, 0x48},
      {"F10", Key(true, VK_F10, 0x44, 0), 0, 0x44},
      {"a character the code page lacks", Key(true, 0, 0, L'\u20AC'), 0, 0},
  };
  for (const auto& c : cases) {
    Keystroke key = KeystrokeOf(c.event);
    EXPECT_EQ(key.ch, c.ch) << c.what;
    EXPECT_EQ(key.scan, c.scan) << c.what;
  }
}

}  // namespace
