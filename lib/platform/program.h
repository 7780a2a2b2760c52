#ifndef LIB_PLATFORM_PROGRAM_H_
#define LIB_PLATFORM_PROGRAM_H_

#include <optional>
#include <span>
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

/// Answers a command line that is --help or --version alone (see
/// lib/base/options.h): the usage lines or the version line go to standard
/// output, whose whole job they are. Returns the exit code: 0, or 1 after a
/// message on standard error when standard output cannot take them;
/// nothing for any other command line. Runs before StartProgram: the
/// console stays untouched.
std::optional<int> AnswerOption(int argc, const std::optional<Str255>& first,
                                std::string_view program, std::span<const std::string_view> usage);

/// Writes bytes to standard error as they are: the programs' warnings.
void WriteStandardError(std::string_view bytes);

/// Reports a failed file operation: the console is flushed and put back,
/// the keyboard restored, then the runtime error line goes to standard
/// output. Returns the exit code that the failure calls for, its code.
int ReportRuntimeError(const IoStatus& failure);

/// Ends the program with `exit_code`, the console flushed and put back.
[[noreturn]] void EndProgram(int exit_code);

#endif  // LIB_PLATFORM_PROGRAM_H_
