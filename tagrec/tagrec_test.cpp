#include "tagrec/tagrec.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "testing/temp_dir.h"

namespace {

// Bytes from a list of values, for expected file contents.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes += static_cast<char>(v);
  return bytes;
}

// Both sides of a byte comparison; long ones around the first difference.
std::string Mismatch(const std::string& expected, const std::string& actual) {
  if (expected.size() <= 1024 && actual.size() <= 1024) {
    return "expected:\n" + HexDump(expected) + "\nactual:\n" + HexDump(actual);
  }
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() &&
         expected[at] == actual[at])
    ++at;
  std::size_t from = at < 32 ? 0 : at - 32;
  return "sizes " + std::to_string(expected.size()) + " and " +
         std::to_string(actual.size()) + ", first difference at " +
         std::to_string(at) + "\nexpected from " + std::to_string(from) +
         ":\n" + HexDump(expected.substr(std::min(from, expected.size()), 64)) +
         "\nactual from " + std::to_string(from) + ":\n" +
         HexDump(actual.substr(std::min(from, actual.size()), 64));
}

IoCode WriteFile(const std::string& name, LineWidth width,
                 const std::vector<std::string>& tags) {
  TagRecordWriter writer;
  IoCode code = CreateTagRecordFile(Str255(name), width, writer);
  if (code != IoCode::kOk) return code;
  for (const auto& tag : tags) {
    code = WriteTagRecord(writer, Str255(tag));
    if (code != IoCode::kOk) break;
  }
  IoCode closed = CloseTagRecordFile(writer);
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

Reading ReadAll(const std::string& name) {
  Reading result;
  TagRecordReader reader;
  result.open = OpenTagRecordFile(Str255(name), reader);
  if (result.open != IoCode::kOk) return result;
  result.header = ReadTagHeader(reader, result.width);
  if (result.header == IoCode::kOk) {
    EXPECT_EQ(CountTagRecords(reader, result.count), IoCode::kOk);
    for (;;) {
      bool more = false;
      result.end = MoreTagRecords(reader, more);
      if (result.end != IoCode::kOk || !more) break;
      Str255 tag = "unchanged";
      result.end = ReadTagRecord(reader, tag);
      if (result.end != IoCode::kOk) {
        EXPECT_EQ(tag.view(), "unchanged") << "a cut record gave a tag";
        break;
      }
      result.tags.push_back(tag.str());
    }
  }
  CloseTagRecordFile(reader);
  return result;
}

struct FormatCase {
  const char* what;
  LineWidth width;
  std::vector<std::string> tags;
  std::string bytes;
  std::vector<std::string> read_back;
};

std::vector<FormatCase> FormatCases() {
  std::string long_tag;
  for (int i = 0; i < 255; ++i) long_tag += static_cast<char>('A' + i % 26);
  std::string long_file = Bytes({0xFF}) + std::string(255, '\0') +
                          Bytes({0xFF}) + long_tag + Bytes({0x01, 'b'}) +
                          long_tag.substr(1);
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
       Bytes({3, 0, 0, 0}) + Bytes({3, 'a', 'b', 'c'}) +
           Bytes({1, 'd', 'b', 'c'}) + Bytes({0, 'd', 'b', 'c'}) +
           Bytes({2, 'e', 'f', 'c'}),
       {"abc", "d", "", "ef"}},
      {"every byte value but the line ends",
       3,
       {std::string("\0\n\xff", 3)},
       Bytes({3, 0, 0, 0, 3, 0x00, 0x0A, 0xFF}),
       {std::string("\0\n\xff", 3)}},
      {"a tag of 255 bytes", 255, {long_tag, "b"}, long_file, {long_tag, "b"}},
      {"a tag longer than the width is cut",
       2,
       {"abcd"},
       Bytes({2, 0, 0, 2, 'a', 'b'}),
       {"ab"}},
      {"width above the longest tag",
       4,
       {"ab"},
       Bytes({4, 0, 0, 0, 0, 2, 'a', 'b', 0, 0}),
       {"ab"}},
  };
}

