// Fuzzes the screen source tools: the packer and unpacker, the text form's
// writer and parser. Each input is read three ways: as a recipe for a
// screen source (packing and writing it out must give it back), as source
// text (whatever parses must survive both round trips) and as a packed
// stream (whatever unpacks must pack to the same screen).
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support.h"
#include "siteinfo/decode.h"
#include "siteinfo/pack.h"
#include "siteinfo/source_text.h"
#include "testing/site_screens.h"

namespace {

constexpr std::size_t kMaxAdvances = 65535;

std::size_t LastRowWithCells(const ScreenSource& source) {
  std::size_t last = 0;
  for (std::size_t row = 0; row < kScreenRows; ++row) {
    if (!source.rows[row].empty()) last = row;
  }
  return last;
}

// What a source stands for: rows of at most one screen row, and at least
// as many row advances as its last row that draws needs.
ScreenSource Normalized(ScreenSource source) {
  for (auto& row : source.rows) {
    if (row.size() > kScreenColumns) row.resize(kScreenColumns);
  }
  source.advances = std::max(source.advances, LastRowWithCells(source));
  return source;
}

std::string Describe(const ScreenSource& source) {
  std::string out = "advances " + std::to_string(source.advances);
  for (std::size_t row = 0; row < kScreenRows; ++row) {
    if (source.rows[row].empty()) continue;
    out += "\n  row " + std::to_string(row) + ":";
    for (const Cell& cell : source.rows[row])
      out += " " + Hex(std::string{char(cell.ch), char(cell.attr)});
  }
  return out;
}

struct Decoded {
  ScreenGrid grid{};
  DecodeResult result;
};

Decoded DecodeOnCleared(std::span<const std::uint8_t> stream) {
  Decoded decoded;
  decoded.result = DecodeScreen(stream, decoded.grid);
  return decoded;
}

// A normalized source must come back from its stream and from its text,
// and its stream must draw exactly its cells.
void CheckRoundTrips(const ScreenSource& source) {
  const std::vector<std::uint8_t> packed = Pack(source);
  const Decoded decoded = DecodeOnCleared(packed);
  FUZZ_CHECK(
      decoded.result.stop == DecodeStop::kComplete && decoded.result.stop_offset == packed.size(),
      "the packed stream does not decode completely\n" + Describe(source));
  FUZZ_CHECK(decoded.result.advances == source.advances,
             "the stream advances " + std::to_string(decoded.result.advances) + " rows\n" +
                 Describe(source));
  FUZZ_CHECK(decoded.grid == ScreenOf(source),
             "the stream draws another screen\n" + Describe(source));
  for (std::size_t row = 0; row < kScreenRows; ++row) {
    FUZZ_CHECK(decoded.result.drawn_widths[row] == source.rows[row].size(),
               "row " + std::to_string(row) + " drawn " +
                   std::to_string(decoded.result.drawn_widths[row]) + " wide\n" + Describe(source));
  }

  ScreenSource unpacked;
  std::string error;
  FUZZ_CHECK(Unpack(packed, unpacked, error), "unpack: " + error + "\n" + Describe(source));
  FUZZ_CHECK(unpacked == source,
             "unpacked\n" + Describe(unpacked) + "\nexpected\n" + Describe(source));

  if (source.advances > kMaxAdvances) return;  // the text form cannot hold it
  const std::string text = FormatScreenSource(source);
  ScreenSource parsed;
  FUZZ_CHECK(ParseScreenSource(text, parsed, error), "parse: " + error + "\n" + Describe(source));
  FUZZ_CHECK(parsed == source, "parsed\n" + Describe(parsed) + "\nexpected\n" + Describe(source));
}

// A source made from the input: rows of runs of equal cells (the packer's
// runs) or of single cells, some longer than a screen row.
ScreenSource Recipe(ByteReader& input) {
  ScreenSource source;
  const std::uint8_t rows = input.Byte();
  for (std::size_t row = 0; row < kScreenRows && !input.empty(); ++row) {
    if (((rows >> (row % 8)) & 1) == 0) continue;
    const std::size_t length = input.Byte() % 97;
    std::vector<Cell>& cells = source.rows[row];
    while (cells.size() < length && !input.empty()) {
      const std::uint8_t head = input.Byte();
      const Cell cell{input.Byte(), input.Byte()};
      const std::size_t repeat = (head & 0x80) ? 1 + head % 90 : 1;
      cells.insert(cells.end(), std::min(repeat, length - cells.size()), cell);
    }
  }
  // Usually no more advances than the rows need, sometimes many more.
  const std::uint16_t advances = input.Word();
  source.advances = (advances & 0x8000) ? advances & 0x7FFF : advances % 64;
  return source;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // As a recipe.
  ByteReader input(data, size);
  CheckRoundTrips(Normalized(Recipe(input)));

  // As source text: what parses is normalized and survives both trips.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ScreenSource parsed;
  std::string error;
  if (ParseScreenSource(text, parsed, error)) {
    FUZZ_CHECK(parsed == Normalized(parsed) && parsed.advances <= kMaxAdvances,
               "a parsed source breaks its own rules\n" + Describe(parsed));
    CheckRoundTrips(parsed);
  } else {
    FUZZ_CHECK(error.starts_with("line "), "error without its line: " + error);
  }

  // As a packed stream: what unpacks draws the same screen when packed.
  const std::span<const std::uint8_t> stream(data, size);
  ScreenSource unpacked;
  const Decoded original = DecodeOnCleared(stream);
  if (Unpack(stream, unpacked, error)) {
    FUZZ_CHECK(original.result.stop == DecodeStop::kComplete, "unpacked a stream that stops early");
    FUZZ_CHECK(unpacked == Normalized(unpacked),
               "an unpacked source breaks its own rules\n" + Describe(unpacked));
    const std::vector<std::uint8_t> packed = Pack(unpacked);
    FUZZ_CHECK(DecodeOnCleared(packed).grid == original.grid,
               "packing the unpacked stream draws another screen");
    CheckRoundTrips(unpacked);
  } else {
    FUZZ_CHECK(original.result.stop != DecodeStop::kComplete,
               "a complete stream did not unpack: " + error);
    FUZZ_CHECK(error.ends_with("at byte " + std::to_string(original.result.stop_offset)),
               "error names the wrong byte: " + error);
  }
  return 0;
}
