#include "tagrec/tagrec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

std::size_t RecordSize(LineWidth width) { return std::size_t{width} + 1; }

#if defined(__SSE2__)
// 256 bytes 0xFF, then zeros: from kTagBytes + 255 - length + i on, the
// bytes mark those of a record from i on that come from the tag (its
// length byte included).
constexpr std::array<std::uint8_t, 512> kTagBytes = [] {
  std::array<std::uint8_t, 512> marks{};
  for (std::size_t i = 0; i < 256; ++i) marks[i] = 0xFF;
  return marks;
}();

__m128i Load16(const void* from) {
  return _mm_loadu_si128(static_cast<const __m128i*>(from));
}
#endif

// Puts the record for a tag of `length` bytes together at `record`, right
// after the last record, whose bytes past the tag it keeps: they are what
// earlier tags left there. The 255 bytes from `tag` can be read.
void BuildRecord(std::uint8_t* record, std::size_t size, const char* tag,
                 std::size_t length) {
  const std::uint8_t* last = record - size;
#if defined(__SSE2__)
  // Byte by byte copies of varying length would mispredict and stall. This
  // takes 16 bytes at a time from the tag or the last record, at the same
  // offsets in every record and from the top down, so that each read of
  // the last record is one earlier write, which the processor forwards
  // without waiting. Up to 15 bytes past the record are written too; the
  // next record overwrites them.
  const std::uint8_t* from_tag = kTagBytes.data() + 255 - length;
  auto put = [&](std::size_t at, __m128i tag_bytes) {
    __m128i old = Load16(last + at);
    __m128i take = Load16(from_tag + at);
    __m128i changed = _mm_and_si128(take, _mm_xor_si128(old, tag_bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(record + at),
                     _mm_xor_si128(old, changed));
  };
  for (std::size_t at = (size - 1) / 16 * 16; at > 0; at -= 16) {
    put(at, Load16(tag + at - 1));
  }
  // The first 16: the length byte, then the tag's first 15 bytes.
  put(0, _mm_or_si128(_mm_slli_si128(Load16(tag), 1),
                      _mm_cvtsi32_si128(static_cast<int>(length))));
#else
  CopyBytes(record, last, size);
  record[0] = static_cast<std::uint8_t>(length);
  CopyBytes(record + 1, tag, length);
#endif
}

// Writes out pending[start, start + count). After a failure the writer
// stays failed: the file can no longer hold what follows.
IoCode WritePending(TagRecordWriter& writer, std::size_t count) {
  if (writer.failed) return IoCode::kWriteFault;
  if (count == 0) return IoCode::kOk;
  if (WriteAll(writer.file, writer.pending.data() + writer.start, count) !=
      IoCode::kOk) {
    writer.failed = true;
    return IoCode::kWriteFault;
  }
  writer.start += count;
  return IoCode::kOk;
}

// Writes out a whole block once one is gathered, so the file is written in
// aligned blocks. The last record, which may straddle the block's end,
// moves to the front: its unwritten part waits there, and the next record
// takes its filler from it.
IoCode WriteFullBlock(TagRecordWriter& writer) {
  if (writer.used - writer.start < kTagWriteBufferSize) return IoCode::kOk;
  if (IoCode code = WritePending(writer, kTagWriteBufferSize);
      code != IoCode::kOk) {
    return code;
  }
  std::size_t size = RecordSize(writer.width);
  std::size_t unwritten = writer.used - writer.start;
  std::memmove(writer.pending.data(),
               writer.pending.data() + writer.used - size, size);
  writer.used = size;
  writer.start = size - unwritten;
  return IoCode::kOk;
}

// After a failed read the file's position is wherever the read stopped.
void Resynchronize(TagRecordReader& reader) {
  reader.next = reader.end = 0;
  std::uint64_t at = 0;
  if (Position(reader.file, at) == IoCode::kOk) reader.position = at;
}

// Reads the record at the position on its own, straight into the buffer.
IoCode ReadSingleRecord(TagRecordReader& reader) {
  std::size_t size = RecordSize(reader.width);
  if (ReadExact(reader.file, reader.buffer.data(), size) != IoCode::kOk) {
    Resynchronize(reader);
    return IoCode::kReadFault;
  }
  return IoCode::kOk;
}

// Takes the record at the position from the bytes read ahead, reading
// more of the file when they run short.
IoCode ReadBufferedRecord(TagRecordReader& reader) {
  std::size_t size = RecordSize(reader.width);
  if (reader.ahead.size() < kTagReadBufferSize) {
    reader.ahead.resize(kTagReadBufferSize);
  }
  if (reader.end - reader.next < size) {
    // Move the unread rest to the front and fill up behind it.
    std::memmove(reader.ahead.data(), reader.ahead.data() + reader.next,
                 reader.end - reader.next);
    reader.end -= reader.next;
    reader.next = 0;
    while (reader.end < size) {
      std::size_t got = 0;
      IoCode code = ReadSome(reader.file, reader.ahead.data() + reader.end,
                             reader.ahead.size() - reader.end, got);
      if (code != IoCode::kOk || got == 0) {
        // Cut short by the end of the file, or a read error: no tag.
        Resynchronize(reader);
        return IoCode::kReadFault;
      }
      reader.end += got;
    }
  }
  CopyBytes(reader.buffer.data(), reader.ahead.data() + reader.next, size);
  reader.next += size;
  return IoCode::kOk;
}

// The tag of the record in the buffer. A length beyond the width cannot
// come from a writer of this format; the missing bytes read as zeros.
void TagOfRecord(const TagRecordReader& reader, Str255& tag) {
  std::size_t length = reader.buffer[0];
  std::size_t stored = std::min(length, std::size_t{reader.width});
  tag.Assign(std::string_view(
      reinterpret_cast<const char*>(reader.buffer.data() + 1), stored));
  for (std::size_t i = stored; i < length; ++i) tag += '\0';
}

}  // namespace