TEST(TagRecordFormatTest, WritesAndReadsBackByteForByte) {
  TempDir dir;
  for (const auto& c : FormatCases()) {
    std::string name = dir / "t.VQ_";
    ASSERT_EQ(WriteFile(name, c.width, c.tags), IoCode::kOk) << c.what;
    std::string bytes = dir.Read(name);
    EXPECT_EQ(bytes, c.bytes) << c.what << "\n" << Mismatch(c.bytes, bytes);

    Reading reading = ReadAll(name);
    EXPECT_EQ(reading.header, IoCode::kOk) << c.what;
    EXPECT_EQ(reading.width, c.width) << c.what;
    EXPECT_EQ(reading.count, c.read_back.size()) << c.what;
    EXPECT_EQ(reading.end, IoCode::kOk) << c.what;
    EXPECT_EQ(reading.tags, c.read_back) << c.what;
  }
}

TEST(TagRecordFormatTest, FillerNeverCarriesOverToTheNextFile) {
  TempDir dir;
  TagRecordWriter writer;
  ASSERT_EQ(CreateTagRecordFile(Str255(dir / "one.VQ_"), 3, writer),
            IoCode::kOk);
  ASSERT_EQ(WriteTagRecord(writer, Str255("abc")), IoCode::kOk);
  ASSERT_EQ(CloseTagRecordFile(writer), IoCode::kOk);
  // The same writer for a second file starts from zeros again.
  ASSERT_EQ(CreateTagRecordFile(Str255(dir / "two.VQ_"), 3, writer),
            IoCode::kOk);
  ASSERT_EQ(WriteTagRecord(writer, Str255("d")), IoCode::kOk);
  ASSERT_EQ(CloseTagRecordFile(writer), IoCode::kOk);
  std::string expected = Bytes({3, 0, 0, 0, 1, 'd', 0, 0});
  std::string actual = dir.Read("two.VQ_");
  EXPECT_EQ(actual, expected) << Mismatch(expected, actual);
}

// The bytes of a tag record file holding `tags`, built one record after
// the other by the rule of the format: the model for long files.
std::string ModelRecordFile(LineWidth width,
                            const std::vector<std::string>& tags) {
  std::string record(std::size_t{width} + 1, '\0');
  record[0] = static_cast<char>(width);
  std::string file = record;
  for (const auto& tag : tags) {
    std::size_t length = std::min<std::size_t>(tag.size(), width);
    record[0] = static_cast<char>(length);
    record.replace(1, length, tag, 0, length);
    file += record;
  }
  return file;
}

TEST(TagRecordFormatTest, FillerRuleHoldsAcrossManyBlocks) {
  // Enough records for several written blocks, of sizes that straddle the
  // blocks' edges in many ways; tag lengths rise and fall, so filler comes
  // from tags far back, and some tags are longer than the width. Half the
  // tags are given as views into a buffer of other bytes, which must not
  // show in the records.
  std::mt19937 random(5);
  TempDir dir;
  for (int width : {0, 1, 15, 200, 254, 255}) {
    std::vector<std::string> tags;
    std::size_t count = 3 * kTagWriteBufferSize / (width + 1) + 7;
    for (std::size_t i = 0; i < count; ++i) {
      std::string tag(random() % (width + 20), '\0');
      for (char& c : tag) c = static_cast<char>(random());
      tags.push_back(tag);
    }
    std::string name = dir / "t.VQ_";
    TagRecordWriter writer;
    ASSERT_EQ(CreateTagRecordFile(Str255(name), static_cast<LineWidth>(width),
                                  writer),
              IoCode::kOk);
    for (std::size_t i = 0; i < tags.size(); ++i) {
      // The buffer ends 255 bytes after the tag's start (or with the tag),
      // so the sanitizer build catches a read past what may be read.
      std::size_t at = random() % 4;
      std::vector<char> buffer(at + std::max<std::size_t>(255, tags[i].size()));
      for (char& c : buffer) c = static_cast<char>(random());
      std::copy(tags[i].begin(), tags[i].end(),
                buffer.begin() + static_cast<long>(at));
      std::string_view in_buffer(buffer.data() + at, tags[i].size());
      IoCode code = i % 2 == 0 ? WriteTagRecordFromBuffer(writer, in_buffer)
                               : WriteTagRecord(writer, Str255(tags[i]));
      ASSERT_EQ(code, IoCode::kOk) << "width " << width << ", tag " << i;
    }
    ASSERT_EQ(CloseTagRecordFile(writer), IoCode::kOk) << "width " << width;
    std::string expected = ModelRecordFile(static_cast<LineWidth>(width), tags);
    std::string actual = dir.Read(name);
    EXPECT_EQ(actual, expected)
        << "width " << width << "\n" << Mismatch(expected, actual);
  }
}

