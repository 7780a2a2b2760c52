// The RW and RR macros through the template scanner, with tag files of one
// tag each, so that every draw gives that tag and the pieces are known.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/platform/random.h"
#include "show/expand.h"
#include "tagrec/tagrec.h"
#include "testing/bytes.h"
#include "testing/tag_files.h"
#include "testing/temp_dir.h"

namespace {

const std::string kFox = "The quick brown fox jumps over the lazy dog";
const std::string kBackslashTag = "The file whose name starts with a backslash";
const std::string kRecordTag = "Drawn from a record file of one tag";
const std::string kLowerRecordTag = "From the record file with a lower-case name";

// Windows takes "\" as a directory separator and finds names in any case:
// "\TAGS.TXT" is a file in the root of the current drive, and tags.vq_ is
// TAGS.VQ_. Elsewhere both are names of their own.
#ifdef _WIN32
constexpr bool kWindowsNames = true;
#else
constexpr bool kWindowsNames = false;
#endif

// One template line, what it expands to and the tag remainder after it.
struct Step {
  std::string line;
  std::string expansion;
  std::string remainder;
};

// Lines expanded in order with one context, as one template file.
struct Script {
  std::string name;
  std::vector<Step> steps;
};

// Runs the tests inside a directory of tag files, so that templates name
// them as the current directory's files.
class RandomMacrosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("TAGS.TXT", kFox + "\r\n");
    ASSERT_TRUE(WriteRecordFile(dir_ / "TAGS.VQ_", {kRecordTag}));
    if (!kWindowsNames) {
      dir_.Write("\\TAGS.TXT", kBackslashTag + "\r\n");
      ASSERT_TRUE(WriteRecordFile(dir_ / "tags.vq_", {kLowerRecordTag}));
    }
    SeedRandom(7);
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override { std::filesystem::current_path(saved_); }

  static void Run(const Script& script) {
    ExpansionContext context;
    for (std::size_t i = 0; i < script.steps.size(); ++i) {
      const Step& step = script.steps[i];
      const std::string expansion = ExpandTemplateLine(Str255(step.line), context).str();
      EXPECT_EQ(expansion, step.expansion)
          << script.name << ", line " << i + 1 << " '" << step.line << "'";
      EXPECT_EQ(context.TagRemainder.str(), step.remainder)
          << script.name << ", remainder after line " << i + 1 << " '" << step.line << "'";
    }
  }

  TempDir dir_;
  std::filesystem::path saved_;
};

TEST_F(RandomMacrosTest, PiecesOfTheFoxTag) {
  const std::string after20 = "jumps over the lazy dog";
  const Script scripts[] = {
      {"width 00 gives the whole tag", {{"@RW00TAGS.TXT@", kFox, ""}}},
      {"width of two blanks gives the whole tag", {{"@RW  TAGS.TXT@", kFox, ""}}},
      {"width 20 continued by RR on the following lines",
       {{"@RW20TAGS.TXT@", Padded("The quick brown fox", 20), after20},
        {"@RR20@", Padded("jumps over the lazy", 20), "dog"},
        {"@RR20@", Padded("dog", 20), ""},
        {"@RR20@", Blanks(20), ""}}},
      {"width 10 in five pieces",
       {{"@RW10TAGS.TXT@", Padded("The quick", 10), "brown fox jumps over the lazy dog"},
        {"@RR10@", Padded("brown fox", 10), after20},
        {"@RR10@", Padded("jumps over", 10), "the lazy dog"},
        {"@RR10@", Padded("the lazy", 10), "dog"},
        {"@RR10@", Padded("dog", 10), ""}}},
      {"width 50 holds the whole tag", {{"@RW50TAGS.TXT@", Padded(kFox, 50), ""}}},
      {"pieces of one tag side by side on one line",
       {{"<@RW10TAGS.TXT@|@RR10@|@RR10@>",
         "<" + Padded("The quick", 10) + "|" + Padded("brown fox", 10) + "|" + "jumps over>",
         "the lazy dog"},
        {"@RR00@", "the lazy dog", ""}}},
      {"text after the closing @ is scanned as usual",
       {{"@RW20TAGS.TXT@ -- end", Padded("The quick brown fox", 20) + " -- end", after20},
        {"@RW20TAGS.TXT@@@@RR20@.",
         Padded("The quick brown fox", 20) + "@" + Padded("jumps over the lazy", 20) + ".",
         "dog"}}},
  };
  for (const auto& script : scripts) Run(script);
}

