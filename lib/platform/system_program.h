#ifndef LIB_PLATFORM_SYSTEM_PROGRAM_H_
#define LIB_PLATFORM_SYSTEM_PROGRAM_H_

// What each system's part of the platform layer gives the program's end
// and the answer to an option, which are the same everywhere (program.cpp).

#include <string_view>

/// Writes bytes to standard output as they are, past the console. False
/// when they could not all be written; LastSystemError() then tells why.
bool WriteStandardOutput(std::string_view bytes);

/// Flushes the console and puts it and the keyboard back as the program
/// found them. Safe to call more than once.
void ShutDownConsole();

#endif  // LIB_PLATFORM_SYSTEM_PROGRAM_H_