IoCode CreateTagRecordFile(const Str255& path, LineWidth width,
                           TagRecordWriter& writer, const FileHandle* input) {
  writer = TagRecordWriter{};
  IoCode code = CreateForWriting(path, writer.file, input);
  if (code != IoCode::kOk) return code;
  writer.width = width;
  // A block, with room before it for the last record made and after it
  // for a record that straddles its end, written 16 bytes at a time.
  writer.pending.resize(kTagWriteBufferSize + 2 * sizeof(TagRecordBuffer));
  writer.pending[0] = width;  // the header; its content bytes are zeros
  writer.used = RecordSize(width);
  return IoCode::kOk;
}

IoCode WriteTagRecordFromBuffer(TagRecordWriter& writer, std::string_view tag) {
  if (writer.failed) return IoCode::kWriteFault;
  std::size_t size = RecordSize(writer.width);
  std::size_t length = std::min(tag.size(), std::size_t{writer.width});
  BuildRecord(writer.pending.data() + writer.used, size, tag.data(), length);
  writer.used += size;
  return WriteFullBlock(writer);
}

IoCode WriteTagRecord(TagRecordWriter& writer, const Str255& tag) {
  return WriteTagRecordFromBuffer(writer, tag.view());
}

IoCode CloseTagRecordFile(TagRecordWriter& writer) {
  IoCode flushed = writer.file.IsOpen()
                       ? WritePending(writer, writer.used - writer.start)
                       : IoCode::kOk;
  IoCode closed = CloseFile(writer.file);
  writer.start = writer.used = 0;
  return flushed != IoCode::kOk ? flushed : closed;
}

IoCode OpenTagRecordFile(const Str255& path, TagRecordReader& reader) {
  reader = TagRecordReader{};
  return OpenForReading(path, reader.file);
}

IoCode ReadTagHeader(TagRecordReader& reader, LineWidth& width) {
  if (reader.position != 0 || reader.next != reader.end) {
    reader.next = reader.end = 0;
    reader.position = 0;
    if (IoCode code = SeekTo(reader.file, 0); code != IoCode::kOk) return code;
  }
  std::uint8_t stated = 0;
  if (ReadExact(reader.file, &stated, 1) != IoCode::kOk ||
      ReadExact(reader.file, reader.buffer.data() + 1, stated) != IoCode::kOk) {
    Resynchronize(reader);
    return IoCode::kReadFault;
  }
  reader.width = stated;
  reader.position = RecordSize(stated);
  width = stated;
  return IoCode::kOk;
}

IoCode MoreTagRecords(const TagRecordReader& reader, bool& more) {
  // Bytes read ahead lie in the file: no need to ask for its size.
  if (reader.next < reader.end) {
    more = true;
    return IoCode::kOk;
  }
  std::uint64_t size = 0;
  IoCode code = FileSize(reader.file, size);
  more = code == IoCode::kOk && reader.position < size;
  return code;
}

IoCode ReadTagRecord(TagRecordReader& reader, Str255& tag) {
  IoCode code =
      reader.single ? ReadSingleRecord(reader) : ReadBufferedRecord(reader);
  reader.single = false;
  if (code != IoCode::kOk) return code;
  reader.position += RecordSize(reader.width);
  TagOfRecord(reader, tag);
  return IoCode::kOk;
}

IoCode CountTagRecords(const TagRecordReader& reader, std::uint64_t& count) {
  std::uint64_t size = 0;
  count = 0;
  IoCode code = FileSize(reader.file, size);
  if (code != IoCode::kOk) return code;
  std::uint64_t records = size / RecordSize(reader.width);
  count = records > 0 ? records - 1 : 0;
  return IoCode::kOk;
}

IoCode SeekTagRecord(TagRecordReader& reader, std::uint64_t index) {
  std::uint64_t size = RecordSize(reader.width);
  if (index >= std::numeric_limits<std::uint64_t>::max() / size) {
    return IoCode::kReadFault;
  }
  reader.next = reader.end = 0;
  reader.position = (index + 1) * size;
  reader.single = true;
  IoCode code = SeekTo(reader.file, reader.position);
  if (code != IoCode::kOk) Resynchronize(reader);
  return code;
}

void CloseTagRecordFile(TagRecordReader& reader) {
  CloseFile(reader.file);  // a file that was only read loses nothing
  reader.next = reader.end = 0;
}
