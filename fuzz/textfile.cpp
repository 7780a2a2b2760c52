// Fuzzes the text line reader and the line index of a draw: every line,
// the longest line, the count and the noted line starts against a model of
// the reading rules, with read buffers chosen by the input so that lines,
// carriage returns and their line feeds fall across refills, and with the
// text placed so that reads of 64 KiB split it too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support.h"
#include "lib/base/str.h"
#include "lib/support/lineindex.h"
#include "lib/support/textfile.h"
#include "testing/models.h"
#include "testing/open_files.h"

namespace {

const std::string& TextPath() {
  static const std::string path = ScratchPath("text.txt");
  return path;
}

// Reads the bytes a handed-out line promises to be readable: the 255 from
// its start, past its end too. AddressSanitizer reports a broken promise.
void TouchPromisedBytes(const BufferedLine& line) {
  volatile char sink = 0;
  const char* start = line.view().data();
  for (std::size_t i = 0; i < Str255::kCapacity; ++i) sink = static_cast<char>(sink ^ start[i]);
}

// The buffer size: mostly small, so that refills come often, sometimes
// around the sizes where blocks of 64 bytes meet the buffer's end.
std::size_t BufferSize(std::uint8_t choice, std::uint8_t extra) {
  switch (choice % 4) {
    case 0:
    case 1:
      return 1 + extra % 48;
    case 2:
      return 32 + extra % 256;
    default:
      return std::size_t{1} << (6 + extra % 11);  // 64 bytes to 64 KiB
  }
}

// `size` bytes of filler lines, long ones (some cut by the reader) so
// that there are few of them, the last one cut wherever `size` ends.
std::string Filler(std::size_t size) {
  std::string filler;
  for (std::size_t line = 0; filler.size() < size; ++line) {
    filler += "filler line " + std::to_string(line);
    filler.append(100 + line * 37 % 300, '.');
    filler += "\r\n";
  }
  filler.resize(size);
  return filler;
}

std::string LineReport(std::size_t index, const std::string& expected, std::string_view actual) {
  return "line " + std::to_string(index + 1) + "\n  expected " + Quoted(expected) +
         "\n  actual   " + Quoted(actual);
}

// Reads every line, by ReadLine or ReadLineView as the bits of `mix` say.
void ReadEveryLine(LineReader& reader, const std::vector<std::string>& lines, std::uint8_t mix) {
  std::size_t index = 0;
  while (!reader.AtEnd()) {
    FUZZ_CHECK(index < lines.size(), "more lines than the model's " + std::to_string(lines.size()));
    if ((mix >> (index % 8)) & 1) {
      BufferedLine line = reader.ReadLineView();
      TouchPromisedBytes(line);
      FUZZ_CHECK(line.view() == lines[index], LineReport(index, lines[index], line.view()));
    } else {
      Str255 line = reader.ReadLine();
      FUZZ_CHECK(line.view() == lines[index], LineReport(index, lines[index], line.view()));
    }
    FUZZ_CHECK(reader.error() == IoCode::kOk, "read error");
    ++index;
  }
  FUZZ_CHECK(index == lines.size(),
             "read " + std::to_string(index) + " lines, the model " + std::to_string(lines.size()));
}

// From the start again, reads as many lines as `mix` says, then asks for
// the longest of the rest.
void CheckLongestLine(LineReader& reader, const std::vector<std::string>& lines, std::uint8_t mix) {
  FUZZ_CHECK(reader.Rewind() == IoCode::kOk, "rewind");
  const std::size_t skipped = lines.empty() ? 0 : mix % (lines.size() + 1);
  for (std::size_t i = 0; i < skipped; ++i) {
    FUZZ_CHECK(!reader.AtEnd(), "end before line " + std::to_string(i + 1) + " after a rewind");
    Str255 line = reader.ReadLine();
    FUZZ_CHECK(line.view() == lines[i], LineReport(i, lines[i], line.view()));
  }
  const std::size_t longest =
      model::LongestLine({lines.begin() + static_cast<std::ptrdiff_t>(skipped), lines.end()});
  const std::size_t measured = reader.LongestLine();
  FUZZ_CHECK(measured == longest, "LongestLine after " + std::to_string(skipped) + " lines gave " +
                                      std::to_string(measured) + ", the model " +
                                      std::to_string(longest));
  FUZZ_CHECK(reader.AtEnd() && reader.error() == IoCode::kOk,
             "LongestLine did not read to the end");
}

// Checks the line index of the reader's file against the model: its count,
// every noted start, and the line that reading from each gives.
void CheckIndex(LineReader& reader, std::size_t buffer_size, std::size_t capacity,
                const model::Text& text) {
  LineIndex index(buffer_size, capacity);
  FUZZ_CHECK(index.Build(reader.file()) == IoCode::kOk, "building the index");
  const std::size_t lines = text.lines.size();
  FUZZ_CHECK(index.lines() == lines, "the index counted " + std::to_string(index.lines()) +
                                         " lines, the model " + std::to_string(lines));
  FUZZ_CHECK(index.starts().size() <= capacity, "more notes than the capacity");
  for (const LineStart& start : index.starts()) {
    const std::string where = "the start noted for line " + std::to_string(start.line);
    FUZZ_CHECK(start.line >= 1 && start.line <= lines + 1, where + " is beyond the text");
    // A start noted right after the last line end is the end of the text.
    const std::uint64_t offset = start.line <= lines ? text.starts[start.line - 1] : text.end;
    FUZZ_CHECK(start.offset == offset, where + " is " + std::to_string(start.offset) +
                                           ", the model " + std::to_string(offset));
    if (start.line > lines) continue;
    FUZZ_CHECK(reader.StartAt(start.offset) == IoCode::kOk, where + ": StartAt failed");
    const std::string& expected = text.lines[start.line - 1];
    Str255 line = reader.ReadLine();
    FUZZ_CHECK(line.view() == expected, LineReport(start.line - 1, expected, line.view()));
  }
}

}  // namespace

