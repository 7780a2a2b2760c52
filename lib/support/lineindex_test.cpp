#include "lib/support/lineindex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "lib/support/textfile.h"
#include "testing/bytes.h"
#include "testing/models.h"
#include "testing/temp_dir.h"

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = '\x1a';
const std::string kZ(1, kCtrlZ);

std::string Xs(std::size_t count) { return std::string(count, 'x'); }

TEST(LineCounterTest, CountsTextThatArrivesInPieces) {
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
    std::uint64_t lines;
  } cases[] = {
      {"no piece", {}, 0},
      {"empty pieces", {"", ""}, 0},
      {"one line without line end", {"a"}, 1},
      {"CR LF split across two pieces", {"a\r", "\n"}, 1},
      {"split CR LF, then a line", {"a\r", "\nb"}, 2},
      {"split CR LF, then a lone LF", {"a\r", "\n\n"}, 2},
      {"split CR LF, the LF a piece of its own, then a LF", {"a\r", "\n", "\n"}, 2},
      {"CR at a piece's end, a line next", {"a\r", "b"}, 2},
      {"CR alone, then a piece of one LF", {"\r", "\n"}, 1},
      {"lone LF as a piece of its own", {"a", "\n"}, 1},
      {"LF CR across pieces", {"a\n", "\r"}, 1},
      {"CR LF in one piece, a LF in the next", {"\r\n", "\n"}, 2},
      {"CR, an ordinary byte, a LF", {"\r", "x", "\n"}, 2},
      {"Ctrl-Z as the first byte of a piece", {"a\r\n", kZ + "b\r\n", "c"}, 1},
      {"Ctrl-Z inside a line", {"ab", "c\x1a\r"}, 1},
      {"Ctrl-Z where a split line end's LF would be", {"a\r", "\x1a\n"}, 1},
      {"only line ends", {"\r\n\r\r", "\n\r"}, 4},
      {"a 300-byte line across pieces", {Xs(200), Xs(100) + "\r\n"}, 1},
      {"only line feeds", {"\n\n", "\n"}, 1},
  };
  for (const auto& c : cases) {
    std::string whole;
    for (const auto& piece : c.pieces) whole += piece;
    const model::Text text = model::ReadText(whole);
    ASSERT_EQ(text.lines.size(), c.lines) << c.what << ": the model disagrees";

    LineCounter counter;
    std::uint64_t fed = 0;
    for (const auto& piece : c.pieces) fed += counter.Feed(piece.data(), piece.size());
    EXPECT_EQ(counter.lines(), c.lines) << c.what;
    EXPECT_EQ(fed, text.end) << c.what << ": bytes of the text";
    EXPECT_EQ(counter.ended(), text.end < whole.size()) << c.what << ": ended by a Ctrl-Z";
  }
}

// Builds the index of `name` (the bytes `bytes`) and checks it against the
// model: its count, each noted start, and the start that StartAtOrBefore
// gives for every line. The lines at either end of the stretches between
// notes (no line skipped, the most lines skipped) are also read forward
// from their start.
void ExpectIndexFindsEveryLine(const std::string& name, const std::string& bytes,
                               std::size_t buffer, std::size_t capacity, const std::string& what) {
  const std::string where =
      what + ", buffer of " + std::to_string(buffer) + ", capacity " + std::to_string(capacity);
  const model::Text text = model::ReadText(bytes);
  const std::uint64_t n = text.lines.size();
  LineReader reader(buffer);
  ASSERT_EQ(reader.Open(Str255(name)), IoCode::kOk) << where;
  LineIndex index(buffer, capacity);
  ASSERT_EQ(index.Build(reader.file()), IoCode::kOk) << where;
  EXPECT_EQ(index.lines(), n) << where;

  const auto starts = index.starts();
  EXPECT_LE(starts.size(), capacity) << where;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const LineStart& s = starts[i];
    if (i > 0) {
      EXPECT_GT(s.line, starts[i - 1].line) << where << ", note " << i;
      EXPECT_GT(s.offset, starts[i - 1].offset) << where << ", note " << i;
    }
    // A start noted right after the last line end is the end of the text.
    ASSERT_GE(s.line, 1u) << where << ", note " << i;
    ASSERT_LE(s.line, n + 1) << where << ", note " << i;
    const std::uint64_t expected = s.line <= n ? text.starts[s.line - 1] : text.end;
    EXPECT_EQ(s.offset, expected) << where << ", note " << i << " for line " << s.line;
  }

  std::vector<bool> read_forward(n + 2, false);
  read_forward[1] = read_forward[n] = true;
  for (const LineStart& s : starts) read_forward[s.line - 1] = read_forward[s.line] = true;
  for (std::uint64_t line = 1; line <= n; ++line) {
    const LineStart s = index.StartAtOrBefore(line);
    ASSERT_LE(s.line, line) << where << ", line " << line;
    const bool noted = std::find(starts.begin(), starts.end(), s) != starts.end();
    ASSERT_TRUE(noted || s == LineStart{}) << where << ", line " << line;
    // The nearest: no noted start lies between it and the line.
    for (const LineStart& other : starts) {
      EXPECT_FALSE(other.line > s.line && other.line <= line) << where << ", line " << line;
    }
    if (!read_forward[line]) continue;
    ASSERT_EQ(reader.StartAt(s.offset), IoCode::kOk) << where;
    for (std::uint64_t skip = s.line; skip < line; ++skip) reader.ReadLineView();
    ASSERT_FALSE(reader.AtEnd()) << where << ", line " << line;
    EXPECT_TRUE(SameBytes(text.lines[line - 1], reader.ReadLine().view()))
        << where << ", line " << line << " from line " << s.line;
  }
  EXPECT_EQ(reader.error(), IoCode::kOk) << where;
}

