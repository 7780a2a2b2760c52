#include "lib/support/textfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "testing/bytes.h"
#include "testing/models.h"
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
  long_line[254] = 'y';
  // clang-format off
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
      // Line ends are found 64 bytes at a time: ends on both sides of a
      // block's edge, and more of them in one block than the usual two.
      {"CR as byte 63, LF as byte 64", std::string(63, 'a') + "\r\nb", {std::string(63, 'a'), "b"}},
      {"CR as byte 64", std::string(64, 'a') + "\r\nb", {std::string(64, 'a'), "b"}},
      {"CR as byte 62, LF as byte 63", std::string(62, 'a') + "\r\nb", {std::string(62, 'a'), "b"}},
      {"five line ends in a block", "a\rb\r\nc\rd\r\re", {"a", "b", "c", "d", "", "e"}},
      {"only line ends", "\r\r\r\n\r", {"", "", "", ""}},
      {"70 empty lines", Repeat("\r\n", 70), std::vector<std::string>(70, "")},
      {"lines of 63, 64 and 65 bytes",
       std::string(63, 'a') + "\r\n" + std::string(64, 'b') + "\r\n" + std::string(65, 'c'),
       {std::string(63, 'a'), std::string(64, 'b'), std::string(65, 'c')}},
      {"255 and 256 bytes keep 255",
       std::string(255, 'a') + "\r" + std::string(256, 'b') + "\r",
       {std::string(255, 'a'), std::string(255, 'b')}},
      {"Ctrl-Z as byte 64", std::string(62, 'a') + "\r\n\x1a" "b\r\n", {std::string(62, 'a')}},
      {"Ctrl-Z right after a CR", std::string(63, 'a') + "\r\x1a\n", {std::string(63, 'a')}},
  };
  // clang-format on
}

// Every way of reading a text must agree with the lines it holds.
void ExpectEveryReadingGives(const std::string& name, std::size_t buffer,
                             const std::vector<std::string>& lines, const std::string& what) {
  std::string where = what + ", buffer of " + std::to_string(buffer) + " bytes";
  EXPECT_EQ(ReadAllLines(name, buffer), lines) << where;

  LineReader reader(buffer);
  ASSERT_EQ(reader.Open(Str255(name)), IoCode::kOk) << where;
  std::vector<std::string> viewed;
  while (!reader.AtEnd()) {
    std::string_view line = reader.ReadLineView().view();
    // The 255 bytes from the line's start can be read (the sanitizer build
    // checks that they lie in the reader's memory).
    char readable[255];
    std::memcpy(readable, line.data(), sizeof readable);
    viewed.emplace_back(readable, line.size());
  }
  EXPECT_EQ(viewed, lines) << where << ", ReadLineView";

  // LongestLine from the start, and from after each of the first lines.
  for (std::size_t first = 0; first <= std::min<std::size_t>(lines.size(), 3); ++first) {
    ASSERT_EQ(reader.Rewind(), IoCode::kOk) << where;
    for (std::size_t i = 0; i < first; ++i) reader.ReadLineView();
    const std::size_t longest =
        model::LongestLine({lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end()});
    EXPECT_EQ(reader.LongestLine(), longest) << where << ", LongestLine after " << first;
    EXPECT_TRUE(reader.AtEnd()) << where << ", LongestLine after " << first;
    EXPECT_EQ(reader.error(), IoCode::kOk) << where;
  }
}

TEST(LineReaderTest, FollowsTheTextFileConventionAtEveryBufferSize) {
  TempDir dir;
  for (const auto& c : LineCases()) {
    ASSERT_EQ(model::TextLines(c.bytes), c.lines) << c.what << ": the model disagrees";
    std::string name = dir.Write("t.txt", c.bytes);
    for (std::size_t buffer : {1u, 2u, 3u, 7u, 63u, 64u, 65u, 128u, 254u, 255u, 256u, 65536u}) {
      ExpectEveryReadingGives(name, buffer, c.lines, c.what);
    }
  }
}

