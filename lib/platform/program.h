#ifndef LIB_PLATFORM_PROGRAM_H_
#define LIB_PLATFORM_PROGRAM_H_

#include <optional>
#include <string_view>

#include "lib/base/io_status.h"
#include "lib/base/str.h"

/// Prepares a program's run: opens the console, puts the console and the
/// keyboard back on every way out, and turns the signals that would kill
/// the program on a broken pipe or an oversized file into ordinary write
/// failures.
void StartProgram();

/// The first command-line argument, as typed, cut to 255 bytes; nothing
/// when there is none. Further arguments are ignored.
std::optional<Str255> FirstArgument(int argc, char** argv);

/// Writes bytes to standard output as they are, past the console, e.g. the
/// usage that --help asks for. Write errors are ignored.
void WriteStandardOutput(std::string_view bytes);

/// Writes bytes to standard error as they are: the programs' warnings.
void WriteStandardError(std::string_view bytes);

/// Reports a failed file operation: the console is flushed and put back,
/// the keyboard restored, then the runtime error line goes to standard
/// output. Returns the exit code that the failure calls for, its code.
int ReportRuntimeError(const IoStatus& failure);

/// Ends the program with `exit_code`, the console flushed and put back.
[[noreturn]] void EndProgram(int exit_code);

#endif  // LIB_PLATFORM_PROGRAM_H_
