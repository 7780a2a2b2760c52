/*
 * Tests the Windows file layer against the system's own behavior: open codes for backslash names
 * and devices, the reason kept after a failed open, reading a read-only file, refusing an output
 * that reaches the open input, emptying an existing output, and the directory search. Each test
 * works in its own TempDir, and the tests that change file attributes put normal attributes back
 * at their end.
 */
#include "lib/platform/files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "lib/platform/dirsearch.h"
#include "lib/platform/system_error.h"
#include "testing/file_codes.h"
#include "testing/temp_dir.h"

namespace {

// The name with backslashes, as a user of Windows writes it.
std::string Dos(std::string name) {
  // Only forward slashes change; drive, case and the rest of the name stay as given.
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

// NUL, alone or as a name inside the directory, opens as a device, which IsRegularFile rejects, so
// the code is kAccessDenied; a missing directory gives kPathNotFound rather than kFileNotFound.
TEST(WindowsFilesTest, DosNamesAndDevices) {
  TempDir dir;
  dir.Write("plain.txt", "x");
  ExpectOpenCodes({
      {Dos(dir / "plain.txt"), IoCode::kOk},
      {Dos(dir / "nodir/x.txt"), IoCode::kPathNotFound},
      {"NUL", IoCode::kAccessDenied},  // a device never ends
      {dir / "nul", IoCode::kAccessDenied},
  });
}

// OpenFailureReason must give back the text of the system error that OpenForReading noted, or the
// fixed text for a device; the directory itself fails inside CreateFileW with access denied.
TEST(WindowsFilesTest, AFailedOpenKeepsTheSystemsReason) {
  TempDir dir;
  struct Case {
    std::string name;
    std::string reason;
  } cases[] = {
      {Dos(dir / "missing.txt"), SystemErrorText(ERROR_FILE_NOT_FOUND)},
      {Dos(dir / "nodir/x.txt"), SystemErrorText(ERROR_PATH_NOT_FOUND)},
      {Dos(dir.path()), SystemErrorText(ERROR_ACCESS_DENIED)},
      {"NUL", "not a regular file"},
  };
  for (const auto& c : cases) {
    FileHandle file;
    EXPECT_NE(OpenForReading(Str255(c.name), file), IoCode::kOk) << c.name;
    EXPECT_EQ(OpenFailureReason(), c.reason) << c.name;
    // Keeps a case from passing only because the reason and its expectation are both empty.
    EXPECT_NE(c.reason, "") << c.name;
  }
}

TEST(WindowsFilesTest, AReadOnlyFileIsRead) {
  TempDir dir;
  std::string name = dir.Write("ro.vq_", "abc");
  // OpenForReading asks only for GENERIC_READ, so the read-only attribute must not stop the open.
  ASSERT_TRUE(SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_READONLY));
  FileHandle file;
  ASSERT_EQ(OpenForReading(Str255(name), file), IoCode::kOk);
  char buffer[3];
  EXPECT_EQ(ReadExact(file, buffer, 3), IoCode::kOk);
  EXPECT_EQ(std::string(buffer, 3), "abc");
  EXPECT_EQ(CloseFile(file), IoCode::kOk);
  SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The hard link has a name of its own but the input's volume and file index, and the backslash
// spelling is the input itself, so MayBeTheInput refuses both; the unchanged content shows the
// refusal came before SetEndOfFile.
TEST(WindowsFilesTest, CreatingTheInputItselfIsRefusedBeforeEmptyingIt) {
  TempDir dir;
  std::string input = dir.Write("in.txt", "keep me");
  std::string other_name = dir / "hard.txt";
  ASSERT_TRUE(CreateHardLinkA(other_name.c_str(), input.c_str(), nullptr));
  FileHandle in;
  ASSERT_EQ(OpenForReading(Str255(input), in), IoCode::kOk);
  FileHandle out;
  EXPECT_EQ(CreateForWriting(Str255(other_name), out, &in), IoCode::kAccessDenied);
  EXPECT_EQ(CreateForWriting(Str255(Dos(input)), out, &in), IoCode::kAccessDenied);
  // CreateForWriting resets the handle first, so a refusal leaves it closed.
  EXPECT_FALSE(out.IsOpen());
  EXPECT_EQ(dir.Read("in.txt"), "keep me");
  // With the input still open, a file of another identity is created and written normally.
  EXPECT_EQ(CreateForWriting(Str255(dir / "other.txt"), out, &in), IoCode::kOk);
  EXPECT_EQ(WriteAll(out, "new", 3), IoCode::kOk);
  EXPECT_EQ(CloseFile(out), IoCode::kOk);
  EXPECT_EQ(CloseFile(in), IoCode::kOk);
  EXPECT_EQ(dir.Read("other.txt"), "new");
}

// OPEN_ALWAYS keeps the old bytes until SetEndOfFile, so writing five bytes must leave only those
// five.
TEST(WindowsFilesTest, CreatingEmptiesAnExistingFile) {
  TempDir dir;
  std::string name = dir.Write("out.txt", "a longer text than what follows");
  FileHandle out;
  ASSERT_EQ(CreateForWriting(Str255(name), out), IoCode::kOk);
  EXPECT_EQ(WriteAll(out, "short", 5), IoCode::kOk);
  EXPECT_EQ(CloseFile(out), IoCode::kOk);
  EXPECT_EQ(dir.Read("out.txt"), "short");
  EXPECT_EQ(CreateForWriting(Str255(dir / "nodir/out.txt"), out), IoCode::kPathNotFound);
  // A directory cannot be opened for writing; its error falls to OpenErrorCode's default,
  // kAccessDenied.
  EXPECT_EQ(CreateForWriting(Str255(dir.path()), out), IoCode::kAccessDenied);
}

// DirectoryEntryExists passes the name to FindFirstFileW, so the answers are the system's: any
// case, the wildcards * and ?, directories and hidden system files all count, while an empty name
// is false before any search.
TEST(WindowsDirectorySearchTest, TheSystemsSearchDecides) {
  TempDir dir;
  std::filesystem::create_directory(dir / "sub");
  std::filesystem::create_directory(dir / "empty");
  dir.Write("notes.txt", "x");
  std::string hidden = dir.Write("secret.txt", "x");
  ASSERT_TRUE(SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  struct Case {
    std::string name;
    bool exists;
  } cases[] = {
      {dir / "notes.txt", true},
      {Dos(dir / "notes.txt"), true},
      {dir / "NOTES.TXT", true},  // names are found in any case
      {dir / "secret.txt", true},
      {dir / "sub", true},
      {dir / "*.*", true},
      {dir / "note?.txt", true},
      {dir / "*.vq_", false},
      {dir / "missing", false},
      {dir / "nodir/notes.txt", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DirectoryEntryExists(Str255(c.name)), c.exists) << c.name;
  }
  SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
