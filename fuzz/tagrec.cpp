// Fuzzes tag record files. The reader gets the input as a file: its header,
// its count, reading all records in order (a cut last record is a read
// fault) and a series of seeks and reads chosen by the input. The writer
// gets tags chosen by the input, many blocks of them, and must produce the
// format byte for byte, filler included; under a file size limit it must
// fail at the right call and leave a leading part of the file.

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support.h"
#include "lib/base/str.h"
#include "tagrec/tagrec.h"
#include "testing/models.h"
#include "testing/open_files.h"

namespace {

using u128 = unsigned __int128;

std::string Describe(IoCode code) { return std::to_string(static_cast<int>(code)); }

// What a reader must find in a tag record file whose header is whole.
struct Records {
  std::string_view file;
  std::size_t size = 0;     // of a record: the width and its length byte
  std::uint64_t count = 0;  // whole tag records

  explicit Records(std::string_view bytes)
      : file(bytes),
        size(std::size_t{std::uint8_t(bytes[0])} + 1),
        count(bytes.size() / size - 1) {}

  // Tag `index`, counted from 0, as the reader makes it.
  std::string Tag(std::uint64_t index) const {
    return model::RecordTag(file.substr((index + 1) * size, size), size - 1);
  }

  // Whether bytes of a record lie at and after tag `index`.
  bool MoreAt(std::uint64_t index) const { return u128{index + 1} * size < file.size(); }
};

// The reader's position, as far as the checks can tell: after a failure it
// is the reader's own business until the next seek or header.
struct Position {
  bool known = true;
  std::uint64_t next = 0;  // the next record's index
};

std::string TagReport(std::uint64_t index, IoCode code, const std::string& expected,
                      std::string_view actual) {
  return "record " + std::to_string(index) + " (" + Describe(code) + ")\n  expected " +
         Quoted(expected) + "\n  actual   " + Quoted(actual);
}

// Reads the header; true when the file holds a whole one, which the
// reader must then accept with the file's width.
bool CheckHeader(TagRecordReader& reader, std::string_view file) {
  LineWidth width = 0;
  const IoCode header = reader.ReadTagHeader(width);
  const bool whole = !file.empty() && file.size() >= std::size_t{std::uint8_t(file[0])} + 1u;
  FUZZ_CHECK((header == IoCode::kOk) == whole, "ReadTagHeader gave " + Describe(header) +
                                                   " for a file of " + std::to_string(file.size()) +
                                                   " bytes: " + Hex(file.substr(0, 8)));
  if (whole) FUZZ_CHECK(width == std::uint8_t(file[0]), "width " + std::to_string(width));
  return whole;
}

// Reads all records in order, as a conversion does; a cut last record is a
// read fault.
void CheckInOrder(TagRecordReader& reader, const Records& records) {
  std::uint64_t counted = 0;
  FUZZ_CHECK(reader.CountTagRecords(counted) == IoCode::kOk && counted == records.count,
             "count " + std::to_string(counted) + ", expected " + std::to_string(records.count));
  for (std::uint64_t index = 0;; ++index) {
    bool more = false;
    FUZZ_CHECK(reader.MoreTagRecords(more) == IoCode::kOk, "MoreTagRecords failed");
    FUZZ_CHECK(
        more == records.MoreAt(index),
        "MoreTagRecords before record " + std::to_string(index) + " gave " + std::to_string(more));
    if (!more) return;
    Str255 tag;
    const IoCode read = reader.ReadTagRecord(tag);
    if (index == records.count) {
      FUZZ_CHECK(read == IoCode::kReadFault, "the cut last record read as " + Describe(read));
      return;
    }
    FUZZ_CHECK(read == IoCode::kOk && tag.view() == records.Tag(index),
               TagReport(index, read, records.Tag(index), tag.view()));
  }
}

// Seeks mostly near the end of the records, sometimes far beyond; a seek
// beyond the last record may fail.
void CheckSeek(TagRecordReader& reader, const Records& records, std::uint64_t argument,
               Position& position) {
  const std::uint64_t index =
      argument < 60 ? argument % (records.count + 3) : ~std::uint64_t{0} >> (argument - 60) * 8;
  const IoCode seek = reader.SeekTagRecord(index);
  position = {seek == IoCode::kOk, index};
  FUZZ_CHECK(seek == IoCode::kOk || index >= records.count,
             "seek to " + std::to_string(index) + " of " + std::to_string(records.count) +
                 " failed: " + Describe(seek));
}

void CheckRead(TagRecordReader& reader, const Records& records, Position& position) {
  Str255 tag;
  const IoCode read = reader.ReadTagRecord(tag);
  if (!position.known) return;
  if (position.next < records.count) {
    const std::string expected = records.Tag(position.next);
    FUZZ_CHECK(read == IoCode::kOk && tag.view() == expected,
               TagReport(position.next, read, expected, tag.view()));
    ++position.next;
  } else {
    FUZZ_CHECK(read == IoCode::kReadFault, "record " + std::to_string(position.next) + " of " +
                                               std::to_string(records.count) + " read as " +
                                               Describe(read));
    position.known = false;
  }
}

void CheckMore(TagRecordReader& reader, const Records& records, const Position& position) {
  bool more = false;
  const IoCode asked = reader.MoreTagRecords(more);
  if (!position.known) return;
  FUZZ_CHECK(asked == IoCode::kOk && more == records.MoreAt(position.next),
             "MoreTagRecords at record " + std::to_string(position.next) + " gave " +
                 std::to_string(more));
}

// Seeks, reads, counts and questions, in the order the operations give:
// the low two bits of a byte say which, the others its argument.
void CheckOperations(TagRecordReader& reader, const Records& records, std::string_view operations) {
  Position position;
  for (char op_byte : operations) {
    const auto op = static_cast<std::uint8_t>(op_byte);
    switch (op & 3) {
      case 0:
        CheckSeek(reader, records, op >> 2, position);
        break;
      case 1:
        CheckRead(reader, records, position);
        break;
      case 2:
        CheckMore(reader, records, position);
        break;
      default: {
        std::uint64_t again = 0;
        FUZZ_CHECK(reader.CountTagRecords(again) == IoCode::kOk && again == records.count,
                   "count again");
        break;
      }
    }
  }
}

// Reads `file` as a tag record file and checks every answer of the reader.
void CheckReader(std::string_view file, std::string_view operations) {
  const std::string path = ScratchPath("in.VQ_");
  WriteFileBytes(path, file);
  TagRecordReader reader;
  FUZZ_CHECK(reader.OpenTagRecordFile(Str255(path)) == IoCode::kOk, "open");
  if (!CheckHeader(reader, file)) return;
  const Records records(file);
  CheckInOrder(reader, records);
  FUZZ_CHECK(CheckHeader(reader, file), "header again");
  CheckOperations(reader, records, operations);
}

// Writes `tags` at `width`, under a file size limit when `limit` is not 0,
// and compares the file with the format's model.
void CheckWriter(std::size_t width, const std::vector<std::string>& tags, std::uint64_t limit) {
  const std::string path = ScratchPath("out.VQ_");
  const std::string expected = model::RecordFile(width, tags);
  const std::uint64_t record = width + 1;
  const std::uint64_t total = expected.size();

  // Under the limit, the block that crosses it is lost: the tag whose record
  // completes that block fails, or the close when the file ends before.
  constexpr std::uint64_t kBlock = TagRecordWriter::kBlockSize;
  const bool overflows = limit != 0 && total > limit;
  const std::uint64_t lost_block_end = (limit / kBlock + 1) * kBlock;
  const std::uint64_t failing_tag =
      overflows && total >= lost_block_end ? (lost_block_end + record - 1) / record - 1 : 0;

  IoCode created;
  std::vector<IoCode> written;
  IoCode closed;
  {
    FileSizeLimit file_size_limit(limit);
    TagRecordWriter writer;
    created = writer.CreateTagRecordFile(Str255(path), static_cast<LineWidth>(width));
    for (const std::string& tag : tags) written.push_back(writer.WriteTagRecord(Str255(tag)));
    closed = writer.CloseTagRecordFile();
  }

  FUZZ_CHECK(created == IoCode::kOk, "create: " + Describe(created));
  for (std::size_t i = 0; i < written.size(); ++i) {
    const bool fails = failing_tag != 0 && i + 1 >= failing_tag;
    FUZZ_CHECK(written[i] == (fails ? IoCode::kWriteFault : IoCode::kOk),
               "tag " + std::to_string(i + 1) + " of " + std::to_string(tags.size()) +
                   " at width " + std::to_string(width) + ", limit " + std::to_string(limit) +
                   ": " + Describe(written[i]));
  }
  FUZZ_CHECK(closed == (overflows ? IoCode::kWriteFault : IoCode::kOk),
             "close: " + Describe(closed) + ", " + std::to_string(total) + " bytes, limit " +
                 std::to_string(limit));
  std::string actual;
  FUZZ_CHECK(ReadFileBytes(path, actual), "the written file cannot be read");
  const std::string_view want = std::string_view(expected).substr(0, overflows ? limit : total);
  FUZZ_CHECK(actual == want, "width " + std::to_string(width) + ", " + std::to_string(tags.size()) +
                                 " tags, limit " + std::to_string(limit) + "\n" +
                                 Difference(want, actual));
}

}  // namespace

