#include "lib/platform/dirsearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <string_view>

#include "lib/platform/posix/native_name.h"

namespace {

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

bool IsDotOrDotDot(const char* entry) {
  return std::strcmp(entry, ".") == 0 || std::strcmp(entry, "..") == 0;
}

// A name without wildcards exists when stat finds it; a dangling link
// names nothing that exists.
bool NameExists(std::string_view name) {
  std::string path;
  if (name.empty() || !NativeName(name, path)) return false;
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// True when an entry of `directory` other than "." and ".." matches the
// shell pattern (fnmatch without flags: case-sensitive, dot files
// included) and exists. A directory that cannot be listed has no match.
bool DirectoryHasMatch(std::string_view directory, std::string_view pattern) {
  std::string dir_path;
  std::string glob;
  if (!NativeName(directory, dir_path) || !NativeName(pattern, glob)) {
    return false;
  }
  DIR* dir = opendir(dir_path.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (!found) {
    const dirent* entry = readdir(dir);
    if (entry == nullptr) break;
    if (IsDotOrDotDot(entry->d_name)) continue;
    if (fnmatch(glob.c_str(), entry->d_name, 0) != 0) continue;
    struct stat info {};
    found = fstatat(dirfd(dir), entry->d_name, &info, 0) == 0;
  }
  closedir(dir);
  return found;
}

}  // namespace

bool DirectoryEntryExists(const Str255& name) {
  std::string_view path = name.view();
  if (!HasWildcard(path)) return NameExists(path);
  std::size_t last = path.rfind('/');
  std::size_t name_start = last == std::string_view::npos ? 0 : last + 1;
  if (HasWildcard(path.substr(0, name_start))) return false;
  std::string_view pattern = path.substr(name_start);
  // The directory of the last component: the current one when the name
  // has none, the root for "/pattern".
  std::string_view directory = ".";
  if (last == 0) {
    directory = "/";
  } else if (last != std::string_view::npos) {
    directory = path.substr(0, last);
  }
  // As on DOS, "*.*" also matches names without a dot.
  return DirectoryHasMatch(directory, pattern == "*.*" ? "*" : pattern);
}
