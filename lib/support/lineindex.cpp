#include "lib/support/lineindex.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "lib/base/bytescan.h"
#include "lib/support/textbytes.h"

std::size_t LineCounter::Feed(const char* bytes, std::size_t size) {
  if (ended_) return 0;
  std::size_t text = size;
  if (const void* z = std::memchr(bytes, kCtrlZ, size)) {
    text = static_cast<std::size_t>(static_cast<const char*>(z) - bytes);
    ended_ = true;
  }
  // Every carriage return ends a line, whatever follows it; only the end
  // of the text needs a look at what came last.
  returns_ += CountByte(bytes, text, kCarriageReturn);
  if (text >= 1) {
    before_last_ = text >= 2 ? static_cast<unsigned char>(bytes[text - 2]) : last_;
    last_ = static_cast<unsigned char>(bytes[text - 1]);
  }
  return text;
}

std::uint64_t LineCounter::lines() const {
  // The text ends inside a line unless it is empty or ends with a line
  // end: a carriage return, or one with its line feed.
  const bool line_end =
      last_ == kCarriageReturn || (last_ == kLineFeed && before_last_ == kCarriageReturn);
  return returns_ + (last_ != -1 && !line_end ? 1 : 0);
}

LineIndex::LineIndex(std::size_t buffer_size, std::size_t capacity)
    : buffer_(std::max<std::size_t>(buffer_size, 1)),
      capacity_(std::max<std::size_t>(capacity, 2)),
      spacing_(buffer_.size()) {
  starts_.reserve(capacity_);
}

IoCode LineIndex::Build(FileHandle file) {
  counter_ = LineCounter();
  starts_.clear();
  spacing_ = buffer_.size();
  offset_ = 0;
  next_note_ = 0;
  if (IoCode code = SeekTo(file, 0); code != IoCode::kOk) return code;
  while (!counter_.ended()) {
    std::size_t got = 0;
    if (IoCode code = ReadSome(file, buffer_.data(), buffer_.size(), got); code != IoCode::kOk) {
      return code;
    }
    if (got == 0) break;
    const std::uint64_t returns_before = counter_.returns();
    const std::size_t text = counter_.Feed(buffer_.data(), got);
    if (offset_ >= next_note_) NoteFirstStart(returns_before, got, text);
    offset_ += got;
  }
  return IoCode::kOk;
}

// Notes the start of the line after the first line end in the buffer,
// where that start can be told from the buffer alone.
void LineIndex::NoteFirstStart(std::uint64_t returns_before, std::size_t got, std::size_t text) {
  const char* bytes = buffer_.data();
  const auto* cr = static_cast<const char*>(std::memchr(bytes, kCarriageReturn, text));
  if (cr == nullptr) return;
  const auto after = static_cast<std::size_t>(cr - bytes) + 1;
  // A line feed in the next buffer may belong to this line end: the next
  // buffer notes instead.
  if (after == got) return;
  const std::size_t start = after + (bytes[after] == kLineFeed ? 1 : 0);
  Note({returns_before + 2, offset_ + start});
  next_note_ = offset_ + spacing_;
}

void LineIndex::Note(LineStart start) {
  if (starts_.size() == capacity_) {
    // Keeps the notes at even places: the first one and an even spread.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < starts_.size(); i += 2) starts_[kept++] = starts_[i];
    starts_.resize(kept);
    spacing_ *= 2;
  }
  starts_.push_back(start);
}

LineStart LineIndex::StartAtOrBefore(std::uint64_t line) const {
  auto after = std::upper_bound(starts_.begin(), starts_.end(), line,
                                [](std::uint64_t n, const LineStart& s) { return n < s.line; });
  if (after == starts_.begin()) return LineStart{};
  return *(after - 1);
}