TEST_F(RandomMacrosTest, EmptyRemaindersAndMissingFiles) {
  const Script scripts[] = {
      {"RR before any RW works on the empty remainder",
       {{"@RR00@", "", ""}, {"@RR10@", Blanks(10), ""}, {"a@RR03@b", "a   b", ""}}},
      {"a missing file empties the remainder of an earlier tag",
       {{"@RW20TAGS.TXT@", Padded("The quick brown fox", 20), "jumps over the lazy dog"},
        {"@RW20NOSUCH.TXT@", Blanks(20), ""},
        {"@RR20@", Blanks(20), ""},
        {"@RW20TAGS.TXT@", Padded("The quick brown fox", 20), "jumps over the lazy dog"},
        {"@RW00NOSUCH.TXT@", "", ""}}},
      {"no file name gives blanks",
       {{"@RW20@", Blanks(20), ""},
        {"@RW20@tail", Blanks(20) + "tail", ""},
        {"x@rw40", "x" + Blanks(40), ""}}},
      {"without a closing @ the name runs to the end of the line",
       {{"@RW20TAGS.TXT", Padded("The quick brown fox", 20), "jumps over the lazy dog"},
        {"ab@RW00TAGS.TXT", "ab" + kFox, ""},
        // The rest of the line is part of the name, so it names no file and
        // none of it is copied.
        {"@RW20TAGS.TXT -- end", Blanks(20), ""}}},
  };
  for (const auto& script : scripts) Run(script);
}

TEST_F(RandomMacrosTest, ATagThatStartsWithABlankAndALongWord) {
  // The first piece breaks at the blank and so holds nothing; the word that
  // is wider than the column is cut in the next one.
  dir_.Write("LEAD.TXT", " Antidisestablishmentarianism rules\r\n");
  Run({"leading blank",
       {{"[@RW10LEAD.TXT@]", "[" + Blanks(10) + "]", "Antidisestablishmentarianism rules"},
        {"[@RR10@]", "[Antidisest]", "ablishmentarianism rules"},
        {"[@RR10@]", "[ablishment]", "arianism rules"},
        {"[@RR10@]", "[arianism  ]", "rules"}}});
}

TEST_F(RandomMacrosTest, AFailedDrawIsNotHiddenByTheNextOnTheSameLine) {
  // The line stops at the failed draw: a later draw on it, which would
  // succeed, must not replace the failure that ends the program.
  std::filesystem::create_directory(dir_ / "adir");
  ExpansionContext context;
  ExpandTemplateLine(Str255("x[@RW10adir@][@RW10TAGS.TXT@]"), context);
  EXPECT_EQ(context.failure.code, IoCode::kAccessDenied);
  EXPECT_EQ(context.failure.location, "PickFromTextFile");
}

TEST_F(RandomMacrosTest, WidthCharacters) {
  const Script scripts[] = {
      {"width 'C:' is 0 and the name starts after it",
       {{"@RWC:\\TAGS.TXT@", kWindowsNames ? "" : kBackslashTag, ""}}},
      {"width '4x' is no number, so 0", {{"@RW4xTAGS.TXT@", kFox, ""}}},
      {"width '$F' is 15",
       {{"@RW$FTAGS.TXT@", "The quick brown", "fox jumps over the lazy dog"},
        {"@RR$F@", Padded("fox jumps over", 15), "the lazy dog"}}},
      {"width '-1' is 255 and fills the output line",
       {{"@RW-1TAGS.TXT@", Padded(kFox, 255), ""},
        {"ab@RW-1TAGS.TXT@cd", ("ab" + Padded(kFox, 255)).substr(0, 255), ""},
        {"@RR-1@", Blanks(255), ""}}},
      {"a code cut short by the end of the line has a one-digit width",
       {{"@RW10TAGS.TXT@", Padded("The quick", 10), "brown fox jumps over the lazy dog"},
        {"@RR00@", "brown fox jumps over the lazy dog", ""},
        {"@RR5", Blanks(5), ""},
        {"@RR", "", ""}}},
  };
  for (const auto& script : scripts) Run(script);
}

