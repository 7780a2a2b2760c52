/*
 * Gives fuzz targets a fatal report path, byte formatting for reports, a per-process scratch
 * folder and small file helpers. ScratchDir makes the folder on first use and registers its
 * removal at exit. EnterScratchDir rewrites libFuzzer's path arguments against the starting
 * directory before changing into that folder, so relative paths given on the command line keep
 * their meaning. FileSizeLimit lowers RLIMIT_FSIZE for its lifetime and restores the saved limit
 * when destroyed.
 */
#include "fuzz/support.h"

#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

[[noreturn]] void FuzzFail(const char* file, int line, const char* condition,
                           const std::string& detail) {
  std::fprintf(stderr, "\n==== fuzz invariant broken at %s:%d\n  %s\n%s\n", file, line, condition,
               detail.c_str());
  // Flushes so the whole report is out before abort ends the process without running exit
  // handlers.
  std::fflush(stderr);
  std::abort();
}

// Each byte becomes two lowercase digits, separated by spaces, e.g. "\x01\xAB" gives "01 ab";
// empty input gives an empty string.
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out += ' ';
    auto b = static_cast<unsigned char>(bytes[i]);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string Difference(std::string_view expected, std::string_view actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  // The window starts up to 16 bytes before the difference and shows 48 bytes, e.g. at 40 gives
  // bytes 24 to 71 of each side.
  const std::size_t from = at > 16 ? at - 16 : 0;
  auto around = [&](std::string_view bytes) {
    if (from >= bytes.size()) return std::string("(ends before)");
    return Hex(bytes.substr(from, 48));
  };
  return "  sizes: expected " + std::to_string(expected.size()) + ", actual " +
         std::to_string(actual.size()) + "; first difference at byte " + std::to_string(at) +
         "\n  expected from byte " + std::to_string(from) + ": " + around(expected) +
         "\n  actual   from byte " + std::to_string(from) + ": " + around(actual);
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    // Only printable ASCII other than the quote and backslash passes through; anything else
    // becomes \xNN, so '"' is written as \x22.
    if (b >= 0x20 && b < 0x7F && c != '"' && c != '\\') {
      out += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", b);
      out += escaped;
    }
  }
  return out + "\"";
}

namespace {

// nftw callback: errors are ignored and 0 keeps the walk going; FTW_DEPTH visits a folder's
// contents first, so the folder is already empty when removed.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  std::remove(path);
  return 0;
}

int RemoveEntryBelowTop(const char* path, const struct stat*, int, struct FTW* walk) {
  // Level 0 is the starting path itself, which EmptyFolder keeps.
  if (walk->level > 0) std::remove(path);
  return 0;
}

void RemoveScratchDir() { RemoveTree(ScratchDir()); }

std::string CurrentDir() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) {
    FuzzFail(__FILE__, __LINE__, "getcwd", std::strerror(errno));
  }
  return buffer;
}

std::string Absolute(const std::string& base, std::string_view path) {
  // An empty path or one starting with '/' is returned unchanged.
  if (path.empty() || path.front() == '/') return std::string(path);
  return base + "/" + std::string(path);
}

// The flags of libFuzzer whose value is a path.
constexpr std::string_view kPathFlags[] = {
    "-artifact_prefix=",    "-exact_artifact_path=", "-dict=",
    "-merge_control_file=", "-features_dir=",        "-mutation_graph_file=",
    "-data_flow_trace=",
};

// An argument with its paths made absolute against `base`.
std::string AbsoluteArgument(const std::string& base, const std::string& argument) {
  if (argument.empty()) return argument;
  // An argument without a leading dash is a corpus folder or an input file.
  if (argument.front() != '-') return Absolute(base, argument);  // a corpus or an input
  for (std::string_view flag : kPathFlags) {
    if (argument.starts_with(flag)) {
      return std::string(flag) + Absolute(base, std::string_view(argument).substr(flag.size()));
    }
  }
  constexpr std::string_view kSeedInputs = "-seed_inputs=";
  if (argument.starts_with(kSeedInputs)) {
    std::string_view list = std::string_view(argument).substr(kSeedInputs.size());
    // The '@' form names a file listing the inputs; only that file's path is made absolute.
    if (list.starts_with('@'))
      return std::string(kSeedInputs) + "@" + Absolute(base, list.substr(1));
    std::string out(kSeedInputs);
    // Each comma-separated item is made absolute, e.g. "a,/b" against /w gives "/w/a,/b"; a
    // trailing comma is dropped.
    for (bool first = true; !list.empty(); first = false) {
      std::size_t comma = list.find(',');
      if (!first) out += ',';
      out += Absolute(base, list.substr(0, comma));
      list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return out;
  }
  return argument;
}

}  // namespace

