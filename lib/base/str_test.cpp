/*
 * Tests that fixed-capacity texts keep their first bytes up to capacity. The tests cover
 * construction, Assign, appending and conversion between capacities, and they check that Truncate
 * only ever shortens.
 */
#include "lib/base/str.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StrTest, AssignKeepsTheFirstBytesThatFit) {
  struct Case {
    std::string text;
    std::string kept;
  } cases[] = {
      {"", ""}, {"abc", "abc"}, {"abcd", "abcd"}, {"abcde", "abcd"}, {"abcdefghij", "abcd"},
  };
  // Up to four bytes are kept whole and longer input is cut to its first four, e.g. "abcdefghij"
  // keeps "abcd".
  for (const auto& c : cases) {
    Str4 s(c.text);
    EXPECT_EQ(s.view(), c.kept) << "from '" << c.text << "'";
    // Starting from a non-empty text shows that Assign replaces the old bytes rather than adding
    // to them.
    Str4 t = "zz";
    t.Assign(c.text);
    EXPECT_EQ(t.view(), c.kept) << "assigned '" << c.text << "'";
  }
}

TEST(StrTest, AppendStopsAtCapacity) {
  Str4 s = "ab";
  s += "cdef";
  EXPECT_EQ(s.view(), "abcd");
  EXPECT_TRUE(s.full());
  // Once the text is full, single characters and strings are both dropped, leaving it unchanged.
  s += 'x';
  s += "yz";
  EXPECT_EQ(s.view(), "abcd");

  Str8 t;
  for (char c : std::string("0123456789")) t += c;
  EXPECT_EQ(t.view(), "01234567");
}

TEST(StrTest, Str255HoldsExactly255Bytes) {
  std::string long_text(300, 'x');
  // Byte 254 is the last that fits, so 'y' proves the cut falls exactly after 255 bytes.
  long_text[254] = 'y';
  Str255 s(long_text);
  ASSERT_EQ(s.size(), 255u);
  EXPECT_EQ(s[254], 'y');
  s.Assign(std::string(255, 'a'));
  s += "b";
  EXPECT_EQ(s.view(), std::string(255, 'a'));
}

TEST(StrTest, ConvertingToASmallerTextTruncates) {
  Str255 wide = "LONGFILENAME";
  // Narrowing keeps the first eight bytes, and widening again cannot bring back the bytes that
  // were cut.
  Str8 narrow = wide;
  Str40 back = narrow;
  EXPECT_EQ(narrow.view(), "LONGFILE");
  EXPECT_EQ(back.view(), "LONGFILE");
}

TEST(StrTest, HoldsEveryByteValue) {
  std::string bytes;
  // Codes 0 to 254: a zero byte is stored like any other, and Code(200) gives 200, not a negative
  // value.
  for (int c = 0; c < 255; ++c) bytes += static_cast<char>(c);
  Str255 s(bytes);
  ASSERT_EQ(s.size(), 255u);
  EXPECT_EQ(s.Code(0), 0);
  EXPECT_EQ(s.Code(200), 200);
  EXPECT_EQ(s.view(), bytes);
}

TEST(StrTest, TruncateShortensOnly) {
  Str10 s = "abcdef";
  // A length above the current size leaves the text as it is.
  s.Truncate(10);
  EXPECT_EQ(s.view(), "abcdef");
  s.Truncate(2);
  EXPECT_EQ(s.view(), "ab");
  s.Truncate(0);
  EXPECT_TRUE(s.empty());
}

}  // namespace
