// VQ_CONV without a terminal, as under cron or CI: its transcript as plain
// text on standard output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <string>
#include <vector>

#include "testing/bytes.h"
#include "testing/disk_state.h"
#include "testing/models.h"
#include "testing/screen_checks.h"
#include "testing/temp_dir.h"
#include "testing/terminal_run.h"
#include "tests/conv_e2e.h"

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Without a terminal

TEST(ConvPlainTest, TranscriptGoesToStandardOutputAsPlainText) {
  TempDir dir;
  std::vector<std::string> lines = NumberedLines(250, 78);
  dir.Write("TAGS.TXT", model::TextFile(lines));
  PlainRun run = RunWithoutTerminal(Conv(), InDir(dir, {"TAGS.TXT"}));
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, kPlainBanner + TextToRecordsTranscript("TAGS.TXT", "TAGS.VQ_", 78, 250));

  TempDir back;
  PlainRun again = RunWithoutTerminal(Conv(), InDir(back, {dir / "TAGS.VQ_"}));
  EXPECT_EQ(again.exit_code, 0);
  EXPECT_EQ(again.output,
            kPlainBanner + RecordsToTextTranscript(dir / "TAGS.VQ_", "TAGS.TXT", 250));
  EXPECT_TRUE(SameBytes(model::TextFile(lines), back.Read("TAGS.TXT"))) << "round trip";
}

TEST(ConvPlainTest, UsageWithoutTerminal) {
  TempDir dir;
  PlainRun run = RunWithoutTerminal(Conv(), InDir(dir, {}));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.output, kPlainBanner +
                            "USAGE: VQ_CONV <filename>\n\n"
                            "If filename has the extension .VQ_ it will be converted to a\n"
                            "text file, if not it will be converted to a binary .VQ_ file\n");
}

TEST(ConvPlainTest, ErrorReportStartsOnALineOfItsOwnWithoutTerminal) {
  // Without a terminal the console is standard output itself: its line is
  // ended before the report, which never runs on behind "Please wait".
  TempDir dir;
  dir.Write("EMPTY.VQ_", "");
  PlainRun run = RunWithoutTerminal(Conv(), InDir(dir, {"EMPTY.VQ_"}));
  EXPECT_EQ(run.exit_code, 100);
  EXPECT_EQ(run.output, kPlainBanner + "Converting EMPTY.VQ_ to EMPTY.TXT\nPlease wait\n" +
                            ErrorLine(100, "ReadTagHeader"));
  // A report after a finished line needs no line end of its own.
  PlainRun missing = RunWithoutTerminal(Conv(), InDir(dir, {"MISSING.TXT"}));
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_EQ(missing.output, kPlainBanner + ErrorLine(2, "OpenTextFile"));
}

// Without a terminal the console is standard output; when that cannot be
// written (a full disk, or a pipe into `head` that has had enough), the
// conversion still runs to its end, as a cron job needs it to.
TEST(ConvPlainTest, AFailingConsoleNeverStopsTheConversion) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no writable /dev/full on this system";
  std::vector<std::string> lines = NumberedLines(5000, 120);
  for (const UnwritableOutput& c : kUnwritableOutputs) {
    TempDir dir;
    dir.Write("BIG.TXT", model::TextFile(lines));
    RunOptions options = InDir(dir, {"BIG.TXT"});
    c.Apply(options);
    PlainRun to_records = RunWithoutTerminal(Conv(), options);
    EXPECT_EQ(to_records.exit_code, 0) << c.what;
    EXPECT_TRUE(SameBytes(model::RecordFile(lines), dir.Read("BIG.VQ_"))) << c.what;

    fs::remove(dir / "BIG.TXT");
    options.args = {"BIG.VQ_"};
    PlainRun to_text = RunWithoutTerminal(Conv(), options);
    EXPECT_EQ(to_text.exit_code, 0) << c.what;
    EXPECT_TRUE(SameBytes(model::TextFile(lines), dir.Read("BIG.TXT"))) << c.what;
  }
}

}  // namespace
