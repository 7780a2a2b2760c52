#ifndef LIB_PLATFORM_POSIX_KEYSTROKE_H_
#define LIB_PLATFORM_POSIX_KEYSTROKE_H_

#include <string_view>

#include "lib/platform/keys.h"

/// The keystroke whose bytes a terminal sent: a character as itself, the
/// Escape key alone as the character 1Bh with its scan code, and the
/// sequences of the cursor, editing and function keys as extended keys
/// (character 0) with their PC scan codes.
Keystroke DecodeKeystroke(std::string_view bytes);

#endif  // LIB_PLATFORM_POSIX_KEYSTROKE_H_
