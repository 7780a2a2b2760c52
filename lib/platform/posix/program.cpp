#include "lib/platform/program.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "lib/platform/files.h"
#include "lib/platform/posix/console_posix.h"
#include "lib/platform/posix/keys_posix.h"
#include "lib/platform/system_program.h"

namespace {

// The signals that end a program: the terminal gets its mode and its
// attributes back and its open row ended first, then the signal does what
// it would have done.
void OnTerminatingSignal(int sig) {
  RestoreKeyboard();
  ConsoleRestoreFromHandler();
  ConsoleEndRowFromHandler();
  signal(sig, SIG_DFL);
  raise(sig);
}

void Install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, nullptr);
}

// Ctrl-Z: the shell gets the terminal as the program found it while the
// program is stopped; on its way on, the program's mode comes back.
void OnStop(int sig) {
  const int saved_errno = errno;
  RestoreKeyboard();
  ConsoleRestoreFromHandler();
  signal(sig, SIG_DFL);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, sig);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(sig);  // stops here until SIGCONT
  Install(sig, OnStop);
  ReapplyKeyboardMode();
  errno = saved_errno;
}

// Every stop ends in SIGCONT, also one that did not pass through OnStop
// (SIGSTOP): the terminal gets the program's mode and colours back, which
// a shell may have reset meanwhile.
void OnContinue(int) {
  const int saved_errno = errno;
  ReapplyKeyboardMode();
  ConsoleResumeFromHandler();
  errno = saved_errno;
}

}  // namespace

void ShutDownConsole() {
  CloseConsole();
  RestoreKeyboard();
}

void StartProgram() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  OpenConsole();
  std::atexit(ShutDownConsole);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) Install(sig, OnTerminatingSignal);
  Install(SIGTSTP, OnStop);
  Install(SIGCONT, OnContinue);
}

std::optional<Str255> FirstArgument(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  return Str255(argv[1]);
}

bool WriteStandardOutput(std::string_view bytes) {
  return WriteAll(FileHandle{STDOUT_FILENO}, bytes.data(), bytes.size()) == IoCode::kOk;
}

void WriteStandardError(std::string_view bytes) {
  WriteAll(FileHandle{STDERR_FILENO}, bytes.data(), bytes.size());
}
