/*
 * Runs the POSIX file layer against real files in a temporary directory. The tests check which
 * codes open and create return for each kind of name, that the system's reason is kept after a
 * refused open, that the open input is never created over, and that a full device gives a write
 * failure.
 */
#include "lib/platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/file_codes.h"
#include "testing/temp_dir.h"

namespace {

// The FIFO and the device both open without blocking but then fail the regular-file check. A file
// used as a directory gives ENOTDIR, which maps to a missing path.
TEST(PosixFilesTest, OnlyRegularFilesAreInputs) {
  TempDir dir;
  dir.Write("plain.txt", "x");
  std::string fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ExpectOpenCodes({
      {fifo, IoCode::kAccessDenied},                     // a FIFO would block
      {"/dev/zero", IoCode::kAccessDenied},              // a device never ends
      {dir / "plain.txt/x.txt", IoCode::kPathNotFound},  // a file used as a directory
  });
}

// The directory itself opens, then fstat sees it and EISDIR is noted. The name holding a zero byte
// is refused by NativeName before any open, with ENOENT noted.
TEST(PosixFilesTest, AFailedOpenKeepsTheSystemsReason) {
  TempDir dir;
  dir.Write("plain.txt", "x");
  std::string fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string name;
    std::string reason;
  } cases[] = {
      {dir / "missing.txt", "No such file or directory"},
      {dir / "nodir/x.txt", "No such file or directory"},
      {dir / "plain.txt/x.txt", "Not a directory"},
      {dir.path(), "Is a directory"},
      {fifo, "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {dir / "plain.txt" + std::string(1, '\0') + "x", "No such file or directory"},
  };
  for (const auto& c : cases) {
    FileHandle file;
    EXPECT_NE(OpenForReading(Str255(c.name), file), IoCode::kOk) << c.name;
    EXPECT_EQ(OpenFailureReason(), c.reason) << c.name;
  }
}

TEST(PosixFilesTest, CreateForWritingCodes) {
  TempDir dir;
  struct Case {
    std::string name;
    IoCode code;
  } cases[] = {
      {dir / "new.txt", IoCode::kOk},
      {dir / "nodir/new.txt", IoCode::kPathNotFound},
      {dir.path(), IoCode::kAccessDenied},
      {std::string(300, 'n'), IoCode::kOk},  // cut to 255 bytes, still a valid name
  };
  // The names here have no slash, so they resolve against the working directory, which stays the
  // temporary one until the loop ends.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  for (const auto& c : cases) {
    FileHandle file;
    EXPECT_EQ(CreateForWriting(Str255(c.name), file), c.code) << c.name;
    CloseFile(file);
  }
  EXPECT_EQ(access(std::string(255, 'n').c_str(), F_OK), 0);
  std::filesystem::current_path(previous);
}

TEST(PosixFilesTest, CreatingTheInputItselfIsRefusedBeforeEmptyingIt) {
  TempDir dir;
  std::string input = dir.Write("in.txt", "keep me");
  ASSERT_EQ(symlink(input.c_str(), (dir / "link.txt").c_str()), 0);
  FileHandle in;
  ASSERT_EQ(OpenForReading(Str255(input), in), IoCode::kOk);
  FileHandle out;
  // The link resolves to the input, whose device and inode match, so the create fails before
  // ftruncate and the text survives.
  EXPECT_EQ(CreateForWriting(Str255(dir / "link.txt"), out, &in), IoCode::kAccessDenied);
  EXPECT_FALSE(out.IsOpen());
  EXPECT_EQ(dir.Read("in.txt"), "keep me");
  EXPECT_EQ(CreateForWriting(Str255(dir / "other.txt"), out, &in), IoCode::kOk);
  CloseFile(out);
  CloseFile(in);
}

TEST(PosixFilesTest, AFullDeviceIsAWriteFault) {
  FileHandle full;
  ASSERT_EQ(CreateForWriting(Str255("/dev/full"), full), IoCode::kOk);
  // /dev/full is no regular file, so nothing is truncated, but every write to it fails with an
  // error other than EINTR.
  EXPECT_EQ(WriteAll(full, "x", 1), IoCode::kWriteFault);
  CloseFile(full);
}

}  // namespace
