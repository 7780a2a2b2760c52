#include "lib/support/textfile.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "lib/base/bytescan.h"
#include "lib/support/textbytes.h"

namespace {

// Line ends are found a block at a time; their offsets are 32 bits wide.
constexpr std::size_t kBlock = kByteScanBlock;
constexpr std::size_t kMaxBufferSize = std::size_t{1} << 30;
// The buffer can be read this far past its end: a whole block, and the 255
// bytes from the start of any line that ReadLineView hands out.
constexpr std::size_t kReadPast = 256;

// Bits 0 to n-1, for a block that holds only n bytes of the text.
std::uint64_t LowBits(std::size_t n) {
  return n >= kBlock ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
}

}  // namespace

LineReader::LineReader(std::size_t buffer_size)
    : capacity_(std::clamp<std::size_t>(buffer_size, 1, kMaxBufferSize)),
      buffer_(capacity_ + kReadPast),
      // One offset per byte at most, the end, and room for FindLineEnds
      // to store past the ones it found.
      ends_(capacity_ + 2) {}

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

IoCode LineReader::StartAt(std::uint64_t offset) {
  next_ = end_ = 0;
  physical_end_ = false;
  text_end_ = false;
  error_ = SeekTo(file_, offset);
  return error_;
}

void LineReader::Close() { CloseFile(file_); }

TextHints LineReader::FirstBlockHints() {
  if (end_ == 0) Refill();
  // A full buffer without a Ctrl-Z may go on in the file.
  const bool more_follows = end_ == capacity_ && !text_end_;
  return HintsOfFirstBlock(std::string_view(buffer_.data(), end_), more_follows);
}

bool LineReader::Refill() {
  if (physical_end_ || text_end_ || error_ != IoCode::kOk) return false;
  std::size_t got = 0;
  IoCode code = ReadSome(file_, buffer_.data(), capacity_, got);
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
  FindLineEnds();
  return end_ > 0;
}

// Lists the carriage returns of the buffer at once, from bit masks of
// whole blocks: a search per line would stop at each line end, and the
// processor mispredicts where most of those stops fall.
void LineReader::FindLineEnds() {
  std::uint32_t* out = ends_.data();
  for (std::size_t base = 0; base < end_; base += kBlock) {
    std::uint64_t bits = ByteBits(buffer_.data() + base, kCarriageReturn) & LowBits(end_ - base);
    // Text lines are mostly longer than 32 bytes, so a block mostly holds
    // at most two line ends: two stores without a branch take them, and a
    // store past the ones found is overwritten later. (The top bit spares
    // the bit search a branch for a zero word.)
    std::size_t count = 0;
    auto store = [&](std::size_t i) {
      count += bits != 0;
      out[i] = static_cast<std::uint32_t>(base + std::countr_zero(bits | std::uint64_t{1} << 63));
      bits &= bits - 1;
    };
    store(0);
    store(1);
    for (; bits != 0; bits &= bits - 1) {
      out[count++] = static_cast<std::uint32_t>(base + std::countr_zero(bits));
    }
    out += count;
  }
  *out = static_cast<std::uint32_t>(end_);
  next_end_ = 0;
}

int LineReader::Peek() {
  if (next_ == end_ && !Refill()) return -1;
  return static_cast<unsigned char>(buffer_[next_]);
}

template <typename Take>
void LineReader::ScanLine(Take take) {
  // The buffer never holds a Ctrl-Z (Refill stops before it), so the line
  // runs to the next carriage return or to the end of the text.
  while (next_ < end_ || Refill()) {
    const std::size_t cr = ends_[next_end_];  // end_ when none is left
    take(std::string_view(buffer_.data() + next_, cr - next_));
    next_ = cr;
    if (cr == end_) continue;
    ++next_end_;
    ++next_;  // the carriage return
    if (Peek() == kLineFeed) ++next_;
    return;
  }
}

Str255 LineReader::ReadLine() { return Str255(ReadLineView().view()); }

std::string_view LineReader::JoinLine() {
  line_.Assign({});
  ScanLine([this](std::string_view piece) { line_.Append(piece); });
  return line_.view();
}

std::size_t LineReader::LongestLine() {
  // Lines are measured from the list of line ends, in offsets of the buffer
  // at hand, without handing out their pieces.
  std::int64_t longest = 0;
  auto line_start = static_cast<std::int64_t>(next_);
  bool cr_at_end = false;  // the last buffer ended in a carriage return
  for (;;) {
    if (next_ == end_) {
      // Offsets go on from 0 in the next buffer. A line feed it starts with
      // belongs to the last buffer's final carriage return.
      line_start = cr_at_end ? 0 : line_start - static_cast<std::int64_t>(end_);
      if (!Refill()) break;
      if (cr_at_end && buffer_[0] == kLineFeed) line_start = 1;
    }
    for (std::size_t i = next_end_; ends_[i] != end_; ++i) {
      const std::size_t cr = ends_[i];
      longest = std::max(longest, static_cast<std::int64_t>(cr) - line_start);
      // Past a carriage return that ends the buffer this byte is stale;
      // cr_at_end puts right what it gives.
      line_start = static_cast<std::int64_t>(cr + 1 + (buffer_[cr + 1] == kLineFeed ? 1 : 0));
    }
    cr_at_end = buffer_[end_ - 1] == kCarriageReturn;
    next_ = end_;
  }
  longest = std::max(longest, -line_start);  // the last line
  return std::min(static_cast<std::size_t>(longest), Str255::kCapacity);
}
