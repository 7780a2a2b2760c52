#ifndef TAGREC_TAGREC_H_
#define TAGREC_TAGREC_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "lib/platform/files.h"
#include "lib/str.h"

// A tag record file holds tags in records of one size, W+1 bytes each: a
// length byte and W content bytes, W being the length of the longest tag.
// Record 0 is the header (W, then W zero bytes); tag i is record i+1, so
// one seek and one read reach any tag. There is no magic number and no
// count: the number of tags follows from the file's size.

/// The width W of a file's records: the length of its longest tag.
using LineWidth = std::uint8_t;

/// One record in memory: the length byte, then up to 255 content bytes.
using TagRecordBuffer = std::array<std::uint8_t, 256>;

/// How many bytes a writer gathers before it writes them out.
inline constexpr std::size_t kTagWriteBufferSize = 64 * 1024;

/// How many bytes a sequential reading reads at once.
inline constexpr std::size_t kTagReadBufferSize = 64 * 1024;

/// A tag record file being written. Records are gathered in `pending` and
/// written in order, so after a failure the file holds a leading part of
/// what was written.
struct TagRecordWriter {
  FileHandle file;
  LineWidth width = 0;
  /// Records are built in place: pending[start, used) waits to be written,
  /// and the record that ends at `used` is the last one made, kept there
  /// even once written. The next record takes its filler from it, so the
  /// bytes past a tag are what earlier tags left there, zero where none
  /// reached (the header's content bytes are zeros).
  std::vector<std::uint8_t> pending;
  std::size_t start = 0;
  std::size_t used = 0;
  bool failed = false;
};

/// A tag record file being read.
struct TagRecordReader {
  FileHandle file;
  LineWidth width = 0;  // known from ReadTagHeader on
  TagRecordBuffer buffer{};
  /// The reading position in the file, bytes read ahead not counted.
  std::uint64_t position = 0;
  /// Bytes read ahead of `position` for a sequential reading: the unread
  /// ones are ahead[next, end).
  std::vector<std::uint8_t> ahead;
  std::size_t next = 0;
  std::size_t end = 0;
  /// Set by SeekTagRecord: the next record is read on its own, so a
  /// random draw costs one seek and one read of W+1 bytes.
  bool single = false;
};

/// Creates the file `path`, or empties the one of that name, and writes
/// its header record for the width `width`. When `input` is given and
/// `path` reaches that same file, nothing is emptied: kAccessDenied.
IoCode CreateTagRecordFile(const Str255& path, LineWidth width,
                           TagRecordWriter& writer,
                           const FileHandle* input = nullptr);

/// Writes the next tag's record. A tag longer than the width is cut to it,
/// so the file keeps its shape.
IoCode WriteTagRecord(TagRecordWriter& writer, const Str255& tag);

/// Writes the next tag's record as WriteTagRecord does, for a tag that lies
/// in a larger buffer: the 255 bytes from tag.data() must be readable, past
/// the tag's end too, because the record is put together 16 bytes at a
/// time. A line from LineReader::ReadLineView is such a tag.
IoCode WriteTagRecordFromBuffer(TagRecordWriter& writer, std::string_view tag);

/// Writes out what is gathered and closes the file; the handle is closed
/// afterwards whatever happens. kWriteFault when anything was lost.
IoCode CloseTagRecordFile(TagRecordWriter& writer);

/// Opens the existing regular file `path` for reading only, at its start.
IoCode OpenTagRecordFile(const Str255& path, TagRecordReader& reader);

/// Reads the header record at the start of the file, giving the width.
/// The position is then W+1, the first tag. kReadFault when the file is
/// shorter than its header record.
IoCode ReadTagHeader(TagRecordReader& reader, LineWidth& width);

/// `more` becomes true when the position lies before the end of the file
/// as it is now.
IoCode MoreTagRecords(const TagRecordReader& reader, bool& more);

/// Reads the whole record at the position into `tag` and moves past it. A
/// record cut short by the end of the file is kReadFault and gives no tag.
/// A length byte above the width (a damaged record) gives the W content
/// bytes followed by zero bytes up to that length.
IoCode ReadTagRecord(TagRecordReader& reader, Str255& tag);

/// The number of whole tag records: the file's size div (W+1), less the
/// header record.
IoCode CountTagRecords(const TagRecordReader& reader, std::uint64_t& count);

/// Moves to tag `index`, counted from 0, that is to byte (index+1)*(W+1).
IoCode SeekTagRecord(TagRecordReader& reader, std::uint64_t index);

/// Closes a file that was only read; nothing can be lost by that.
void CloseTagRecordFile(TagRecordReader& reader);

#endif  // TAGREC_TAGREC_H_
