#ifndef LIB_TEXTFILE_H_
#define LIB_TEXTFILE_H_

#include <cstddef>
#include <vector>

#include "lib/platform/files.h"
#include "lib/str.h"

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
  IoCode Rewind();

  /// True at the end of the text: the physical end, a Ctrl-Z as the next
  /// byte, or a read error (then error() tells).
  bool AtEnd();

  /// Reads the next line. After a read error the line is incomplete and
  /// error() is kReadFault.
  Str255 ReadLine();

  /// Reads the next line into `line`, which is reused as it is.
  void ReadLine(Str255& line);

  /// Reads past the next line without keeping it; its length, counting at
  /// most the 255 bytes that ReadLine would keep.
  std::size_t SkipLine();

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
  // Hands the pieces of the next line to `take` and moves past its end.
  template <typename Take>
  void ScanLine(Take take);

  FileHandle file_;
  std::vector<char> buffer_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  bool physical_end_ = false;
  bool text_end_ = false;  // a Ctrl-Z was met: end_ stops before it
  IoCode error_ = IoCode::kOk;
};

#endif  // LIB_TEXTFILE_H_
