#include "lib/platform/program.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "lib/platform/console.h"
#include "lib/platform/posix/console_posix.h"
#include "lib/platform/posix/terminal_posix.h"

namespace {

void Shutdown() {
  CloseConsole();
  TerminalRestore();
}

// True when standard output shows on the console's own terminal, so that
// the error line lands on the screen behind whatever the console wrote.
bool StdoutIsConsoleTerminal() {
  if (!ConsoleIsScreen() || isatty(STDOUT_FILENO) != 1) return false;
  if (ConsoleFd() == STDOUT_FILENO) return true;
  // The console is /dev/tty, our controlling terminal, whose own device
  // number differs from the terminal's: ask whether standard output is the
  // controlling terminal of our session.
  pid_t session = tcgetsid(STDOUT_FILENO);
  return session != -1 && session == getsid(0);
}

}  // namespace

void StartProgram() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  OpenConsole();
  TerminalInstallSignalHandlers();
  std::atexit(Shutdown);
}

std::optional<Str255> FirstArgument(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  return Str255(argv[1]);
}

int ReportRuntimeError(const IoStatus& failure) {
  if (StdoutIsConsoleTerminal() && !ConsoleAtColumn1()) ConsoleWriteLine();
  Shutdown();
  const std::string report = RuntimeErrorLine(failure);
  for (std::size_t done = 0; done < report.size();) {
    ssize_t n = write(STDOUT_FILENO, report.data() + done, report.size() - done);
    if (n <= 0) break;  // a lost report must not change the exit code
    done += static_cast<std::size_t>(n);
  }
  return static_cast<int>(failure.code);
}

void EndProgram(int exit_code) {
  Shutdown();
  std::exit(exit_code);
}
