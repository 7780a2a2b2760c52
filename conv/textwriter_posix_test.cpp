// The text writer on what only POSIX systems have: a full device, links.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "conv/textwriter.h"
#include "testing/temp_dir.h"

namespace {

TEST(TextFileWriterTest, FullDeviceFailsAndStaysFailed) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full on this system";
  TempDir dir;
  std::string link = dir / "full.txt";
  ASSERT_EQ(symlink("/dev/full", link.c_str()), 0);
  // With a 300-byte buffer the first line only gathers 202 bytes. The second line fills the buffer
  // after 98 more bytes, and writing that buffer out to /dev/full fails, so this second WriteLine
  // already returns kWriteFault.
  TextFileWriter writer(300);
  ASSERT_EQ(writer.Create(Str255(link)), IoCode::kOk);
  EXPECT_EQ(writer.WriteLine(std::string(200, 'a')), IoCode::kOk) << "only gathered";
  EXPECT_EQ(writer.WriteLine(std::string(200, 'b')), IoCode::kWriteFault)
      << "the first one is written out";
  EXPECT_EQ(writer.WriteLine("c"), IoCode::kWriteFault) << "nothing after a lost line";
  EXPECT_EQ(writer.Close(), IoCode::kWriteFault);
}

TEST(TextFileWriterTest, OutputThatIsTheInputIsRefusedAndLeftAlone) {
  TempDir dir;
  std::string input = dir.Write("in.vq_", "precious");
  std::string link = dir / "out.txt";
  // The link gives the output another name for the same file as the open input, so Create has to
  // recognize the file itself, not its name, and must leave the content as it was.
  ASSERT_EQ(symlink(input.c_str(), link.c_str()), 0);
  FileHandle in;
  ASSERT_EQ(OpenForReading(Str255(input), in), IoCode::kOk);
  TextFileWriter writer;
  EXPECT_EQ(writer.Create(Str255(link), &in), IoCode::kAccessDenied);
  EXPECT_EQ(dir.Read("in.vq_"), "precious");
  CloseFile(in);
}

}  // namespace
