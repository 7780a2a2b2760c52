/*
 * Checks the case mapping of all 256 codes against model::Upper and model::Lower, then named
 * codes, the string functions and CapitalizeName. Results go through Code, so they compare and
 * print as numbers from 0 to 255 rather than as characters that may be negative.
 */
#include "lib/support/casemap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "testing/models.h"

namespace {

std::uint8_t Code(char c) { return static_cast<std::uint8_t>(c); }

TEST(CaseMapTest, UpCaseCharMapsEveryCode) {
  // An int counter can reach 0xFF and stop; a uint8_t counter would wrap to 0 and the loop would
  // never end.
  for (int code = 0; code <= 0xFF; ++code) {
    auto c = static_cast<std::uint8_t>(code);
    EXPECT_EQ(Code(UpCaseChar(static_cast<char>(c))), model::Upper(c))
        << std::hex << "code " << code;
  }
}

TEST(CaseMapTest, LoCaseCharMapsEveryCode) {
  for (int code = 0; code <= 0xFF; ++code) {
    auto c = static_cast<std::uint8_t>(code);
    EXPECT_EQ(Code(LoCaseChar(static_cast<char>(c))), model::Lower(c))
        << std::hex << "code " << code;
  }
}

TEST(CaseMapTest, NamedCodes) {
  // clang-format off
  struct Case {
    const char* what;
    std::uint8_t code;
    std::uint8_t upper;
    std::uint8_t lower;
  } cases[] = {
      {"u umlaut", 0x81, 0x9A, 0x81}, {"a circumflex", 0x83, 0x41, 0x83},
      {"C cedilla", 0x80, 0x80, 0x87}, {"inverted question mark", 0xA8, 0xA8, 0xA8},
      {"full block", 0xDB, 0xDB, 0xDB}, {"FFh", 0xFF, 0xFF, 0xFF},
      {"N tilde", 0xA5, 0xA5, 0xA4},   {"feminine ordinal", 0xA6, 0x41, 0xA6},
      {"E acute", 0x90, 0x90, 0x82},   {"e acute", 0x82, 0x90, 0x82},
      {"cent", 0x9B, 0x9B, 0x9B},      {"yen", 0x9D, 0x9D, 0x9D},
      {"backtick", 0x60, 0x60, 0x60},  {"left brace", 0x7B, 0x7B, 0x7B},
      {"at sign", 0x40, 0x40, 0x40},   {"left bracket", 0x5B, 0x5B, 0x5B},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Several cases are codes that neither mapping changes, such as the ASCII neighbours of the
    // letter ranges: 40h, 5Bh, 60h and 7Bh.
    EXPECT_EQ(Code(UpCaseChar(static_cast<char>(c.code))), c.upper) << c.what;
    EXPECT_EQ(Code(LoCaseChar(static_cast<char>(c.code))), c.lower) << c.what;
  }
  // The capital of é is É, and its small letter é again.
  EXPECT_EQ(Code(LoCaseChar(UpCaseChar('\x82'))), 0x82);
}

TEST(CaseMapTest, UpperAndLowerStrMapEachCharacter) {
  struct Case {
    std::string text;
    std::string upper;
    std::string lower;
  } cases[] = {
      {"", "", ""},
      {"abc XYZ", "ABC XYZ", "abc xyz"},
      {"0123 .,-_!?@[`{~", "0123 .,-_!?@[`{~", "0123 .,-_!?@[`{~"},
      {"\x81\x84\x94\xA4", "\x9A\x8E\x99\xA5", "\x81\x84\x94\xA4"},
      {"\x9A\x8E\x99\xA5\x80", "\x9A\x8E\x99\xA5\x80", "\x81\x84\x94\xA4\x87"},
      {"\x83t\x82", "AT\x90", "\x83t\x82"},
      {std::string("a\0b", 3), std::string("A\0B", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    // The zero byte in the middle is kept and the letter after it is still mapped, so the string's
    // length, not a terminator, decides where it ends.
    EXPECT_EQ(UpperStr(Str255(c.text)).view(), c.upper) << "UpperStr of '" << c.text << "'";
    EXPECT_EQ(LowerStr(Str255(c.text)).view(), c.lower) << "LowerStr of '" << c.text << "'";
  }
  // A string of 255 characters is mapped whole.
  Str255 full(std::string(255, 'q'));
  EXPECT_EQ(UpperStr(full).view(), std::string(255, 'Q'));
  // The string passed to UpperStr is expected to be unchanged afterwards.
  EXPECT_EQ(full.view(), std::string(255, 'q'));
}

TEST(CaseMapTest, CapitalizeNameCases) {
  // clang-format off
  struct Case {
    std::string text;
    std::string name;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"  jOHN   smith-JONES o'brien_lee  ", "John   Smith-Jones O'brien_Lee"},
      {"\x8ENGEL", "\x8Engel"},      // ÄNGEL -> Ängel
      {"\x83ge", "Age"},             // âge: â has no capital of its own
      {"a-b--c", "A-B--C"},
      {"First Last" + std::string(15, ' '), "First Last"},
      {"x", "X"},
      {"-x", "-X"},
      {"_a_b", "_A_B"},
      {"jean.paul st.john", "Jean.paul St.john"},
      {"\tann", "\tann"},            // a tab is no blank: it stays and starts no part
      {"ann\tlee", "Ann\tlee"},
      {"\x9A" "BER \x90MILE", "\x9A" "ber \x90mile"},  // ÜBER ÉMILE -> Über Émile
      {"1st place", "1st Place"},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Only a blank, hyphen or underscore starts a part: the apostrophe in o'brien, the dots in
    // st.john and a tab leave the next letter small. Inner runs of blanks are kept while outer
    // blanks are trimmed, and a leading tab stays.
    EXPECT_EQ(CapitalizeName(Str255(c.text)).view(), c.name) << "'" << c.text << "'";
  }
}

}  // namespace
