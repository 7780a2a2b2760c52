#include "tagrec/tagrec.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

std::size_t RecordSize(LineWidth width) { return std::size_t{width} + 1; }

// Writes out the records gathered so far. After a failure the writer
// stays failed: the file can no longer hold what follows.
IoCode Flush(TagRecordWriter& writer) {
  if (writer.failed) return IoCode::kWriteFault;
  if (writer.used == 0) return IoCode::kOk;
  IoCode code = WriteAll(writer.file, writer.pending.data(), writer.used);
  writer.used = 0;
  if (code != IoCode::kOk) writer.failed = true;
  return writer.failed ? IoCode::kWriteFault : IoCode::kOk;
}

// Adds bytes 0 to W of the record buffer to the file.
IoCode AppendRecord(TagRecordWriter& writer) {
  if (writer.failed) return IoCode::kWriteFault;
  std::size_t size = RecordSize(writer.width);
  const std::uint8_t* from = writer.buffer.data();
  // Whole buffers go out, so the file is written in aligned blocks; a record
  // may straddle two of them.
  while (size > 0) {
    std::size_t room = writer.pending.size() - writer.used;
    std::size_t part = std::min(room, size);
    CopyBytes(writer.pending.data() + writer.used, from, part);
    writer.used += part;
    from += part;
    size -= part;
    if (writer.used == writer.pending.size()) {
      if (IoCode code = Flush(writer); code != IoCode::kOk) return code;
    }
  }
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
  writer.buffer[0] = width;  // content bytes start as zeros
  writer.pending.resize(kTagWriteBufferSize);
  return AppendRecord(writer);
}

IoCode WriteTagRecord(TagRecordWriter& writer, const Str255& tag) {
  std::size_t length = std::min(tag.size(), std::size_t{writer.width});
  writer.buffer[0] = static_cast<std::uint8_t>(length);
  // Bytes past the tag keep what earlier tags left there.
  CopyBytes(writer.buffer.data() + 1, tag.data(), length);
  return AppendRecord(writer);
}

IoCode CloseTagRecordFile(TagRecordWriter& writer) {
  IoCode flushed = writer.file.IsOpen() ? Flush(writer) : IoCode::kOk;
  IoCode closed = CloseFile(writer.file);
  writer.used = 0;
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
