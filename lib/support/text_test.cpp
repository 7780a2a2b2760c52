/*
 * Table tests for the text routines: trimming that removes spaces only, byte-exact replacement,
 * the forms ParseNumber accepts and rejects, and the 16- and 8-bit truncation of StrToInt and
 * StrToByte, with an exhaustive round trip through IntToStr. Accepting cases seed the result with
 * 12345, and rejecting cases check that the seed survives, so a failed parse must leave its output
 * alone.
 */
#include "lib/support/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct TrimCase {
  std::string text;
  std::string left;
  std::string right;
  std::string both;
};

// Tabs and control bytes such as 1Ah stay, since only the space counts as a blank; " \t " loses
// just its outer spaces.
TEST(TextTest, TrimRemovesOnlyOuterBlanks) {
  const TrimCase cases[] = {
      {"", "", "", ""},
      {"   ", "", "", ""},
      {" ", "", "", ""},
      {"a", "a", "a", "a"},
      {"  a b ", "a b ", "  a b", "a b"},
      {"a  ", "a  ", "a", "a"},
      {"  a  ", "a  ", "  a", "a"},
      {"a  b", "a  b", "a  b", "a  b"},
      {"\ta", "\ta", "\ta", "\ta"},
      {"a\t ", "a\t ", "a\t", "a\t"},
      {" \t ", "\t ", " \t", "\t"},
      {"\x01 x \x1a", "\x01 x \x1a", "\x01 x \x1a", "\x01 x \x1a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimLeft(Str255(c.text)).view(), c.left) << "TrimLeft of '" << c.text << "'";
    EXPECT_EQ(TrimRight(Str255(c.text)).view(), c.right) << "TrimRight of '" << c.text << "'";
    EXPECT_EQ(Trim(Str255(c.text)).view(), c.both) << "Trim of '" << c.text << "'";
  }
}

// Two blanks around 253 bytes fill the 255-byte capacity, so the trim is tested at the string's
// limit.
TEST(TextTest, TrimHandlesAFullText) {
  std::string full = " " + std::string(253, 'x') + " ";
  Str255 s(full);
  ASSERT_EQ(s.size(), 255u);
  EXPECT_EQ(Trim(s).view(), std::string(253, 'x'));
  EXPECT_EQ(Trim(Str255(std::string(255, ' '))).size(), 0u);
  // The argument is the caller's copy and stays as it was.
  EXPECT_EQ(s.view(), full);
}

// Replacing a character by itself changes nothing, and the zero byte works as either the old or
// the new character.
TEST(TextTest, ReplaceCharChangesEveryMatchOnce) {
  struct Case {
    std::string text;
    char old_char;
    char new_char;
    std::string result;
  } cases[] = {
      {"dd-mm-yy", '-', '.', "dd.mm.yy"},
      {"dd-mm-yy", '-', '-', "dd-mm-yy"},
      {"", '-', '.', ""},
      {"aaa", 'a', 'b', "bbb"},
      {"abab", 'a', 'A', "AbAb"},  // exact bytes, no case folding
      {"AbAb", 'a', 'x', "AbAb"},
      {"a b", ' ', '\0', std::string("a\0b", 3)},
      {std::string("a\0b", 3), '\0', '_', "a_b"},
      {"\x80\x81", '\x81', '\x9a', "\x80\x9a"},
  };
  for (const auto& c : cases) {
    Str255 s(c.text);
    ReplaceChar(s, c.old_char, c.new_char);
    EXPECT_EQ(s.view(), c.result) << "'" << c.text << "' with " << int(c.old_char) << " -> "
                                  << int(c.new_char);
  }
}

// Hex digits are read as 32 bits of two's complement and negated afterwards: "-$FFFFFFFF" is
// -(-1), which is 1, and "$80000000" is already INT32_MIN.
TEST(TextTest, ParseNumberReadsTheFull32BitRange) {
  struct Case {
    std::string text;
    std::int32_t value;
  } cases[] = {
      {"0", 0},
      {"-0", 0},
      {"+0", 0},
      {"42", 42},
      {"+7", 7},
      {"-7", -7},
      {"007", 7},
      {"0000000000002147483647", 2147483647},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"-2147483647", -2147483647},
      {"$0", 0},
      {"$1F", 31},
      {"$1f", 31},
      {"$aBcD", 0xABCD},
      {"$7FFFFFFF", 2147483647},
      {"$80000000", INT32_MIN},
      {"$FFFFFFFF", -1},
      {"$0000000000FFFFFFFF", -1},
      {"-$10", -16},
      {"+$10", 16},
      {"-$FFFFFFFF", 1},
      {"-$80000000", INT32_MIN},
  };
  for (const auto& c : cases) {
    std::int32_t value = 12345;
    EXPECT_TRUE(ParseNumber(c.text, value)) << "'" << c.text << "'";
    EXPECT_EQ(value, c.value) << "'" << c.text << "'";
  }
}

