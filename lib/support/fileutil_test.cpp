#include "lib/support/fileutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = '\x1a';
constexpr std::size_t kBuffer = kLineCountBufferSize;

TEST(ExtractExtTest, TakesTheExtensionAfterTheLastSeparator) {
  struct Case {
    const char* path;
    const char* ext;
  } cases[] = {
      {"TAGS.VQ_", ".VQ_"},
      {"C:\\TAGS\\MY.TXT", ".TXT"},
      {"NOTES.TEXT", ".TEX"},
      {"A.B.C", ".B.C"},
      {"C:\\DIR.X\\FILE", ""},
      {"FILE.", "."},
      {"FILE", ""},
      {"", ""},
      {"tags.vq_", ".vq_"},
      {"FUN.VQ_X", ".VQ_"},
      {"A.B.TXT", ".B.T"},
      {"C:TAGS.TXT", ".TXT"},
      {".VQ_", ".VQ_"},
      {"DIR.X\\", ""},
      // The slash separates directories as well.
      {"dir.d/file", ""},
      {"/home/user/tags.vq_", ".vq_"},
      {"a/b.c/d.txt", ".txt"},
      {"dir.x/", ""},
      {"./x.txt", ".txt"},
      {"../t", ""},
      {"a.b/c\\d.e", ".e"},
      {"x.y\\z/w.q", ".q"},
      {"x.y/z:w.longer", ".lon"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractExt(Str255(c.path)).view(), c.ext) << "path '" << c.path << "'";
  }
}

TEST(ExtractNameTest, TakesTheNameWithoutDirectoryAndExtension) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\TAGS\\MY.TXT", "MY"},
      {"LONGFILENAME.TXT", "LONGFILE"},
      {"C:TAGS.TXT", "TAGS"},
      {"A.B.C", "A"},
      {".VQ_", ""},
      {"", ""},
      {"C:\\TAGS\\FUN.TXT", "FUN"},
      {"FUN", "FUN"},
      {"fun.vq_", "fun"},
      {"C:\\DIR.X\\FILE", "FILE"},
      {"DIR\\", ""},
      // The slash separates directories as well.
      {"/tmp/dir.x/tags.txt", "tags"},
      {"dir/", ""},
      {"a/verylongname", "verylong"},
      {"dir.d/file", "file"},
      {"./.hidden", ""},
      {"a/b\\c:d/e.f", "e"},
      {"x/y\\z.q", "z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractName(Str255(c.path)).view(), c.name) << "path '" << c.path << "'";
  }
}

// The line count as the text reading defines it, one line after the
// other: the end is tested before each line.
std::int32_t ReferenceCount(const std::string& text) {
  std::int32_t count = 0;
  std::size_t i = 0;
  while (i < text.size() && text[i] != kCtrlZ) {
    while (i < text.size() && text[i] != kCr && text[i] != kCtrlZ) ++i;
    if (i < text.size() && text[i] == kCr) {
      ++i;
      if (i < text.size() && text[i] == kLf) ++i;
    }
    ++count;
  }
  return count;
}

struct CountCase {
  std::string what;
  std::string bytes;
  std::int32_t lines;
};

void ExpectCounts(const std::vector<CountCase>& cases) {
  TempDir dir;
  for (const auto& c : cases) {
    std::string name = dir.Write("t.txt", c.bytes);
    EXPECT_EQ(CountLines(Str255(name)), c.lines) << c.what;
    // The table itself must agree with the line reading it stands for.
    EXPECT_EQ(ReferenceCount(c.bytes), c.lines) << "reference, " << c.what;
  }
}

std::string Xs(std::size_t count) { return std::string(count, 'x'); }

TEST(CountLinesTest, LineEndsAndTheEndOfTheText) {
  ExpectCounts({
      {"empty file", "", 0},
      {"a without line end", "a", 1},
      {"a CR LF", "a\r\n", 1},
      {"a CR LF b", "a\r\nb", 2},
      {"a CR LF CR LF", "a\r\n\r\n", 2},
      {"lone LFs are ordinary", "a\nb\n", 1},
      {"Ctrl-Z ends the text",
       "a\r\n\x1a"
       "b\r\n",
       1},
      {"300-byte line", Xs(300), 1},
      {"300-byte line with line end", Xs(300) + "\r\nb", 2},
      {"lone CR", "\r", 1},
      {"lone LF", "\n", 1},
      {"only Ctrl-Z", "\x1a", 0},
      {"Ctrl-Z inside a line",
       "a\x1a"
       "b\r\n",
       1},
      {"CR ends lines alone", "a\rb\r", 2},
      {"CR CR LF", "a\r\r\n", 2},
      {"only one LF belongs to the CR", "a\r\n\n", 2},
      {"LF CR", "a\n\r", 1},
      {"two empty lines", "\r\n\r\n", 2},
      {"CR then Ctrl-Z", "a\r\x1a", 1},
      {"zero bytes are ordinary", std::string("a\0b\r\n", 5), 1},
  });
}

