/*
 * Recognizes --help or --version when it is the sole argument. Builds what the program prints for
 * it: each usage line ended by a line feed, or the name and VELMO_VERSION.
 */
#include "lib/base/options.h"

ProgramOption ProgramOptionOf(int argc, const std::optional<Str255>& first) {
  // argc counts the program name, so 2 means exactly one argument. An absent first also gives
  // kNone.
  if (argc != 2 || !first) return ProgramOption::kNone;
  if (first->view() == "--help") return ProgramOption::kHelp;
  if (first->view() == "--version") return ProgramOption::kVersion;
  return ProgramOption::kNone;
}

std::string VersionLine(std::string_view program) {
  return std::string(program) + " " + VELMO_VERSION + "\n";
}

std::optional<std::string> AnswerToOption(int argc, const std::optional<Str255>& first,
                                          std::string_view program,
                                          std::span<const std::string_view> usage) {
  switch (ProgramOptionOf(argc, first)) {
    case ProgramOption::kHelp: {
      std::string lines;
      for (std::string_view line : usage) lines += std::string(line) + "\n";
      return lines;
    }
    case ProgramOption::kVersion:
      return VersionLine(program);
    case ProgramOption::kNone:
      break;
  }
  return std::nullopt;
}
