#ifndef TESTS_FAULT_RUN_H_
#define TESTS_FAULT_RUN_H_

// Runs a program with the fault preload (fault_preload.cpp): every file and
// terminal call logged, and one of them made to fail.

#include <string>
#include <vector>

#include "testing/disk_state.h"
#include "testing/temp_dir.h"

/// One call of a run, as the preload logged it.
struct LoggedCall {
  std::string kind;    // "read"
  std::string object;  // "FUN.TXT#1", "terminal", "stdout"
  std::string result;  // "ok", "error" (failed by itself) or "injected"
};

/// The call that fails: the `nth` call of `kind`, counted from 1, with the
/// error number `error`.
struct Fault {
  std::string kind;
  int nth = 0;
  int error = 0;
};

/// How the program of a scenario is started.
struct Launch {
  std::string program;  // "VQ_CONV"
  std::vector<std::string> args;
  bool terminal = true;  // in the pseudo-terminal, else without one
  int rows = 25;
  int columns = 80;
  // Not empty for a program that waits for a key after this prompt: a key
  // is typed once it waits.
  std::string key_prompt;
};

/// What a run did and left behind.
struct FaultRun {
  int exit_code = -1;    // 128 + the signal that ended it; -1 when it hung
  std::string output;    // standard output
  std::string errors;    // standard error
  std::string terminal;  // every byte sent to the terminal
  bool echo = true;      // the terminal's mode after the run
  bool canonical = true;
  bool colours_reset = true;
  int pending_input = 0;  // typed bytes nobody read
  std::vector<LoggedCall> calls;
  DiskState disk;  // the run's folder afterwards
};

/// Runs `launch` in `dir` with the preload, `fault` failing when given.
FaultRun RunUnderFault(const Launch& launch, const TempDir& dir, const Fault* fault);

/// The call that the preload failed, or nullptr when the run never made it.
const LoggedCall* InjectedCall(const FaultRun& run);

/// True when the last call of `kind` on `object` in the run was the one
/// that failed: nothing after it could make up for it.
bool LastOfItsKindFailed(const FaultRun& run, const std::string& kind, const std::string& object);

#endif  // TESTS_FAULT_RUN_H_
