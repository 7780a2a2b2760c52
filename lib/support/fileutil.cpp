#include "lib/support/fileutil.h"

#include <string_view>

#include "lib/platform/dirsearch.h"

namespace {

// Where the directory part of a path ends: just after its last separator,
// or 0 when it has none.
std::size_t NameStart(std::string_view path) {
  std::size_t last = path.find_last_of("\\:/");
  return last == std::string_view::npos ? 0 : last + 1;
}

// The name and extension parts together.
std::string_view FileNameOf(std::string_view path) { return path.substr(NameStart(path)); }

}  // namespace

bool FileExists(const Str255& name) { return DirectoryEntryExists(name); }

Str4 ExtractExt(const Str255& path) {
  std::string_view file_name = FileNameOf(path.view());
  std::size_t dot = file_name.find('.');
  if (dot == std::string_view::npos) return Str4();
  return Str4(file_name.substr(dot));
}

Str8 ExtractName(const Str255& path) {
  std::string_view file_name = FileNameOf(path.view());
  return Str8(file_name.substr(0, file_name.find('.')));
}
