#include "lib/fileutil.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string_view>

#include "lib/platform/dirsearch.h"
#include "lib/platform/files.h"

namespace {

constexpr char kCarriageReturn = 0x0D;
constexpr char kLineFeed = 0x0A;
constexpr char kCtrlZ = 0x1A;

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

// Counts the lines of a text as it arrives in pieces. A line is counted
// when its carriage return comes, or at the end when bytes of an
// unfinished line are left.
class LineCounter {
 public:
  // Takes the next piece; false once a Ctrl-Z has ended the text.
  bool Feed(const char* bytes, std::size_t size) {
    const char* end = bytes + size;
    const char* stop = static_cast<const char*>(std::memchr(bytes, kCtrlZ, size));
    const char* text_end = stop != nullptr ? stop : end;
    const char* at = bytes;
    if (after_return_ && at < text_end) {
      if (*at == kLineFeed) ++at;  // the line end's line feed, split off
      after_return_ = false;
    }
    while (at < text_end) {
      const auto* cr = static_cast<const char*>(
          std::memchr(at, kCarriageReturn, static_cast<std::size_t>(text_end - at)));
      if (cr == nullptr) {
        open_line_ = true;
        break;
      }
      ++lines_;
      open_line_ = false;
      at = cr + 1;
      if (at == text_end) {
        after_return_ = true;
      } else if (*at == kLineFeed) {
        ++at;
      }
    }
    return stop == nullptr;
  }

  // The count, an unfinished last line included.
  std::int64_t Lines() const { return lines_ + (open_line_ ? 1 : 0); }

 private:
  std::int64_t lines_ = 0;
  bool open_line_ = false;     // bytes of a line without its line end yet
  bool after_return_ = false;  // the last byte taken was a carriage return
};

}  // namespace

bool FileExists(const Str255& name) { return DirectoryEntryExists(name); }

std::int32_t CountLines(const Str255& name) {
  FileHandle file;
  if (OpenForReading(name, file) != IoCode::kOk) return -1;
  LineCounter counter;
  for (;;) {
    std::size_t got = 0;
    // A read error ends the text where it happened.
    if (ReadSome(file, LineCountBuffer.data(), LineCountBuffer.size(), got) != IoCode::kOk ||
        got == 0) {
      break;
    }
    if (!counter.Feed(LineCountBuffer.data(), got)) break;
  }
  CloseFile(file);  // nothing was written: a failed close loses nothing
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(counter.Lines(), std::numeric_limits<std::int32_t>::max()));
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
