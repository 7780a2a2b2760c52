#include "testing/terminal_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "lib/base/utf8.h"
#include "testing/unprivileged.h"

namespace {

using Clock = std::chrono::steady_clock;

// The ANSI colours of the PC attribute 7, which wine sends as the
// terminal's default colours.
constexpr int kWineDefaultForeground = 7;
constexpr int kWineDefaultBackground = 0;

// How long wine's console may take to put the terminal back after the
// program has ended.
constexpr int kWineConsoleSettleMs = 3000;

// How long a Windows program's main thread must sleep to count as waiting
// for a key.
constexpr int kWineIdleMs = 150;

void AppendFrom(int fd, std::string& to) {
  char buffer[4096];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      to.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return;
  }
}

// A harness that cannot set up its terminal or its child cannot test
// anything: the test ends with the reason.
void Check(bool ok, const char* what) {
  if (ok) return;
  throw std::runtime_error(std::string("terminal harness: ") + what +
                           " failed: " + std::strerror(errno));
}

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// What every child does before it runs the program: its directory, its
// limits, its user, its standard input.
void PrepareChild(const RunOptions& options) {
  if (!options.working_directory.empty() && chdir(options.working_directory.c_str()) != 0) {
    _exit(126);
  }
  if (options.max_open_files > 0) {
    rlimit limit{static_cast<rlim_t>(options.max_open_files),
                 static_cast<rlim_t>(options.max_open_files)};
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  if (options.max_file_size > 0) {
    rlimit limit{static_cast<rlim_t>(options.max_file_size),
                 static_cast<rlim_t>(options.max_file_size)};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (options.drop_privileges && !DropPrivileges()) _exit(126);
  if (!options.stdin_file.empty()) {
    int in = open(options.stdin_file.c_str(), O_RDONLY);
    if (in < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    close(in);
  }
}

// True for a program of the tested build, one in its bin folder.
bool IsTestedProgram(const std::string& program) {
  return program.rfind(Tested().bin_dir + "/", 0) == 0;
}

// A program of a cross build starts through its emulator (a Windows one
// through its build's wine-run, which gives it wine's console on the
// terminal and a UTF-8 locale); any other program, such as a shell that a
// test starts, as it is.
[[noreturn]] void Exec(const std::string& program, const RunOptions& options) {
  std::vector<char*> argv;
  if (IsTestedProgram(program)) {
    for (const auto& word : Tested().runner) argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : options.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Restore what a test process may have changed for itself.
  signal(SIGPIPE, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

int DecodeStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

std::string ProgramPath(const std::string& name) {
  return Tested().bin_dir + "/" + name + (TestingWindows() ? ".exe" : "");
}

std::string ShellCommand(const std::string& program) {
  std::vector<std::string> words = Tested().runner;
  words.push_back(program);
  std::string command;
  for (const auto& word : words) {
    if (!command.empty()) command += ' ';
    command += '\'';
    for (char c : word) command += c == '\'' ? std::string("'\\''") : std::string(1, c);
    command += '\'';
  }
  return command;
}

TerminalRun::TerminalRun(const std::string& program, const RunOptions& options)
    : rows_(options.rows), columns_(options.columns) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  Check(master_ >= 0, "posix_openpt");
  Check(grantpt(master_) == 0, "grantpt");
  Check(unlockpt(master_) == 0, "unlockpt");
  const char* name = ptsname(master_);
  Check(name != nullptr, "ptsname");
  std::string slave_name = name;
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  ioctl(master_, TIOCSWINSZ, &size);
  // The test keeps the terminal open too, to look at typed-ahead input and
  // so that the terminal outlives the program.
  slave_ = open(slave_name.c_str(), O_RDWR | O_NOCTTY);
  Check(slave_ >= 0, "open the terminal");

  int out_pipe[2];
  int err_pipe[2];
  Check(pipe(out_pipe) == 0 && pipe(err_pipe) == 0, "pipe");
  if (options.drop_privileges) Check(fchown(slave_, kNobody, kNobody) == 0, "fchown");

  pid_ = fork();
  Check(pid_ >= 0, "fork");
  if (pid_ == 0) {
    setsid();
    int tty = open(slave_name.c_str(), O_RDWR);
    ioctl(tty, TIOCSCTTY, 0);
    dup2(tty, STDIN_FILENO);
    dup2(options.stdout_on_terminal ? tty : out_pipe[1], STDOUT_FILENO);
    // Wine shows its console on the terminal only when standard output or
    // standard error is that terminal; standard output stays a pipe.
    dup2(TestingWindows() ? tty : err_pipe[1], STDERR_FILENO);
    for (int fd : {tty, out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1], master_, slave_})
      close(fd);
    PrepareChild(options);
    Exec(program, options);
  }
  close(out_pipe[1]);
  close(err_pipe[1]);
  stdout_pipe_ = out_pipe[0];
  stderr_pipe_ = err_pipe[0];
  SetNonBlocking(master_);
  SetNonBlocking(stdout_pipe_);
  SetNonBlocking(stderr_pipe_);

  vt_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_reset(screen_, 1);
}

TerminalRun::~TerminalRun() {
  if (!exited_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (int fd : {master_, slave_, stdout_pipe_, stderr_pipe_}) {
    if (fd >= 0) close(fd);
  }
  if (vt_ != nullptr) vterm_free(vt_);
}

void TerminalRun::DrainPipes() {
  AppendFrom(stdout_pipe_, stdout_);
  AppendFrom(stderr_pipe_, stderr_);
}

void TerminalRun::Pump(int timeout_ms) {
  pollfd fds[3] = {{master_, POLLIN, 0}, {stdout_pipe_, POLLIN, 0}, {stderr_pipe_, POLLIN, 0}};
  poll(fds, 3, timeout_ms);
  std::string chunk;
  AppendFrom(master_, chunk);
  if (!chunk.empty()) {
    raw_ += chunk;
    vterm_input_write(vt_, chunk.data(), chunk.size());
  }
  DrainPipes();
}

void TerminalRun::PumpFor(int ms) {
  auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < deadline) Pump(10);
}

bool TerminalRun::WaitForText(std::string_view text, int timeout_ms) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (Clock::now() < deadline) {
    if (ScreenText().find(text) != std::string::npos) return true;
    Pump(20);
  }
  return ScreenText().find(text) != std::string::npos;
}

namespace {

template <typename Predicate>
bool PollUntil(int timeout_ms, Predicate done) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (Clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

}  // namespace

namespace {

// The processor time that `pid` has used, in clock ticks, and whether it
// sleeps now; false when /proc cannot tell.
bool ReadProcessState(pid_t pid, bool& sleeping, unsigned long long& ticks) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  std::size_t end_of_name = stat.rfind(')');
  if (end_of_name == std::string::npos) return false;
  std::istringstream fields(stat.substr(end_of_name + 2));
  std::string state;
  fields >> state;
  // After the state: ppid, pgrp, session, tty, tpgid, flags, minflt,
  // cminflt, majflt, cmajflt, then utime and stime.
  std::string skipped;
  for (int i = 0; i < 10; ++i) fields >> skipped;
  unsigned long long utime = 0;
  unsigned long long stime = 0;
  if (!(fields >> utime >> stime)) return false;
  sleeping = state == "S";
  ticks = utime + stime;
  return true;
}

}  // namespace

bool TerminalRun::WaitForKeyWait(int timeout_ms) {
  if (!PollUntil(timeout_ms, [this] { return (Mode().c_lflag & ICANON) == 0; })) return false;
  if (!TestingWindows()) return true;
  // Wine's console takes the terminal out of canonical mode as soon as the
  // program first looks at its keyboard, which VQ_SHOW does at its start to
  // stop the echo. The program waits for its key once its main thread has
  // slept, using no processor time, for a while.
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  auto idle_since = Clock::now();
  unsigned long long last_ticks = ~0ull;
  while (Clock::now() < deadline) {
    bool sleeping = false;
    unsigned long long ticks = 0;
    if (!ReadProcessState(pid_, sleeping, ticks)) return false;
    if (!sleeping || ticks != last_ticks) idle_since = Clock::now();
    last_ticks = ticks;
    if (Clock::now() - idle_since >= std::chrono::milliseconds(kWineIdleMs)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool TerminalRun::WaitForEchoOff(int timeout_ms) {
  return PollUntil(timeout_ms, [this] { return (Mode().c_lflag & ECHO) == 0; });
}

void TerminalRun::SendKeys(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      Pump(5);
      continue;
    }
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool TerminalRun::Exited() {
  if (exited_) return true;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    exited_ = true;
    exit_code_ = DecodeStatus(status);
  }
  return exited_;
}

int TerminalRun::WaitExit(int timeout_ms) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!Exited() && Clock::now() < deadline) Pump(10);
  // Wine's console is a process of its own, which gives the terminal its
  // mode back, and sends its last bytes, after the program has ended.
  if (exited_ && TestingWindows()) {
    auto settled = Clock::now() + std::chrono::milliseconds(kWineConsoleSettleMs);
    while ((Mode().c_lflag & ICANON) == 0 && Clock::now() < settled) Pump(10);
    PumpFor(300);
  }
  // What the program wrote last may still be on its way through the terminal.
  Pump(20);
  Pump(0);
  return exited_ ? exit_code_ : -1;
}

void TerminalRun::Signal(int sig) { kill(pid_, sig); }

ScreenCell TerminalRun::Cell(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  ScreenCell out;
  if (cell.chars[0] == 0) {
    out.glyph.push_back(' ');
  } else {
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i)
      AppendUtf8(cell.chars[i], out.glyph);
  }
  if (!VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) && VTERM_COLOR_IS_INDEXED(&cell.fg))
    out.foreground = cell.fg.indexed.idx;
  if (!VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) && VTERM_COLOR_IS_INDEXED(&cell.bg))
    out.background = cell.bg.indexed.idx;
  out.blink = cell.attrs.blink;
  out.bold = cell.attrs.bold;
  // Wine's console draws its attribute 7, light grey on black, in the
  // terminal's own colours: those are what the program asked for.
  if (TestingWindows()) {
    if (out.foreground == ScreenCell::kDefaultColour) out.foreground = kWineDefaultForeground;
    if (out.background == ScreenCell::kDefaultColour) out.background = kWineDefaultBackground;
  }
  return out;
}

