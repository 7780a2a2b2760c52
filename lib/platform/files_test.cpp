/*
 * Tests the file layer on files in a temporary directory. The first test checks which IoCode each
 * kind of failed open gives. The second checks that ReadExact either fills its whole count or
 * faults, and that ReadSome returns whatever is there and 0 at the end.
 */
#include "lib/platform/files.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/file_codes.h"
#include "testing/temp_dir.h"

namespace {

TEST(FilesTest, OpenForReadingCodes) {
  TempDir dir;
  dir.Write("plain.txt", "x");
  // A name with a zero byte in it must not open plain.txt, the part before the zero; like the
  // empty name, it counts as not found.
  ExpectOpenCodes({
      {dir / "plain.txt", IoCode::kOk},
      {dir / "missing.txt", IoCode::kFileNotFound},
      {dir / "nodir/x.txt", IoCode::kPathNotFound},
      {dir.path(), IoCode::kAccessDenied},  // directories are no input
      {dir / "plain.txt" + std::string(1, '\0') + "x", IoCode::kFileNotFound},
      {"", IoCode::kFileNotFound},
  });
}

TEST(FilesTest, ReadsAreExactAndShortReadsAreFaults) {
  TempDir dir;
  FileHandle in;
  // Write returns the new file's path, which is passed straight to the open.
  ASSERT_EQ(OpenForReading(Str255(dir.Write("three.bin", "abc")), in), IoCode::kOk);
  char buffer[8];
  EXPECT_EQ(ReadExact(in, buffer, 2), IoCode::kOk);
  EXPECT_EQ(std::string(buffer, 2), "ab");
  std::uint64_t at = 0;
  EXPECT_EQ(Position(in, at), IoCode::kOk);
  EXPECT_EQ(at, 2u);
  // Only one byte is left after position 2, so asking for two is a fault rather than a short
  // success.
  EXPECT_EQ(ReadExact(in, buffer, 2), IoCode::kReadFault);
  std::uint64_t size = 0;
  EXPECT_EQ(FileSize(in, size), IoCode::kOk);
  EXPECT_EQ(size, 3u);
  // After seeking back to 1, ReadSome returns the two bytes that remain, even though the buffer
  // has room for eight.
  EXPECT_EQ(SeekTo(in, 1), IoCode::kOk);
  std::size_t got = 0;
  EXPECT_EQ(ReadSome(in, buffer, sizeof buffer, got), IoCode::kOk);
  EXPECT_EQ(std::string(buffer, got), "bc");
  EXPECT_EQ(ReadSome(in, buffer, sizeof buffer, got), IoCode::kOk);
  EXPECT_EQ(got, 0u) << "the end of the file";
  EXPECT_EQ(CloseFile(in), IoCode::kOk);
  EXPECT_FALSE(in.IsOpen());
}

}  // namespace
