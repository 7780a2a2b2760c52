/*
 * Turns console key events into PC keystrokes: EndsKeyWait drops releases and keys that make no
 * keystroke alone, and KeystrokeOf keeps the scan code's low byte and the code page 437 character.
 */
#include "lib/platform/windows/key_events.h"

#include <algorithm>
#include <iterator>

#include "lib/base/cp437.h"

namespace {

// Keys that change the next keystroke, or a mode, without making one.
constexpr WORD kSilentKeys[] = {
    VK_SHIFT, VK_CONTROL, VK_MENU,    VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU,
    VK_RMENU, VK_CAPITAL, VK_NUMLOCK, VK_SCROLL, VK_PAUSE,  VK_LWIN,     VK_RWIN,     VK_APPS,
};

}  // namespace

bool EndsKeyWait(const KEY_EVENT_RECORD& event) {
  if (!event.bKeyDown) return false;
  return std::find(std::begin(kSilentKeys), std::end(kSilentKeys), event.wVirtualKeyCode) ==
         std::end(kSilentKeys);
}

Keystroke KeystrokeOf(const KEY_EVENT_RECORD& event) {
  Keystroke key;
  key.scan = static_cast<std::uint8_t>(event.wVirtualScanCode);
  const wchar_t c = event.uChar.UnicodeChar;
  std::uint8_t code = 0;
  // Escape is tested first so that it reports 1Bh without a character; a character the code page
  // lacks leaves ch at 0, as for an extended key.
  if (c == 0 && event.wVirtualKeyCode == VK_ESCAPE) {
    key.ch = '\x1b';  // some consoles give Escape no character
  } else if (c != 0 && Cp437FromCodePoint(c, code)) {
    key.ch = static_cast<char>(code);
  }
  return key;
}
