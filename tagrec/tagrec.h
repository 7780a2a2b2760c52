#ifndef TAGREC_TAGREC_H_
#define TAGREC_TAGREC_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "lib/base/io_status.h"
#include "lib/base/str.h"
#include "lib/platform/files.h"
#include "lib/support/textfile.h"

// A tag record file holds tags in records of one size, W+1 bytes each: a
// length byte and W content bytes, W being the length of the longest tag.
// Record 0 is the header (W, then W zero bytes); tag i is record i+1, so
// one seek and one read reach any tag. There is no magic number and no
// count: the number of tags follows from the file's size.

/// The width W of a file's records: the length of its longest tag.
using LineWidth = std::uint8_t;

/// One record in memory: the length byte, then up to 255 content bytes.
using TagRecordBuffer = std::array<std::uint8_t, 256>;

/// The extension that marks a tag record file.
inline constexpr std::string_view kTagRecordFileExt = ".VQ_";

// The steps of reading a tag record file that a runtime error line names,
// in VQ_SHOW's draws and in VQ_CONV's conversion alike.
inline constexpr std::string_view kAtOpenTagRecordFile = "OpenTagRecordFile";
inline constexpr std::string_view kAtReadTagHeader = "ReadTagHeader";
inline constexpr std::string_view kAtReadTagRecord = "ReadTagRecord";

/// True when `path` names a tag record file: its extension, upper-cased,
/// is ".VQ_". Only the name counts, never the content.
bool IsTagRecordFileName(const Str255& path);

/// Writes a tag record file: CreateTagRecordFile, WriteTagRecord once for
/// each tag in order, CloseTagRecordFile. Records are gathered and written
/// out in whole blocks, in order, so after a failure the file holds a
/// leading part of what was written. Destroying the writer closes the
/// file; close it explicitly to learn whether the last block reached it.
class TagRecordWriter {
 public:
  /// How many bytes the writer gathers before it writes them out.
  static constexpr std::size_t kBlockSize = 64 * 1024;

  TagRecordWriter() = default;
  ~TagRecordWriter();
  TagRecordWriter(const TagRecordWriter&) = delete;
  TagRecordWriter& operator=(const TagRecordWriter&) = delete;

  /// Creates the file `path`, or empties the one of that name, and writes
  /// its header record for the width `width`. When `input` is given and
  /// `path` reaches that same file, nothing is emptied: kAccessDenied.
  IoCode CreateTagRecordFile(const Str255& path, LineWidth width,
                             const FileHandle* input = nullptr);

  /// Writes the next tag's record. A tag longer than the width is cut to
  /// it, so the file keeps its shape.
  IoCode WriteTagRecord(const Str255& tag);

  /// The same for a line straight from a LineReader's buffer, uncopied.
  IoCode WriteTagRecord(const BufferedLine& line);

  /// Writes out what is gathered and closes the file; the file is closed
  /// afterwards whatever happens. kWriteFault when anything was lost.
  IoCode CloseTagRecordFile();

 private:
  // Builds the record of a tag whose 255 bytes from `tag` can be read.
  IoCode WriteRecord(const char* tag, std::size_t length);
  IoCode WritePending(std::size_t count);
  IoCode WriteFullBlock();

  FileHandle file_;
  LineWidth width_ = 0;
  // Records are built in place: pending_[start_, used_) waits to be
  // written, and the record that ends at used_ is the last one made, kept
  // there even once written. The next record takes its filler from it, so
  // the bytes past a tag are what earlier tags left there, zero where none
  // reached (the header's content bytes are zeros).
  std::vector<std::uint8_t> pending_;
  std::size_t start_ = 0;
  std::size_t used_ = 0;
  bool failed_ = false;
};

/// Reads a tag record file, all its tags in order (OpenTagRecordFile,
/// ReadTagHeader, then ReadTagRecord while MoreTagRecords) or one tag
/// (OpenTagRecordFile, ReadTagHeader, CountTagRecords, SeekTagRecord,
/// ReadTagRecord). The file is opened for reading only and closed by
/// CloseTagRecordFile or when the reader goes.
class TagRecordReader {
 public:
  /// How many bytes a sequential reading reads at once.
  static constexpr std::size_t kReadAheadSize = 64 * 1024;

  TagRecordReader() = default;
  ~TagRecordReader();
  TagRecordReader(const TagRecordReader&) = delete;
  TagRecordReader& operator=(const TagRecordReader&) = delete;

  /// Opens the existing regular file `path` for reading only, at its start.
  IoCode OpenTagRecordFile(const Str255& path);

  /// Reads the header record at the start of the file, giving the width.
  /// The position is then W+1, the first tag. kReadFault when the file is
  /// shorter than its header record.
  IoCode ReadTagHeader(LineWidth& width);

  /// `more` becomes true when the position lies before the end of the
  /// file as it is now.
  IoCode MoreTagRecords(bool& more) const;

  /// Reads the whole record at the position into `tag` and moves past it.
  /// A record cut short by the end of the file is kReadFault and gives no
  /// tag. A length byte above the width (a damaged record) gives the W
  /// content bytes followed by zero bytes up to that length.
  IoCode ReadTagRecord(Str255& tag);

  /// The number of whole tag records: the file's size div (W+1), less the
  /// header record.
  IoCode CountTagRecords(std::uint64_t& count) const;

  /// Moves to tag `index`, counted from 0, that is to byte (index+1)*(W+1).
  /// The next record is then read on its own: one seek and one read.
  IoCode SeekTagRecord(std::uint64_t index);

  /// Closes the file; nothing that was only read can be lost by that.
  void CloseTagRecordFile();

  /// The open file, e.g. to keep an output from replacing it.
  const FileHandle& file() const { return file_; }

 private:
  IoCode ReadSingleRecord();
  IoCode ReadBufferedRecord();
  void Resynchronize();
  void TagOfRecord(Str255& tag) const;

  FileHandle file_;
  LineWidth width_ = 0;  // known from ReadTagHeader on
  TagRecordBuffer buffer_{};
  // The reading position in the file, bytes read ahead not counted.
  std::uint64_t position_ = 0;
  // Bytes read ahead of position_ for a sequential reading: the unread
  // ones are ahead_[next_, end_).
  std::vector<std::uint8_t> ahead_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  bool single_ = false;  // set by SeekTagRecord
};

#endif  // TAGREC_TAGREC_H_
