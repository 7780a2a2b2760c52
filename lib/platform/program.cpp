#include "lib/platform/program.h"

#include <cstdlib>
#include <string>

#include "lib/base/options.h"
#include "lib/platform/console.h"
#include "lib/platform/system_error.h"
#include "lib/platform/system_program.h"

namespace {

// Exit codes of an answered option, as GNU tools have them: the answer is
// the whole job, so an answer that is lost is a failure.
constexpr int kAnswered = 0;
constexpr int kAnswerLost = 1;

}  // namespace

std::optional<int> AnswerOption(int argc, const std::optional<Str255>& first,
                                std::string_view program, std::span<const std::string_view> usage) {
  const std::optional<std::string> answer = AnswerToOption(argc, first, program, usage);
  if (!answer) return std::nullopt;
  if (WriteStandardOutput(*answer)) return kAnswered;
  const std::string reason = SystemErrorText(LastSystemError());
  WriteStandardError(std::string(program) + ": write error: " + reason + "\n");
  return kAnswerLost;
}

int ReportRuntimeError(const IoStatus& failure) {
  // The report starts a row of its own where it shares the console's
  // screen; where it goes elsewhere, the shell's next output does.
  if (!ConsoleAtColumn1()) ConsoleWriteLine();
  ShutDownConsole();
  // A lost report must not change the exit code: a write error is ignored.
  WriteStandardOutput(RuntimeErrorLine(failure));
  return static_cast<int>(failure.code);
}

void EndProgram(int exit_code) {
  ShutDownConsole();
  std::exit(exit_code);
}
