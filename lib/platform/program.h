#ifndef LIB_PLATFORM_PROGRAM_H_
#define LIB_PLATFORM_PROGRAM_H_

#include <optional>
#include <string_view>

#include "lib/platform/files.h"
#include "lib/str.h"

/// Prepares a program's run: opens the console, restores the terminal on
/// every way out, and turns the signals that would kill the program on a
/// broken pipe or an oversized file into ordinary write failures.
void StartProgram();

/// The first command-line argument, as typed, cut to 255 bytes; nothing
/// when there is none. Further arguments are ignored.
std::optional<Str255> FirstArgument(int argc, char** argv);

/// Ends the program with `exit_code`, the console flushed and the
/// terminal restored.
[[noreturn]] void EndProgram(int exit_code);

/// Ends the program after a failed file operation: the console is flushed
/// and the terminal restored, then "Runtime error NNN at LOCATION." goes to
/// standard output and the code becomes the exit code. `location` names
/// the operation that failed.
[[noreturn]] void RuntimeError(IoCode code, std::string_view location);

/// Ends the program by RuntimeError unless `code` is kOk.
inline void CheckIo(IoCode code, std::string_view location) {
  if (code != IoCode::kOk) RuntimeError(code, location);
}

#endif  // LIB_PLATFORM_PROGRAM_H_
