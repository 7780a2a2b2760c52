#ifndef LIB_SUPPORT_LINEINDEX_H_
#define LIB_SUPPORT_LINEINDEX_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "lib/base/io_status.h"
#include "lib/platform/files.h"

/// Counts the lines of a text that arrives in pieces, as text files are
/// read (see LineReader): a carriage return ends a line, and a line feed
/// right after it belongs to that line end; the text ends at the first
/// Ctrl-Z; a last line without a line end counts. A line counts once,
/// however long it is.
class LineCounter {
 public:
  /// Takes the next piece of the text and returns how many of its bytes
  /// belong to the text: all of them, or those before a Ctrl-Z. After a
  /// Ctrl-Z the text has ended and later pieces add nothing.
  std::size_t Feed(const char* bytes, std::size_t size);

  /// True once a Ctrl-Z has ended the text.
  bool ended() const { return ended_; }

  /// The number of carriage returns taken: the lines ended so far.
  std::uint64_t returns() const { return returns_; }

  /// The number of lines so far, a last line without its line end included.
  std::uint64_t lines() const;

 private:
  std::uint64_t returns_ = 0;
  // The last two bytes of the text so far, to tell whether it ends inside
  // a line; -1 where the text is shorter.
  int last_ = -1;
  int before_last_ = -1;
  bool ended_ = false;
};

/// Where a line of a text file starts: its number, counted from 1, and the
/// offset of its first byte.
struct LineStart {
  std::uint64_t line = 1;
  std::uint64_t offset = 0;
  friend bool operator==(const LineStart&, const LineStart&) = default;
};

/// The lines of a text file, counted in one pass over it, with the starts
/// of some lines noted on the way so that any line is a short read forward
/// from one of them. Each read that begins `spacing` bytes or more after
/// the last noted one notes the line after its first line end; the spacing
/// starts at the buffer size, and when the table of notes is full, every
/// other note goes and the spacing doubles. So the memory is the same for
/// any file: the read buffer and `capacity` notes of 16 bytes. Where every
/// read holds a line end, the spacing stays below twice the file size over
/// (capacity - 1), or the buffer size if that is more, and the nearest note
/// before a line is less than three spacings and two buffers away.
class LineIndex {
 public:
  static constexpr std::size_t kDefaultBufferSize = 64 * 1024;
  static constexpr std::size_t kDefaultCapacity = 1024;

  explicit LineIndex(std::size_t buffer_size = kDefaultBufferSize,
                     std::size_t capacity = kDefaultCapacity);

  /// Reads `file` from its start to the end of its text, counting its lines
  /// and noting starts. kOk, or the code of the seek or read that failed;
  /// the count is then incomplete.
  IoCode Build(FileHandle file);

  /// The number of lines of the text.
  std::uint64_t lines() const { return counter_.lines(); }

  /// The noted start of the highest line at or before `line`: line 1 at
  /// offset 0 when no later one was noted.
  LineStart StartAtOrBefore(std::uint64_t line) const;

  /// The starts noted, in the order of the file.
  std::span<const LineStart> starts() const { return starts_; }

 private:
  void NoteFirstStart(std::uint64_t returns_before, std::size_t got, std::size_t text);
  void Note(LineStart start);

  std::vector<char> buffer_;
  std::size_t capacity_;
  std::vector<LineStart> starts_;  // reserved for capacity_, never more
  std::uint64_t spacing_;          // bytes of the file between notes, at least
  std::uint64_t offset_ = 0;       // of the buffer's first byte in the file
  std::uint64_t next_note_ = 0;    // the first offset of a buffer to note from
  LineCounter counter_;
};

#endif  // LIB_SUPPORT_LINEINDEX_H_
