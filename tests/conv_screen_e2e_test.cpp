// VQ_CONV on the screen, read through a terminal emulator: its transcripts,
// colours, progress dots and the place of its error report.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <cerrno>
#include <chrono>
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
// The screen

TEST(ConvScreenTest, TranscriptWithADotForEveryFullHundredLines) {
  // Each case pairs the number of lines converted with the "Please wait" row the screen must show
  // for it.
  struct Case {
    int lines;
    std::string please_wait;
  };
  // One dot is shown for each full hundred lines: 99 lines give none, 100 give one, and 250 give
  // two, because 250 holds two full hundreds.
  const Case cases[] = {{99, "Please wait"}, {100, "Please wait."}, {250, "Please wait.."}};
  for (const auto& c : cases) {
    std::string what = std::to_string(c.lines) + " lines";
    TempDir dir;
    std::vector<std::string> lines = NumberedLines(c.lines, 78);
    dir.Write("TAGS.TXT", model::TextFile(lines));
    TerminalRun run(Conv(), InDir(dir, {"TAGS.TXT"}));
    // An ASSERT inside the loop ends the whole test, not only this case, and prints the screen to
    // show how the run ended.
    ASSERT_EQ(run.WaitExit(), 0) << what << "\n" << run.ScreenText();
    ExpectRows(run,
               WithBanner({"Searching for the longest line in TAGS.TXT: 78",
                           "Converting TAGS.TXT to TAGS.VQ_", c.please_wait,
                           std::to_string(c.lines) + " lines converted", "", "Finished"}),
               what);
    // The six transcript rows are rows 3 to 8, as the colour loop below checks, so the cursor must
    // rest at the start of the row under "Finished".
    EXPECT_EQ(run.CursorRow(), 9) << what;
    EXPECT_EQ(run.CursorColumn(), 0) << what;
    ExpectRowColours(run, 0, kYellow, kBlack);
    ExpectRowColours(run, 1, kYellow, kBlack);
    for (int row = 3; row <= 8; ++row) ExpectRowColours(run, row, kLightGrey, kBlack);
    // On a terminal the transcript reaches only the screen, so nothing may come through standard
    // output.
    EXPECT_EQ(run.StandardOutput(), "") << what;
    EXPECT_TRUE(run.ColoursAreReset()) << what << ": attributes reset at exit";
    // The input must stay as written, and the record file must match the model built from the same
    // lines.
    ExpectDisk(
        dir,
        {{"TAGS.TXT", File(model::TextFile(lines))}, {"TAGS.VQ_", File(model::RecordFile(lines))}},
        what);
  }
}

// Records to text has no "Searching for the longest line" row, so its five rows are rows 3 to 7
// and the cursor ends on row 8.
TEST(ConvScreenTest, RecordsToTextTranscript) {
  TempDir dir;
  std::vector<std::string> lines = NumberedLines(250, 78);
  dir.Write("TAGS.VQ_", model::RecordFile(lines));
  TerminalRun run(Conv(), InDir(dir, {"TAGS.VQ_"}));
  ASSERT_EQ(run.WaitExit(), 0) << run.ScreenText();
  ExpectRows(run,
             WithBanner({"Converting TAGS.VQ_ to TAGS.TXT", "Please wait..", "250 lines converted",
                         "", "Finished"}),
             "records to text");
  EXPECT_EQ(run.CursorRow(), 8);
  ExpectRowColours(run, 0, kYellow, kBlack);
  ExpectRowColours(run, 1, kYellow, kBlack);
  for (int row = 3; row <= 7; ++row) ExpectRowColours(run, row, kLightGrey, kBlack);
  EXPECT_EQ(run.StandardOutput(), "");
  ExpectDisk(
      dir,
      {{"TAGS.VQ_", File(model::RecordFile(lines))}, {"TAGS.TXT", File(model::TextFile(lines))}},
      "records to text");
}

// Without an argument the program exits with code 1, and ExpectDisk is given no files because the
// usage text must create none.
TEST(ConvScreenTest, UsageWithoutArgument) {
  TempDir dir;
  TerminalRun run(Conv(), InDir(dir, {}));
  ASSERT_EQ(run.WaitExit(), 1);
  ExpectRows(run,
             WithBanner({"USAGE: VQ_CONV <filename>", "",
                         "If filename has the extension .VQ_ it will be converted to a",
                         "text file, if not it will be converted to a binary .VQ_ file"}),
             "usage");
  EXPECT_EQ(run.CursorRow(), 7);
  ExpectRowColours(run, 0, kYellow, kBlack);
  ExpectRowColours(run, 1, kYellow, kBlack);
  ExpectRowColours(run, 3, kLightGrey, kBlack);
  // Row 4 is the blank line of the usage text, so its colour is not checked.
  ExpectRowColours(run, 5, kLightGrey, kBlack);
  ExpectRowColours(run, 6, kLightGrey, kBlack);
  EXPECT_EQ(run.StandardOutput(), "");
  ExpectDisk(dir, {}, "usage touches no file");
}