TEST(LineReaderTest, MatchesTheConventionOnRandomTexts) {
  // Texts dense in line ends, line feeds and long lines, so that every
  // placement at block and buffer edges turns up; a fixed seed keeps the
  // test repeatable.
  std::mt19937 random(91);
  TempDir dir;
  for (int round = 0; round < 40; ++round) {
    std::string bytes;
    std::size_t size = random() % 3000;
    std::size_t long_run = round % 4 == 0 ? 300 : 0;  // lines beyond 255 bytes
    while (bytes.size() < size) {
      // clang-format off
      switch (random() % 8) {
        case 0: bytes += '\r'; break;
        case 1: bytes += "\r\n"; break;
        case 2: bytes += '\n'; break;
        case 3: bytes += std::string(long_run + random() % 70, 'a' + round % 26); break;
        default: bytes += static_cast<char>('A' + random() % 26); break;
      }
      // clang-format on
    }
    if (round % 5 == 4) bytes.insert(random() % (bytes.size() + 1), "\x1a");
    std::string name = dir.Write("t.txt", bytes);
    std::string what = "random text " + std::to_string(round);
    for (std::size_t buffer : {1u, 5u, 64u, 100u, 65536u}) {
      ExpectEveryReadingGives(name, buffer, model::TextLines(bytes), what);
    }
  }
}

TEST(LineReaderTest, LineEndSplitAcrossBuffers) {
  // CR as the last byte of one buffer and LF as the first of the next.
  TempDir dir;
  std::string name = dir.Write("t.txt", std::string(15, 'a') + "\r\n" + "b\r\n");
  EXPECT_EQ(ReadAllLines(name, 16), (std::vector<std::string>{std::string(15, 'a'), "b"}));
  // Ctrl-Z as the first byte of a buffer.
  name = dir.Write("t.txt", std::string(14, 'a') + "\r\n" + "\x1a" + "b");
  EXPECT_EQ(ReadAllLines(name, 16), (std::vector<std::string>{std::string(14, 'a')}));
}

TEST(LineReaderTest, RewindStartsOver) {
  TempDir dir;
  std::string name = dir.Write("t.txt", "one\r\ntwo\r\n");
  LineReader reader(4);
  ASSERT_EQ(reader.Open(Str255(name)), IoCode::kOk);
  while (!reader.AtEnd()) reader.ReadLine();
  ASSERT_EQ(reader.Rewind(), IoCode::kOk);
  ASSERT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine().view(), "one");
}

TEST(LineReaderTest, StartAtGoesOnFromALineStart) {
  // From the start of each line, the reader gives that line and the ones
  // after it, also after it has met the end of the text (a Ctrl-Z) or has
  // lines of another buffer at hand.
  const std::string text = "one\r\n" + std::string(300, 't') + "\rthree\r\n\nfour\x1a" + "five\r\n";
  const std::vector<std::string> lines = {"one", std::string(255, 't'), "three", "\nfour"};
  const std::uint64_t starts[] = {0, 5, 306, 313};
  ASSERT_EQ(model::TextLines(text), lines) << "the model disagrees";
  TempDir dir;
  const std::string name = dir.Write("t.txt", text);
  for (std::size_t buffer : {1u, 4u, 64u, 65536u}) {
    LineReader reader(buffer);
    ASSERT_EQ(reader.Open(Str255(name)), IoCode::kOk);
    for (std::size_t first : {3u, 1u, 0u, 2u, 3u}) {
      if (first % 2 == 1) {
        while (!reader.AtEnd()) reader.ReadLineView();
      }
      ASSERT_EQ(reader.StartAt(starts[first]), IoCode::kOk);
      std::vector<std::string> rest;
      while (!reader.AtEnd()) rest.push_back(reader.ReadLine().str());
      const std::vector<std::string> expected(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                              lines.end());
      EXPECT_EQ(rest, expected) << "from line " << first + 1 << ", buffer of " << buffer;
    }
  }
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
