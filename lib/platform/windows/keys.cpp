#include "lib/platform/keys.h"

#include <windows.h>

#include "lib/platform/windows/key_events.h"
#include "lib/platform/windows/keys_windows.h"

namespace {

struct KeyboardState {
  bool opened = false;
  HANDLE input = INVALID_HANDLE_VALUE;  // CONIN$, whatever standard input is
  DWORD start_mode = 0;
  bool mode_changed = false;
};

KeyboardState g_keyboard;

HANDLE Input() {
  if (!g_keyboard.opened) {
    g_keyboard.opened = true;
    HANDLE input =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD mode = 0;
    if (input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &mode)) {
      g_keyboard.input = input;
      g_keyboard.start_mode = mode;
    } else if (input != INVALID_HANDLE_VALUE) {
      CloseHandle(input);
    }
  }
  return g_keyboard.input;
}

}  // namespace

void RestoreKeyboard() {
  if (g_keyboard.mode_changed) SetConsoleMode(g_keyboard.input, g_keyboard.start_mode);
}

void TurnEchoOff() {
  HANDLE input = Input();
  if (input == INVALID_HANDLE_VALUE) return;
  SetConsoleMode(input, g_keyboard.start_mode & ~(ENABLE_ECHO_INPUT | ENABLE_LINE_INPUT));
  g_keyboard.mode_changed = true;
  // Looking at the input hands the keyboard to the console at once, as a
  // key wait does: consoles that lend it a terminal stop its echo then.
  INPUT_RECORD record{};
  DWORD count = 0;
  PeekConsoleInputW(input, &record, 1, &count);
}

void DiscardTypedKeys() {
  HANDLE input = Input();
  if (input != INVALID_HANDLE_VALUE) FlushConsoleInputBuffer(input);
}

Keystroke ReadKeystroke() {
  HANDLE input = Input();
  if (input == INVALID_HANDLE_VALUE) return {};
  for (;;) {
    INPUT_RECORD record{};
    DWORD count = 0;
    if (!ReadConsoleInputW(input, &record, 1, &count) || count == 0) return {};
    // Mouse, focus, menu and size events do not end the wait.
    if (record.EventType == KEY_EVENT && EndsKeyWait(record.Event.KeyEvent)) {
      return KeystrokeOf(record.Event.KeyEvent);
    }
  }
}
