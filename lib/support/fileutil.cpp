#include "lib/support/fileutil.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "lib/platform/dirsearch.h"
#include "lib/platform/files.h"
#include "lib/support/lineindex.h"

namespace {

// Shared by every count; the programs never run two at once.
std::array<char, kLineCountBufferSize> LineCountBuffer;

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

std::int32_t CountLines(const Str255& name) {
  FileHandle file;
  if (OpenForReading(name, file) != IoCode::kOk) return -1;
  LineCounter counter;
  while (!counter.ended()) {
    std::size_t got = 0;
    // A read error ends the text where it happened.
    if (ReadSome(file, LineCountBuffer.data(), LineCountBuffer.size(), got) != IoCode::kOk ||
        got == 0) {
      break;
    }
    counter.Feed(LineCountBuffer.data(), got);
  }
  CloseFile(file);  // nothing was written: a failed close loses nothing
  return static_cast<std::int32_t>(
      std::min<std::uint64_t>(counter.lines(), std::numeric_limits<std::int32_t>::max()));
}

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
