#ifndef TESTING_BYTES_H_
#define TESTING_BYTES_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Bytes for test fixtures, and comparisons of bytes whose failure message
// shows both sides as hex dumps.

/// Bytes from a list of values: Bytes({0x02, 0x00, 'a'}).
std::string Bytes(std::initializer_list<int> values);

/// `piece`, `times` times over.
std::string Repeat(std::string_view piece, std::size_t times);

/// `count` blanks.
std::string Blanks(std::size_t count);

/// `text` filled up with blanks to `width` characters; a longer text stays
/// whole.
std::string Padded(std::string_view text, std::size_t width);

/// The bytes as hexadecimal pairs, 16 to a line; "(no bytes)" for none.
std::string HexDump(std::string_view bytes);
std::string HexDump(std::span<const std::uint8_t> bytes);

/// Both sides of a byte comparison: their sizes, the offset of the first
/// difference, and a hex dump of each around it.
std::string Mismatch(std::string_view expected, std::string_view actual);

/// Succeeds when `actual` holds exactly the bytes `expected`; the failure
/// shows Mismatch. Use as EXPECT_TRUE(SameBytes(expected, actual)) << what.
::testing::AssertionResult SameBytes(std::string_view expected, std::string_view actual);

#endif  // TESTING_BYTES_H_