TEST(CountLinesTest, PiecesMeetAtTheBufferBoundary) {
  ExpectCounts({
      {"CR last of a buffer, LF first of the next", Xs(kBuffer - 1) + "\r\n", 1},
      {"split CR LF, then a line", Xs(kBuffer - 1) + "\r\ny", 2},
      {"split CR LF, then a lone LF", Xs(kBuffer - 1) + "\r\n\n", 2},
      {"CR last of a buffer, a line next", Xs(kBuffer - 1) + "\ry", 2},
      {"CR last of a buffer, Ctrl-Z next",
       Xs(kBuffer - 1) + "\r\x1a"
                         "b\r",
       1},
      {"CR first of a buffer", Xs(kBuffer) + "\r", 1},
      {"CR first of a buffer, then LF", Xs(kBuffer) + "\r\n", 1},
      {"Ctrl-Z first of a buffer",
       Xs(kBuffer) + "\x1a"
                     "b\r\nc",
       1},
      {"Ctrl-Z last of a buffer",
       Xs(kBuffer - 1) + "\x1a"
                         "b\r\nc",
       1},
      {"Ctrl-Z first after a line end",
       Xs(kBuffer - 2) + "\r\n\x1a"
                         "b",
       1},
      {"line open across a buffer", Xs(kBuffer - 1) + "y", 1},
      {"only CRs, one buffer and one more", std::string(kBuffer + 1, kCr),
       static_cast<std::int32_t>(kBuffer + 1)},
      {"split CR LF in a third buffer", Xs(2 * kBuffer - 1) + "\r\n", 1},
  });
}

TEST(CountLinesTest, EveryByteTripleAroundTheBufferBoundary) {
  // Bytes kBuffer-2, kBuffer-1 and kBuffer take every combination of the
  // bytes that matter, at the end of the file or before an ordinary line.
  const char kinds[] = {'x', kCr, kLf, kCtrlZ};
  const std::string endings[] = {"", "y\r\n"};
  TempDir dir;
  for (const std::string& ending : endings) {
    for (char a : kinds) {
      for (char b : kinds) {
        for (char c : kinds) {
          std::string text = Xs(kBuffer - 2) + a + b + c + ending;
          std::string name = dir.Write("t.txt", text);
          EXPECT_EQ(CountLines(Str255(name)), ReferenceCount(text))
              << "bytes " << HexDump(std::string{a, b, c} + ending);
        }
      }
    }
  }
}

TEST(CountLinesTest, AgreesWithTheLineReadingOnRandomTexts) {
  // Texts of a few buffers, dense in line ends, with a rare Ctrl-Z.
  std::mt19937 generator(20240607);
  std::uniform_int_distribution<int> pick(0, 999);
  TempDir dir;
  for (int round = 0; round < 12; ++round) {
    std::size_t size = kBuffer * 2 + static_cast<std::size_t>(pick(generator)) * 7;
    std::string text(size, 'x');
    for (char& c : text) {
      int p = pick(generator);
      c = p < 300 ? kCr : p < 600 ? kLf : (p == 999 && round % 3 == 0) ? kCtrlZ : 'x';
    }
    std::string name = dir.Write("r.txt", text);
    EXPECT_EQ(CountLines(Str255(name)), ReferenceCount(text)) << "round " << round;
  }
}

TEST(CountLinesTest, CountsBeyondSixteenBits) {
  TempDir dir;
  std::string text;
  const int kLines = 100000;
  for (int i = 0; i < kLines - 1; ++i) {
    text += "tag number " + std::to_string(i) + (i % 3 == 0 ? "\r" : "\r\n");
  }
  text += "last line without line end";
  std::string name = dir.Write("big.txt", text);
  EXPECT_EQ(CountLines(Str255(name)), kLines);
}

TEST(CountLinesTest, FilesThatCannotBeOpenedGiveMinusOne) {
  TempDir dir;
  struct Case {
    const char* what;
    std::string name;
  } cases[] = {
      {"missing file", dir / "missing.txt"},
      {"missing directory", dir / "nodir/tags.txt"},
      {"a directory", dir.path()},
      {"the empty name", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CountLines(Str255(c.name)), -1) << c.what;
  }
}

}  // namespace
