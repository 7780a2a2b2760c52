#ifndef TESTING_TERMINAL_RUN_H_
#define TESTING_TERMINAL_RUN_H_

#include <sys/types.h>
#include <termios.h>

#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

/// The programs that an end-to-end test program tests: those built for
/// this machine, or those of a cross build, which its emulator runs (wine
/// for the Windows build, qemu-user for another processor).
struct TestedPrograms {
  std::string bin_dir;              // where the programs are
  std::vector<std::string> runner;  // the emulator's command, put before the
                                    // program's; empty: started directly
  bool windows = false;             // the Windows build's programs
};

/// Each end-to-end test program says which programs it tests.
const TestedPrograms& Tested();

/// True when the tested programs are the Windows build.
inline bool TestingWindows() { return Tested().windows; }

/// How a program under test is started.
struct RunOptions {
  std::vector<std::string> args;  // after the program name
  int rows = 25;
  int columns = 80;
  std::string working_directory;    // empty: the test's own
  std::string stdin_file;           // empty: the terminal
  bool stdout_on_terminal = false;  // else standard output goes to a pipe
  int max_open_files = 0;           // 0: the test's own limit
  long max_file_size = 0;           // bytes a file may grow to; 0: no limit
  bool drop_privileges = false;     // run as "nobody"
  bool errors_to_output = false;    // without a terminal: standard error
                                    // into the same pipe as the output
  // Without a terminal: standard output to this file (e.g. /dev/full)
  // instead of the pipe that the run collects.
  std::string stdout_file;
  // Without a terminal: standard output a pipe that nobody reads, so that
  // every write to it fails as it does behind `head` that has finished.
  bool stdout_reader_gone = false;
};

/// A standard output that refuses every write, for a run without a
/// terminal: `Apply` sets it in the options.
struct UnwritableOutput {
  const char* what;
  std::string file;  // see RunOptions::stdout_file
  bool reader_gone;  // see RunOptions::stdout_reader_gone
  void Apply(RunOptions& options) const {
    options.stdout_file = file;
    options.stdout_reader_gone = reader_gone;
  }
};

/// A full disk, and a pipe into a `head` that has had enough.
inline const UnwritableOutput kUnwritableOutputs[] = {
    {"standard output on a full disk", "/dev/full", false},
    {"standard output a pipe nobody reads", "", true},
};

/// One cell of the emulated screen. Colours are ANSI indexes (0 to 15) or
/// kDefaultColour for the terminal's own colour.
struct ScreenCell {
  static constexpr int kDefaultColour = -1;
  std::string glyph;  // UTF-8; a blank cell gives " "
  int foreground = kDefaultColour;
  int background = kDefaultColour;
  bool blink = false;
  bool bold = false;
};

/// A program running in a pseudo-terminal whose output is fed into a real
/// terminal emulator (libvterm), so a test reads the screen the way a user
/// sees it: glyphs, colours and cursor.
class TerminalRun {
 public:
  TerminalRun(const std::string& program, const RunOptions& options);
  ~TerminalRun();
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  /// Feeds what the program wrote so far into the emulator, waiting up to
  /// `timeout_ms` for more.
  void Pump(int timeout_ms);

  /// Keeps feeding the program's output into the emulator for `ms`.
  void PumpFor(int ms);

  /// Pumps until `text` stands somewhere on the screen; false on time-out.
  bool WaitForText(std::string_view text, int timeout_ms = 10000);

  /// Waits, without reading the program's output, until the terminal is in
  /// the key wait's mode (no canonical input); false on time-out.
  bool WaitForKeyWait(int timeout_ms = 10000);

  /// Waits, without reading output, until echo is off; false on time-out.
  bool WaitForEchoOff(int timeout_ms = 10000);

  /// Types bytes on the keyboard.
  void SendKeys(std::string_view bytes);

  /// Pumps until the program ends; its exit code, 128 + the signal when a
  /// signal ended it, or -1 on time-out.
  int WaitExit(int timeout_ms = 20000);

  /// True once the program has ended (checked without waiting).
  bool Exited();

  /// Sends a signal to the program.
  void Signal(int sig);

  /// The emulated screen's size.
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

  ScreenCell Cell(int row, int column) const;
  /// The glyphs of a row, without the blanks at its end.
  std::string Row(int row) const;
  /// Every row, one per line, for failure messages.
  std::string ScreenText() const;
  /// True when the terminal writes in its own colours again, as a program
  /// leaves it on every way out.
  bool ColoursAreReset() const;
  /// Cursor row and column, from 0.
  int CursorRow() const;
  int CursorColumn() const;

  /// Everything the program wrote to standard output and standard error.
  const std::string& StandardOutput() const { return stdout_; }
  const std::string& StandardError() const { return stderr_; }
  /// Every byte the program sent to the terminal.
  const std::string& TerminalBytes() const { return raw_; }

  /// The terminal's mode now.
  termios Mode() const;
  /// Bytes typed on the keyboard that nobody has read.
  int PendingInput() const;

 private:
  void DrainPipes();

  pid_t pid_ = -1;
  int master_ = -1;
  int slave_ = -1;
  int stdout_pipe_ = -1;
  int stderr_pipe_ = -1;
  int exit_code_ = -1;
  bool exited_ = false;
  std::string stdout_;
  std::string stderr_;
  std::string raw_;
  int rows_;
  int columns_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
};

/// The outcome of a run without a terminal.
struct PlainRun {
  int exit_code = -1;
  std::string output;  // standard output
  std::string errors;  // standard error, or nothing when it went to output
};

/// Runs a program in a new session with no controlling terminal, standard
/// output to a pipe and standard input from `options.stdin_file` (or
/// /dev/null), as under cron or CI.
PlainRun RunWithoutTerminal(const std::string& program, const RunOptions& options,
                            int timeout_ms = 20000);

/// The full name of a program of the tested build ("VQ_SHOW" is
/// VQ_SHOW.exe in the Windows build).
std::string ProgramPath(const std::string& name);

/// The words, quoted for a POSIX shell, that start `program` (a
/// ProgramPath) from a shell: through the tested build's emulator, where
/// it has one.
std::string ShellCommand(const std::string& program);

#endif  // TESTING_TERMINAL_RUN_H_
