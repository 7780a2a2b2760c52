#include "lib/platform/keys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "lib/platform/posix/console_posix.h"
#include "lib/platform/posix/keys_posix.h"
#include "lib/platform/posix/keystroke.h"

namespace {

// How long the rest of a multi-byte keystroke may take to arrive.
constexpr int kKeystrokeTailMs = 50;
// A keystroke's bytes beyond this are discarded unread (a paste, say).
constexpr int kMaxTailReads = 64;

termios g_saved{};    // the mode found at start
termios g_current{};  // the mode the program wants now
volatile std::sig_atomic_t g_have_saved = 0;

int KeyboardFd() { return ConsoleTerminalFd(); }

bool SaveModeOnce() {
  int fd = KeyboardFd();
  if (fd < 0) return false;
  if (!g_have_saved) {
    if (tcgetattr(fd, &g_saved) != 0) return false;
    g_current = g_saved;
    g_have_saved = 1;
  }
  return true;
}

void ApplyMode(const termios& mode) {
  int fd = KeyboardFd();
  if (fd >= 0) tcsetattr(fd, TCSANOW, &mode);
}

// A read that a signal interrupts is made again.
ssize_t ReadTerminal(int fd, void* buffer, std::size_t size) {
  for (;;) {
    ssize_t n = read(fd, buffer, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

bool WaitReadable(int fd, int timeout_ms) {
  pollfd p{fd, POLLIN, 0};
  for (;;) {
    int n = poll(&p, 1, timeout_ms);
    if (n < 0 && errno == EINTR) continue;
    return n > 0 && (p.revents & POLLIN);
  }
}

}  // namespace

void TurnEchoOff() {
  if (!SaveModeOnce()) return;
  g_current.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  ApplyMode(g_current);
}

void DiscardTypedKeys() {
  int fd = KeyboardFd();
  if (fd >= 0) tcflush(fd, TCIFLUSH);
}

Keystroke ReadKeystroke() {
  std::string keystroke;
  if (!SaveModeOnce()) return {};
  int fd = KeyboardFd();
  termios before = g_current;
  g_current.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  g_current.c_cc[VMIN] = 1;
  g_current.c_cc[VTIME] = 0;
  ApplyMode(g_current);

  // A byte, or the end of input or a hang-up: either ends the wait.
  char byte = 0;
  if (ReadTerminal(fd, &byte, 1) == 1) keystroke += byte;
  for (int i = 0; !keystroke.empty() && i < kMaxTailReads; ++i) {
    if (!WaitReadable(fd, kKeystrokeTailMs)) break;
    char tail[64];
    ssize_t n = ReadTerminal(fd, tail, sizeof tail);
    if (n <= 0) break;
    keystroke.append(tail, static_cast<std::size_t>(n));
  }

  g_current = before;
  ApplyMode(g_current);
  return DecodeKeystroke(keystroke);
}

void RestoreKeyboard() {
  if (g_have_saved) tcsetattr(KeyboardFd(), TCSANOW, &g_saved);
}

void ReapplyKeyboardMode() {
  if (g_have_saved) tcsetattr(KeyboardFd(), TCSANOW, &g_current);
}
