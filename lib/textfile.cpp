#include "lib/textfile.h"

#include <algorithm>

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
  error_ = IoCode::kOk;
  return code;
}

IoCode LineReader::Rewind() {
  next_ = end_ = 0;
  physical_end_ = false;
  error_ = SeekTo(file_, 0);
  return error_;
}

void LineReader::Close() { CloseFile(file_); }

bool LineReader::Refill() {
  if (physical_end_ || error_ != IoCode::kOk) return false;
  std::size_t got = 0;
  IoCode code = ReadSome(file_, buffer_.data(), buffer_.size(), got);
  if (code != IoCode::kOk) {
    error_ = code;
    return false;
  }
  next_ = 0;
  end_ = got;
  physical_end_ = got == 0;
  return got > 0;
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
  for (;;) {
    int c = Peek();
    if (c < 0 || c == kCtrlZ) break;  // the text ends here, and so does the line
    // Take the run of ordinary bytes up to the next line end or Ctrl-Z at once.
    const char* start = buffer_.data() + next_;
    const char* stop = buffer_.data() + end_;
    const char* found = std::find_if(start, stop, [](char b) {
      return b == kCarriageReturn || b == kCtrlZ;
    });
    line.Append(std::string_view(start, static_cast<std::size_t>(found - start)));
    next_ += static_cast<std::size_t>(found - start);
    if (found == stop) continue;
    if (*found == kCtrlZ) break;
    ++next_;  // the carriage return
    if (Peek() == kLineFeed) ++next_;
    break;
  }
  return line;
}
