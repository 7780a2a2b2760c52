#ifndef CONV_TEXTWRITER_H_
#define CONV_TEXTWRITER_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "lib/base/str.h"
#include "lib/platform/files.h"

/// Writes a text file line by line, each line's bytes followed by CR LF and
/// nothing at the end. The bytes are gathered in a buffer that goes out
/// whenever it is full, so the file grows in whole blocks, and after a
/// failure it holds a leading part of what was written.
class TextFileWriter {
 public:
  static constexpr std::size_t kDefaultBufferSize = 64 * 1024;

  explicit TextFileWriter(std::size_t buffer_size = kDefaultBufferSize);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  /// Creates `name`, or empties the file of that name. When `input` is
  /// given and `name` reaches that same file, nothing is emptied and the
  /// result is kAccessDenied.
  IoCode Create(const Str255& name, const FileHandle* input = nullptr);

  /// Adds `line` and its line end. kWriteFault once anything failed to
  /// reach the file: the lines after a lost one are lost as well.
  IoCode WriteLine(std::string_view line);

  /// Writes out what is gathered.
  IoCode Flush();

  /// Writes out what is gathered and closes the file; the file is closed
  /// afterwards whatever happens. kWriteFault when anything was lost.
  IoCode Close();

 private:
  // Adds bytes behind what is gathered, writing out every full buffer.
  IoCode Put(std::string_view bytes);

  FileHandle file_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

#endif  // CONV_TEXTWRITER_H_
