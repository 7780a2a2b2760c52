#include "lib/platform/console.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "lib/base/cp437.h"
#include "lib/platform/files.h"
#include "lib/platform/posix/console_posix.h"
#include "lib/platform/posix/sgr.h"

namespace {

constexpr std::size_t kFlushThreshold = 32 * 1024;
constexpr char kResetSequence[] = "\x1b[0m";
constexpr char kClearSequence[] = "\x1b[H\x1b[2J";
constexpr int kNoAttr = -1;

struct ConsoleState {
  int fd = -1;
  bool is_terminal = false;
  bool at_column1 = true;
  int attr = kNoAttr;  // the attribute in force, kNoAttr for the terminal's
  std::string pending;
};

ConsoleState g_console;
// Read by the signal handlers, so kept apart from the rest.
volatile std::sig_atomic_t g_attr_sent = 0;
volatile std::sig_atomic_t g_signal_fd = -1;
// Whether the terminal's row, as far as it has been sent, is open: what
// was written on it since its start is on the screen.
volatile std::sig_atomic_t g_row_open_on_terminal = 0;
// The attribute that the terminal shows: the one in force when the console
// was last flushed. A stopped program's terminal gets its own colours back,
// and this one again when the program goes on.
volatile std::sig_atomic_t g_shown_attr = kNoAttr;

void FlushIfFull() {
  if (g_console.pending.size() >= kFlushThreshold) ConsoleFlush();
}

void Emit(std::string_view control) {
  g_console.pending.append(control);
  FlushIfFull();
}

// Each move sets the row's state before its bytes go into the buffer,
// which a flush may send at once and note as the terminal's.
void MoveCursor(int row, int column) {
  g_console.at_column1 = column == 0;
  Emit("\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H");
}

}  // namespace

void OpenConsole() {
  if (g_console.fd >= 0) return;
  int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    g_console.fd = fd;
    g_console.is_terminal = true;
  } else {
    g_console.fd = STDOUT_FILENO;
    g_console.is_terminal = isatty(STDOUT_FILENO) == 1;
  }
  g_signal_fd = g_console.fd;
}

void CloseConsole() {
  if (g_console.fd < 0) return;
  if (g_attr_sent) ConsoleResetAttr();
  ConsoleFlush();
}

int ConsoleTerminalFd() { return g_console.is_terminal ? g_console.fd : -1; }

void ConsoleRestoreFromHandler() {
  const int fd = g_signal_fd;
  if (g_attr_sent && fd >= 0) {
    WriteAll(FileHandle{fd}, kResetSequence, sizeof kResetSequence - 1);
  }
}

void ConsoleResumeFromHandler() {
  const int fd = g_signal_fd;
  const int attr = g_shown_attr;
  if (attr == kNoAttr || fd < 0) return;
  const std::string_view sgr = SgrOfAttribute(static_cast<std::uint8_t>(attr));
  WriteAll(FileHandle{fd}, sgr.data(), sgr.size());
}

void ConsoleEndRowFromHandler() {
  const int fd = g_signal_fd;
  if (g_row_open_on_terminal && fd >= 0) {
    WriteAll(FileHandle{fd}, "\n", 1);
    g_row_open_on_terminal = 0;
  }
}

bool ConsoleIsScreen() { return g_console.is_terminal; }

void SetTextAttr(std::uint8_t attr) {
  if (!g_console.is_terminal || g_console.attr == attr) return;
  Emit(SgrOfAttribute(attr));
  g_console.attr = attr;
  g_attr_sent = 1;
}

void ConsoleWrite(std::string_view text) {
  for (char c : text) {
    g_console.pending.append(Cp437Glyph(static_cast<std::uint8_t>(c)));
  }
  if (!text.empty()) g_console.at_column1 = false;
  FlushIfFull();
}

void ConsoleWriteLine(std::string_view text) {
  ConsoleWrite(text);
  g_console.at_column1 = true;
  Emit("\n");
}

// A terminal moves on to the next row only with the next character, so
// a line end always belongs to the row just written.
void ConsoleEndRow() { ConsoleWriteLine(); }

void ConsoleReturnToColumn1() {
  g_console.at_column1 = true;
  Emit("\r");
}

bool ConsoleAtColumn1() { return g_console.at_column1; }

void ConsoleFlush() {
  if (g_console.fd < 0 || g_console.pending.empty()) return;
  // Console write errors are ignored: they never stop a program midway.
  WriteAll(FileHandle{g_console.fd}, g_console.pending.data(), g_console.pending.size());
  g_console.pending.clear();
  g_row_open_on_terminal = g_console.is_terminal && !g_console.at_column1;
  if (g_console.is_terminal) g_shown_attr = g_console.attr;
}

void ConsoleResetAttr() {
  if (!g_console.is_terminal) return;
  Emit(kResetSequence);
  g_console.attr = kNoAttr;
  g_attr_sent = 0;
}

ConsoleSize ReadConsoleSize() {
  ConsoleSize size;
  winsize ws{};
  if (g_console.is_terminal && ioctl(g_console.fd, TIOCGWINSZ, &ws) == 0) {
    size.rows = ws.ws_row;
    size.columns = ws.ws_col;
  }
  return size;
}

bool ConsoleShowGrid(std::span<const TextCell> cells, int columns, int cursor_row) {
  const int rows = static_cast<int>(cells.size()) / columns;
  const ConsoleSize size = ReadConsoleSize();
  if (size.rows < rows || size.columns < columns) return false;
  Emit(kClearSequence);
  for (int row = 0; row < rows; ++row) {
    MoveCursor(row, 0);
    for (const TextCell& cell : cells.subspan(row * columns, columns)) {
      SetTextAttr(cell.attr);
      ConsoleWrite(std::string_view(reinterpret_cast<const char*>(&cell.ch), 1));
    }
  }
  MoveCursor(cursor_row, 0);
  ConsoleResetAttr();
  return true;
}