const std::string& ScratchDir() {
  // The lambda runs once, on the first call. TMPDIR wins when set and non-empty, then /dev/shm
  // when writable and searchable, else /tmp.
  static const std::string dir = [] {
    // Files in memory make the targets many times faster than files on a
    // disk, where emptying and rewriting a file makes the system write it.
    const char* tmp = std::getenv("TMPDIR");
    std::string base = "/tmp";
    if (tmp != nullptr && *tmp != '\0') {
      base = tmp;
    } else if (access("/dev/shm", W_OK | X_OK) == 0) {
      base = "/dev/shm";
    }
    std::string pattern = base + "/velmo-fuzz-XXXXXX";
    // mkdtemp fills in the XXXXXX of pattern in place, so pattern becomes the created path.
    if (mkdtemp(pattern.data()) == nullptr) {
      FuzzFail(__FILE__, __LINE__, "mkdtemp", pattern + ": " + std::strerror(errno));
    }
    return pattern;
  }();
  // Registered once, after dir exists; it runs on normal exit but not after FuzzFail aborts.
  static const bool removed_at_exit = (std::atexit(RemoveScratchDir), true);
  (void)removed_at_exit;
  return dir;
}

std::string ScratchPath(std::string_view name) { return ScratchDir() + "/" + std::string(name); }

void EnterScratchDir(int* argc, char*** argv) {
  // Static so the strings and the argv array outlive this call; libFuzzer keeps using the pointers
  // handed back.
  static std::vector<std::string> arguments;
  static std::vector<char*> pointers;
  const std::string start = CurrentDir();
  bool has_prefix = false;
  for (int i = 0; i < *argc; ++i) {
    std::string argument = (*argv)[i];
    // argv[0] stays as given.
    if (i > 0) argument = AbsoluteArgument(start, argument);
    has_prefix = has_prefix || argument.starts_with("-artifact_prefix=");
    arguments.push_back(argument);
  }
  // The trailing slash makes artifacts land inside the starting directory.
  if (!has_prefix) arguments.push_back("-artifact_prefix=" + start + "/");
  // Pointers are taken only once arguments is complete, since a later push_back could move the
  // strings.
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(arguments.size());
  *argv = pointers.data();
  // Changes directory only after every path has been made absolute against the old one.
  if (chdir(ScratchDir().c_str()) != 0) {
    FuzzFail(__FILE__, __LINE__, "chdir", ScratchDir() + ": " + std::strerror(errno));
  }
}

void WriteFileBytes(const std::string& path, std::string_view bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  // Loops over short writes; a write returning 0 or -1 ends it as a failure.
  for (std::size_t done = 0; ok && done < bytes.size();) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  // A failed close also counts as a failure, even after all bytes were written.
  if (fd >= 0) ok = close(fd) == 0 && ok;
  if (!ok)
    FuzzFail(__FILE__, __LINE__, "writing a scratch file", path + ": " + std::strerror(errno));
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[64 * 1024];
  for (;;) {
    // Reads until read returns 0; on an error the function returns false and bytes may hold a
    // partial read.
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return true;
}

void RemoveTree(const std::string& path) {
  // FTW_PHYS removes symbolic links themselves rather than following them; nftw may hold up to 16
  // descriptors open.
  nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void EmptyFolder(const std::string& path) {
  nftw(path.c_str(), RemoveEntryBelowTop, 16, FTW_DEPTH | FTW_PHYS);
}

std::string Describe(const IoStatus& status) {
  return status.ok() ? "ok"
                     : std::to_string(static_cast<int>(status.code)) + " at " +
                           std::string(status.location);
}

FileSizeLimit::FileSizeLimit(std::uint64_t limit) {
  // The current limit is saved even when limit is 0, so the destructor always restores the same
  // value.
  getrlimit(RLIMIT_FSIZE, &saved_);
  if (limit == 0) return;
  rlimit limited = saved_;
  // Only the soft limit is lowered; the hard limit stays as saved.
  limited.rlim_cur = limit;
  setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
