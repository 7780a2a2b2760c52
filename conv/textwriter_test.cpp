/*
 * Checks the writer's bytes as read back from a temporary folder: CR LF after every line with
 * every byte kept, order across buffer boundaries, nothing on disk before a write-out, and a
 * longer existing file emptied by Create.
 */
#include "conv/textwriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace {

TEST(TextFileWriterTest, EveryLineEndsInCarriageReturnLineFeed) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string bytes;
  };
  const Case cases[] = {
      {"no line", {}, ""},
      {"one empty line", {""}, "\r\n"},
      {"lines as given", {"ab", "", "c"}, "ab\r\n\r\nc\r\n"},
      {"every byte kept", {std::string("\0\n\x1a\xff", 4)}, std::string("\0\n\x1a\xff\r\n", 6)},
      {"255 bytes", {std::string(255, 'x')}, std::string(255, 'x') + "\r\n"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    std::string name = dir / "out.txt";
    TextFileWriter writer;
    ASSERT_EQ(writer.Create(Str255(name)), IoCode::kOk) << c.what;
    for (const auto& line : c.lines) EXPECT_EQ(writer.WriteLine(line), IoCode::kOk) << c.what;
    EXPECT_EQ(writer.Close(), IoCode::kOk) << c.what;
    std::string actual = dir.Read("out.txt");
    EXPECT_TRUE(SameBytes(c.bytes, actual)) << c.what;
  }
}

TEST(TextFileWriterTest, LinesAcrossBufferBoundariesArriveInOrder) {
  TempDir dir;
  // Sizes of 1 to 3 force write-outs inside most lines, and 257 and 258 lie around the 257 bytes
  // of a 255-byte line with its CR LF.
  for (std::size_t buffer : {1u, 2u, 3u, 257u, 258u, 4096u}) {
    std::string expected;
    TextFileWriter writer(buffer);
    ASSERT_EQ(writer.Create(Str255(dir / "out.txt")), IoCode::kOk);
    for (int i = 0; i < 500; ++i) {
      // Lengths run from 0 to 255 in a scattered order, for example i = 37 gives 259 % 256 = 3
      // bytes of 'l'.
      std::string line(static_cast<std::size_t>(i * 7 % 256), static_cast<char>('a' + i % 26));
      if (line.size() > 255) line.resize(255);
      ASSERT_EQ(writer.WriteLine(line), IoCode::kOk);
      expected += line + "\r\n";
    }
    ASSERT_EQ(writer.Close(), IoCode::kOk);
    std::string actual = dir.Read("out.txt");
    ASSERT_EQ(actual.size(), expected.size()) << "buffer of " << buffer;
    EXPECT_TRUE(actual == expected) << "buffer of " << buffer;
  }
}

TEST(TextFileWriterTest, GatheredLinesReachTheFileOnlyWhenWrittenOut) {
  TempDir dir;
  TextFileWriter writer;
  ASSERT_EQ(writer.Create(Str255(dir / "out.txt")), IoCode::kOk);
  ASSERT_EQ(writer.WriteLine("one"), IoCode::kOk);
  // The five bytes of "one" and its CR LF sit in the 64 KiB default buffer, so the file stays
  // empty until Flush.
  EXPECT_EQ(dir.Read("out.txt"), "");
  ASSERT_EQ(writer.Flush(), IoCode::kOk);
  EXPECT_EQ(dir.Read("out.txt"), "one\r\n");
  ASSERT_EQ(writer.WriteLine("two"), IoCode::kOk);
  ASSERT_EQ(writer.Close(), IoCode::kOk);
  EXPECT_EQ(dir.Read("out.txt"), "one\r\ntwo\r\n");
}

TEST(TextFileWriterTest, ExistingFileIsReplaced) {
  TempDir dir;
  std::string name = dir.Write("out.txt", std::string(1000, 'z'));
  TextFileWriter writer;
  ASSERT_EQ(writer.Create(Str255(name)), IoCode::kOk);
  ASSERT_EQ(writer.WriteLine("new"), IoCode::kOk);
  ASSERT_EQ(writer.Close(), IoCode::kOk);
  EXPECT_EQ(dir.Read("out.txt"), "new\r\n");
}

}  // namespace
