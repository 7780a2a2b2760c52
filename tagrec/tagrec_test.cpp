/*
 * Checks tag record files byte for byte and through the reader. WriteFile writes a list of tags
 * with one writer, and ReadAll reads a file from start to end, keeping each step's code in a
 * Reading. The format cases pair a list of tags with the exact file it must give and what reading
 * it gives back. The reader cases start from hand-made bytes, damaged ones included.
 * LargeTagFileTest builds one file of 70500 tags at width 15 for counting, for seeking and for
 * mixing seeks with sequential reading.
 */
#include "tagrec/tagrec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "testing/bytes.h"
#include "testing/models.h"
#include "testing/temp_dir.h"

namespace {

// Stops writing at the first failure but closes in any case. The failed write's code comes first,
// else the close's, so a flush lost at close is still reported.
IoCode WriteFile(const std::string& name, LineWidth width, const std::vector<std::string>& tags) {
  TagRecordWriter writer;
  IoCode code = writer.CreateTagRecordFile(Str255(name), width);
  if (code != IoCode::kOk) return code;
  for (const auto& tag : tags) {
    code = writer.WriteTagRecord(Str255(tag));
    if (code != IoCode::kOk) break;
  }
  IoCode closed = writer.CloseTagRecordFile();
  return code != IoCode::kOk ? code : closed;
}

// What a sequential reading of a whole file gives.
struct Reading {
  IoCode open = IoCode::kOk;
  IoCode header = IoCode::kOk;
  LineWidth width = 0;
  std::uint64_t count = 0;
  std::vector<std::string> tags;
  IoCode end = IoCode::kOk;  // the code that ended the reading
};

// The count is taken right after the header, before any record is read. The tag starts as
// "unchanged", so a read that fails yet touched it would show. end keeps kOk when the header
// failed and no record was tried.
Reading ReadAll(const std::string& name) {
  Reading result;
  TagRecordReader reader;
  result.open = reader.OpenTagRecordFile(Str255(name));
  if (result.open != IoCode::kOk) return result;
  result.header = reader.ReadTagHeader(result.width);
  if (result.header == IoCode::kOk) {
    EXPECT_EQ(reader.CountTagRecords(result.count), IoCode::kOk);
    for (;;) {
      bool more = false;
      result.end = reader.MoreTagRecords(more);
      if (result.end != IoCode::kOk || !more) break;
      Str255 tag = "unchanged";
      result.end = reader.ReadTagRecord(tag);
      if (result.end != IoCode::kOk) {
        EXPECT_EQ(tag.view(), "unchanged") << "a cut record gave a tag";
        break;
      }
      result.tags.push_back(tag.str());
    }
  }
  reader.CloseTagRecordFile();
  return result;
}

struct FormatCase {
  const char* what;
  LineWidth width;
  std::vector<std::string> tags;
  std::string bytes;
  std::vector<std::string> read_back;
};

// In the first case, width 2 gives the header {2, 0, 0}, then {2, 'a', 'b'}, and "c" becomes {1,
// 'c', 'b'}, its last byte left by "ab". At width 255 the record of "b" keeps bytes 2 to 255 of
// the long tag before it, hence long_tag.substr(1). At width 0 a record is only its length byte.
std::vector<FormatCase> FormatCases() {
  std::string long_tag;
  for (int i = 0; i < 255; ++i) long_tag += static_cast<char>('A' + i % 26);
  std::string long_file = Bytes({0xFF}) + std::string(255, '\0') + Bytes({0xFF}) + long_tag +
                          Bytes({0x01, 'b'}) + long_tag.substr(1);
  return {
      {"two tags, filler from the first",
       2,
       {"ab", "c"},
       Bytes({0x02, 0x00, 0x00, 0x02, 0x61, 0x62, 0x01, 0x63, 0x62}),
       {"ab", "c"}},
      {"two tags, filler zero",
       2,
       {"c", "ab"},
       Bytes({0x02, 0x00, 0x00, 0x01, 0x63, 0x00, 0x02, 0x61, 0x62}),
       {"c", "ab"}},
      {"no tags", 0, {}, Bytes({0x00}), {}},
      {"one empty tag", 0, {""}, Bytes({0x00, 0x00}), {""}},
      {"three empty tags", 0, {"", "", ""}, Bytes({0, 0, 0, 0}), {"", "", ""}},
      {"filler from the latest tag that reached it",
       3,
       {"abc", "d", "", "ef"},
       Bytes({3, 0, 0, 0}) + Bytes({3, 'a', 'b', 'c'}) + Bytes({1, 'd', 'b', 'c'}) +
           Bytes({0, 'd', 'b', 'c'}) + Bytes({2, 'e', 'f', 'c'}),
       {"abc", "d", "", "ef"}},
      {"every byte value but the line ends",
       3,
       {std::string("\0\n\xff", 3)},
       Bytes({3, 0, 0, 0, 3, 0x00, 0x0A, 0xFF}),
       {std::string("\0\n\xff", 3)}},
      {"a tag of 255 bytes", 255, {long_tag, "b"}, long_file, {long_tag, "b"}},
      {"a tag longer than the width is cut", 2, {"abcd"}, Bytes({2, 0, 0, 2, 'a', 'b'}), {"ab"}},
      {"width above the longest tag", 4, {"ab"}, Bytes({4, 0, 0, 0, 0, 2, 'a', 'b', 0, 0}), {"ab"}},
  };
}

// Each case reuses one name, so the test also relies on creation emptying what the previous case
// left.
TEST(TagRecordFormatTest, WritesAndReadsBackByteForByte) {
  TempDir dir;
  for (const auto& c : FormatCases()) {
    std::string name = dir / "t.VQ_";
    ASSERT_EQ(WriteFile(name, c.width, c.tags), IoCode::kOk) << c.what;
    std::string bytes = dir.Read(name);
    EXPECT_TRUE(SameBytes(c.bytes, bytes)) << c.what;

    Reading reading = ReadAll(name);
    EXPECT_EQ(reading.header, IoCode::kOk) << c.what;
    EXPECT_EQ(reading.width, c.width) << c.what;
    EXPECT_EQ(reading.count, c.read_back.size()) << c.what;
    EXPECT_EQ(reading.end, IoCode::kOk) << c.what;
    EXPECT_EQ(reading.tags, c.read_back) << c.what;
  }
}

// Without the fresh zero buffer from CreateTagRecordFile, the record of "d" would take "bc" from
// the first file's "abc" as filler.
TEST(TagRecordFormatTest, FillerNeverCarriesOverToTheNextFile) {
  TempDir dir;
  TagRecordWriter writer;
  ASSERT_EQ(writer.CreateTagRecordFile(Str255(dir / "one.VQ_"), 3), IoCode::kOk);
  ASSERT_EQ(writer.WriteTagRecord(Str255("abc")), IoCode::kOk);
  ASSERT_EQ(writer.CloseTagRecordFile(), IoCode::kOk);
  // The same writer for a second file starts from zeros again.
  ASSERT_EQ(writer.CreateTagRecordFile(Str255(dir / "two.VQ_"), 3), IoCode::kOk);
  ASSERT_EQ(writer.WriteTagRecord(Str255("d")), IoCode::kOk);
  ASSERT_EQ(writer.CloseTagRecordFile(), IoCode::kOk);
  std::string expected = Bytes({3, 0, 0, 0, 1, 'd', 0, 0});
  std::string actual = dir.Read("two.VQ_");
  EXPECT_TRUE(SameBytes(expected, actual));
}

// count is three blocks' worth plus 7. At width 0 that is 3 * 65536 / 1 + 7 = 196615 one-byte
// records, and at width 255 it is 775 records of 256 bytes. The expected bytes come from
// model::RecordFile, not from the writer.
TEST(TagRecordFormatTest, FillerRuleHoldsAcrossManyBlocks) {
  // Enough records for several written blocks, of sizes that straddle the
  // blocks' edges in many ways; tag lengths rise and fall, so filler comes
  // from tags far back, and some tags are longer than the width. Half the
  // tags come straight from a line reader's buffer, where other lines'
  // bytes follow them, which must not show in the records.
  std::mt19937 random(5);
  TempDir dir;
  for (int width : {0, 1, 15, 200, 254, 255}) {
    std::vector<std::string> tags;
    std::string text;
    std::size_t count = 3 * TagRecordWriter::kBlockSize / (width + 1) + 7;
    for (std::size_t i = 0; i < count; ++i) {
      // Any bytes but the two that end a line or the text.
      std::string tag(std::min<std::size_t>(random() % (width + 20), 255), '\0');
      for (char& c : tag) {
        c = static_cast<char>(random());
        if (c == '\r' || c == '\x1a') c = 'x';
      }
      tags.push_back(tag);
      text += tag + "\r\n";
    }
    LineReader lines;
    ASSERT_EQ(lines.Open(Str255(dir.Write("t.txt", text))), IoCode::kOk);
    std::string name = dir / "t.VQ_";
    TagRecordWriter writer;
    ASSERT_EQ(writer.CreateTagRecordFile(Str255(name), static_cast<LineWidth>(width)), IoCode::kOk);
    for (std::size_t i = 0; i < tags.size(); ++i) {
      ASSERT_FALSE(lines.AtEnd());
      BufferedLine line = lines.ReadLineView();
      ASSERT_EQ(line.view(), tags[i]);
      IoCode code =
          i % 2 == 0 ? writer.WriteTagRecord(line) : writer.WriteTagRecord(Str255(tags[i]));
      ASSERT_EQ(code, IoCode::kOk) << "width " << width << ", tag " << i;
    }
    ASSERT_EQ(writer.CloseTagRecordFile(), IoCode::kOk) << "width " << width;
    std::string expected = model::RecordFile(static_cast<std::size_t>(width), tags);
    EXPECT_TRUE(SameBytes(expected, dir.Read(name))) << "width " << width;
  }
}

// The 1000 bytes of 'z' must shrink to the 4 bytes of the new file.
TEST(TagRecordFormatTest, CreatingEmptiesAnExistingFile) {
  TempDir dir;
  std::string name = dir.Write("t.VQ_", std::string(1000, 'z'));
  ASSERT_EQ(WriteFile(name, 1, {"q"}), IoCode::kOk);
  std::string expected = Bytes({1, 0, 1, 'q'});
  std::string actual = dir.Read(name);
  EXPECT_TRUE(SameBytes(expected, actual));
}

struct ReadCase {
  const char* what;
  std::string bytes;
  IoCode header;
  std::uint64_t count;
  std::vector<std::string> tags;
  IoCode end;
};

// The reader ignores header content and filler; only the length bytes decide the tags. In the
// cut-record case, 8 bytes at width 2 hold 8 / 3 = 2 whole records, a count of 1, and the third
// record's 2 bytes give kReadFault with no tag. A length of 5 at width 2 gives "ab" and three zero
// bytes. At width 0 the file {0, 3} counts 2 / 1 - 1 = 1 tag of three zeros. For an empty or short
// file only the header fails, so count stays 0 and end keeps kOk.
TEST(TagRecordReaderTest, ReadsFilesAsTheyAre) {
  std::vector<ReadCase> cases = {
      {"header content and filler not zero",
       Bytes({0x02, 0xFF, 0xEE, 0x01, 0x63, 0x99, 0x02, 0x61, 0x62}),
       IoCode::kOk,
       2,
       {"c", "ab"},
       IoCode::kOk},
      {"the single byte 00", Bytes({0x00}), IoCode::kOk, 0, {}, IoCode::kOk},
      {"exactly one header record",
       Bytes({0x0A}) + std::string(10, '\0'),
       IoCode::kOk,
       0,
       {},
       IoCode::kOk},
      {"a record cut short at the end",
       Bytes({0x02, 0x00, 0x00, 0x02, 0x61, 0x62, 0x01, 0x63}),
       IoCode::kOk,
       1,
       {"ab"},
       IoCode::kReadFault},
      {"only the length byte of the last record",
       Bytes({0x01, 0x00, 0x01, 0x61, 0x01}),
       IoCode::kOk,
       1,
       {"a"},
       IoCode::kReadFault},
      {"a length byte above the width",
       Bytes({0x02, 0x00, 0x00, 0x05, 0x61, 0x62, 0x01, 0x63, 0x00}),
       IoCode::kOk,
       2,
       {std::string("ab\0\0\0", 5), "c"},
       IoCode::kOk},
      {"a length byte above the width zero",
       Bytes({0x00, 0x03}),
       IoCode::kOk,
       1,
       {std::string(3, '\0')},
       IoCode::kOk},
      {"a file of 0 bytes", "", IoCode::kReadFault, 0, {}, IoCode::kOk},
      {"shorter than its header record",
       Bytes({0x05, 0x00, 0x00}),
       IoCode::kReadFault,
       0,
       {},
       IoCode::kOk},
  };
  TempDir dir;
  for (const auto& c : cases) {
    std::string name = dir.Write("t.VQ_", c.bytes);
    Reading reading = ReadAll(name);
    EXPECT_EQ(reading.open, IoCode::kOk) << c.what;
    EXPECT_EQ(reading.header, c.header) << c.what;
    EXPECT_EQ(reading.count, c.count) << c.what;
    EXPECT_EQ(reading.tags, c.tags) << c.what;
    EXPECT_EQ(reading.end, c.end) << c.what;
  }
}

// The header of width 3 is the whole file, so the position, 4, equals the size and no record is
// tried.
TEST(TagRecordReaderTest, NoRecordsMeansNoMoreAtOnce) {
  TempDir dir;
  std::string name = dir.Write("t.VQ_", Bytes({3, 0, 0, 0}));
  TagRecordReader reader;
  ASSERT_EQ(reader.OpenTagRecordFile(Str255(name)), IoCode::kOk);
  LineWidth width = 99;
  ASSERT_EQ(reader.ReadTagHeader(width), IoCode::kOk);
  EXPECT_EQ(width, 3);
  bool more = true;
  EXPECT_EQ(reader.MoreTagRecords(more), IoCode::kOk);
  EXPECT_FALSE(more);
  reader.CloseTagRecordFile();
}

// The appended record makes the file 9 bytes, past position 6, so MoreTagRecords sees it. The
// read-ahead had run empty, so the read fetches the new bytes, and the count becomes 9 / 3 - 1 =
// 2.
TEST(TagRecordReaderTest, MoreLooksAtTheSizeOfTheFileAsItIsNow) {
  TempDir dir;
  std::string name = dir / "t.VQ_";
  ASSERT_EQ(WriteFile(name, 2, {"ab"}), IoCode::kOk);
  TagRecordReader reader;
  ASSERT_EQ(reader.OpenTagRecordFile(Str255(name)), IoCode::kOk);
  LineWidth width = 0;
  ASSERT_EQ(reader.ReadTagHeader(width), IoCode::kOk);
  Str255 tag;
  ASSERT_EQ(reader.ReadTagRecord(tag), IoCode::kOk);
  bool more = true;
  ASSERT_EQ(reader.MoreTagRecords(more), IoCode::kOk);
  EXPECT_FALSE(more);
  // Another record arrives after the reading had reached the end.
  std::ofstream(name, std::ios::binary | std::ios::app) << Bytes({1, 'z', 0});
  ASSERT_EQ(reader.MoreTagRecords(more), IoCode::kOk);
  EXPECT_TRUE(more);
  ASSERT_EQ(reader.ReadTagRecord(tag), IoCode::kOk);
  EXPECT_EQ(tag.view(), "z");
  std::uint64_t count = 0;
  EXPECT_EQ(reader.CountTagRecords(count), IoCode::kOk);
  EXPECT_EQ(count, 2u);
  reader.CloseTagRecordFile();
}

// A missing file cannot be opened but can be created, since creating makes it. The reader's file
// is open only when its open succeeded.
TEST(TagRecordFileTest, OpenAndCreateFailures) {
  TempDir dir;
  std::filesystem::create_directory(dir / "sub");
  struct Case {
    const char* what;
    std::string name;
    IoCode open;    // of OpenTagRecordFile
    IoCode create;  // of CreateTagRecordFile
  } cases[] = {
      {"missing file", dir / "missing.VQ_", IoCode::kFileNotFound, IoCode::kOk},
      {"missing directory", dir / "nodir/t.VQ_", IoCode::kPathNotFound, IoCode::kPathNotFound},
      {"a directory", dir / "sub", IoCode::kAccessDenied, IoCode::kAccessDenied},
  };
  for (const auto& c : cases) {
    TagRecordReader reader;
    EXPECT_EQ(reader.OpenTagRecordFile(Str255(c.name)), c.open) << c.what;
    EXPECT_EQ(reader.file().IsOpen(), c.open == IoCode::kOk) << c.what;
    TagRecordWriter writer;
    EXPECT_EQ(writer.CreateTagRecordFile(Str255(c.name), 3), c.create) << c.what;
  }
}

// A file of more tags than 16 bits can count, of varying lengths.
class LargeTagFileTest : public testing::Test {
 protected:
  static constexpr std::uint64_t kTags = 70500;

