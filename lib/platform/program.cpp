#include "lib/platform/program.h"

#include <cstdlib>

#include "lib/platform/console.h"
#include "lib/platform/system_program.h"

int ReportRuntimeError(const IoStatus& failure) {
  if (StdoutIsTheConsole() && !ConsoleAtColumn1()) ConsoleWriteLine();
  ShutDownConsole();
  WriteStandardOutput(RuntimeErrorLine(failure));
  return static_cast<int>(failure.code);
}

void EndProgram(int exit_code) {
  ShutDownConsole();
  std::exit(exit_code);
}
