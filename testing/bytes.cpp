/*
 * Builds byte strings for tests and turns failed byte comparisons into readable messages.
 * SameBytes compares two strings and asks Mismatch for a message only when they differ. Mismatch
 * finds the first differing offset and hex-dumps a window of each side starting near it.
 */
#include "testing/bytes.h"

#include <algorithm>

namespace {

// How many bytes before the first difference a mismatch shows, and how
// many in all.
constexpr std::size_t kContextBefore = 32;
constexpr std::size_t kShown = 96;

std::string_view Window(std::string_view bytes, std::size_t from) {
  return bytes.substr(std::min(from, bytes.size()), kShown);
}

}  // namespace

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  // Values above 127 wrap into char, so 0xFF gives byte FF.
  for (int value : values) bytes += static_cast<char>(value);
  return bytes;
}

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

std::string Padded(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out += Blanks(width - out.size());
  return out;
}

std::string HexDump(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  if (bytes.empty()) return "(no bytes)";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    // A newline goes before bytes 16, 32 and so on, and a blank before the others: 17 bytes give
    // 16 pairs, then one pair on a second line.
    if (i > 0) out += (i % 16 == 0) ? '\n' : ' ';
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string HexDump(std::span<const std::uint8_t> bytes) {
  return HexDump(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string Mismatch(std::string_view expected, std::string_view actual) {
  std::size_t at = 0;
  // When one side is a prefix of the other, at stops at the shorter size.
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) {
    ++at;
  }
  // With at equal to 100, from is 68, so each window shows 32 bytes before the difference and 64
  // from it.
  std::size_t from = at < kContextBefore ? 0 : at - kContextBefore;
  return "sizes " + std::to_string(expected.size()) + " and " + std::to_string(actual.size()) +
         ", first difference at " + std::to_string(at) + "\nexpected from " + std::to_string(from) +
         ":\n" + HexDump(Window(expected, from)) + "\nactual from " + std::to_string(from) + ":\n" +
         HexDump(Window(actual, from));
}

::testing::AssertionResult SameBytes(std::string_view expected, std::string_view actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Mismatch(expected, actual);
}