TEST(TagRecordFormatTest, CreatingEmptiesAnExistingFile) {
  TempDir dir;
  std::string name = dir.Write("t.VQ_", std::string(1000, 'z'));
  ASSERT_EQ(WriteFile(name, 1, {"q"}), IoCode::kOk);
  std::string expected = Bytes({1, 0, 1, 'q'});
  std::string actual = dir.Read(name);
  EXPECT_EQ(actual, expected) << Mismatch(expected, actual);
}

struct ReadCase {
  const char* what;
  std::string bytes;
  IoCode header;
  std::uint64_t count;
  std::vector<std::string> tags;
  IoCode end;
};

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

TEST(TagRecordReaderTest, NoRecordsMeansNoMoreAtOnce) {
  TempDir dir;
  std::string name = dir.Write("t.VQ_", Bytes({3, 0, 0, 0}));
  TagRecordReader reader;
  ASSERT_EQ(OpenTagRecordFile(Str255(name), reader), IoCode::kOk);
  LineWidth width = 99;
  ASSERT_EQ(ReadTagHeader(reader, width), IoCode::kOk);
  EXPECT_EQ(width, 3);
  bool more = true;
  EXPECT_EQ(MoreTagRecords(reader, more), IoCode::kOk);
  EXPECT_FALSE(more);
  CloseTagRecordFile(reader);
}

TEST(TagRecordReaderTest, MoreLooksAtTheSizeOfTheFileAsItIsNow) {
  TempDir dir;
  std::string name = dir / "t.VQ_";
  ASSERT_EQ(WriteFile(name, 2, {"ab"}), IoCode::kOk);
  TagRecordReader reader;
  ASSERT_EQ(OpenTagRecordFile(Str255(name), reader), IoCode::kOk);
  LineWidth width = 0;
  ASSERT_EQ(ReadTagHeader(reader, width), IoCode::kOk);
  Str255 tag;
  ASSERT_EQ(ReadTagRecord(reader, tag), IoCode::kOk);
  bool more = true;
  ASSERT_EQ(MoreTagRecords(reader, more), IoCode::kOk);
  EXPECT_FALSE(more);
  // Another record arrives after the reading had reached the end.
  std::ofstream(name, std::ios::binary | std::ios::app) << Bytes({1, 'z', 0});
  ASSERT_EQ(MoreTagRecords(reader, more), IoCode::kOk);
  EXPECT_TRUE(more);
  ASSERT_EQ(ReadTagRecord(reader, tag), IoCode::kOk);
  EXPECT_EQ(tag.view(), "z");
  std::uint64_t count = 0;
  EXPECT_EQ(CountTagRecords(reader, count), IoCode::kOk);
  EXPECT_EQ(count, 2u);
  CloseTagRecordFile(reader);
}

TEST(TagRecordReaderTest, OpenFailures) {
  TempDir dir;
  std::filesystem::create_directory(dir / "sub");
  struct Case {
    const char* what;
    std::string name;
    IoCode code;
  } cases[] = {
      {"missing file", dir / "missing.VQ_", IoCode::kFileNotFound},
      {"missing directory", dir / "nodir/t.VQ_", IoCode::kPathNotFound},
      {"a directory", dir / "sub", IoCode::kAccessDenied},
  };
  for (const auto& c : cases) {
    TagRecordReader reader;
    EXPECT_EQ(OpenTagRecordFile(Str255(c.name), reader), c.code) << c.what;
    EXPECT_FALSE(reader.file.IsOpen()) << c.what;
  }
}

