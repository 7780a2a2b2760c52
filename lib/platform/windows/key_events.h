#ifndef LIB_PLATFORM_WINDOWS_KEY_EVENTS_H_
#define LIB_PLATFORM_WINDOWS_KEY_EVENTS_H_

#include <windows.h>

#include "lib/platform/keys.h"

/// True when the event is the press of a key that makes a keystroke on a
/// PC keyboard: not its release, and not Shift, Ctrl, Alt, the Windows
/// keys, Pause or a lock key pressed alone.
bool EndsKeyWait(const KEY_EVENT_RECORD& event);

/// The keystroke of a key press as a PC keyboard reports it: its code page
/// 437 character, or 0 for an extended key, and its scan code.
Keystroke KeystrokeOf(const KEY_EVENT_RECORD& event);

#endif  // LIB_PLATFORM_WINDOWS_KEY_EVENTS_H_
