#ifndef TESTING_TEMP_DIR_H_
#define TESTING_TEMP_DIR_H_

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

/// A fresh directory under /tmp for one test, removed with its contents
/// when the test ends.
class TempDir {
 public:
  TempDir() {
    std::string pattern = "/tmp/velmo-test-XXXXXX";
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }

  /// The full name of `name` inside the directory.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  /// Writes `bytes` to `name` inside the directory; returns the full name.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::string full = *this / name;
    std::ofstream(full, std::ios::binary) << bytes;
    return full;
  }

  /// The bytes of `name` inside the directory (or of an absolute name).
  std::string Read(const std::string& name) const {
    std::string full = name.starts_with("/") ? name : *this / name;
    std::ifstream in(full, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};

#endif  // TESTING_TEMP_DIR_H_