  static std::string TagText(std::uint64_t i) {
    // A 5-digit number and up to six '+' make at most 15 bytes, exactly kWidth, so no tag is cut
    // while lengths vary from record to record.
    return "tag " + std::to_string(i) + std::string(i % 7, '+');
  }

  void SetUp() override {
    name_ = dir_ / "big.VQ_";
    std::vector<std::string> tags;
    for (std::uint64_t i = 0; i < kTags; ++i) tags.push_back(TagText(i));
    ASSERT_EQ(WriteFile(name_, kWidth, tags), IoCode::kOk);
  }

  static constexpr LineWidth kWidth = 15;
  TempDir dir_;
  std::string name_;
};

TEST_F(LargeTagFileTest, HasTheSizeOfAllItsRecords) {
  // (70500 + 1) * 16 = 1128016 bytes: the header and every record, whole, with nothing else.
  EXPECT_EQ(std::filesystem::file_size(name_), (kTags + 1) * (kWidth + 1));
}

TEST_F(LargeTagFileTest, ReadsEveryTagInOrder) {
  Reading reading = ReadAll(name_);
  ASSERT_EQ(reading.header, IoCode::kOk);
  EXPECT_EQ(reading.count, kTags);
  EXPECT_EQ(reading.end, IoCode::kOk);
  ASSERT_EQ(reading.tags.size(), kTags);
  for (std::uint64_t i = 0; i < kTags; ++i) {
    ASSERT_EQ(reading.tags[i], TagText(i)) << "tag " << i;
  }
}

TEST_F(LargeTagFileTest, ReachesAnyTagWithOneSeekAndOneRecordRead) {
  TagRecordReader reader;
  ASSERT_EQ(reader.OpenTagRecordFile(Str255(name_)), IoCode::kOk);
  LineWidth width = 0;
  ASSERT_EQ(reader.ReadTagHeader(width), IoCode::kOk);
  std::uint64_t count = 0;
  ASSERT_EQ(reader.CountTagRecords(count), IoCode::kOk);
  ASSERT_EQ(count, kTags);
  // The picks sit on both sides of the 15- and 16-bit edges, and at the first and the last tag.
  const std::uint64_t picks[] = {0, 1, 12345, 32767, 32768, 65535, 65536, 70000, kTags - 1};
  for (std::uint64_t index : picks) {
    ASSERT_EQ(reader.SeekTagRecord(index), IoCode::kOk) << index;
    Str255 tag;
    ASSERT_EQ(reader.ReadTagRecord(tag), IoCode::kOk) << index;
    EXPECT_EQ(tag.str(), TagText(index)) << index;
    // The read took the record and no byte more.
    std::uint64_t at = 0;
    ASSERT_EQ(Position(reader.file(), at), IoCode::kOk);
    // After SeekTagRecord the read is a single one, so the file stands just past the record, at
    // (index + 2) * 16, with nothing read ahead.
    EXPECT_EQ(at, (index + 2) * (kWidth + 1)) << index;
  }
  reader.CloseTagRecordFile();
}

TEST_F(LargeTagFileTest, SequentialReadingGoesOnAfterASeek) {
  TagRecordReader reader;
  ASSERT_EQ(reader.OpenTagRecordFile(Str255(name_)), IoCode::kOk);
  LineWidth width = 0;
  ASSERT_EQ(reader.ReadTagHeader(width), IoCode::kOk);
  Str255 tag;
  // Each seek empties the read-ahead. The first read after a seek is single, and the next two go
  // through the read-ahead. Because the starts jump backwards as well as forwards, stale bytes
  // read ahead would show as wrong tags.
  const std::uint64_t starts[] = {100, 5, kTags - 3, 40000};
  for (std::uint64_t start : starts) {
    ASSERT_EQ(reader.SeekTagRecord(start), IoCode::kOk);
    for (std::uint64_t i = start; i < start + 3; ++i) {
      ASSERT_EQ(reader.ReadTagRecord(tag), IoCode::kOk) << i;
      EXPECT_EQ(tag.str(), TagText(i)) << i;
    }
  }
  bool more = true;
  ASSERT_EQ(reader.MoreTagRecords(more), IoCode::kOk);
  EXPECT_TRUE(more);  // after tag 40002
  // After the last tag the position equals the file size, so MoreTagRecords reports no more.
  ASSERT_EQ(reader.SeekTagRecord(kTags - 1), IoCode::kOk);
  ASSERT_EQ(reader.ReadTagRecord(tag), IoCode::kOk);
  ASSERT_EQ(reader.MoreTagRecords(more), IoCode::kOk);
  EXPECT_FALSE(more);
  reader.CloseTagRecordFile();
}

}  // namespace
