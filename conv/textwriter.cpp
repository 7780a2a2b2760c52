/*
 * Gathers each line's bytes and its CR LF in a fixed buffer and writes the buffer out when it
 * fills, on Flush and on Close. Create resets the gathered count and the failure flag before
 * opening. After a write-out fails, failed_ stays set until the next Create, so later calls return
 * kWriteFault without touching the file.
 */
#include "conv/textwriter.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

TextFileWriter::TextFileWriter(std::size_t buffer_size)
    : buffer_(std::max<std::size_t>(buffer_size, 1)) {}

TextFileWriter::~TextFileWriter() { Close(); }

IoCode TextFileWriter::Create(const Str255& name, const FileHandle* input) {
  Close();
  used_ = 0;
  failed_ = false;
  return CreateForWriting(name, file_, input);
}

IoCode TextFileWriter::WriteLine(std::string_view line) {
  if (IoCode code = Put(line); code != IoCode::kOk) return code;
  return Put(kLineEnd);
}

IoCode TextFileWriter::Put(std::string_view bytes) {
  if (failed_) return IoCode::kWriteFault;
  while (!bytes.empty()) {
    std::size_t part = std::min(buffer_.size() - used_, bytes.size());
    std::memcpy(buffer_.data() + used_, bytes.data(), part);
    used_ += part;
    bytes.remove_prefix(part);
    if (used_ == buffer_.size()) {
      if (IoCode code = Flush(); code != IoCode::kOk) return code;
    }
  }
  return IoCode::kOk;
}

IoCode TextFileWriter::Flush() {
  if (failed_) return IoCode::kWriteFault;
  if (used_ == 0) return IoCode::kOk;
  IoCode code = WriteAll(file_, buffer_.data(), used_);
  // The count is dropped even when the write fails, since failed_ then blocks any retry.
  used_ = 0;
  if (code != IoCode::kOk) failed_ = true;
  return code;
}

IoCode TextFileWriter::Close() {
  if (!file_.IsOpen()) return IoCode::kOk;
  IoCode flushed = Flush();
  IoCode closed = CloseFile(file_);
  return flushed != IoCode::kOk ? flushed : closed;
}