std::string TerminalRun::Row(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) text += Cell(row, column).glyph;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string TerminalRun::ScreenText() const {
  std::string text;
  for (int row = 0; row < rows_; ++row) text += Row(row) + "\n";
  return text;
}

bool TerminalRun::ColoursAreReset() const {
  VTermState* state = vterm_obtain_state(vt_);
  VTermValue foreground{};
  VTermValue background{};
  VTermValue blink{};
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &foreground);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &background);
  vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &blink);
  return VTERM_COLOR_IS_DEFAULT_FG(&foreground.color) &&
         VTERM_COLOR_IS_DEFAULT_BG(&background.color) && !blink.boolean;
}

int TerminalRun::CursorRow() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row;
}

int TerminalRun::CursorColumn() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col;
}

termios TerminalRun::Mode() const {
  termios mode{};
  tcgetattr(slave_, &mode);
  return mode;
}

int TerminalRun::PendingInput() const {
  int count = 0;
  ioctl(slave_, FIONREAD, &count);
  return count;
}

namespace {

// Where a run without a terminal sends its standard output, when not into
// the pipe `collected` that the run reads: a file, or a pipe whose reader
// has gone (closed here, before the child starts, so no write ever fits).
int StandardOutputOf(const RunOptions& options, int collected) {
  if (!options.stdout_file.empty()) return open(options.stdout_file.c_str(), O_WRONLY);
  if (!options.stdout_reader_gone) return dup(collected);
  int gone[2];
  Check(pipe(gone) == 0, "pipe");
  close(gone[0]);
  return gone[1];
}

}  // namespace