TEST(LineIndexTest, CountsAndFindsLinesAtBlockAndBufferEdges) {
  // Most edges are placed for reads of 16 or 64 bytes; every case runs at
  // every buffer size, so they fall elsewhere too.
  struct Case {
    const char* what;
    std::string bytes;
    std::uint64_t lines;
  } cases[] = {
      {"empty file", "", 0},
      {"only a Ctrl-Z", "\x1a", 0},
      {"one line without line end", "a", 1},
      {"one line with its line end", "a\r\n", 1},
      {"a lone CR", "\r", 1},
      {"a lone LF", "\n", 1},
      {"lone LFs are ordinary", "a\nb\n", 1},
      {"CR ends lines alone", "a\rb\r", 2},
      {"only one LF belongs to the CR", "a\r\n\n", 2},
      {"zero bytes are ordinary", std::string("a\0b\r\n", 5), 1},
      {"CR LF split across the 16th byte", Xs(15) + "\r\nb\r\n", 2},
      {"CR LF split across the 64th byte", Xs(63) + "\r\nb", 2},
      {"split CR LF, then a lone LF", Xs(15) + "\r\n\n", 2},
      {"CR last of a read, a line next", Xs(15) + "\rb", 2},
      {"CR last of the file at a read's end", Xs(15) + "\r", 1},
      {"CR last of the file at a block's end", Xs(63) + "\r", 1},
      {"Ctrl-Z as the first byte of a block", Xs(62) + "\r\n" + kZ + "b\r\n", 1},
      {"Ctrl-Z as the first byte of the second read", Xs(14) + "\r\n" + kZ + "b", 1},
      {"Ctrl-Z right after a CR at a read's end", Xs(15) + "\r\x1a\nb", 1},
      {"Ctrl-Z inside a line", "a\r\nb" + kZ + "c\r\nd", 2},
      {"a 300-byte line across block ends", "a\r\n" + Xs(300) + "\r\nb", 3},
      {"a 300-byte line across a 256-byte read's end", Xs(200) + "\r\n" + Xs(300) + "\r\nc", 3},
      {"a 300-byte last line without line end", "a\r" + Xs(300), 2},
      {"a file of only CR LF", Repeat("\r\n", 100), 100},
      {"a file of only CR", std::string(130, kCr), 130},
      {"a file of only CR CR LF", Repeat("\r\r\n", 50), 100},
      {"a file of only line feeds", std::string(100, kLf), 1},
      {"LF CR", Repeat("a\n\r", 40), 40},
      {"many short lines", Repeat("ab\r\nc\r", 400), 800},
  };
  TempDir dir;
  for (const auto& c : cases) {
    ASSERT_EQ(model::TextLines(c.bytes).size(), c.lines) << c.what << ": the model disagrees";
    const std::string name = dir.Write("t.txt", c.bytes);
    for (std::size_t buffer : {1u, 2u, 3u, 16u, 64u, 65u, 256u, 65536u}) {
      for (std::size_t capacity : {2u, 3u, 1024u}) {
        ExpectIndexFindsEveryLine(name, c.bytes, buffer, capacity, c.what);
      }
    }
  }
}