// Leading zeros never count against the width. A ninth significant hex digit, as in "$100000000",
// is rejected, as is a decimal magnitude past 2147483647 (2147483648 after "-") and a blank on
// either side.
TEST(TextTest, ParseNumberRejectsWhatIsNoNumber) {
  // clang-format off
  const std::string cases[] = {
      "",           "+",          "-",           "$",           "+$",
      "-$",         "$-1",        "$+1",         "--1",         "+-1",
      "-+1",        "12a",        "1 2",         "1.5",         "- 5",
      " 5",         "5 ",         "\t5",         "1e3",         "0x10",
      "$G",         "$1G",        "$ 1",         "$$1",         "1$",
      "2147483648", "-2147483649", "4294967296", "99999999999999999999",
      "$100000000", "$FFFFFFFFF", "-$100000000", "$1000000000",
  };
  // clang-format on
  for (const auto& text : cases) {
    std::int32_t value = 12345;
    EXPECT_FALSE(ParseNumber(text, value)) << "'" << text << "'";
    EXPECT_EQ(value, 12345) << "'" << text << "' changed the value";
  }
}

// Overflowing 16 bits wraps: 40000 - 65536 = -25536 and 70000 - 65536 = 4464, while "-2147483648"
// is 80000000h, whose low 16 bits are 0.
TEST(TextTest, StrToIntTakesTheLow16Bits) {
  // clang-format off
  struct Case {
    std::string text;
    std::int16_t value;
  } cases[] = {
      {" 42 ", 42},
      {"+7", 7},
      {"-7", -7},
      {"007", 7},
      {"$1F", 31},
      {"$1f", 31},
      {"$FFFF", -1},
      {"32767", 32767},
      {"-32768", -32768},
      {"32768", -32768},
      {"40000", -25536},
      {"65535", -1},
      {"65536", 0},
      {"70000", 4464},
      {"-2147483648", 0},
      {"2147483647", -1},
      {"$7FFF1234", 0x1234},
      {"  -$10  ", -16},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(StrToInt(Str255(c.text)), c.value) << "'" << c.text << "'";
  }
}

// A text outside the 32-bit range gives 0 as a whole, not its low bits, and tabs are not trimmed.
TEST(TextTest, StrToIntGivesZeroForNonNumbers) {
  // clang-format off
  const std::string cases[] = {
      "",    "   ", "+",   "-",   "$",          "12a",
      "1 2", "1.5", "- 5", "$-1", "2147483648", "$100000000",
      "\t5", "5\t", "x",
  };
  // clang-format on
  for (const auto& text : cases) {
    EXPECT_EQ(StrToInt(Str255(text)), 0) << "'" << text << "'";
  }
}

// "300" keeps 300 - 256 = 44, and "-1" is FFFFFFFFh, whose low byte is 255.
TEST(TextTest, StrToByteTakesTheLow8Bits) {
  // clang-format off
  struct Case {
    std::string text;
    std::uint8_t value;
  } cases[] = {
      {"8", 8},      {"  12", 12}, {"$FF", 255}, {"x", 0},       {"", 0},
      {"255", 255},  {"256", 0},   {"300", 44},  {"-1", 255},    {"-256", 0},
      {"$1FF", 255}, {" 30 ", 30}, {"3 0", 0},   {"2147483648", 0},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(StrToByte(Str255(c.text)), c.value) << "'" << c.text << "'";
  }
}

TEST(TextTest, IntToStrWritesPlainDigits) {
  // clang-format off
  struct Case {
    std::uint16_t value;
    std::string text;
  } cases[] = {
      {0, "0"},     {7, "7"},     {9, "9"},         {10, "10"},
      {100, "100"}, {1996, "1996"}, {32768, "32768"}, {65535, "65535"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(IntToStr(c.value).view(), c.text) << c.value;
  }
}

// Every unsigned 16-bit value is written and read back. Values above 32767 come back negative from
// StrToInt, so the cast to unsigned restores them: 65535 returns -1 and then becomes 65535 again.
TEST(TextTest, IntToStrRoundTripsThroughStrToInt) {
  for (std::uint32_t v = 0; v <= 65535; ++v) {
    auto value = static_cast<std::uint16_t>(v);
    ASSERT_EQ(static_cast<std::uint16_t>(StrToInt(IntToStr(value))), value) << v;
  }
}

}  // namespace
