#include "lib/platform/dirsearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

namespace {

// A name with a zero byte would reach the system cut short at that byte,
// naming another file.
bool HasZeroByte(const Str255& text) {
  return text.view().find('\0') != std::string_view::npos;
}

bool IsDotOrDotDot(const char* entry) {
  return std::strcmp(entry, ".") == 0 || std::strcmp(entry, "..") == 0;
}

}  // namespace

bool NameExists(const Str255& name) {
  if (name.empty() || HasZeroByte(name)) return false;
  std::string path = name.str();
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

bool DirectoryHasMatch(const Str255& directory, const Str255& pattern) {
  if (directory.empty() || HasZeroByte(directory) || HasZeroByte(pattern)) {
    return false;
  }
  std::string dir_path = directory.str();
  std::string glob = pattern.str();
  DIR* dir = opendir(dir_path.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (!found) {
    const dirent* entry = readdir(dir);
    if (entry == nullptr) break;
    if (IsDotOrDotDot(entry->d_name)) continue;
    if (fnmatch(glob.c_str(), entry->d_name, 0) != 0) continue;
    // A dangling link is an entry, but it names nothing that exists.
    struct stat info {};
    found = fstatat(dirfd(dir), entry->d_name, &info, 0) == 0;
  }
  closedir(dir);
  return found;
}
