#ifndef FUZZ_SUPPORT_H_
#define FUZZ_SUPPORT_H_

#include <sys/resource.h>
#include <cstddef>

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/base/io_status.h"

// What every fuzz target shares: failing with a readable report, a private
// scratch folder for the files a target works on, and small file helpers.

/// Reports a broken invariant on standard error and aborts, so that
/// libFuzzer keeps the input that broke it.
[[noreturn]] void FuzzFail(const char* file, int line, const char* condition,
                           const std::string& detail);

/// Checks an invariant; `detail` is only evaluated when it fails.
#define FUZZ_CHECK(condition, detail)                                   \
  do {                                                                  \
    if (!(condition)) FuzzFail(__FILE__, __LINE__, #condition, detail); \
  } while (0)

/// The bytes as hex, for reports.
std::string Hex(std::string_view bytes);

/// Where two byte strings first differ, with both sides around that point.
std::string Difference(std::string_view expected, std::string_view actual);

/// A text with its bytes escaped, for reports.
std::string Quoted(std::string_view text);

/// The absolute path of a folder made for this process alone, removed with
/// everything in it when the process exits normally.
const std::string& ScratchDir();

/// The absolute path of `name` in the scratch folder.
std::string ScratchPath(std::string_view name);

/// Makes the scratch folder the current directory. The fuzzer's own paths
/// (corpus folders, the dictionary, the artifact prefix) are made absolute
/// first, so that they still name what they named; without an artifact
/// prefix, findings land in the directory the fuzzer was started in. For
/// LLVMFuzzerInitialize, which may change the arguments.
void EnterScratchDir(int* argc, char*** argv);

/// Replaces the file at `path` by one holding `bytes`.
void WriteFileBytes(const std::string& path, std::string_view bytes);

/// The bytes of the file at `path`; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes);

/// Removes `path` and, for a folder, everything in it; no error if absent.
void RemoveTree(const std::string& path);

/// Removes everything in the folder `path`, which stays.
void EmptyFolder(const std::string& path);

/// "ok", or the code and the step of a failure, for messages.
std::string Describe(const IoStatus& status);

/// While it lives, no file of this process may grow beyond `limit` bytes,
/// a disk that fills up where a target wants it; 0 sets no limit.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t limit);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
};

/// Reads an input from the front, a byte or a few at a time; past its end
/// every read gives zeros.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  /// Two bytes, the first one high.
  std::uint16_t Word() {
    const std::uint16_t high = Byte();
    return static_cast<std::uint16_t>(high << 8 | Byte());
  }
  /// Four bytes, the first one highest.
  std::uint32_t Quad() {
    const std::uint32_t high = Word();
    return high << 16 | Word();
  }
  /// The rest of the input.
  std::string_view Rest() {
    std::string_view rest(reinterpret_cast<const char*>(data_) + at_, size_ - at_);
    at_ = size_;
    return rest;
  }
  bool empty() const { return at_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

/// A small, fast generator for data derived from an input (splitmix64).
class DataGenerator {
 public:
  explicit DataGenerator(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  /// A number from 0 to n-1 (n at least 1); not exactly uniform, which
  /// test data does not need.
  std::uint64_t Below(std::uint64_t n) { return Next() % n; }

 private:
  std::uint64_t state_;
};

#endif  // FUZZ_SUPPORT_H_