PlainRun RunWithoutTerminal(const std::string& program, const RunOptions& options, int timeout_ms) {
  int out_pipe[2];
  int err_pipe[2];
  Check(pipe(out_pipe) == 0 && pipe(err_pipe) == 0, "pipe");
  const int out = StandardOutputOf(options, out_pipe[1]);
  Check(out >= 0, "open the standard output");
  pid_t pid = fork();
  Check(pid >= 0, "fork");
  if (pid == 0) {
    setsid();  // a new session has no controlling terminal
    int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(options.errors_to_output ? out_pipe[1] : err_pipe[1], STDERR_FILENO);
    for (int fd : {null, out, out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
    PrepareChild(options);
    Exec(program, options);
  }
  close(out);
  close(out_pipe[1]);
  close(err_pipe[1]);
  SetNonBlocking(out_pipe[0]);
  SetNonBlocking(err_pipe[0]);
  PlainRun run;
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  int status = 0;
  bool done = false;
  while (!done && Clock::now() < deadline) {
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    poll(fds, 2, 10);
    AppendFrom(out_pipe[0], run.output);
    AppendFrom(err_pipe[0], run.errors);
    done = waitpid(pid, &status, WNOHANG) == pid;
  }
  if (!done) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  } else {
    run.exit_code = DecodeStatus(status);
  }
  AppendFrom(out_pipe[0], run.output);
  AppendFrom(err_pipe[0], run.errors);
  close(out_pipe[0]);
  close(err_pipe[0]);
  return run;
}
