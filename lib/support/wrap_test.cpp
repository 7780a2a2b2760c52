#include "lib/support/wrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "testing/bytes.h"

namespace {

TEST(LeftPadCharTest, PadsToTheWidthAndNeverCuts) {
  struct Case {
    std::string text;
    char pad_char;
    std::uint8_t width;
    std::string result;
  } cases[] = {
      {"7", '0', 2, "07"},
      {"12", '0', 2, "12"},
      {"123", '0', 2, "123"},
      {"", '0', 3, "000"},
      {"", '0', 0, ""},
      {"abc", '*', 0, "abc"},
      {"ab", ' ', 5, "   ab"},
      {" a", '0', 4, "00 a"},
      {"x", '\0', 3, std::string("\0\0x", 3)},
      {"", '-', 255, std::string(255, '-')},
      {"z", '-', 255, std::string(254, '-') + "z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeftPadChar(Str255(c.text), c.pad_char, c.width).view(), c.result)
        << "'" << c.text << "' padded with '" << c.pad_char << "' to " << int(c.width);
  }
}

TEST(LeftPadCharTest, AFullTextStaysWhole) {
  Str255 full(std::string(255, 'x'));
  EXPECT_EQ(LeftPadChar(full, '0', 255), full);
  EXPECT_EQ(LeftPadChar(full, '0', 2), full);
}

struct WrapCase {
  std::uint8_t margin;
  std::string text;
  std::string line;
  std::string overlap;
};

void ExpectWrap(const WrapCase& c, bool pad_to_margin) {
  Str255 line = "previous line";
  Str255 overlap = "previous overlap";
  WordWrap(Str255(c.text), line, overlap, c.margin, pad_to_margin);
  EXPECT_EQ(line.view(), c.line) << "line of '" << c.text << "' at " << int(c.margin)
                                 << (pad_to_margin ? ", padded" : "");
  EXPECT_EQ(overlap.view(), c.overlap)
      << "overlap of '" << c.text << "' at " << int(c.margin) << (pad_to_margin ? ", padded" : "");
}

TEST(WordWrapTest, BreaksBetweenWords) {
  const WrapCase cases[] = {
      {10, "The quick brown fox", "The quick", "brown fox"},
      {12, "The quick brown fox", "The quick", "brown fox"},
      {5, "abcde fghij", "abcde", "fghij"},
      {5, "abcdef ghij", "abcde", "f ghij"},
      {10, "abcdefghijklmnop qr", "abcdefghij", "klmnop qr"},
      {5, "ab cdefgh", "ab", "cdefgh"},
      {5, Blanks(3) + "abc defgh", "", "abc defgh"},
      {3, "abc" + Blanks(3), "abc", ""},
      {5, "abc", "abc", ""},
      {1, "a b c", "a", "b c"},
      // A word that ends exactly at the margin stays on the line.
      {9, "The quick brown fox", "The quick", "brown fox"},
      {3, "abc def", "abc", "def"},
      // Several blanks at the break go to neither part.
      {4, "ab   cd", "ab", "cd"},
      {5, "ab" + Blanks(6) + "cd", "ab", "cd"},
      // Only blanks after the margin.
      {5, "abc" + Blanks(10), "abc", ""},
      {5, "abcde" + Blanks(4), "abcde", ""},
      // A long word after leading blanks.
      {5, Blanks(3) + "abcdefgh", "", "abcdefgh"},
      {5, " ab abcdefgh", " ab", "abcdefgh"},
      // Inner and leading blanks of the line stay.
      {8, " a  b  cdefgh", " a  b", "cdefgh"},
      // Tabs are ordinary characters, never break points.
      {4, "ab\tcd ef", "ab\tc", "d ef"},
      {5, "ab\tc ef", "ab\tc", "ef"},
      // Texts no longer than the margin come back whole.
      {10, "  a b  ", "  a b  ", ""},
      {7, "  a b  ", "  a b  ", ""},
      {0, "", "", ""},
      {5, "", "", ""},
      // Blanks only, longer than the margin.
      {3, Blanks(4), "", ""},
      {1, Blanks(255), "", ""},
      // Margin 0: nothing fits; the overlap loses its leading blanks only.
      {0, "abc", "", "abc"},
      {0, "  ab cd ", "", "ab cd "},
      {0, " ", "", ""},
  };
  for (const auto& c : cases) ExpectWrap(c, false);
}

TEST(WordWrapTest, PadsTheLineToTheMargin) {
  const WrapCase cases[] = {
      {10, "The quick brown fox", "The quick ", "brown fox"},
      {5, "abcdef ghij", "abcde", "f ghij"},
      {5, "abc", "abc  ", ""},
      {5, Blanks(3) + "abc defgh", Blanks(5), "abc defgh"},
      {5, "ab cdefgh", "ab   ", "cdefgh"},
      {4, "", Blanks(4), ""},
      {0, "", "", ""},
      {0, "abc", "", "abc"},
      {3, Blanks(4), Blanks(3), ""},
      {255, "x", "x" + Blanks(254), ""},
  };
  for (const auto& c : cases) ExpectWrap(c, true);
}

TEST(WordWrapTest, RepeatedWrappingOfTheOverlapEnds) {
  Str255 remainder("   abc defgh ijklmnopqrstu v");  // three leading blanks
  const std::vector<std::string> expected = {"", "abc", "defgh", "ijklm", "nopqr", "stu v"};
  std::vector<std::string> lines;
  while (!remainder.empty() && lines.size() < 20) {
    Str255 line;
    // The remainder is both the text and the overlap, as the tag macros use it.
    WordWrap(remainder, line, remainder, 5, false);
    lines.push_back(line.str());
  }
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(remainder.empty());
}

TEST(WordWrapTest, TheSameVariableMayBeTextAndOutput) {
  Str255 text = "The quick brown fox";
  Str255 line;
  WordWrap(text, line, text, 10, false);
  EXPECT_EQ(line.view(), "The quick");
  EXPECT_EQ(text.view(), "brown fox");

  Str255 same = "abcdef ghij";
  Str255 overlap;
  WordWrap(same, same, overlap, 5, false);
  EXPECT_EQ(same.view(), "abcde");
  EXPECT_EQ(overlap.view(), "f ghij");

  // Line is written before overlap, so one variable for both ends as overlap.
  Str255 both = "abc def";
  WordWrap(both, both, both, 3, false);
  EXPECT_EQ(both.view(), "def");
}

TEST(WordWrapTest, MarginZeroMakesNoProgress) {
  Str255 remainder = "  ab cd";
  Str255 line;
  WordWrap(remainder, line, remainder, 0, false);
  EXPECT_EQ(line.view(), "");
  EXPECT_EQ(remainder.view(), "ab cd");
  WordWrap(remainder, line, remainder, 0, false);
  EXPECT_EQ(remainder.view(), "ab cd");
}

TEST(WordWrapTest, AFullTextWrapsAtTheTop) {
  std::string words;
  while (words.size() + 4 <= 255) words += "abc ";
  words += std::string(255 - words.size(), 'z');
  ASSERT_EQ(words.size(), 255u);
  Str255 line, overlap;
  WordWrap(Str255(words), line, overlap, 254, false);
  EXPECT_EQ(line.view(), words.substr(0, 251));
  EXPECT_EQ(overlap.view(), words.substr(252));
  WordWrap(Str255(words), line, overlap, 255, true);
  EXPECT_EQ(line.view(), words);
  EXPECT_EQ(overlap.view(), "");
}

// Every text of up to 12 characters of 'a' and blank, at every margin up to
// 13, keeps the promises of the wrap: nothing lost, the line fits, no blank
// at the break's edges, and the break is as late as the words allow.
TEST(WordWrapTest, EveryShortTextKeepsTheWrapProperties) {
  for (std::size_t length = 0; length <= 12; ++length) {
    for (std::uint32_t bits = 0; bits < (1u << length); ++bits) {
      std::string text;
      for (std::size_t i = 0; i < length; ++i) text += (bits >> i) & 1 ? 'a' : ' ';
      for (std::uint8_t margin = 0; margin <= 13; ++margin) {
        Str255 line, overlap;
        WordWrap(Str255(text), line, overlap, margin, false);
        std::string where = "'" + text + "' at " + std::to_string(margin);
        std::string l = line.str(), o = overlap.str();
        ASSERT_LE(l.size(), margin) << where;
        if (length <= margin) {
          ASSERT_EQ(l, text) << where;
          ASSERT_EQ(o, "") << where;
          continue;
        }
        // The text is the line, blanks, and the overlap.
        ASSERT_GE(text.size(), l.size() + o.size()) << where;
        std::string gap = text.substr(l.size(), text.size() - l.size() - o.size());
        ASSERT_EQ(text, l + gap + o) << where;
        ASSERT_EQ(gap.find_first_not_of(' '), std::string::npos) << where;
        ASSERT_TRUE(l.empty() || l.back() != ' ') << where;
        ASSERT_TRUE(o.empty() || o.front() != ' ') << where;
        // The first word of the overlap would not have fitted on the line.
        if (!o.empty()) {
          std::size_t word_length = std::min(o.find(' '), o.size());
          std::size_t word_end = text.size() - o.size() + word_length;
          ASSERT_GT(word_end, margin) << where;
        }
        // Progress: at margin 1 or more, something is taken or dropped.
        if (margin >= 1) {
          ASSERT_LT(o.size(), text.size()) << where;
          if (l.empty()) {
            ASSERT_EQ(text.front(), ' ') << where;
          }
        }
      }
    }
  }
}

}  // namespace
