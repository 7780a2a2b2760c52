#include "tagrec/tagrec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "lib/base/simd.h"
#include "lib/support/casemap.h"
#include "lib/support/fileutil.h"

namespace {

std::size_t RecordSize(LineWidth width) { return std::size_t{width} + 1; }

#if VELMO_SSE2
// 256 bytes 0xFF, then zeros: from kTagBytes + 255 - length + i on, the
// bytes mark those of a record from i on that come from the tag (its
// length byte included).
constexpr std::array<std::uint8_t, 512> kTagBytes = [] {
  std::array<std::uint8_t, 512> marks{};
  for (std::size_t i = 0; i < 256; ++i) marks[i] = 0xFF;
  return marks;
}();

__m128i Load16(const void* from) { return _mm_loadu_si128(static_cast<const __m128i*>(from)); }
#endif

// Puts the record for a tag of `length` bytes together at `record`, right
// after the last record, whose bytes past the tag it keeps: they are what
// earlier tags left there. The 255 bytes from `tag` can be read.
void BuildRecord(std::uint8_t* record, std::size_t size, const char* tag, std::size_t length) {
  const std::uint8_t* last = record - size;
#if VELMO_SSE2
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
    _mm_storeu_si128(reinterpret_cast<__m128i*>(record + at), _mm_xor_si128(old, changed));
  };
  for (std::size_t at = (size - 1) / 16 * 16; at > 0; at -= 16) {
    put(at, Load16(tag + at - 1));
  }
  // The first 16: the length byte, then the tag's first 15 bytes.
  put(0, _mm_or_si128(_mm_slli_si128(Load16(tag), 1), _mm_cvtsi32_si128(static_cast<int>(length))));
#else
  CopyBytes(record, last, size);
  record[0] = static_cast<std::uint8_t>(length);
  CopyBytes(record + 1, tag, length);
#endif
}

}  // namespace

bool IsTagRecordFileName(const Str255& path) {
  return UpperStr(ExtractExt(path)).view() == kTagRecordFileExt;
}

// ---------------------------------------------------------------------------
// Writing

TagRecordWriter::~TagRecordWriter() { CloseTagRecordFile(); }

IoCode TagRecordWriter::CreateTagRecordFile(const Str255& path, LineWidth width,
                                            const FileHandle* input) {
  CloseTagRecordFile();
  failed_ = false;
  start_ = used_ = 0;
  IoCode code = CreateForWriting(path, file_, input);
  if (code != IoCode::kOk) return code;
  width_ = width;
  // A block, with room before it for the last record made and after it
  // for a record that straddles its end, written 16 bytes at a time.
  pending_.assign(kBlockSize + 2 * sizeof(TagRecordBuffer), 0);
  pending_[0] = width;  // the header; its content bytes are zeros
  used_ = RecordSize(width);
  return IoCode::kOk;
}

IoCode TagRecordWriter::WriteTagRecord(const Str255& tag) {
  // A text keeps all its 255 bytes in place, so they can be read.
  return WriteRecord(tag.data(), tag.size());
}

IoCode TagRecordWriter::WriteTagRecord(const BufferedLine& line) {
  return WriteRecord(line.view().data(), line.view().size());
}

IoCode TagRecordWriter::WriteRecord(const char* tag, std::size_t length) {
  if (failed_) return IoCode::kWriteFault;
  std::size_t size = RecordSize(width_);
  BuildRecord(pending_.data() + used_, size, tag, std::min(length, std::size_t{width_}));
  used_ += size;
  return WriteFullBlock();
}

IoCode TagRecordWriter::CloseTagRecordFile() {
  if (!file_.IsOpen()) return IoCode::kOk;
  IoCode flushed = WritePending(used_ - start_);
  IoCode closed = CloseFile(file_);
  start_ = used_ = 0;
  return flushed != IoCode::kOk ? flushed : closed;
}

// Writes out pending_[start_, start_ + count). After a failure the writer
// stays failed: the file can no longer hold what follows.
IoCode TagRecordWriter::WritePending(std::size_t count) {
  if (failed_) return IoCode::kWriteFault;
  if (count == 0) return IoCode::kOk;
  if (WriteAll(file_, pending_.data() + start_, count) != IoCode::kOk) {
    failed_ = true;
    return IoCode::kWriteFault;
  }
  start_ += count;
  return IoCode::kOk;
}

// Writes out a whole block once one is gathered, so the file is written in
// aligned blocks. The last record, which may straddle the block's end,
// moves to the front: its unwritten part waits there, and the next record
// takes its filler from it.
IoCode TagRecordWriter::WriteFullBlock() {
  if (used_ - start_ < kBlockSize) return IoCode::kOk;
  if (IoCode code = WritePending(kBlockSize); code != IoCode::kOk) {
    return code;
  }
  std::size_t size = RecordSize(width_);
  std::size_t unwritten = used_ - start_;
  std::memmove(pending_.data(), pending_.data() + used_ - size, size);
  used_ = size;
  start_ = size - unwritten;
  return IoCode::kOk;
}

