// A library preloaded (LD_PRELOAD) into a program under test: it stands
// between the program and the C library's file and terminal calls, writes
// one line per call to a log, and makes one chosen call fail. The
// fault-injection tests use it to fail every call of a run in turn.
//
//   VELMO_FAULT_LOG=FILE   each call appended as "KIND<tab>OBJECT<tab>RESULT":
//                          RESULT is ok, error (failed by itself) or injected
//   VELMO_FAULT_CALL=KIND  the VELMO_FAULT_NTH-th call of KIND (counted from 1)
//                          fails with errno VELMO_FAULT_ERRNO, without the
//                          C library being called
//
// OBJECT names what the call works on: "terminal" for /dev/tty, "stdin",
// "stdout" or "stderr" for the descriptors a program starts with, and the
// last part of a file's name with the number of its open, "FUN.TXT#2" for
// the second open of FUN.TXT.
//
// libfiu's preload of the POSIX calls would serve for open, read, write
// and close, but it has no failure points for lseek, fstat and the
// terminal's calls, and fiu-run fails a call always, once or at random,
// not the N-th one; its C API could count through a callback, but only
// from code of our own inside the program. So these few wrappers count
// and fail the calls themselves, the same way in every run.
//
// The calls are looked up with dlsym(RTLD_NEXT) and made through the
// pointers found, so the log's own writes pass by the counting. The
// library is built without the fortified inline wrappers of the C
// library's headers, which would clash with its own definitions.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxFds = 1024;
constexpr int kNameSize = 64;
constexpr int kMaxNames = 64;

struct Fault {
  char kind[16] = "";
  long nth = 0;
  int error = 0;
};

struct State {
  bool ready = false;
  int log_fd = -1;
  Fault fault;
  // Calls of the fault's kind so far.
  long calls_of_kind = 0;
  char fd_names[kMaxFds][kNameSize] = {};
  // How often each name was opened, for the number after "#".
  char opened_names[kMaxNames][kNameSize] = {};
  int open_counts[kMaxNames] = {};
};

State g_state;

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using OpenFn = int (*)(const char*, int, ...);
using WriteFn = ssize_t (*)(int, const void*, size_t);

WriteFn RealWrite() {
  static WriteFn real = Real<WriteFn>("write");
  return real;
}

void Prepare() {
  if (g_state.ready) return;
  g_state.ready = true;
  std::strcpy(g_state.fd_names[STDIN_FILENO], "stdin");
  std::strcpy(g_state.fd_names[STDOUT_FILENO], "stdout");
  std::strcpy(g_state.fd_names[STDERR_FILENO], "stderr");
  if (const char* log = std::getenv("VELMO_FAULT_LOG")) {
    static OpenFn real_open = Real<OpenFn>("open");
    g_state.log_fd = real_open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }
  const char* kind = std::getenv("VELMO_FAULT_CALL");
  const char* nth = std::getenv("VELMO_FAULT_NTH");
  const char* error = std::getenv("VELMO_FAULT_ERRNO");
  if (kind != nullptr && nth != nullptr && error != nullptr) {
    std::snprintf(g_state.fault.kind, sizeof g_state.fault.kind, "%s", kind);
    g_state.fault.nth = std::atol(nth);
    g_state.fault.error = std::atoi(error);
  }
}

const char* NameOf(int fd) {
  if (fd >= 0 && fd < kMaxFds && g_state.fd_names[fd][0] != '\0') return g_state.fd_names[fd];
  return "other";
}

void Log(const char* kind, const char* object, const char* result) {
  if (g_state.log_fd < 0) return;
  char line[160];
  int length = std::snprintf(line, sizeof line, "%s\t%s\t%s\n", kind, object, result);
  if (length > 0) RealWrite()(g_state.log_fd, line, static_cast<size_t>(length));
}

// True when this call of `kind` is the one to fail: errno is then set.
bool Inject(const char* kind) {
  Prepare();
  if (std::strcmp(kind, g_state.fault.kind) != 0) return false;
  if (++g_state.calls_of_kind != g_state.fault.nth) return false;
  errno = g_state.fault.error;
  return true;
}

// Logs a call on `object` and passes its result on, keeping its errno.
template <typename R>
R Done(const char* kind, const char* object, bool injected, R result) {
  const int saved = errno;
  Log(kind, object, injected ? "injected" : (result == R(-1) ? "error" : "ok"));
  errno = saved;
  return result;
}