// The input is a tag record file for the reader, its last 32 bytes also the
// reader's operations; read from the front it also says what to write.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A write past the file size limit fails rather than ending the process.
  static const bool ignored = (std::signal(SIGXFSZ, SIG_IGN), true);
  (void)ignored;
  const OpenFilesWatch open_files;

  const std::string_view file(reinterpret_cast<const char*>(data), size);
  CheckReader(file, file.substr(size > 32 ? size - 32 : 0));

  ByteReader input(data, size);
  const std::size_t width = input.Byte();
  const std::uint8_t shape = input.Byte();
  DataGenerator generator(input.Quad());
  std::vector<std::string> tags;
  // First the tags the input spells out, one per line feed.
  std::string_view rest = input.Rest();
  while (!rest.empty() && tags.size() < 64) {
    std::size_t end = rest.find('\n');
    tags.emplace_back(rest.substr(0, std::min<std::size_t>(end, 255)));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  // Then made-up ones: with bit 0 enough of them for many blocks.
  const std::uint64_t extra = (shape & 1) ? generator.Below(3000) : generator.Below(40);
  for (std::uint64_t i = 0; i < extra; ++i) {
    std::string tag(generator.Below(std::min<std::size_t>(width + 8, 256)), '\0');
    for (char& c : tag) c = static_cast<char>(generator.Next());
    tags.push_back(tag);
  }
  const std::uint64_t total = (tags.size() + 1) * (width + 1);
  // With bit 1 the file may not grow past a limit of at least 64 KiB
  // (which leaves room for libFuzzer's own files should a check fail).
  const std::uint64_t limit =
      (shape & 2) && total > 65536 ? 65536 + generator.Below(total - 65536 + 1024) : 0;
  CheckWriter(width, tags, limit);

  FUZZ_CHECK(open_files.LeftOpen().empty(), "files stayed open:\n" + open_files.LeftOpen());
  return 0;
}
