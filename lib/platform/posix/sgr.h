#ifndef LIB_PLATFORM_POSIX_SGR_H_
#define LIB_PLATFORM_POSIX_SGR_H_

#include <cstdint>
#include <string_view>

// How the console states a PC text attribute on a terminal. Kept apart from
// the console so that the mapping can be tested as a table, and so that a
// signal handler can send it: the sequences are constant data.

/// The ANSI SGR sequence that sets `attr` whole: "ESC[0;", the foreground
/// colour (bits 0-3, the bright ones 90-97), ";", the background colour
/// (bits 4-6), ";5" for the top bit (blink) and "m".
std::string_view SgrOfAttribute(std::uint8_t attr);

#endif  // LIB_PLATFORM_POSIX_SGR_H_
