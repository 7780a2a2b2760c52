// Warnings for files written for another system: LF line ends, UTF-8.
// One line each on standard error, where the console's output for that
// file has not begun; never on the console, in the files or in the exit
// code, and none for a DOS file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/bytes.h"
#include "testing/disk_state.h"
#include "testing/tag_files.h"
#include "testing/temp_dir.h"
#include "testing/terminal_run.h"
#include "tests/conv_e2e.h"

namespace {

std::string LfWarning(const std::string& program, const std::string& file) {
  return program + ": warning: " + file +
         ": LF line ends without CR, read as one line; convert with unix2dos\n";
}

std::string Utf8Warning(const std::string& program, const std::string& file) {
  return program + ": warning: " + file +
         ": UTF-8 text, read as code page 437; convert with iconv -f UTF-8 -t CP437\n";
}

struct Text {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;  // as they are read
  bool lf_only;
  bool utf8;
};

std::vector<Text> Texts() {
  return {
      {"DOS lines", "one\r\ntwo\r\n", {"one", "two"}, false, false},
      {"code page 437", "caf\x82\r\n", {"caf\x82"}, false, false},
      {"LF lines", "one\ntwo\n", {"one\ntwo\n"}, true, false},
      {"UTF-8 lines", "caf\xc3\xa9\r\n", {"caf\xc3\xa9"}, false, true},
      {"UTF-8 and LF lines",
       "caf\xc3\xa9\nna\xc3\xafve\n",
       {"caf\xc3\xa9\nna\xc3\xafve\n"},
       true,
       true},
  };
}

TEST(WarningsTest, VqConvWarnsAndConvertsAsEver) {
  for (const Text& t : Texts()) {
    TempDir dir;
    dir.Write("TAGS.TXT", t.bytes);
    PlainRun run = RunWithoutTerminal(Conv(), InDir(dir, {"TAGS.TXT"}));
    EXPECT_EQ(run.exit_code, 0) << t.what;
    std::string warnings = (t.lf_only ? LfWarning("VQ_CONV", "TAGS.TXT") : "") +
                           (t.utf8 ? Utf8Warning("VQ_CONV", "TAGS.TXT") : "");
    EXPECT_EQ(run.errors, warnings) << t.what;
    std::size_t width = 0;
    for (const auto& line : t.lines) width = std::max(width, line.size());
    EXPECT_EQ(run.output,
              kPlainBanner + TextToRecordsTranscript("TAGS.TXT", "TAGS.VQ_", width, t.lines.size()))
        << t.what << ": the console's output is as ever";
    ExpectDisk(dir, {{"TAGS.TXT", File(t.bytes)}, {"TAGS.VQ_", File(RecordsOf(t.lines))}}, t.what);
  }
}

TEST(WarningsTest, VqConvWarnsRightAfterItsBanner) {
  TempDir dir;
  dir.Write("tags.txt", "caf\xc3\xa9\n");
  RunOptions options = InDir(dir, {"tags.txt"});
  options.errors_to_output = true;
  PlainRun run = RunWithoutTerminal(Conv(), options);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, kPlainBanner + LfWarning("VQ_CONV", "tags.txt") +
                            Utf8Warning("VQ_CONV", "tags.txt") +
                            TextToRecordsTranscript("tags.txt", "tags.VQ_", 6, 1));
}

TEST(WarningsTest, VqConvLeavesTagRecordFilesAlone) {
  TempDir dir;
  dir.Write("TAGS.VQ_", RecordsOf({"caf\xc3\xa9\nx"}));
  PlainRun run = RunWithoutTerminal(Conv(), InDir(dir, {"TAGS.VQ_"}));
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "") << "records are no text file";
}

TEST(WarningsTest, VqShowWarnsAboutItsTemplateBeforeItsBanner) {
  for (const Text& t : Texts()) {
    TempDir dir;
    dir.Write("t.tpl", t.bytes);
    RunOptions options = InDir(dir, {"t.tpl"});
    options.errors_to_output = true;
    PlainRun run = RunWithoutTerminal(ProgramPath("VQ_SHOW"), options);
    EXPECT_EQ(run.exit_code, 0) << t.what;
    std::string warnings = (t.lf_only ? LfWarning("VQ_SHOW", "t.tpl") : "") +
                           (t.utf8 ? Utf8Warning("VQ_SHOW", "t.tpl") : "");
    EXPECT_TRUE(run.output.starts_with(warnings + "Preview tag utility for Velmo v0.91\n"))
        << t.what << "\n"
        << run.output;
  }
}

TEST(WarningsTest, OnlyTheFirstBlockIsLookedAt) {
  // 64 KiB of DOS lines, then LF lines: the first block holds CRs.
  TempDir dir;
  std::string text = Repeat(std::string(62, 'x') + "\r\n", 1024) + "one\ntwo\n";
  dir.Write("TAGS.TXT", text);
  PlainRun run = RunWithoutTerminal(Conv(), InDir(dir, {"TAGS.TXT"}));
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "");
}

}  // namespace