TEST_F(RandomMacrosTest, CodesAndTheSkippedCharacter) {
  const Script scripts[] = {
      {"codes in any case",
       {{"@rw20TAGS.TXT@", Padded("The quick brown fox", 20), "jumps over the lazy dog"},
        {"@rr20@", Padded("jumps over the lazy", 20), "dog"},
        {"@rR20@", Padded("dog", 20), ""},
        {"@Rw10TAGS.TXT@", Padded("The quick", 10), "brown fox jumps over the lazy dog"},
        {"@Rr10@", Padded("brown fox", 10), "jumps over the lazy dog"}}},
      {"RR skips the one character after its width, whatever it is",
       {{"@RW10TAGS.TXT@", Padded("The quick", 10), "brown fox jumps over the lazy dog"},
        {"a@RR10xb", "a" + Padded("brown fox", 10) + "b", "jumps over the lazy dog"},
        {"a@RR10", "a" + Padded("jumps over", 10), "the lazy dog"},
        // The skipped "@" leaves the second one alone at the end, where it
        // vanishes.
        {"@RR10@@", Padded("the lazy", 10), "dog"},
        {"@RR10@@x", Padded("dog", 10), ""}}},
      {"RR on a full output line still takes its piece",
       {{"@RW10TAGS.TXT@", Padded("The quick", 10), "brown fox jumps over the lazy dog"},
        {[] {
           std::string line;
           for (int i = 0; i < 26; ++i) line += "@WN@";
           return line + "@RR10@";
         }(),
         [] {
           std::string names;
           for (int i = 0; i < 26; ++i) names += "First Last";
           return names.substr(0, 255);
         }(),
         "jumps over the lazy dog"}}},
  };
  for (const auto& script : scripts) Run(script);
}

TEST_F(RandomMacrosTest, TagsFromRecordFiles) {
  const Script scripts[] = {
      {"upper-case extension",
       {{"@RW20TAGS.VQ_@", Padded("Drawn from a record", 20), "file of one tag"},
        {"@RR20@", Padded("file of one tag", 20), ""}}},
      {"lower-case extension",
       {{"[@RW00tags.vq_@]", "[" + (kWindowsNames ? kRecordTag : kLowerRecordTag) + "]", ""}}},
      {"a record tag replaces a text tag's remainder",
       {{"@RW10TAGS.TXT@", Padded("The quick", 10), "brown fox jumps over the lazy dog"},
        {"@RW00TAGS.VQ_@", kRecordTag, ""}}},
  };
  for (const auto& script : scripts) Run(script);
}

TEST_F(RandomMacrosTest, WhereTheScanGoesOn) {
  // ExpandMacro on its own: RR goes on one character after its width, RW
  // after the "@" that closes its file name, or past the end of the line.
  struct Case {
    std::string line;
    int at;  // position of the macro's "@", counting from 1
    std::string result;
    int position;
  } cases[] = {
      {"@RR20@", 1, Blanks(20), 7},     {"ab@RR03xyz", 3, Blanks(3), 9},
      {"@RR1", 1, Blanks(1), 7},        {"@RW00TAGS.TXT@rest", 1, kFox, 15},
      {"ab@RW00TAGS.TXT", 3, kFox, 17},  // one past the end of the line
      {"@RW05@", 1, Blanks(5), 7},      {"@RW05", 1, Blanks(5), 7},
  };
  for (const auto& c : cases) {
    ExpansionContext context;
    const Str255 line(c.line);
    const Str4 code(line.view().substr(static_cast<std::size_t>(c.at)));
    int position = c.at + 5;
    EXPECT_EQ(ExpandMacro(code, line, position, context).str(), c.result) << c.line;
    EXPECT_EQ(position, c.position) << c.line;
  }
}

}  // namespace
