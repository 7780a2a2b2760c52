// FileExists on what only POSIX file systems have: links, dot files,
// case-sensitive names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lib/support/fileutil.h"
#include "testing/temp_dir.h"

namespace {

// A directory tree with every kind of entry that FileExists tells apart.
class FileExistsTest : public testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::create_directory(dir_ / "sub");
    dir_.Write("sub/inner.txt", "x");
    dir_.Write(".hidden", "x");
    dir_.Write("notes.txt", "x");
    dir_.Write("README", "x");
    fs::create_symlink("nowhere", dir_ / "dangling");
    fs::create_symlink("notes.txt", dir_ / "good");
    fs::create_directory(dir_ / "nodot");
    dir_.Write("nodot/NAME", "x");
    fs::create_directory(dir_ / "empty");
    fs::create_directory(dir_ / "linkonly");
    fs::create_symlink("nowhere", dir_ / "linkonly/broken");
    fs::create_directory(dir_ / "lit*");
    dir_.Write("lit*/f", "x");
  }

  TempDir dir_;
};

TEST_F(FileExistsTest, NamesAndPatterns) {
  struct Case {
    std::string name;  // inside the temporary directory
    bool exists;
  } cases[] = {
      {"sub", true},
      {"sub/", true},
      {"sub/inner.txt", true},
      {".hidden", true},
      {"notes.txt", true},
      {"README", true},
      {"good", true},
      {"missing", false},
      {"nodir/notes.txt", false},
      {"notes.txt/", false},
      {"dangling", false},
      {"NOTES.TXT", false},
      // Wildcards in the last component.
      {"nodot/*.*", true},
      {"nodot/*", true},
      {"nodot/N?ME", true},
      {"nodot/N?E", false},
      {"notes.tx?", true},
      {"notes.t?", false},
      {"?otes.txt", true},
      {"*.txt", true},
      {"*.TXT", false},
      {".h*", true},
      {"*hidden", true},
      {"empty/*.*", false},
      {"empty/*", false},
      {"empty/.*", false},
      {"empty/?", false},
      {"linkonly/*", false},
      {"nodir/*.*", false},
      // Wildcards in a directory component match nothing, even a
      // directory that carries the wildcard in its name.
      {"s?b/inner.txt", false},
      {"s*/inner.txt", false},
      {"s*/*", false},
      {"lit*/f", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileExists(Str255(dir_ / c.name)), c.exists) << "name '" << c.name << "'";
  }
}

TEST_F(FileExistsTest, OddNames) {
  EXPECT_FALSE(FileExists(Str255("")));
  EXPECT_TRUE(FileExists(Str255("/")));
  EXPECT_TRUE(FileExists(Str255("/tm?")));
  // The file system cannot hold a zero byte in a name.
  std::string with_zero = dir_ / "notes.txt";
  with_zero += std::string(1, '\0') + "x";
  EXPECT_FALSE(FileExists(Str255(with_zero)));
  std::string pattern_with_zero = dir_ / "*";
  pattern_with_zero += std::string(1, '\0');
  EXPECT_FALSE(FileExists(Str255(pattern_with_zero)));
}

TEST_F(FileExistsTest, LongNamesReachTheFileSystemWhole) {
  std::string long_dir(120, 'd');
  std::filesystem::create_directory(dir_ / long_dir);
  std::string name = dir_.Write(long_dir + "/tags.txt", "x");
  ASSERT_GT(name.size(), 79u);
  ASSERT_LE(name.size(), 255u);
  EXPECT_TRUE(FileExists(Str255(name)));
  EXPECT_TRUE(FileExists(Str255(dir_ / (long_dir + "/*.*"))));
  EXPECT_FALSE(FileExists(Str255(dir_ / (long_dir + "/tags.tx"))));
}

TEST_F(FileExistsTest, NamesWithoutDirectoryAreInTheCurrentDirectory) {
  // Each test runs in a process of its own, so changing the directory
  // touches nothing else.
  auto saved = std::filesystem::current_path();
  std::filesystem::current_path(dir_ / "nodot");
  EXPECT_TRUE(FileExists(Str255("*.*")));
  EXPECT_TRUE(FileExists(Str255("NAME")));
  EXPECT_TRUE(FileExists(Str255("N*")));
  EXPECT_FALSE(FileExists(Str255("X*")));
  std::filesystem::current_path(dir_ / "empty");
  EXPECT_FALSE(FileExists(Str255("*.*")));
  EXPECT_TRUE(FileExists(Str255(".")));
  std::filesystem::current_path(saved);
}

}  // namespace