// The object that an open of `path` makes: "terminal", or the last part
// of the name numbered by how often it was opened.
void ObjectOfPath(const char* path, char (&object)[kNameSize]) {
  if (std::strcmp(path, "/dev/tty") == 0) {
    std::snprintf(object, kNameSize, "terminal");
    return;
  }
  const char* slash = std::strrchr(path, '/');
  const char* name = slash != nullptr ? slash + 1 : path;
  int slot = 0;
  while (slot < kMaxNames && g_state.opened_names[slot][0] != '\0' &&
         std::strcmp(g_state.opened_names[slot], name) != 0) {
    ++slot;
  }
  int count = 1;
  if (slot < kMaxNames) {
    std::snprintf(g_state.opened_names[slot], kNameSize, "%s", name);
    count = ++g_state.open_counts[slot];
  }
  std::snprintf(object, kNameSize, "%.48s#%d", name, count);
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  static OpenFn real = Real<OpenFn>("open");
  const bool injected = Inject("open");
  char object[kNameSize];
  ObjectOfPath(path, object);
  const int fd = injected ? -1 : real(path, flags, mode);
  if (fd >= 0 && fd < kMaxFds) std::memcpy(g_state.fd_names[fd], object, kNameSize);
  return Done("open", object, injected, fd);
}

ssize_t read(int fd, void* buffer, size_t count) {
  static auto real = Real<ssize_t (*)(int, void*, size_t)>("read");
  const bool injected = Inject("read");
  return Done("read", NameOf(fd), injected, injected ? -1 : real(fd, buffer, count));
}

ssize_t write(int fd, const void* buffer, size_t count) {
  const bool injected = Inject("write");
  return Done("write", NameOf(fd), injected, injected ? -1 : RealWrite()(fd, buffer, count));
}

int close(int fd) {
  static auto real = Real<int (*)(int)>("close");
  const bool injected = Inject("close");
  char object[kNameSize];
  std::snprintf(object, sizeof object, "%s", NameOf(fd));
  // The descriptor is gone after a failed close too, as on Linux.
  const int result = real(fd);
  if (fd >= 0 && fd < kMaxFds) g_state.fd_names[fd][0] = '\0';
  return Done("close", object, injected, injected ? -1 : result);
}

off_t lseek(int fd, off_t offset, int whence) noexcept {
  static auto real = Real<off_t (*)(int, off_t, int)>("lseek");
  const bool injected = Inject("lseek");
  return Done("lseek", NameOf(fd), injected, injected ? off_t{-1} : real(fd, offset, whence));
}

int fstat(int fd, struct stat* info) noexcept {
  static auto real = Real<int (*)(int, struct stat*)>("fstat");
  const bool injected = Inject("fstat");
  return Done("fstat", NameOf(fd), injected, injected ? -1 : real(fd, info));
}

int stat(const char* path, struct stat* info) noexcept {
  static auto real = Real<int (*)(const char*, struct stat*)>("stat");
  const bool injected = Inject("stat");
  const char* slash = std::strrchr(path, '/');
  return Done("stat", slash != nullptr ? slash + 1 : path, injected,
              injected ? -1 : real(path, info));
}

int ftruncate(int fd, off_t length) noexcept {
  static auto real = Real<int (*)(int, off_t)>("ftruncate");
  const bool injected = Inject("ftruncate");
  return Done("ftruncate", NameOf(fd), injected, injected ? -1 : real(fd, length));
}

int tcgetattr(int fd, struct termios* mode) noexcept {
  static auto real = Real<int (*)(int, struct termios*)>("tcgetattr");
  const bool injected = Inject("tcgetattr");
  return Done("tcgetattr", NameOf(fd), injected, injected ? -1 : real(fd, mode));
}

int tcsetattr(int fd, int when, const struct termios* mode) noexcept {
  static auto real = Real<int (*)(int, int, const struct termios*)>("tcsetattr");
  const bool injected = Inject("tcsetattr");
  return Done("tcsetattr", NameOf(fd), injected, injected ? -1 : real(fd, when, mode));
}

int tcflush(int fd, int queue) noexcept {
  static auto real = Real<int (*)(int, int)>("tcflush");
  const bool injected = Inject("tcflush");
  return Done("tcflush", NameOf(fd), injected, injected ? -1 : real(fd, queue));
}

int ioctl(int fd, unsigned long request, ...) noexcept {
  va_list args;
  va_start(args, request);
  void* argument = va_arg(args, void*);
  va_end(args);
  static auto real = Real<int (*)(int, unsigned long, ...)>("ioctl");
  const bool injected = Inject("ioctl");
  return Done("ioctl", NameOf(fd), injected, injected ? -1 : real(fd, request, argument));
}

int poll(struct pollfd* fds, nfds_t count, int timeout_ms) {
  static auto real = Real<int (*)(struct pollfd*, nfds_t, int)>("poll");
  const bool injected = Inject("poll");
  return Done("poll", count > 0 ? NameOf(fds[0].fd) : "none", injected,
              injected ? -1 : real(fds, count, timeout_ms));
}

}  // extern "C"
