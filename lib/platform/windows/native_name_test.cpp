/*
 * Checks that every nonzero byte round-trips, separators of both kinds survive, a zero byte is
 * refused and characters the code page lacks become question marks.
 */
#include "lib/platform/windows/native_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WideNameTest, EveryCodePageCharacterRoundTrips) {
  std::string all;
  // Byte 0 is left out because WideName refuses it.
  for (int code = 1; code < 256; ++code) all += static_cast<char>(code);
  std::wstring wide;
  ASSERT_TRUE(WideName(all, wide));
  ASSERT_EQ(wide.size(), all.size());
  // The string starts at byte 1, so a byte's wide character sits at index byte minus one.
  EXPECT_EQ(wide[0x41 - 1], L'A');
  EXPECT_EQ(wide[0x82 - 1], L'\u00E9') << "82h is e acute";
  EXPECT_EQ(wide[0xE1 - 1], L'\u00DF') << "E1h is sharp s";
  EXPECT_EQ(Cp437FromWide(wide), all);
}

TEST(WideNameTest, NamesKeepTheirSeparators) {
  std::wstring wide;
  ASSERT_TRUE(WideName("C:\\TAGS\\FUN.TXT", wide));
  EXPECT_EQ(wide, L"C:\\TAGS\\FUN.TXT");
  ASSERT_TRUE(WideName("a/b.vq_", wide));
  EXPECT_EQ(wide, L"a/b.vq_");
}

TEST(WideNameTest, AZeroByteNamesNothing) {
  std::wstring wide;
  // The explicit length of 10 keeps the zero byte inside the string instead of ending it there.
  EXPECT_FALSE(WideName(std::string("TAGS.TXT\0X", 10), wide));
}

TEST(WideNameTest, CharactersTheCodePageLacksBecomeQuestionMarks) {
  EXPECT_EQ(Cp437FromWide(L"\u20AC5"), "?5") << "the euro sign";
  EXPECT_EQ(Cp437FromWide(L"a\U0001F600b"), "a?b") << "one character of two wide ones";
  EXPECT_EQ(Cp437FromWide(L"\u263A"), "?") << "a glyph of the screen is no character";
  EXPECT_EQ(Cp437FromWide(L"\u00C7a"),
            "\x80"
            "a");
}

}  // namespace
