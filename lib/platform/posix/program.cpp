#include "lib/platform/program.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "lib/platform/console.h"
#include "lib/platform/posix/console_posix.h"
#include "lib/platform/posix/terminal_posix.h"
#include "lib/platform/system_program.h"

namespace {

void WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a lost line must not change the exit code
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

void ShutDownConsole() {
  CloseConsole();
  TerminalRestore();
}

bool StdoutIsTheConsole() {
  if (ConsoleFd() == STDOUT_FILENO) return true;
  if (!ConsoleIsScreen() || isatty(STDOUT_FILENO) != 1) return false;
  // The console is /dev/tty, our controlling terminal, whose own device
  // number differs from the terminal's: ask whether standard output is the
  // controlling terminal of our session.
  pid_t session = tcgetsid(STDOUT_FILENO);
  return session != -1 && session == getsid(0);
}

void StartProgram() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  OpenConsole();
  TerminalInstallSignalHandlers();
  std::atexit(ShutDownConsole);
}

std::optional<Str255> FirstArgument(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  return Str255(argv[1]);
}

void WriteStandardOutput(std::string_view bytes) { WriteAllTo(STDOUT_FILENO, bytes); }

void WriteStandardError(std::string_view bytes) { WriteAllTo(STDERR_FILENO, bytes); }
