/*
 * Tests both code page 437 readings. Known codes are checked against their glyphs, and no glyph
 * may be a control code point or carry a control byte. Every glyph must parse back to its code,
 * and the 256 text characters must be distinct and convert back.
 */
#include "lib/base/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(Cp437Test, GlyphsOfKnownCodes) {
  struct Case {
    std::uint8_t code;
    std::string glyph;
  } cases[] = {
      {0x00, " "}, {0x01, "☺"}, {0x0A, "◙"}, {0x0D, "♪"}, {0x1A, "→"}, {0x1B, "←"},
      {0x1F, "▼"}, {0x20, " "}, {0x41, "A"}, {0x7E, "~"}, {0x7F, "⌂"}, {0x80, "Ç"},
      {0x9E, "₧"}, {0xB0, "░"}, {0xC9, "╔"}, {0xE1, "ß"}, {0xFE, "■"}, {0xFF, "\u00A0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437Glyph(c.code), c.glyph) << static_cast<int>(c.code);
  }
}

TEST(Cp437Test, NoGlyphIsAControlCharacter) {
  for (int code = 0; code < 256; ++code) {
    char32_t point = Cp437GlyphCodePoint(static_cast<std::uint8_t>(code));
    // C0 controls lie below 20h, and DEL and the C1 controls lie from 7Fh to 9Fh.
    EXPECT_FALSE(point < 0x20 || (point >= 0x7F && point < 0xA0)) << code;
    for (char byte : Cp437Glyph(static_cast<std::uint8_t>(code))) {
      auto b = static_cast<unsigned char>(byte);
      // Every byte of a multi-byte UTF-8 sequence is 80h or above, so this catches only a one-byte
      // glyph below 20h or equal to 7Fh.
      EXPECT_FALSE(b < 0x20 || b == 0x7F) << code;
    }
  }
}

TEST(Cp437Test, EveryGlyphReadsBackAsItsCode) {
  // Starts at 1 because 00h shares the blank of 20h and reads back as 20h. The appended "tail"
  // checks that used stops at the glyph's end.
  for (int code = 1; code < 256; ++code) {
    std::string text(Cp437Glyph(static_cast<std::uint8_t>(code)));
    std::size_t used = 0;
    EXPECT_EQ(Cp437FromGlyph(text + "tail", used), code);
    EXPECT_EQ(used, text.size()) << code;
  }
  std::size_t used = 0;
  EXPECT_EQ(Cp437FromGlyph(Cp437Glyph(0x00), used), 0x20) << "a blank reads as 20h";
  EXPECT_EQ(Cp437FromGlyph("€", used), 0);
  EXPECT_EQ(used, 0u);
  EXPECT_EQ(Cp437FromGlyph("", used), 0);
  EXPECT_EQ(used, 0u);
}

TEST(Cp437Test, CharactersRoundTripAndStayDistinct) {
  std::set<char32_t> seen;
  for (int code = 0; code < 256; ++code) {
    char32_t point = Cp437CharCodePoint(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(seen.insert(point).second) << code;
    std::uint8_t back = 0;
    ASSERT_TRUE(Cp437FromCodePoint(point, back)) << code;
    EXPECT_EQ(back, code);
  }
  EXPECT_EQ(Cp437CharCodePoint(0x0A), U'\n') << "control codes are themselves";
  EXPECT_EQ(Cp437CharCodePoint(0x82), U'é');
  EXPECT_EQ(Cp437CharCodePoint(0xE1), U'ß');
  std::uint8_t code = 0;
  EXPECT_FALSE(Cp437FromCodePoint(U'€', code));
  // ☺ is only the glyph of 01h; read as a character, 01h is itself.
  EXPECT_FALSE(Cp437FromCodePoint(U'☺', code)) << "a glyph is no character";
  EXPECT_FALSE(Cp437FromCodePoint(U'\U0001F600', code));
}

}  // namespace
