#ifndef LIB_BASE_OPTIONS_H_
#define LIB_BASE_OPTIONS_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lib/base/str.h"

/// The options that every program knows, each given as the only argument.
/// For VQ_SHOW and VQ_CONV any other argument is a file name (a file really
/// called --help is named as ./--help); SITEINFO ignores any other command
/// line.
enum class ProgramOption {
  kNone,
  kHelp,     // --help: the usage on standard output
  kVersion,  // --version: the name and version on standard output
};

/// The option of a command line of `argc` words whose first argument is
/// `first`.
ProgramOption ProgramOptionOf(int argc, const std::optional<Str255>& first);

/// What --version writes for `program`: its name and the project's
/// version, and a line end.
std::string VersionLine(std::string_view program);

/// What a program answers to the option of its command line, for standard
/// output: the lines of its usage for --help, its version line for
/// --version; nothing when the command line holds no option. The platform
/// layer writes it (AnswerOption in program.h).
std::optional<std::string> AnswerToOption(int argc, const std::optional<Str255>& first,
                                          std::string_view program,
                                          std::span<const std::string_view> usage);

#endif  // LIB_BASE_OPTIONS_H_