// The input: the buffer size (two bytes), how the reads mix (one byte),
// where the text starts (one byte), then the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  const std::uint8_t choice = input.Byte();
  const std::uint8_t extra = input.Byte();
  std::size_t buffer_size = BufferSize(choice, extra);
  const std::uint8_t mix = input.Byte();
  const std::uint8_t placement = input.Byte();
  std::string bytes(input.Rest());
  // A quarter of the inputs start their text a few bytes before the 64 KiB
  // boundary of the index's usual reads, behind lines of filler; the reader
  // then reads in its usual 64 KiB or in a few KiB.
  std::size_t index_buffer_size = buffer_size;
  if ((placement & 3) == 3) {
    bytes = Filler(LineIndex::kDefaultBufferSize - (placement >> 2)) + bytes;
    buffer_size = (choice & 4) ? LineReader::kDefaultBufferSize : 4096 + extra;
    index_buffer_size = LineIndex::kDefaultBufferSize;
  }
  // Few notes, so that the table fills and thins out on longer texts.
  const std::size_t capacity = 2 + (choice >> 3) % 30;
  WriteFileBytes(TextPath(), bytes);

  const model::Text text = model::ReadText(bytes);
  const OpenFilesWatch open_files;
  {
    LineReader reader(buffer_size);
    FUZZ_CHECK(reader.Open(Str255(TextPath())) == IoCode::kOk, "open");
    CheckIndex(reader, index_buffer_size, capacity, text);
    FUZZ_CHECK(reader.Rewind() == IoCode::kOk, "rewind after the index");
    ReadEveryLine(reader, text.lines, mix);
    CheckLongestLine(reader, text.lines, mix);
  }
  FUZZ_CHECK(open_files.LeftOpen().empty(), "files stayed open:\n" + open_files.LeftOpen());
  return 0;
}
