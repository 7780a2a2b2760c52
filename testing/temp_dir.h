#ifndef TESTING_TEMP_DIR_H_
#define TESTING_TEMP_DIR_H_

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

/// A fresh directory in the system's folder for temporary files, for one
/// test, removed with its contents when the test ends. Its name uses "/"
/// throughout, which every system the programs run on takes.
class TempDir {
 public:
  TempDir() {
    namespace fs = std::filesystem;
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (;;) {
      fs::path dir = fs::temp_directory_path() / ("velmo-test-" + std::to_string(random()));
      std::error_code error;
      if (fs::create_directory(dir, error)) {
        path_ = dir.generic_string();
        return;
      }
      if (error) throw fs::filesystem_error("cannot make a test folder", dir, error);
    }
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
    std::string full = std::filesystem::path(name).is_absolute() ? name : *this / name;
    std::ifstream in(full, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};

#endif  // TESTING_TEMP_DIR_H_