// Reads the FIFO `fd` until its writer closes it, keeping the terminal
// read meanwhile; what came through, or what came until the time-out.
std::string DrainFifo(int fd, TerminalRun& run) {
  // The FIFO is opened non-blocking, so read returns -1 with EAGAIN while no bytes are waiting.
  std::string bytes;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  char buffer[65536];
  while (std::chrono::steady_clock::now() < deadline) {
    // Returns 0 only once the writer has closed its end, which ends the loop.
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno == EAGAIN || errno == EINTR) {
      // Keeps reading the terminal while waiting, so the program never blocks on its screen output
      // while the FIFO is empty.
      run.Pump(5);
    } else {
      // Any other read error ends the loop, returning only the bytes read so far, as does the
      // 30-second deadline.
      break;
    }
  }
  return bytes;
}

// The output is a FIFO that the test does not read at first: the program
// must stop in the middle of its output, and the dots it has earned by
// then must already be on the screen.
TEST(ConvScreenTest, DotsAppearWhileTheConversionRuns) {
  struct Case {
    const char* input;
    const char* output;
    // Text to records shows the extra "Searching" row, so its "Please wait" row is 5 instead of 4.
    int please_wait_row;
  };
  const Case cases[] = {{"BIG.TXT", "BIG.VQ_", 5}, {"BIG.VQ_", "BIG.TXT", 4}};
  // 6899 lines: 68 dots fill the row but for one column; 1.7 MB of output
  // is more than any buffer on the way holds.
  std::vector<std::string> lines(6899, std::string(250, 'x'));
  for (const auto& c : cases) {
    bool to_records = std::string(c.output).ends_with(".VQ_");
    std::string expected = to_records ? model::RecordFile(lines) : model::TextFile(lines);
    TempDir dir;
    dir.Write(c.input, to_records ? model::TextFile(lines) : model::RecordFile(lines));
    // The FIFO takes the output file's name, so the program writes into it instead of into a file.
    std::string fifo = dir / c.output;
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    TerminalRun run(Conv(), InDir(dir, {c.input}));
    // A non-blocking open for reading returns at once even before a writer opens. Holding this end
    // open without reading lets the program's writes fill the pipe and then block.
    int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(run.WaitForText("Please wait.")) << c.input << "\n" << run.ScreenText();
    // Keeps the terminal read for a while longer, so a stall can come only from the unread FIFO.
    run.PumpFor(200);
    EXPECT_FALSE(run.Exited()) << c.input << ": the output has not been read yet";
    std::string row = run.Row(c.please_wait_row);
    // 6899 lines earn 68 dots in all, so a count of at least 1 and below 68 proves that the dots
    // appear while the output is still held back.
    std::size_t dots = row.size() - kPleaseWait.size();
    EXPECT_TRUE(row == kPleaseWait + std::string(dots, '.') && dots >= 1 && dots < 68)
        << c.input << ": " << row;

    // Reading the FIFO unblocks the program, and DrainFifo returns when the program closes its
    // end.
    std::string got = DrainFifo(fd, run);
    close(fd);
    EXPECT_EQ(run.WaitExit(), 0) << c.input;
    EXPECT_EQ(run.Row(c.please_wait_row), kPleaseWait + std::string(68, '.')) << c.input;
    EXPECT_EQ(run.Row(c.please_wait_row + 1), "6899 lines converted") << c.input;
    EXPECT_TRUE(SameBytes(expected, got)) << c.input;
  }
}

TEST(ConvScreenTest, RuntimeErrorStartsOnAFreshRow) {
  TempDir dir;
  std::vector<std::string> tags = NumberedLines(250, 30);
  // The five bytes after 250 whole records form a record cut short, which the program reads at the
  // end.
  std::string records = model::RecordFile(tags) + std::string(5, 'c');  // a record cut short
  dir.Write("CUT.VQ_", records);
  RunOptions options = InDir(dir, {"CUT.VQ_"});
  // Standard output goes to the terminal as well, so the error report lands on the screen.
  options.stdout_on_terminal = true;
  TerminalRun run(Conv(), options);
  EXPECT_EQ(run.WaitExit(), 100);
  // The report must start on its own row after the dots, never at the end of the "Please wait.."
  // row.
  ExpectRows(run,
             WithBanner({"Converting CUT.VQ_ to CUT.TXT", "Please wait..",
                         "Runtime error 100 at ReadTagRecord."}),
             "error on the terminal");
  EXPECT_EQ(run.CursorRow(), 6);
  EXPECT_EQ(run.CursorColumn(), 0);
  // The 250 whole records are written to the text file before the cut one fails.
  ExpectDisk(dir, {{"CUT.VQ_", File(records)}, {"CUT.TXT", File(model::TextFile(tags))}},
             "the whole records were written first");
}

}  // namespace
