/*
 * Writes byte strings to a temporary directory and reads them back with buffers from 1 byte to 64
 * KiB, so every line end, Ctrl-Z and long line also falls across a chunk border. Further cases
 * split a line end between two 16-byte chunks, rewind after the last line, and check the codes
 * Open returns.
 */
#include "lib/textfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace {

std::vector<std::string> ReadAllLines(const std::string& name, std::size_t buffer_size) {
  LineReader reader(buffer_size);
  EXPECT_EQ(reader.Open(Str255(name)), IoCode::kOk);
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.push_back(reader.ReadLine().str());
  EXPECT_EQ(reader.error(), IoCode::kOk);
  return lines;
}

struct LineCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;
};

std::vector<LineCase> LineCases() {
  std::string long_line(300, 'x');
  // The 255th byte is 'y', so the expected first line ends in it and shows the cut falls exactly
  // after 255 bytes.
  long_line[254] = 'y';
  return {
      {"empty file", "", {}},
      {"one line without line end", "a", {"a"}},
      {"CR LF", "a\r\n", {"a"}},
      {"two lines", "a\r\nb", {"a", "b"}},
      {"empty line counts", "a\r\n\r\n", {"a", ""}},
      {"lone CR ends a line", "a\rb\r", {"a", "b"}},
      {"lone LF is ordinary", "a\nb\n", {"a\nb\n"}},
      {"LF CR: LF belongs to the line", "a\n\rb", {"a\n", "b"}},
      {"only one LF belongs to the line end", "a\r\n\nb\r\n", {"a", "\nb"}},
      {"Ctrl-Z ends the text", "a\r\n\x1a" "b\r\n", {"a"}},
      {"Ctrl-Z inside a line", "ab\x1a" "cd\r\nef", {"ab"}},
      {"only Ctrl-Z", "\x1a", {}},
      {"300-byte line keeps 255", long_line + "\r\nnext", {long_line.substr(0, 255), "next"}},
      {"every other byte is ordinary", std::string("\0\x01\x1b\xff", 4), {std::string("\0\x01\x1b\xff", 4)}},
  };
}

TEST(LineReaderTest, FollowsTheTextFileConventionAtEveryBufferSize) {
  TempDir dir;
  for (const auto& c : LineCases()) {
    std::string name = dir.Write("t.txt", c.bytes);
    // Sizes of 254 to 256 put the 255-byte cut just before, on and just after a chunk border.
    for (std::size_t buffer : {1u, 2u, 3u, 7u, 254u, 255u, 256u, 65536u}) {
      EXPECT_EQ(ReadAllLines(name, buffer), c.lines)
          << c.what << ", buffer of " << buffer << " bytes";
    }
  }
}

TEST(LineReaderTest, LineEndSplitAcrossBuffers) {
  // CR as the last byte of one buffer and LF as the first of the next.
  TempDir dir;
  std::string name = dir.Write("t.txt", std::string(15, 'a') + "\r\n" + "b\r\n");
  // Fifteen 'a's and the carriage return fill the first 16-byte chunk, so the line feed is the
  // first byte of the second.
  EXPECT_EQ(ReadAllLines(name, 16), (std::vector<std::string>{std::string(15, 'a'), "b"}));
  // Ctrl-Z as the first byte of a buffer.
  name = dir.Write("t.txt", std::string(14, 'a') + "\r\n" + "\x1a" + "b");
  // Fourteen 'a's, CR and LF fill 16 bytes, so the Ctrl-Z opens the next chunk and Refill gives
  // back an empty one.
  EXPECT_EQ(ReadAllLines(name, 16), (std::vector<std::string>{std::string(14, 'a')}));
}

TEST(LineReaderTest, RewindStartsOver) {
  TempDir dir;
  std::string name = dir.Write("t.txt", "one\r\ntwo\r\n");
  // With 4 bytes the 10-byte file takes several chunks, so Rewind must undo a buffer and a
  // position both past the start.
  LineReader reader(4);
  ASSERT_EQ(reader.Open(Str255(name)), IoCode::kOk);
  while (!reader.AtEnd()) reader.ReadLine();
  ASSERT_EQ(reader.Rewind(), IoCode::kOk);
  ASSERT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine().view(), "one");
}

TEST(LineReaderTest, OpenFailuresCarryTheirCodes) {
  TempDir dir;
  struct Case {
    std::string name;
    IoCode code;
  } cases[] = {
      {dir / "missing.txt", IoCode::kFileNotFound},
      {dir / "nodir/missing.txt", IoCode::kPathNotFound},
      {dir.path(), IoCode::kAccessDenied},  // a directory is not a text file
      {"", IoCode::kFileNotFound},
  };
  for (const auto& c : cases) {
    LineReader reader;
    EXPECT_EQ(reader.Open(Str255(c.name)), c.code) << "'" << c.name << "'";
  }
}

}  // namespace