// ---------------------------------------------------------------------------
// Reading

TagRecordReader::~TagRecordReader() { CloseTagRecordFile(); }

IoCode TagRecordReader::OpenTagRecordFile(const Str255& path) {
  CloseTagRecordFile();
  width_ = 0;
  position_ = 0;
  single_ = false;
  return OpenForReading(path, file_);
}

IoCode TagRecordReader::ReadTagHeader(LineWidth& width) {
  if (position_ != 0 || next_ != end_) {
    next_ = end_ = 0;
    position_ = 0;
    if (IoCode code = SeekTo(file_, 0); code != IoCode::kOk) return code;
  }
  std::uint8_t stated = 0;
  if (ReadExact(file_, &stated, 1) != IoCode::kOk ||
      ReadExact(file_, buffer_.data() + 1, stated) != IoCode::kOk) {
    Resynchronize();
    return IoCode::kReadFault;
  }
  width_ = stated;
  position_ = RecordSize(stated);
  width = stated;
  return IoCode::kOk;
}

IoCode TagRecordReader::MoreTagRecords(bool& more) const {
  // Bytes read ahead lie in the file: no need to ask for its size.
  if (next_ < end_) {
    more = true;
    return IoCode::kOk;
  }
  std::uint64_t size = 0;
  IoCode code = FileSize(file_, size);
  more = code == IoCode::kOk && position_ < size;
  return code;
}

IoCode TagRecordReader::ReadTagRecord(Str255& tag) {
  IoCode code = single_ ? ReadSingleRecord() : ReadBufferedRecord();
  single_ = false;
  if (code != IoCode::kOk) return code;
  position_ += RecordSize(width_);
  TagOfRecord(tag);
  return IoCode::kOk;
}

IoCode TagRecordReader::CountTagRecords(std::uint64_t& count) const {
  std::uint64_t size = 0;
  count = 0;
  IoCode code = FileSize(file_, size);
  if (code != IoCode::kOk) return code;
  std::uint64_t records = size / RecordSize(width_);
  count = records > 0 ? records - 1 : 0;
  return IoCode::kOk;
}

IoCode TagRecordReader::SeekTagRecord(std::uint64_t index) {
  std::uint64_t size = RecordSize(width_);
  if (index >= std::numeric_limits<std::uint64_t>::max() / size) {
    return IoCode::kReadFault;
  }
  next_ = end_ = 0;
  position_ = (index + 1) * size;
  single_ = true;
  IoCode code = SeekTo(file_, position_);
  if (code != IoCode::kOk) Resynchronize();
  return code;
}

void TagRecordReader::CloseTagRecordFile() {
  CloseFile(file_);  // a file that was only read loses nothing
  next_ = end_ = 0;
}

// After a failed read the file's position is wherever the read stopped.
void TagRecordReader::Resynchronize() {
  next_ = end_ = 0;
  std::uint64_t at = 0;
  if (Position(file_, at) == IoCode::kOk) position_ = at;
}

// Reads the record at the position on its own, straight into the buffer.
IoCode TagRecordReader::ReadSingleRecord() {
  if (ReadExact(file_, buffer_.data(), RecordSize(width_)) != IoCode::kOk) {
    Resynchronize();
    return IoCode::kReadFault;
  }
  return IoCode::kOk;
}

// Takes the record at the position from the bytes read ahead, reading
// more of the file when they run short.
IoCode TagRecordReader::ReadBufferedRecord() {
  std::size_t size = RecordSize(width_);
  if (ahead_.size() < kReadAheadSize) ahead_.resize(kReadAheadSize);
  if (end_ - next_ < size) {
    // Move the unread rest to the front and fill up behind it.
    std::memmove(ahead_.data(), ahead_.data() + next_, end_ - next_);
    end_ -= next_;
    next_ = 0;
    while (end_ < size) {
      std::size_t got = 0;
      IoCode code = ReadSome(file_, ahead_.data() + end_, ahead_.size() - end_, got);
      if (code != IoCode::kOk || got == 0) {
        // Cut short by the end of the file, or a read error: no tag.
        Resynchronize();
        return IoCode::kReadFault;
      }
      end_ += got;
    }
  }
  CopyBytes(buffer_.data(), ahead_.data() + next_, size);
  next_ += size;
  return IoCode::kOk;
}

// The tag of the record in the buffer. A length beyond the width cannot
// come from a writer of this format; the missing bytes read as zeros.
void TagRecordReader::TagOfRecord(Str255& tag) const {
  std::size_t length = buffer_[0];
  std::size_t stored = std::min(length, std::size_t{width_});
  tag.Assign(std::string_view(reinterpret_cast<const char*>(buffer_.data() + 1), stored));
  for (std::size_t i = stored; i < length; ++i) tag += '\0';
}