// Runs `body` in a child process without root's privileges, so that
// access rights hold; the child's exit code is the result.
template <typename Body>
int RunUnprivileged(Body body) {
  pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(TagRecordReaderTest, AReadOnlyFileCanBeRead) {
  TempDir dir;
  std::string name = dir / "ro.VQ_";
  ASSERT_EQ(WriteFile(name, 2, {"ab", "c"}), IoCode::kOk);
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(name.c_str(), 0444), 0);
  int result = RunUnprivileged([&name] {
    // Writing is refused to this process, so the test means something.
    if (open(name.c_str(), O_RDWR) >= 0) return 10;
    TagRecordReader reader;
    if (OpenTagRecordFile(Str255(name), reader) != IoCode::kOk) return 1;
    LineWidth width = 0;
    std::uint64_t count = 0;
    Str255 tag;
    if (ReadTagHeader(reader, width) != IoCode::kOk || width != 2) return 2;
    if (CountTagRecords(reader, count) != IoCode::kOk || count != 2) return 3;
    if (SeekTagRecord(reader, 1) != IoCode::kOk) return 4;
    if (ReadTagRecord(reader, tag) != IoCode::kOk || tag.view() != "c")
      return 5;
    CloseTagRecordFile(reader);
    return 0;
  });
  EXPECT_EQ(result, 0);
}

TEST(TagRecordWriterTest, CreateFailures) {
  TempDir dir;
  std::filesystem::create_directory(dir / "sub");
  struct Case {
    const char* what;
    std::string name;
    IoCode code;
  } cases[] = {
      {"missing directory", dir / "nodir/t.VQ_", IoCode::kPathNotFound},
      {"a directory", dir / "sub", IoCode::kAccessDenied},
  };
  for (const auto& c : cases) {
    TagRecordWriter writer;
    EXPECT_EQ(CreateTagRecordFile(Str255(c.name), 3, writer), c.code) << c.what;
    EXPECT_FALSE(writer.file.IsOpen()) << c.what;
  }
}

TEST(TagRecordWriterTest, TheInputIsNeverEmptied) {
  TempDir dir;
  std::string input_name = dir.Write("tags.txt", "a\r\nb\r\n");
  std::filesystem::create_symlink("tags.txt", dir / "tags.VQ_");
  FileHandle input;
  ASSERT_EQ(OpenForReading(Str255(input_name), input), IoCode::kOk);
  TagRecordWriter writer;
  EXPECT_EQ(CreateTagRecordFile(Str255(dir / "tags.VQ_"), 1, writer, &input),
            IoCode::kAccessDenied);
  CloseFile(input);
  EXPECT_EQ(dir.Read("tags.txt"), "a\r\nb\r\n");
}

