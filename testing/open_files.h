#ifndef TESTING_OPEN_FILES_H_
#define TESTING_OPEN_FILES_H_

// Whether code leaves a file open, told by the file descriptors of the
// process before and after it (from /proc/self/fd, as Linux lists them).
// Counting descriptors, or watching the lowest free one, misses a leak that
// goes with a close elsewhere; naming them also shows which file it was.
// Needs no test framework: the fuzz targets use it too.

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <string>

/// Notes the descriptors open when it is made.
class OpenFilesWatch {
 public:
  OpenFilesWatch() : before_(Descriptors()) {}

  /// The descriptors opened since and still open, each with the file it
  /// names, one a line ("5 -> /tmp/t.txt"), the first ten of them and the
  /// number of the others; empty when there are none.
  std::string LeftOpen() const {
    std::string report;
    int left = 0;
    for (int fd : Descriptors()) {
      if (before_.count(fd) != 0) continue;
      if (++left <= kShown) report += std::to_string(fd) + " -> " + Target(fd) + "\n";
    }
    if (left > kShown) report += "and " + std::to_string(left - kShown) + " more\n";
    return report;
  }

 private:
  static constexpr int kShown = 10;

  // The descriptors open now, without the one that lists them.
  static std::set<int> Descriptors() {
    std::set<int> open;
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr) std::abort();  // no /proc: nothing here can be checked
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] != '.') open.insert(std::atoi(entry->d_name));
    }
    open.erase(dirfd(dir));
    closedir(dir);
    return open;
  }

  static std::string Target(int fd) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t size = readlink(link.c_str(), target, sizeof target);
    return size < 0 ? "?" : std::string(target, static_cast<std::size_t>(size));
  }

  std::set<int> before_;
};

#endif  // TESTING_OPEN_FILES_H_