TEST(LineIndexTest, EveryByteTripleAroundABufferEdge) {
  // The last two bytes of a read and the first of the next take every
  // combination of the bytes that matter, at the end of the file or before
  // an ordinary line.
  const char kinds[] = {'x', kCr, kLf, kCtrlZ};
  TempDir dir;
  for (std::size_t buffer : {16u, 64u}) {
    for (const std::string ending : {"", "y\r\n"}) {
      for (char a : kinds) {
        for (char b : kinds) {
          for (char c : kinds) {
            const std::string bytes = Xs(buffer - 2) + a + b + c + ending;
            const std::string name = dir.Write("t.txt", bytes);
            for (std::size_t capacity : {2u, 1024u}) {
              ExpectIndexFindsEveryLine(name, bytes, buffer, capacity,
                                        "bytes " + HexDump(std::string{a, b, c} + ending));
            }
          }
        }
      }
    }
  }
}

TEST(LineIndexTest, MatchesTheModelOnRandomTexts) {
  // Texts dense in line ends, line feeds and long lines, with a rare
  // Ctrl-Z; a fixed seed keeps the test repeatable.
  std::mt19937 random(20240607);
  TempDir dir;
  for (int round = 0; round < 30; ++round) {
    std::string bytes;
    const std::size_t size = random() % 5000;
    const std::size_t long_run = round % 4 == 0 ? 300 : 0;
    while (bytes.size() < size) {
      // clang-format off
      switch (random() % 8) {
        case 0: bytes += kCr; break;
        case 1: bytes += "\r\n"; break;
        case 2: bytes += kLf; break;
        case 3: bytes += Xs(long_run + random() % 70); break;
        default: bytes += static_cast<char>('A' + random() % 26); break;
      }
      // clang-format on
    }
    if (round % 5 == 4) bytes.insert(random() % (bytes.size() + 1), 1, kCtrlZ);
    const std::string name = dir.Write("t.txt", bytes);
    for (std::size_t buffer : {1u, 7u, 64u, 100u, 65536u}) {
      for (std::size_t capacity : {2u, 5u, 1024u}) {
        ExpectIndexFindsEveryLine(name, bytes, buffer, capacity,
                                  "random text " + std::to_string(round));
      }
    }
  }
}

TEST(LineIndexTest, NotesSpreadOverTheWholeFile) {
  // Short lines, so that every read holds a line end. When the table fills
  // and the spacing doubles, the notes must still reach the end of the
  // file: the read forward from a note to any line stays short.
  std::mt19937 random(91);
  std::string bytes;
  while (bytes.size() < 400000) bytes += Xs(5 + random() % 30) + "\r\n";
  TempDir dir;
  const std::string name = dir.Write("t.txt", bytes);
  const model::Text text = model::ReadText(bytes);
  struct Case {
    std::size_t buffer;
    std::size_t capacity;
  } cases[] = {{256, 16}, {256, 17}, {1000, 64}, {4096, 2}, {65536, 1024}};
  for (const auto& c : cases) {
    const std::string where =
        "buffer of " + std::to_string(c.buffer) + ", capacity " + std::to_string(c.capacity);
    FileHandle file;
    ASSERT_EQ(OpenForReading(Str255(name), file), IoCode::kOk);
    LineIndex index(c.buffer, c.capacity);
    ASSERT_EQ(index.Build(file), IoCode::kOk) << where;
    CloseFile(file);
    EXPECT_EQ(index.lines(), text.lines.size()) << where;
    const auto starts = index.starts();
    EXPECT_LE(starts.size(), c.capacity) << where;
    // The spacing never needs to outgrow twice the file's share of a note.
    const std::uint64_t spacing =
        std::max<std::uint64_t>(c.buffer, 2 * bytes.size() / (c.capacity - 1));
    const std::uint64_t bound = 3 * spacing + 2 * c.buffer;
    std::uint64_t last = 0;
    for (const LineStart& s : starts) {
      EXPECT_LE(s.offset - last, bound) << where << ", gap before line " << s.line;
      last = s.offset;
    }
    EXPECT_LE(text.end - last, bound) << where << ", gap to the end";
  }
}

}  // namespace