TEST(TagRecordWriterTest, AFullDiskIsAWriteFault) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TagRecordWriter writer;
  ASSERT_EQ(CreateTagRecordFile(Str255("/dev/full"), 4, writer), IoCode::kOk);
  IoCode code = IoCode::kOk;
  // Enough records that the gathered bytes must be written out.
  for (int i = 0; i < 20000 && code == IoCode::kOk; ++i) {
    code = WriteTagRecord(writer, Str255("abcd"));
  }
  EXPECT_EQ(code, IoCode::kWriteFault);
  EXPECT_EQ(WriteTagRecord(writer, Str255("x")), IoCode::kWriteFault);
  EXPECT_EQ(CloseTagRecordFile(writer), IoCode::kWriteFault);
  EXPECT_FALSE(writer.file.IsOpen());

  // Records still gathered when the file is closed are lost as well.
  ASSERT_EQ(CreateTagRecordFile(Str255("/dev/full"), 4, writer), IoCode::kOk);
  EXPECT_EQ(WriteTagRecord(writer, Str255("abcd")), IoCode::kOk);
  EXPECT_EQ(CloseTagRecordFile(writer), IoCode::kWriteFault);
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
  pid_t child = fork();
  if (child == 0) {
    // A file size limit of 1000 bytes stands in for a full disk.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(90);
    TagRecordWriter writer;
    if (CreateTagRecordFile(Str255(name), 9, writer) != IoCode::kOk) _exit(91);
    IoCode code = IoCode::kOk;
    for (int i = 0; i < kTags && code == IoCode::kOk; ++i) {
      char tag[16];
      std::snprintf(tag, sizeof tag, "tag%06d", i);
      code = WriteTagRecord(writer, Str255(tag));
    }
    IoCode closed = CloseTagRecordFile(writer);
    _exit(code == IoCode::kOk ? static_cast<int>(closed)
                              : static_cast<int>(code));
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(IoCode::kWriteFault));
  std::string actual = dir.Read(name);
  EXPECT_EQ(actual.size(), 1000u);
  EXPECT_EQ(actual, expected.substr(0, actual.size()))
      << Mismatch(expected.substr(0, actual.size()), actual);
}

// A file of more tags than 16 bits can count, of varying lengths.
class LargeTagFileTest : public testing::Test {
 protected:
  static constexpr std::uint64_t kTags = 70500;

  static std::string TagText(std::uint64_t i) {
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
  ASSERT_EQ(OpenTagRecordFile(Str255(name_), reader), IoCode::kOk);
  LineWidth width = 0;
  ASSERT_EQ(ReadTagHeader(reader, width), IoCode::kOk);
  std::uint64_t count = 0;
  ASSERT_EQ(CountTagRecords(reader, count), IoCode::kOk);
  ASSERT_EQ(count, kTags);
  const std::uint64_t picks[] = {0,     1,     12345, 32767,    32768,
                                 65535, 65536, 70000, kTags - 1};
  for (std::uint64_t index : picks) {
    ASSERT_EQ(SeekTagRecord(reader, index), IoCode::kOk) << index;
    Str255 tag;
    ASSERT_EQ(ReadTagRecord(reader, tag), IoCode::kOk) << index;
    EXPECT_EQ(tag.str(), TagText(index)) << index;
    // The read took the record and no byte more.
    std::uint64_t at = 0;
    ASSERT_EQ(Position(reader.file, at), IoCode::kOk);
    EXPECT_EQ(at, (index + 2) * (kWidth + 1)) << index;
  }
  CloseTagRecordFile(reader);
}

TEST_F(LargeTagFileTest, SequentialReadingGoesOnAfterASeek) {
  TagRecordReader reader;
  ASSERT_EQ(OpenTagRecordFile(Str255(name_), reader), IoCode::kOk);
  LineWidth width = 0;
  ASSERT_EQ(ReadTagHeader(reader, width), IoCode::kOk);
  Str255 tag;
  const std::uint64_t starts[] = {100, 5, kTags - 3, 40000};
  for (std::uint64_t start : starts) {
    ASSERT_EQ(SeekTagRecord(reader, start), IoCode::kOk);
    for (std::uint64_t i = start; i < start + 3; ++i) {
      ASSERT_EQ(ReadTagRecord(reader, tag), IoCode::kOk) << i;
      EXPECT_EQ(tag.str(), TagText(i)) << i;
    }
  }
  bool more = true;
  ASSERT_EQ(MoreTagRecords(reader, more), IoCode::kOk);
  EXPECT_TRUE(more);  // after tag 40002
  ASSERT_EQ(SeekTagRecord(reader, kTags - 1), IoCode::kOk);
  ASSERT_EQ(ReadTagRecord(reader, tag), IoCode::kOk);
  ASSERT_EQ(MoreTagRecords(reader, more), IoCode::kOk);
  EXPECT_FALSE(more);
  CloseTagRecordFile(reader);
}

}  // namespace
