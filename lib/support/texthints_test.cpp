/*
 * Checks HintsOfFirstBlock against a table of first blocks, and HintWarnings against whole warning
 * texts. Each table row gives a block, whether the file goes on after it, and the two hints
 * expected. The rows cover a Ctrl-Z cutting the block, CR against LF line ends, and the UTF-8
 * rules for lead bytes, overlong forms, surrogates, the U+10FFFF limit and sequences cut at the
 * end.
 */
#include "lib/support/texthints.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextHintsTest, LineEndsAndUtf8InTheFirstBlock) {
  struct Case {
    const char* what;
    std::string block;
    // Passed on unchanged; the two rows whose block ends in E2h 98h differ only here, and it alone
    // decides whether that cut sequence still counts as UTF-8.
    bool more_follows;
    bool line_feeds_only;
    bool utf8;
  } cases[] = {
      {"DOS lines", "one\r\ntwo\r\n", false, false, false},
      {"lone CRs", "one\rtwo\r", false, false, false},
      {"LF lines", "one\ntwo\n", false, true, false},
      {"LF lines and one CR", "one\ntwo\r\n", false, false, false},
      {"no line end at all", "one line", false, false, false},
      {"an empty file", "", false, false, false},
      {"LF after the Ctrl-Z does not count", "one\x1a\ntwo\n", false, false, false},
      {"a CR after the Ctrl-Z does not count", "one\ntwo\n\x1a\r", false, true, false},
      {"UTF-8 e acute", "caf\xc3\xa9\r\n", false, false, true},
      {"UTF-8 three and four bytes", "\xe2\x98\xba \xf0\x9f\x98\x80\r\n", false, false, true},
      {"UTF-8 with LF lines", "caf\xc3\xa9\n", false, true, true},
      {"ASCII is no sign of UTF-8", "plain text\r\n", false, false, false},
      {"code page 437 e acute", "caf\x82\r\n", false, false, false},
      {"Latin-1 e acute", "caf\xe9 noir\r\n", false, false, false},
      {"UTF-8 and one stray byte", "caf\xc3\xa9 \x82\r\n", false, false, false},
      {"an overlong form", "\xc0\xaf\r\n", false, false, false},
      {"a surrogate", "\xed\xa0\x80\r\n", false, false, false},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80\r\n", false, false, false},
      {"a sequence cut by the block's end", "caf\xc3\xa9 \xe2\x98", true, false, true},
      {"a sequence cut by the file's end", "caf\xc3\xa9 \xe2\x98", false, false, false},
      {"only a cut sequence, more to come", "\xe2", true, false, true},
      {"a lead byte alone at the file's end", "Tag one\r\nDash \xc4", false, false, false},
      {"FFh at the end", "caf\xc3\xa9 \xff", false, false, false},
      {"FFh before continuation bytes", "caf\xc3\xa9 \xff\x80\x80\x80 x", false, false, false},
      {"F5h before continuation bytes", "caf\xc3\xa9 \xf5\x80\x80\x80 x", false, false, false},
      {"F4h, the last lead byte", "caf\xc3\xa9 \xf4\x8f\xbf\xbf x", false, false, true},
      {"UTF-8 after the Ctrl-Z does not count", "text\x1a\xc3\xa9", false, false, false},
  };
  for (const auto& c : cases) {
    TextHints hints = HintsOfFirstBlock(c.block, c.more_follows);
    // c.what names the failing row, since the loop goes on after a failed expectation.
    EXPECT_EQ(hints.line_feeds_only, c.line_feeds_only) << c.what;
    EXPECT_EQ(hints.utf8, c.utf8) << c.what;
  }
}

TEST(TextHintsTest, OneWarningLineForEachHint) {
  // No hint gives no warning text at all, not even a line end.
  EXPECT_EQ(HintWarnings("VQ_CONV", "tags.txt", TextHints{}), "");
  // The braces fill line_feeds_only, then utf8, in their declared order.
  EXPECT_EQ(HintWarnings("VQ_CONV", "tags.txt", TextHints{true, false}),
            "VQ_CONV: warning: tags.txt: LF line ends without CR, read as one line; "
            "convert with unix2dos\n");
  // With both hints the line-feed warning comes first, each line ends in a newline, and a file
  // name with a blank is written as given.
  EXPECT_EQ(HintWarnings("VQ_SHOW", "a b.tpl", TextHints{true, true}),
            "VQ_SHOW: warning: a b.tpl: LF line ends without CR, read as one line; "
            "convert with unix2dos\n"
            "VQ_SHOW: warning: a b.tpl: UTF-8 text, read as code page 437; "
            "convert with iconv -f UTF-8 -t CP437//TRANSLIT\n");
}

}  // namespace
