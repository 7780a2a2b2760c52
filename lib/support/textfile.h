#ifndef LIB_SUPPORT_TEXTFILE_H_
#define LIB_SUPPORT_TEXTFILE_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "lib/base/io_status.h"
#include "lib/base/str.h"
#include "lib/platform/files.h"
#include "lib/support/texthints.h"

/// A line that a LineReader hands out from its buffer, uncopied. The 255
/// bytes from its start can always be read, past its end too, for readers
/// that take whole pieces of 16 bytes. Only LineReader makes them, so that
/// promise holds for every one.
class BufferedLine {
 public:
  std::string_view view() const { return view_; }

 private:
  friend class LineReader;
  explicit BufferedLine(std::string_view view) : view_(view) {}

  std::string_view view_;
};

/// Reads a text file line by line, as every program of the system reads
/// text: a carriage return ends a line and one line feed right after it
/// belongs to that line end; a line feed anywhere else is an ordinary
/// character; the text ends at the physical end or at the first Ctrl-Z; a
/// line longer than 255 bytes gives its first 255 and the rest up to its
/// line end is skipped; a last line without a line end is a line.
///
/// Typical use: `while (!reader.AtEnd()) line = reader.ReadLine();`, with
/// error() checked after each line.
class LineReader {
 public:
  static constexpr std::size_t kDefaultBufferSize = 64 * 1024;

  explicit LineReader(std::size_t buffer_size = kDefaultBufferSize);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  /// Opens `name` for reading only and starts at its first line.
  IoCode Open(const Str255& name);

  /// Starts over at the first line of the open file.
  IoCode Rewind() { return StartAt(0); }

  /// Goes on reading at byte `offset` of the open file, which must be
  /// where a line starts.
  IoCode StartAt(std::uint64_t offset);

  /// What the first block of the open file tells of where it was written
  /// (see texthints.h); it reads that block if no line was read yet, and
  /// the lines read after it come from the same block.
  TextHints FirstBlockHints();

  /// True at the end of the text: the physical end, a Ctrl-Z as the next
  /// byte, or a read error (then error() tells).
  bool AtEnd() { return next_ == end_ && !Refill(); }

  /// Reads the next line. After a read error the line is incomplete and
  /// error() is kReadFault.
  Str255 ReadLine();

  /// Reads the next line, as ReadLine does, without copying a line that
  /// lies whole in the buffer. The line lasts until the next call.
  BufferedLine ReadLineView() {
    // Inline for the usual line: whole in the buffer, and so is the byte
    // after its carriage return, which may be its line feed.
    if (next_ < end_) {
      const std::size_t cr = ends_[next_end_];
      if (cr + 1 < end_) {
        std::string_view line(buffer_.data() + next_, std::min(cr - next_, Str255::kCapacity));
        ++next_end_;
        next_ = cr + 1 + (buffer_[cr + 1] == '\n' ? 1 : 0);
        return BufferedLine(line);
      }
    }
    return BufferedLine(JoinLine());
  }

  /// Reads past all lines that are left; the length of the longest,
  /// counting at most the 255 bytes that ReadLine would keep.
  std::size_t LongestLine();

  /// kOk, or kReadFault once a read has failed.
  IoCode error() const { return error_; }

  /// The open file, e.g. to keep an output from replacing it.
  const FileHandle& file() const { return file_; }

  /// Closes the file.
  void Close();

 private:
  // The next byte without taking it, or -1 at the physical end or after
  // an error.
  int Peek();
  bool Refill();
  void FindLineEnds();
  // ReadLineView for a line that needs its pieces put together.
  std::string_view JoinLine();
  // Hands the pieces of the next line to `take` and moves past its end.
  template <typename Take>
  void ScanLine(Take take);

  FileHandle file_;
  std::size_t capacity_;
  std::vector<char> buffer_;  // capacity_ bytes, and room to scan past them
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  // The offsets of the carriage returns in the buffer, then end_;
  // ends_[next_end_] is the first one not yet passed.
  std::vector<std::uint32_t> ends_;
  std::size_t next_end_ = 0;
  Str255 line_;  // a line that ReadLineView had to put together
  bool physical_end_ = false;
  bool text_end_ = false;  // a Ctrl-Z was met: end_ stops before it
  IoCode error_ = IoCode::kOk;
};

#endif  // LIB_SUPPORT_TEXTFILE_H_
