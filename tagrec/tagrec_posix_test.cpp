// Tag record files on what only POSIX systems have: access rights of
// other users, links, a full device, a file size limit, descriptors left
// open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tagrec/tagrec.h"
#include "testing/bytes.h"
#include "testing/open_files.h"
#include "testing/tag_files.h"
#include "testing/temp_dir.h"
#include "testing/unprivileged.h"

namespace {

// The lambda is given a directory it may enter and a file it may only read, and it runs the whole
// single-tag path on that file. Tags "ab" and "c" give width 2 and 9 bytes, so 9 / 3 = 3 records
// less the header make a count of 2. Tag 1 is the record at byte 6, {1, 'c', 'b'}. Each step that
// fails returns its own code, so a nonzero result names that step.
TEST(TagRecordReaderTest, AReadOnlyFileCanBeRead) {
  TempDir dir;
  std::string name = dir / "ro.VQ_";
  ASSERT_TRUE(WriteRecordFile(name, {"ab", "c"}));
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(name.c_str(), 0444), 0);
  int result = RunUnprivileged([&name] {
    // Writing is refused to this process, so the test means something.
    if (open(name.c_str(), O_RDWR) >= 0) return 10;
    TagRecordReader reader;
    if (reader.OpenTagRecordFile(Str255(name)) != IoCode::kOk) return 1;
    LineWidth width = 0;
    std::uint64_t count = 0;
    Str255 tag;
    if (reader.ReadTagHeader(width) != IoCode::kOk || width != 2) return 2;
    if (reader.CountTagRecords(count) != IoCode::kOk || count != 2) return 3;
    if (reader.SeekTagRecord(1) != IoCode::kOk) return 4;
    if (reader.ReadTagRecord(tag) != IoCode::kOk || tag.view() != "c") return 5;
    reader.CloseTagRecordFile();
    return 0;
  });
  EXPECT_EQ(result, 0);
}

// Both names fail, one for a missing directory and one for being a directory. A failed open or
// create must release its handle itself and not leave it to the destructor.
TEST(TagRecordFileTest, FailedOpensAndCreatesLeaveNoFileOpen) {
  TempDir dir;
  std::filesystem::create_directory(dir / "sub");
  const OpenFilesWatch open_files;
  for (const std::string& name : {dir / "nodir/t.VQ_", dir / "sub"}) {
    TagRecordReader reader;
    EXPECT_NE(reader.OpenTagRecordFile(Str255(name)), IoCode::kOk) << name;
    TagRecordWriter writer;
    EXPECT_NE(writer.CreateTagRecordFile(Str255(name), 3), IoCode::kOk) << name;
    // Still alive, neither may hold a file.
    EXPECT_EQ(open_files.LeftOpen(), "") << name;
  }
}

// The output name is a link to the input, so both reach the same file. Told of the input handle,
// CreateTagRecordFile must refuse with kAccessDenied before it empties anything, and the unchanged
// bytes confirm this.
TEST(TagRecordWriterTest, TheInputIsNeverEmptied) {
  TempDir dir;
  std::string input_name = dir.Write("tags.txt", "a\r\nb\r\n");
  std::filesystem::create_symlink("tags.txt", dir / "tags.VQ_");
  FileHandle input;
  ASSERT_EQ(OpenForReading(Str255(input_name), input), IoCode::kOk);
  TagRecordWriter writer;
  EXPECT_EQ(writer.CreateTagRecordFile(Str255(dir / "tags.VQ_"), 1, &input), IoCode::kAccessDenied);
  CloseFile(input);
  EXPECT_EQ(dir.Read("tags.txt"), "a\r\nb\r\n");
}

// Every write to /dev/full fails. At width 4 each record is 5 bytes after a 5-byte header, so the
// 13107th record brings the gathered bytes to 65540, past kBlockSize, and its write returns
// kWriteFault. failed_ then holds, so later writes and the close report the fault too.
TEST(TagRecordWriterTest, AFullDiskIsAWriteFault) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TagRecordWriter writer;
  const OpenFilesWatch open_files;
  ASSERT_EQ(writer.CreateTagRecordFile(Str255("/dev/full"), 4), IoCode::kOk);
  IoCode code = IoCode::kOk;
  // Enough records that the gathered bytes must be written out.
  for (int i = 0; i < 20000 && code == IoCode::kOk; ++i) {
    code = writer.WriteTagRecord(Str255("abcd"));
  }
  EXPECT_EQ(code, IoCode::kWriteFault);
  EXPECT_EQ(writer.WriteTagRecord(Str255("x")), IoCode::kWriteFault);
  EXPECT_EQ(writer.CloseTagRecordFile(), IoCode::kWriteFault);
  EXPECT_EQ(open_files.LeftOpen(), "") << "a failed close still closes";

  // Records still gathered when the file is closed are lost as well.
  ASSERT_EQ(writer.CreateTagRecordFile(Str255("/dev/full"), 4), IoCode::kOk);
  // CreateTagRecordFile cleared failed_, and one record stays below a block, so this write
  // succeeds; only the flush at close meets the device.
  EXPECT_EQ(writer.WriteTagRecord(Str255("abcd")), IoCode::kOk);
  EXPECT_EQ(writer.CloseTagRecordFile(), IoCode::kWriteFault);
}

TEST(TagRecordWriterTest, AfterAFailureTheFileHoldsALeadingPart) {
  TempDir dir;
  std::string name = dir / "limited.VQ_";
  const int kTags = 500;
  std::string expected = Bytes({9}) + std::string(9, '\0');
  for (int i = 0; i < kTags; ++i) {
    char tag[16];
    std::snprintf(tag, sizeof tag, "tag%06d", i);
    expected += static_cast<char>(9);
    expected += tag;
  }
  // Only the child takes the file size limit, and its exit status carries an IoCode back.
  pid_t child = fork();
  if (child == 0) {
    // A file size limit of 1000 bytes stands in for a full disk.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(90);
    TagRecordWriter writer;
    if (writer.CreateTagRecordFile(Str255(name), 9) != IoCode::kOk) _exit(91);
    IoCode code = IoCode::kOk;
    // With ten bytes per record, 500 records and the header make 5010 bytes, which is under a
    // block. Every write here succeeds, and the failure comes from the flush at close.
    for (int i = 0; i < kTags && code == IoCode::kOk; ++i) {
      char tag[16];
      std::snprintf(tag, sizeof tag, "tag%06d", i);
      code = writer.WriteTagRecord(Str255(tag));
    }
    IoCode closed = writer.CloseTagRecordFile();
    _exit(code == IoCode::kOk ? static_cast<int>(closed) : static_cast<int>(code));
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(IoCode::kWriteFault));
  std::string actual = dir.Read(name);
  // Bytes up to the limit still reach the file, so it holds exactly the first 1000 expected bytes.
  // Every tag fills the width of 9, so no filler enters the expected image.
  EXPECT_EQ(actual.size(), 1000u);
  EXPECT_TRUE(SameBytes(expected.substr(0, actual.size()), actual));
}

}  // namespace
