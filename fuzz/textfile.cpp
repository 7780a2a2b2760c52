// Fuzzes the text line reader and the line count: every line, the longest
// line and the count against a model of the reading rules, with a read
// buffer chosen by the input so that lines, carriage returns and their line
// feeds fall across refills, and with the text placed so that the line
// count's 64 KiB reads split it too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/models.h"
#include "fuzz/support.h"
#include "lib/base/str.h"
#include "lib/support/fileutil.h"
#include "lib/support/textfile.h"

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
  std::string text(input.Rest());
  // A quarter of the inputs start their text a few bytes before the
  // count's 64 KiB boundary, behind lines of filler; the reader then reads
  // in its usual 64 KiB or in a few KiB.
  if ((placement & 3) == 3) {
    text = Filler(kLineCountBufferSize - (placement >> 2)) + text;
    buffer_size = (choice & 4) ? LineReader::kDefaultBufferSize : 4096 + extra;
  }
  WriteFileBytes(TextPath(), text);

  const std::vector<std::string> lines = model::TextLines(text);
  const int free_before = LowestFreeDescriptor();
  const Str255 name(TextPath());

  FUZZ_CHECK(CountLines(name) == static_cast<std::int32_t>(lines.size()),
             "CountLines gave " + std::to_string(CountLines(name)) + ", the model " +
                 std::to_string(lines.size()));
  {
    LineReader reader(buffer_size);
    FUZZ_CHECK(reader.Open(name) == IoCode::kOk, "open");
    // Every line, by ReadLine or ReadLineView as the mix says; then the
    // longest of the lines from a point on, and all lines again.
    std::size_t index = 0;
    while (!reader.AtEnd()) {
      FUZZ_CHECK(index < lines.size(),
                 "more lines than the model's " + std::to_string(lines.size()));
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
    FUZZ_CHECK(index == lines.size(), "read " + std::to_string(index) + " lines, the model " +
                                          std::to_string(lines.size()));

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
    FUZZ_CHECK(measured == longest, "LongestLine after " + std::to_string(skipped) +
                                        " lines gave " + std::to_string(measured) + ", the model " +
                                        std::to_string(longest));
    FUZZ_CHECK(reader.AtEnd() && reader.error() == IoCode::kOk,
               "LongestLine did not read to the end");
  }
  FUZZ_CHECK(LowestFreeDescriptor() == free_before, "a file stayed open");
  return 0;
}
