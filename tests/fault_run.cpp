#include "tests/fault_run.h"

#include <termios.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "testing/scoped_env.h"
#include "testing/terminal_run.h"

namespace {

using Clock = std::chrono::steady_clock;

// A run that takes longer has hung: a good one takes a fraction of this.
constexpr int kHangMs = 10000;
// How long a program may sit after its prompt in a mode that is not the
// key wait's before the key is typed anyway: its own change of the mode
// may be the call that failed.
constexpr int kCanonicalWaitMs = 300;
// Cursor up: a keystroke of several bytes, all of which the wait takes.
constexpr char kKey[] = "\x1b[A";

std::vector<LoggedCall> ReadLog(const std::string& name) {
  std::vector<LoggedCall> calls;
  std::ifstream in(name);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    LoggedCall call;
    std::getline(fields, call.kind, '\t');
    std::getline(fields, call.object, '\t');
    std::getline(fields, call.result, '\t');
    calls.push_back(call);
  }
  return calls;
}

// Types the key once the program waits for it: when the terminal is in the
// wait's mode, or, when the program could not set that mode, a while after
// its prompt, with a line end for the terminal's line mode.
void TypeKeyWhenWaiting(TerminalRun& run, const std::string& prompt) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(kHangMs);
  std::optional<Clock::time_point> prompted;
  while (!run.Exited() && Clock::now() < deadline) {
    run.Pump(2);
    if ((run.Mode().c_lflag & ICANON) == 0) {
      run.SendKeys(kKey);
      return;
    }
    if (!prompted && run.TerminalBytes().find(prompt) != std::string::npos) {
      prompted = Clock::now();
    }
    if (prompted && Clock::now() - *prompted > std::chrono::milliseconds(kCanonicalWaitMs)) {
      run.SendKeys(std::string(kKey) + "\n");
      return;
    }
  }
}

void RunOnTerminal(const Launch& launch, const RunOptions& options, FaultRun& result) {
  TerminalRun run(ProgramPath(launch.program), options);
  if (!launch.key_prompt.empty()) TypeKeyWhenWaiting(run, launch.key_prompt);
  result.exit_code = run.WaitExit(kHangMs);
  result.output = run.StandardOutput();
  result.errors = run.StandardError();
  result.terminal = run.TerminalBytes();
  const termios mode = run.Mode();
  result.echo = (mode.c_lflag & ECHO) != 0;
  result.canonical = (mode.c_lflag & ICANON) != 0;
  result.colours_reset = run.ColoursAreReset();
  result.pending_input = run.PendingInput();
}

}  // namespace

FaultRun RunUnderFault(const Launch& launch, const TempDir& dir, const Fault* fault) {
  TempDir logs;
  const std::string log = logs / "calls";
  ScopedEnv preload("LD_PRELOAD", VELMO_FAULT_PRELOAD);
  // A sanitized program's runtime wants to be loaded first; the preload
  // passes each call on to it all the same.
  const char* asan = std::getenv("ASAN_OPTIONS");
  ScopedEnv asan_after_preload("ASAN_OPTIONS", std::string(asan ? asan : "") + (asan ? ":" : "") +
                                                   "verify_asan_link_order=0");
  ScopedEnv log_to("VELMO_FAULT_LOG", log);
  std::unique_ptr<ScopedEnv> kind, nth, error;
  if (fault != nullptr) {
    kind = std::make_unique<ScopedEnv>("VELMO_FAULT_CALL", fault->kind);
    nth = std::make_unique<ScopedEnv>("VELMO_FAULT_NTH", std::to_string(fault->nth));
    error = std::make_unique<ScopedEnv>("VELMO_FAULT_ERRNO", std::to_string(fault->error));
  }
  RunOptions options;
  options.args = launch.args;
  options.working_directory = dir.path();
  options.rows = launch.rows;
  options.columns = launch.columns;
  FaultRun result;
  if (launch.terminal) {
    RunOnTerminal(launch, options, result);
  } else {
    PlainRun run = RunWithoutTerminal(ProgramPath(launch.program), options, kHangMs);
    result.exit_code = run.exit_code;
    result.output = run.output;
    result.errors = run.errors;
  }
  result.calls = ReadLog(log);
  result.disk = Snapshot(dir);
  return result;
}

const LoggedCall* InjectedCall(const FaultRun& run) {
  for (const LoggedCall& call : run.calls) {
    if (call.result == "injected") return &call;
  }
  return nullptr;
}

bool LastOfItsKindFailed(const FaultRun& run, const std::string& kind, const std::string& object) {
  for (auto call = run.calls.rbegin(); call != run.calls.rend(); ++call) {
    if (call->kind == kind && call->object == object) return call->result == "injected";
  }
  return false;
}
