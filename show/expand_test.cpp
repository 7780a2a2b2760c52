#include "show/expand.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Expand(const std::string& line) {
  ExpansionContext context;
  return ExpandTemplateLine(Str255(line), context).str();
}

TEST(ExpandTemplateLineTest, ScannerRules) {
  struct Case {
    std::string line;
    std::string expansion;
  } cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"a@@b", "a@b"},
      {"@@@@", "@@"},
      {"@@@", "@"},  // the third "@" starts a macro with an empty code
      {"x@", "x"},   // a "@" at the end disappears
      {"@", ""},
      {"@XYZW rest", " rest"},  // unknown code: "@" and four characters vanish
      {"@xy", ""},
      {"@ab", ""},          // short unknown code at the end of the line
      {"a@b", "a"},         // one-character code names nothing
      {"@@RW40", "@RW40"},  // an escaped "@" never starts a macro
      {"@1234@@", "@"},     // the scan goes on after the four code characters
      {"tab\tand\x1b stay", "tab\tand\x1b stay"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Expand(c.line), c.expansion) << "line '" << c.line << "'";
  }
}

TEST(ExpandTemplateLineTest, MacroCodesIgnoreCase) {
  EXPECT_EQ(Expand("Hello @WN@!"), "Hello First Last!");
  EXPECT_EQ(Expand("Hello @wn@!"), "Hello First Last!");
  EXPECT_EQ(Expand("Hello @wN@!"), "Hello First Last!");
}

TEST(ExpandTemplateLineTest, MacroAtTheEndOfAFullLineEndsTheScan) {
  // '@WN@' with its "@" at position 252 of a 255-character line: the scan
  // goes on at 256, past the end, and never wraps to the start; the
  // output keeps what fits.
  std::string line = std::string(251, 'a') + "@WN@";
  ASSERT_EQ(line.size(), 255u);
  EXPECT_EQ(Expand(line), std::string(251, 'a') + "Firs");
}

TEST(ExpandTemplateLineTest, OutputIsCutAt255Characters) {
  std::string line = std::string(250, 'a') + "@WN@xyz";
  EXPECT_EQ(Expand(line), std::string(250, 'a') + "First");
  EXPECT_EQ(Expand(std::string(200, '@') + std::string(55, 'b')),
            std::string(100, '@') + std::string(55, 'b'));
}

TEST(ExpandMacroTest, UnknownKeyLeavesThePositionAfterTheCode) {
  ExpansionContext context;
  Str255 line = "ab@QQ12cd";
  int position = 3 + 5;
  EXPECT_EQ(ExpandMacro(Str4("QQ12"), line, position, context).view(), "");
  EXPECT_EQ(position, 8);
  position = 3 + 5;
  EXPECT_EQ(ExpandMacro(Str4("Q"), line, position, context).view(), "");
  EXPECT_EQ(position, 8);
}

TEST(ExpandMacroTest, ContextCarriesFromLineToLine) {
  ExpansionContext context;
  context.TagRemainder = "left over";
  EXPECT_EQ(ExpandTemplateLine(Str255("plain"), context).view(), "plain");
  EXPECT_EQ(context.TagRemainder.view(), "left over");
}

}  // namespace
