#include "show/pick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "lib/platform/random.h"
#include "tagrec/tagrec.h"
#include "testing/bytes.h"
#include "testing/models.h"
#include "testing/tag_files.h"
#include "testing/temp_dir.h"

namespace {

// A tag drawn from `name`, which must not fail.
std::string Pick(const std::string& name) {
  Str255 tag = "unchanged";
  IoStatus status = PickRandomTag(Str255(name), tag);
  EXPECT_TRUE(status.ok()) << name << ": " << RuntimeErrorLine(status);
  return tag.str();
}

// Pearson's statistic of `counts` against equal chances for each.
double ChiSquare(const std::vector<int>& counts) {
  double total = 0;
  for (int n : counts) total += n;
  const double expected = total / static_cast<double>(counts.size());
  double statistic = 0;
  for (int n : counts) statistic += (n - expected) * (n - expected) / expected;
  return statistic;
}

// The chi-square value that 2 degrees of freedom exceed with chance 0.001.
constexpr double kChiSquare2Df999 = 13.82;

// The tag numbered `n` of the large files below.
std::string NumberedTag(int n) {
  char text[32];
  std::snprintf(text, sizeof text, "Tag number %06d", n);
  return text;
}

// The number of a tag made by NumberedTag, or -1 for any other text.
int TagNumber(const std::string& tag) {
  if (tag.size() != 17 || !tag.starts_with("Tag number ")) return -1;
  const int n = std::atoi(tag.c_str() + 11);
  return NumberedTag(n) == tag ? n : -1;
}

class PickTest : public ::testing::Test {
 protected:
  void SetUp() override { SeedRandom(19960205); }
  TempDir dir_;
};

TEST_F(PickTest, ExtensionDecidesTheKindOfFile) {
  // The bytes of a record file of width 10 holding one tag. Read as a
  // text file they are one line, since they hold no carriage return.
  std::string record_bytes = std::string(1, '\x0A') + std::string(10, '\0') + '\x0A' + "Record tag";
  ASSERT_EQ(record_bytes.size(), 22u);
  std::filesystem::create_directory(dir_ / "DIR.VQ_");
  struct Case {
    std::string name;
    bool record_file;
  } cases[] = {
      {"TAGS.VQ_", true},      {"tags.vq_", true},      {"Tags.Vq_", true},
      {"TAGS.VQ_X", true},  // the extension is cut to four characters
      {"TAGS.TXT", false},     {"TAGS", false},         {"TAGS.VQ", false},
      {"TAGS.VQX", false},     {"TAGS.VQ_.TXT", true},   // the extension starts at the first dot
      {"TAGS.TXT.VQ_", false}, {"DIR.VQ_/TAGS", false},  // a dotted directory gives no extension
  };
  for (const auto& c : cases) {
    const std::string name = dir_.Write(c.name, record_bytes);
    const std::string expected = c.record_file ? "Record tag" : record_bytes;
    const std::string tag = Pick(name);
    EXPECT_TRUE(SameBytes(expected, tag)) << c.name;
  }
}

TEST_F(PickTest, NoTagGivesTheEmptyTag) {
  struct Case {
    std::string what;
    std::string name;   // relative to the test directory, unless absent
    std::string bytes;  // the file's content; no file when `absent`
    bool absent;
  } cases[] = {
      {"missing text file", "NOSUCH.TXT", "", true},
      {"missing record file", "NOSUCH.VQ_", "", true},
      {"missing directory", "NODIR/TAGS.TXT", "", true},
      {"empty text file", "EMPTY.TXT", "", false},
      {"text file of a Ctrl-Z", "CTRLZ.TXT", "\x1A", false},
      {"text file that starts with a Ctrl-Z", "HIDDEN.TXT",
       "\x1A"
       "Hidden tag\r\n",
       false},
      {"record file of the single byte 00", "ZERO.VQ_", std::string(1, '\0'), false},
      {"record file of a header of width 10", "HEADER.VQ_", "\x0A" + std::string(10, '\0'), false},
      {"record file of a header and part of a record", "PART.VQ_",
       "\x0A" + std::string(10, '\0') +
           "\x05"
           "abcd",
       false},
  };
  for (const auto& c : cases) {
    if (!c.absent) dir_.Write(c.name, c.bytes);
    for (int draw = 0; draw < 3; ++draw) EXPECT_EQ(Pick(dir_ / c.name), "") << c.what;
  }
  EXPECT_EQ(Pick(""), "") << "empty name";
}

TEST_F(PickTest, OneLineTextFileGivesItsLineEveryTime) {
  const std::string long_line = [] {
    std::string line;
    for (int i = 0; i < 300; ++i) line += static_cast<char>('A' + i % 26);
    return line;
  }();
  struct Case {
    std::string what;
    std::string bytes;
    std::string tag;
  } cases[] = {
      {"line with its line end", "The quick brown fox\r\n", "The quick brown fox"},
      {"last line without a line end", "No line end", "No line end"},
      {"a lone line feed is a character", "a\nb\r\n", "a\nb"},
      {"a Ctrl-Z ends the text",
       "Only this\r\n\x1A"
       "Not this\r\n",
       "Only this"},
      {"an empty line", "\r\n", ""},
      {"a line of 300 characters gives its first 255", long_line + "\r\n",
       long_line.substr(0, 255)},
  };
  for (const auto& c : cases) {
    const std::string name = dir_.Write("ONE.TXT", c.bytes);
    for (int draw = 0; draw < 5; ++draw) EXPECT_EQ(Pick(name), c.tag) << c.what;
  }
}

TEST_F(PickTest, RestOfALongLineIsSkipped) {
  const std::string long_line = std::string(255, 'x') + std::string(45, 'y');
  const std::string name = dir_.Write("LONG.TXT", model::TextFile({long_line, "Second line"}));
  std::map<std::string, int> seen;
  for (int draw = 0; draw < 60; ++draw) ++seen[Pick(name)];
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_GT(seen[std::string(255, 'x')], 0);
  EXPECT_GT(seen["Second line"], 0);
}

TEST_F(PickTest, OneTagRecordFileGivesItsTagWhole) {
  const std::string full = [] {
    std::string tag;
    for (int i = 0; i < 255; ++i) tag += static_cast<char>(' ' + i % 95);
    return tag;
  }();
  const std::string cases[] = {
      "x", "A tag of ordinary length",
      full,                                       // the widest a tag can be
      std::string("CR\rLF\nNUL") + '\0' + "end",  // record tags are bytes
  };
  for (const auto& tag : cases) {
    const std::string name = dir_ / "ONE.VQ_";
    ASSERT_TRUE(WriteRecordFile(name, {tag}));
    for (int draw = 0; draw < 5; ++draw) {
      const std::string got = Pick(name);
      EXPECT_TRUE(SameBytes(tag, got));
    }
  }
}

TEST_F(PickTest, ThreeTagsAreDrawnWithEqualChance) {
  const std::vector<std::string> tags = {"Alpha", "Bravo is the second tag",
                                         "Charlie, the third and the longest"};
  const std::string text_file = dir_.Write("THREE.TXT", model::TextFile(tags));
  const std::string record_file = dir_ / "THREE.VQ_";
  ASSERT_TRUE(WriteRecordFile(record_file, tags));
  constexpr int kDraws = 30000;
  for (const std::string& name : {text_file, record_file}) {
    std::vector<int> counts(tags.size(), 0);
    int others = 0;
    for (int draw = 0; draw < kDraws; ++draw) {
      const std::string tag = Pick(name);
      auto found = std::find(tags.begin(), tags.end(), tag);
      if (found == tags.end()) {
        ++others;
      } else {
        ++counts[static_cast<std::size_t>(found - tags.begin())];
      }
    }
    EXPECT_EQ(others, 0) << name;
    EXPECT_LT(ChiSquare(counts), kChiSquare2Df999)
        << name << ": " << counts[0] << ", " << counts[1] << ", " << counts[2];
  }
}

TEST_F(PickTest, LargeFilesGiveTagsBeyond65536) {
  constexpr int kTags = 100000;
  std::vector<std::string> tags;
  tags.reserve(kTags);
  for (int n = 1; n <= kTags; ++n) tags.push_back(NumberedTag(n));
  const std::string text_file = dir_.Write("LARGE.TXT", model::TextFile(tags));
  const std::string record_file = dir_ / "LARGE.VQ_";
  ASSERT_TRUE(WriteRecordFile(record_file, tags));
  for (const std::string& name : {text_file, record_file}) {
    // A third of the tags lie beyond 65,536: a draw confined to 16-bit
    // counts would never reach them.
    int highest = 0;
    int draws = 0;
    for (; draws < 2000 && highest <= 65536; ++draws) {
      const std::string tag = Pick(name);
      const int n = TagNumber(tag);
      ASSERT_GE(n, 1) << name << ": drew '" << tag << "'";
      ASSERT_LE(n, kTags) << name;
      highest = std::max(highest, n);
    }
    EXPECT_GT(highest, 65536) << name << " after " << draws << " draws";
  }
}

TEST_F(PickTest, EachDrawValueGivesItsLine) {
  // A file of several read buffers whose edges fall on a split CR LF, a
  // long line, a CR before an ordinary byte and a lone LF; the text ends at
  // a Ctrl-Z. Whatever the draw value r, the tag is line r, and the draw is
  // the only one the pick makes.
  std::string text;
  int number = 0;
  const auto lines_up_to = [&](std::size_t end) {
    while (text.size() + 40 < end) text += "tag " + std::to_string(++number) + "\r\n";
    text += "last before " + std::to_string(end);
    text += std::string(end - text.size(), '.');
  };
  constexpr std::size_t kBuffer = 64 * 1024;
  lines_up_to(kBuffer - 1);
  text += "\r\n";
  lines_up_to(2 * kBuffer - 100);
  text += "\r" + std::string(300, 'L') + "\r\n";
  lines_up_to(3 * kBuffer - 1);
  text += "\rafter a lone CR\r\n";
  lines_up_to(4 * kBuffer - 1);
  text += "\r\n\nstarts with a line feed\r\nthe last line";
  text += "\x1anever drawn\r\n";
  const model::Text model_text = model::ReadText(text);
  const std::vector<std::string>& lines = model_text.lines;
  const std::string name = dir_.Write("EDGES.TXT", text);
  std::vector<bool> drawn_in_buffer(text.size() / kBuffer + 1, false);
  for (std::uint64_t seed = 1; seed <= 1500; ++seed) {
    SeedRandom(seed);
    const std::uint64_t r = RandomBelow(lines.size()) + 1;
    const std::uint64_t next = RandomBelow(1000003);
    SeedRandom(seed);
    const std::string tag = Pick(name);
    ASSERT_TRUE(SameBytes(lines[r - 1], tag)) << "seed " << seed << ", line " << r;
    ASSERT_EQ(RandomBelow(1000003), next) << "seed " << seed << ": not exactly one draw";
    drawn_in_buffer[model_text.starts[r - 1] / kBuffer] = true;
  }
  // The draws reached lines that start in each of the four full buffers.
  for (std::size_t buffer = 0; buffer < 4; ++buffer) {
    EXPECT_TRUE(drawn_in_buffer[buffer]) << "no line drawn from buffer " << buffer;
  }
}

// Failures of a file that exists come back with the code and the name of
// the step that failed, for the program to report, and no tag.
TEST_F(PickTest, UnreadableFilesReportTheFailedStep) {
  dir_.Write("EMPTY.VQ_", "");
  dir_.Write("SHORT.VQ_",
             "\x0A"
             "abc");
  std::filesystem::create_directory(dir_ / "DIR.TXT");
  std::filesystem::create_directory(dir_ / "DIR.VQ_");
  struct Case {
    std::string name;
    IoStatus status;
  } cases[] = {
      {"EMPTY.VQ_", {IoCode::kReadFault, "ReadTagHeader"}},
      {"SHORT.VQ_", {IoCode::kReadFault, "ReadTagHeader"}},
      {"DIR.TXT", {IoCode::kAccessDenied, "PickFromTextFile"}},
      {"DIR.VQ_", {IoCode::kAccessDenied, "OpenTagRecordFile"}},
  };
  for (const auto& c : cases) {
    Str255 tag = "unchanged";
    IoStatus status = PickRandomTag(Str255(dir_ / c.name), tag);
    EXPECT_EQ(RuntimeErrorLine(status), RuntimeErrorLine(c.status)) << c.name;
    EXPECT_EQ(tag.str(), "") << c.name;
  }
}

}  // namespace
