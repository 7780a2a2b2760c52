/*
 * Reads a file in chunks the size of the buffer and hands each line to ScanLine's callback in
 * pieces, so one line may span any number of refills. Bytes enter the buffer only through Refill,
 * which cuts a chunk at its first Ctrl-Z and then, like after the physical end or an error, reads
 * no more. Peek, AtEnd and ScanLine share next_ and end_, which Open and Rewind reset.
 */
#include "lib/textfile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kCarriageReturn = 0x0D;
constexpr int kLineFeed = 0x0A;
constexpr int kCtrlZ = 0x1A;

}  // namespace

LineReader::LineReader(std::size_t buffer_size)
    : buffer_(std::max<std::size_t>(buffer_size, 1)) {}

LineReader::~LineReader() { Close(); }

IoCode LineReader::Open(const Str255& name) {
  Close();
  IoCode code = OpenForReading(name, file_);
  next_ = end_ = 0;
  physical_end_ = false;
  text_end_ = false;
  error_ = IoCode::kOk;
  return code;
}

IoCode LineReader::Rewind() {
  next_ = end_ = 0;
  physical_end_ = false;
  text_end_ = false;
  // A failed seek stays in error_, so Refill reads nothing further and AtEnd is true.
  error_ = SeekTo(file_, 0);
  return error_;
}

void LineReader::Close() { CloseFile(file_); }

bool LineReader::Refill() {
  if (physical_end_ || text_end_ || error_ != IoCode::kOk) return false;
  std::size_t got = 0;
  IoCode code = ReadSome(file_, buffer_.data(), buffer_.size(), got);
  if (code != IoCode::kOk) {
    error_ = code;
    return false;
  }
  next_ = 0;
  end_ = got;
  physical_end_ = got == 0;
  // The text ends at its first Ctrl-Z: the bytes from it on are never read.
  if (const void* z = std::memchr(buffer_.data(), kCtrlZ, got)) {
    end_ = static_cast<std::size_t>(static_cast<const char*>(z) - buffer_.data());
    text_end_ = true;
  }
  // False for an empty chunk or one that began with Ctrl-Z; either way no further read happens.
  return end_ > 0;
}

int LineReader::Peek() {
  if (next_ == end_ && !Refill()) return -1;
  return static_cast<unsigned char>(buffer_[next_]);
}

bool LineReader::AtEnd() {
  int next = Peek();
  return next < 0 || next == kCtrlZ;
}

Str255 LineReader::ReadLine() {
  Str255 line;
  ReadLine(line);
  return line;
}

void LineReader::ReadLine(Str255& line) {
  line.Assign({});
  ScanLine([&line](std::string_view piece) { line.Append(piece); });
}

std::size_t LineReader::SkipLine() {
  std::size_t length = 0;
  ScanLine([&length](std::string_view piece) { length += piece.size(); });
  // ScanLine counts every byte of the line, so a 300-byte line counts 300 and comes back as 255.
  return std::min(length, Str255::kCapacity);
}

template <typename Take>
void LineReader::ScanLine(Take take) {
  // The buffer never holds a Ctrl-Z (Refill stops before it), so the line
  // runs to the next carriage return or to the end of the text.
  while (next_ < end_ || Refill()) {
    const char* start = buffer_.data() + next_;
    const std::size_t available = end_ - next_;
    const auto* found = static_cast<const char*>(std::memchr(start, kCarriageReturn, available));
    const std::size_t length = found != nullptr ? static_cast<std::size_t>(found - start) : available;
    take(std::string_view(start, length));
    next_ += length;
    if (found == nullptr) continue;
    ++next_;  // the carriage return
    // The line feed may open the next chunk, so Peek refills to see it; at the end it gives -1,
    // which never matches.
    if (Peek() == kLineFeed) ++next_;
    return;
  }
}
