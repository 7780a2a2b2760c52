// VQ_CONV as its users meet it: in a terminal, read through a terminal
// emulator, and without a terminal; every failure on a real file system,
// with what the user saw before it and what was left on disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "testing/temp_dir.h"
#include "tests/harness.h"
#include "tests/screen_colours.h"

namespace {

namespace fs = std::filesystem;

// The two banner rows that every run shows first, ahead of an empty row. WithBanner puts them on
// the expected screen and kPlainBanner into the expected standard output.
const std::string kBanner1 = "Converter utility for Velmo v0.91.  Convert randomtag textfiles to";
const std::string kBanner2 = "binary format and vice versa";
const std::string kPleaseWait = "Please wait";

// Each run starts the program at the path that ProgramPath gives for VQ_CONV.
std::string Conv() { return ProgramPath("VQ_CONV"); }

// Runs from the temporary directory, so relative arguments resolve there and the output file lands
// there. The output-name cases check that it lands there even when the input is elsewhere.
RunOptions InDir(const TempDir& dir, std::vector<std::string> args) {
  RunOptions options;
  options.args = std::move(args);
  options.working_directory = dir.path();
  return options;
}

// The screen rows of a run: the banner, then `rows`.
std::vector<std::string> WithBanner(std::vector<std::string> rows) {
  // WithBanner({}) gives exactly the two banner rows and one empty row. That is the screen of a
  // run that failed before it showed anything of its own.
  rows.insert(rows.begin(), {kBanner1, kBanner2, ""});
  return rows;
}

// Bytes from a list of values.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  // Values above 127 keep their bit pattern through the cast to char, so 0xFF becomes the byte
  // 0xFF.
  for (int v : values) bytes += static_cast<char>(v);
  return bytes;
}

// The lines as a tag text file writes them.
std::string TextOf(const std::vector<std::string>& lines) {
  std::string text;
  // Every line ends with CR LF, the last one too. An empty list gives an empty text, which matches
  // the "empty text" case.
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// The tag record file of `tags`, written here on its own from the format's
// rules: W is the longest tag; one record buffer serves the whole file, so
// the bytes past a tag are those that an earlier, longer tag left there.
std::string RecordsOf(const std::vector<std::string>& tags) {
  // Worked example with tags {"ab","c"}. Width is 2, so each record is 3 bytes. The header is
  // {2,0,0}. The record for "ab" is {2,'a','b'}. The record for "c" is {1,'c','b'}, where 'b' is
  // left over from "ab". No tags at all gives the one byte 0.
  std::size_t width = 0;
  for (const auto& tag : tags) width = std::max(width, tag.size());
  std::string record(width + 1, '\0');
  // The header record carries the width in its length byte, and its remaining bytes are zero
  // because the buffer is still fresh.
  record[0] = static_cast<char>(width);
  std::string file = record;
  for (const auto& tag : tags) {
    record[0] = static_cast<char>(tag.size());
    // Only the tag's own bytes are overwritten, so every byte after them keeps what an earlier,
    // longer tag put there.
    record.replace(1, tag.size(), tag);
    file += record;
  }
  return file;
}

// `count` distinct lines whose longest is `longest` bytes (line 0).
std::vector<std::string> NumberedLines(int count, std::size_t longest) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    std::string line = "tag " + std::to_string(i) + " ";
    std::size_t length = i == 0 ? longest : 8 + static_cast<std::size_t>(i * 37) % (longest - 8);
    while (line.size() < length) line += static_cast<char>('a' + line.size() % 26);
    // The padding letters cycle through a to z by position, and the "tag i " prefix keeps the
    // short lines apart. substr trims the prefix itself when it is longer than `length`.
    lines.push_back(line.substr(0, length));
  }
  return lines;
}

// Both sides of a byte comparison, around the first difference.
std::string Mismatch(const std::string& expected, const std::string& actual) {
  // `at` ends at the length of the common prefix. That is the first differing byte, or the end of
  // the shorter side.
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  // The dump starts 32 bytes before the difference, or at 0 when the difference comes earlier, and
  // shows up to 96 bytes. A difference at byte 100 shows bytes 68 to 163 of each side.
  std::size_t from = at < 32 ? 0 : at - 32;
  return "sizes " + std::to_string(expected.size()) + " and " + std::to_string(actual.size()) +
         ", first difference at " + std::to_string(at) + "\nexpected from " + std::to_string(from) +
         ":\n" + HexDump(expected.substr(std::min(from, expected.size()), 96)) + "\nactual from " +
         std::to_string(from) + ":\n" + HexDump(actual.substr(std::min(from, actual.size()), 96));
}

// The bytes of a file against the expected ones, with both sides shown
// around the first difference.
void ExpectBytes(const std::string& actual, const std::string& expected, const std::string& what) {
  // A plain == check, so a failure prints the hex dump around the difference instead of two
  // possibly megabyte-long strings.
  EXPECT_TRUE(actual == expected) << what << "\n" << Mismatch(expected, actual);
}

// Every entry under `dir`, with what it is: a file with its bytes, a
// directory, a link with its target, anything else. Compared before and after a
// run, it shows everything that a run changed on disk.
using DiskState = std::map<std::string, std::string>;

// Keys are paths relative to the directory, and values are the kind of entry with its content.
// Directory links are not followed, so a link's target is never listed as part of the tree.
DiskState Snapshot(const TempDir& dir) {
  DiskState state;
  for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
    std::string name = fs::relative(entry.path(), dir.path()).string();
    // Links are classified first because is_directory and is_regular_file follow links. A link to
    // a file would otherwise be read and recorded as that file's bytes, including a link to
    // /dev/full.
    if (entry.is_symlink()) {
      state[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      state[name] = "directory";
    } else if (entry.is_regular_file()) {
      // The whole content is stored, so a single changed byte makes two snapshots differ.
      state[name] = "file " + dir.Read(entry.path().string());
    } else {
      state[name] = "other";
    }
  }
  return state;
}

// Matches the "file " form that Snapshot stores, so expected entries compare equal to real ones.
std::string File(const std::string& bytes) { return "file " + bytes; }

std::string Describe(const DiskState& state) {
  std::string text;
  for (const auto& [name, what] : state) {
    // Values are cut at 60 characters so that large files do not flood the failure message.
    text += name + ": " + (what.size() > 60 ? what.substr(0, 60) + "..." : what) + "\n";
  }
  return text;
}

void ExpectDisk(const TempDir& dir, DiskState expected, const std::string& what) {
  DiskState actual = Snapshot(dir);
  // The whole map is compared, so an extra entry, a missing entry, a changed kind or changed bytes
  // all fail.
  EXPECT_TRUE(actual == expected) << what << "\nexpected on disk:\n"
                                  << Describe(expected) << "actual:\n"
                                  << Describe(actual);
}

// "Runtime error NNN at LOCATION." and its line end.
std::string ErrorLine(int code, const std::string& location) {
  char digits[8];
  // The code is padded to three digits: 2 becomes "002" and 101 stays "101". The 8-byte buffer
  // holds up to seven characters and the terminator.
  std::snprintf(digits, sizeof digits, "%03d", code);
  return "Runtime error " + std::string(digits) + " at " + location + ".\n";
}

// The rows of the screen are `rows` and nothing follows them.
void ExpectScreen(const TerminalRun& run, const std::vector<std::string>& rows,
                  const std::string& what) {
  // All 25 rows of the emulated screen are checked, and rows past `rows` must be empty. This
  // proves that nothing was written after the expected rows.
  for (int row = 0; row < 25; ++row) {
    std::string expected =
        row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : "";
    EXPECT_EQ(run.Row(row), expected) << what << ", row " << row << "\n" << run.ScreenText();
  }
}


// A failed run: its exit code, the report on standard output, the screen
// before it, and none of the messages that only a finished run writes.
void ExpectRuntimeError(TerminalRun& run, int code, const std::string& location,
                        const std::vector<std::string>& rows, const std::string& what) {
  // The report is expected on standard output, which the run keeps apart from the terminal. The
  // screen must still show the rows written before the failure.
  EXPECT_EQ(run.WaitExit(), code) << what;
  EXPECT_EQ(run.StandardOutput(), ErrorLine(code, location)) << what;
  ExpectScreen(run, rows, what);
  // These are searched in every byte sent to the terminal, not only the final screen. A message
  // that was written and then overwritten would still fail the check.
  EXPECT_EQ(run.TerminalBytes().find(" lines converted"), std::string::npos) << what;
  EXPECT_EQ(run.TerminalBytes().find("Finished"), std::string::npos) << what;
}

// The transcript of a finished conversion from text to records, after the
// banner, as plain text.
std::string TextToRecordsTranscript(const std::string& argument, const std::string& output,
                                    std::size_t width, std::size_t lines) {
  // One dot per full hundred lines through integer division: 99 lines give none, 100 give one, and
  // 250 give two.
  return "Searching for the longest line in " + argument + ": " + std::to_string(width) +
         "\nConverting " + argument + " to " + output + "\n" + kPleaseWait +
         std::string(lines / 100, '.') + "\n" + std::to_string(lines) +
         " lines converted\n\nFinished\n";
}

std::string RecordsToTextTranscript(const std::string& argument, const std::string& output,
                                    std::size_t lines) {
  // This is the same as the text-to-records transcript without the search line, since this
  // direction reports no width.
  return "Converting " + argument + " to " + output + "\n" + kPleaseWait +
         std::string(lines / 100, '.') + "\n" + std::to_string(lines) +
         " lines converted\n\nFinished\n";
}

// The banner as it reaches standard output without a terminal: both rows, then an empty line.
const std::string kPlainBanner = kBanner1 + "\n" + kBanner2 + "\n\n";

// Why privileges cannot be dropped here, or empty when they can: a child
// must start as root and become "nobody".
std::string CannotDropPrivileges() {
  // Dropping privileges needs an effective uid of 0. The returned text becomes the reason for a
  // skip or a note.
  if (geteuid() != 0) return "the tests do not run as root (uid " + std::to_string(geteuid()) + ")";
  RunOptions options;
  options.args = {"-u"};
  options.drop_privileges = true;
  // A probe run of id -u under the same option must report uid 65534. Only then do the runs that
  // drop privileges really act as that user.
  PlainRun probe = RunWithoutTerminal("/usr/bin/id", options);
  if (probe.exit_code != 0 || probe.output != "65534\n") {
    return "a child cannot become nobody (id -u gave exit " + std::to_string(probe.exit_code) +
           ", '" + probe.output + "')";
  }
  return "";
}

// A directory that "nobody" may enter and read, and write when `writable`.
void OpenDirectoryTo(const std::string& path, bool writable) {
  // "nobody" does not own the directory, so the "other" permission bits decide what it may do.
  // 0777 lets it enter, read and create entries. 0755 lets it enter and read only.
  ASSERT_EQ(chmod(path.c_str(), writable ? 0777 : 0755), 0) << path;
}

// ---------------------------------------------------------------------------
// The screen

TEST(ConvScreenTest, TranscriptWithADotForEveryFullHundredLines) {
  struct Case {
    int lines;
    std::string please_wait;
  };
  // The line counts sit on both sides of the first full hundred and past the second, so the dot
  // arithmetic is checked at its boundaries.
  const Case cases[] = {{99, "Please wait"}, {100, "Please wait."}, {250, "Please wait.."}};
  for (const auto& c : cases) {
    std::string what = std::to_string(c.lines) + " lines";
    TempDir dir;
    std::vector<std::string> lines = NumberedLines(c.lines, 78);
    dir.Write("TAGS.TXT", TextOf(lines));
    TerminalRun run(Conv(), InDir(dir, {"TAGS.TXT"}));
    ASSERT_EQ(run.WaitExit(), 0) << what << "\n" << run.ScreenText();
    ExpectScreen(run,
                 WithBanner({"Searching for the longest line in TAGS.TXT: 78",
                             "Converting TAGS.TXT to TAGS.VQ_", c.please_wait,
                             std::to_string(c.lines) + " lines converted", "", "Finished"}),
                 what);
    // The banner takes rows 0 to 2 and the transcript rows 3 to 8, so the cursor rests at the
    // start of the row after "Finished".
    EXPECT_EQ(run.CursorRow(), 9) << what;
    EXPECT_EQ(run.CursorColumn(), 0) << what;
    // The banner rows are yellow on black and the transcript rows light grey on black. The empty
    // row 2 is not checked.
    ExpectRowColours(run, 0, kYellow, kBlack);
    ExpectRowColours(run, 1, kYellow, kBlack);
    for (int row = 3; row <= 8; ++row) ExpectRowColours(run, row, kLightGrey, kBlack);
    // In a terminal, all text goes to the terminal and none to standard output.
    EXPECT_EQ(run.StandardOutput(), "") << what;
    // The stream must end with the standard reset of display attributes, so the colours do not
    // carry over into whatever the terminal shows next.
    EXPECT_TRUE(run.TerminalBytes().ends_with("\x1b[0m")) << what << ": attributes reset at exit";
    // Besides the output, the input must still hold its original bytes and no other entry may
    // appear.
    ExpectDisk(dir, {{"TAGS.TXT", File(TextOf(lines))}, {"TAGS.VQ_", File(RecordsOf(lines))}},
               what);
  }
}

TEST(ConvScreenTest, RecordsToTextTranscript) {
  TempDir dir;
  std::vector<std::string> lines = NumberedLines(250, 78);
  dir.Write("TAGS.VQ_", RecordsOf(lines));
  TerminalRun run(Conv(), InDir(dir, {"TAGS.VQ_"}));
  ASSERT_EQ(run.WaitExit(), 0) << run.ScreenText();
  ExpectScreen(run,
               WithBanner({"Converting TAGS.VQ_ to TAGS.TXT", "Please wait..",
                           "250 lines converted", "", "Finished"}),
               "records to text");
  // Without the search row the transcript is one row shorter, so the cursor ends on row 8.
  EXPECT_EQ(run.CursorRow(), 8);
  ExpectRowColours(run, 0, kYellow, kBlack);
  ExpectRowColours(run, 1, kYellow, kBlack);
  for (int row = 3; row <= 7; ++row) ExpectRowColours(run, row, kLightGrey, kBlack);
  EXPECT_EQ(run.StandardOutput(), "");
  ExpectDisk(dir, {{"TAGS.VQ_", File(RecordsOf(lines))}, {"TAGS.TXT", File(TextOf(lines))}},
             "records to text");
}

TEST(ConvScreenTest, UsageWithoutArgument) {
  TempDir dir;
  TerminalRun run(Conv(), InDir(dir, {}));
  // Without an argument the program prints its usage and exits with 1.
  ASSERT_EQ(run.WaitExit(), 1);
  ExpectScreen(run,
               WithBanner({"USAGE: VQ_CONV <filename>", "",
                           "If filename has the extension .VQ_ it will be converted to a",
                           "text file, if not it will be converted to a binary .VQ_ file"}),
               "usage");
  EXPECT_EQ(run.CursorRow(), 7);
  ExpectRowColours(run, 0, kYellow, kBlack);
  ExpectRowColours(run, 1, kYellow, kBlack);
  ExpectRowColours(run, 3, kLightGrey, kBlack);
  ExpectRowColours(run, 5, kLightGrey, kBlack);
  ExpectRowColours(run, 6, kLightGrey, kBlack);
  EXPECT_EQ(run.StandardOutput(), "");
  // An empty expected state proves that usage creates no file at all.
  ExpectDisk(dir, {}, "usage touches no file");
}

// Reads the FIFO `fd` until its writer closes it, keeping the terminal
// read meanwhile; what came through, or what came until the time-out.
std::string DrainFifo(int fd, TerminalRun& run) {
  std::string bytes;
  // A 30-second deadline bounds the loop in case the writer never closes the FIFO.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  char buffer[65536];
  while (std::chrono::steady_clock::now() < deadline) {
    // The descriptor is non-blocking, so an empty FIFO returns EAGAIN at once instead of waiting.
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno == EAGAIN || errno == EINTR) {
      // While the FIFO is empty, the terminal output is read, so the program's screen writes keep
      // flowing and the screen stays current.
      run.Pump(5);
    } else {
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
    int please_wait_row;
  };
  // The search row exists only for text to records, so "Please wait" is on row 5 in that direction
  // and on row 4 in the other.
  const Case cases[] = {{"BIG.TXT", "BIG.VQ_", 5}, {"BIG.VQ_", "BIG.TXT", 4}};
  // 6899 lines: 68 dots fill the row but for one column; 1.7 MB of output
  // is more than any buffer on the way holds.
  std::vector<std::string> lines(6899, std::string(250, 'x'));
  for (const auto& c : cases) {
    // The direction follows from the output's extension. The same 6899 lines feed both the input
    // and the expected output.
    bool to_records = std::string(c.output).ends_with(".VQ_");
    std::string expected = to_records ? RecordsOf(lines) : TextOf(lines);
    TempDir dir;
    dir.Write(c.input, to_records ? TextOf(lines) : RecordsOf(lines));
    std::string fifo = dir / c.output;
    // The output name is a FIFO. The program's open for writing waits until the test opens the
    // read end, and its writes then block once the FIFO is full.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    TerminalRun run(Conv(), InDir(dir, {c.input}));
    // O_NONBLOCK lets this open return even before the program opens its end, and it releases the
    // program's own open.
    int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(run.WaitForText("Please wait.")) << c.input << "\n" << run.ScreenText();
    // This gives the program time to fill the FIFO and stop, so the row checked next is settled.
    run.PumpFor(200);
    EXPECT_FALSE(run.Exited()) << c.input << ": the output has not been read yet";
    std::string row = run.Row(c.please_wait_row);
    std::size_t dots = row.size() - kPleaseWait.size();
    // At least one dot shows that progress reaches the screen before the output completes. Fewer
    // than 68 shows that the program really is stalled mid-conversion.
    EXPECT_TRUE(row == kPleaseWait + std::string(dots, '.') && dots >= 1 && dots < 68)
        << c.input << ": " << row;

    std::string got = DrainFifo(fd, run);
    close(fd);
    EXPECT_EQ(run.WaitExit(), 0) << c.input;
    // After draining, all 68 dots (6899 / 100) appear, followed by the count row.
    EXPECT_EQ(run.Row(c.please_wait_row), kPleaseWait + std::string(68, '.')) << c.input;
    EXPECT_EQ(run.Row(c.please_wait_row + 1), "6899 lines converted") << c.input;
    ExpectBytes(got, expected, c.input);
  }
}

TEST(ConvScreenTest, RuntimeErrorStartsOnAFreshRow) {
  TempDir dir;
  std::vector<std::string> tags = NumberedLines(250, 30);
  // Width is 30, so a record is 31 bytes. Only 5 bytes follow the 250 whole records, so reading
  // the next record fails.
  std::string records = RecordsOf(tags) + std::string(5, 'c');  // a record cut short
  dir.Write("CUT.VQ_", records);
  RunOptions options = InDir(dir, {"CUT.VQ_"});
  // The report goes to the terminal here, so the screen shows where it starts: on its own row
  // under the dots, not after them.
  options.stdout_on_terminal = true;
  TerminalRun run(Conv(), options);
  EXPECT_EQ(run.WaitExit(), 100);
  ExpectScreen(run,
               WithBanner({"Converting CUT.VQ_ to CUT.TXT", "Please wait..",
                           "Runtime error 100 at ReadTagRecord."}),
               "error on the terminal");
  EXPECT_EQ(run.CursorRow(), 6);
  EXPECT_EQ(run.CursorColumn(), 0);
  // All 250 whole records reached the text file before the failure.
  ExpectDisk(dir, {{"CUT.VQ_", File(records)}, {"CUT.TXT", File(TextOf(tags))}},
             "the whole records were written first");
}

// ---------------------------------------------------------------------------
// Without a terminal

TEST(ConvPlainTest, TranscriptGoesToStandardOutputAsPlainText) {
  TempDir dir;
  std::vector<std::string> lines = NumberedLines(250, 78);
  dir.Write("TAGS.TXT", TextOf(lines));
  PlainRun run = RunWithoutTerminal(Conv(), InDir(dir, {"TAGS.TXT"}));
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, kPlainBanner + TextToRecordsTranscript("TAGS.TXT", "TAGS.VQ_", 78, 250));

  TempDir back;
  // The argument is the absolute path of the records file. The output still lands, named from the
  // file's name alone, in the working directory `back`, and the transcript repeats the argument as
  // given.
  PlainRun again = RunWithoutTerminal(Conv(), InDir(back, {dir / "TAGS.VQ_"}));
  EXPECT_EQ(again.exit_code, 0);
  EXPECT_EQ(again.output,
            kPlainBanner + RecordsToTextTranscript(dir / "TAGS.VQ_", "TAGS.TXT", 250));
  ExpectBytes(back.Read("TAGS.TXT"), TextOf(lines), "round trip");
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

// The program exits with 100 on an empty records file, matching ReadTagHeader in the report.
TEST(ConvPlainTest, ErrorReportFollowsTheConsoleTextWithoutTerminal) {
  // Without a terminal the console is standard output itself, and the
  // report follows the console's text where it stands.
  TempDir dir;
  dir.Write("EMPTY.VQ_", "");
  PlainRun run = RunWithoutTerminal(Conv(), InDir(dir, {"EMPTY.VQ_"}));
  EXPECT_EQ(run.exit_code, 100);
  // Without a terminal there is no fresh row, so the report follows "Please wait" on the same
  // line.
  EXPECT_EQ(run.output, kPlainBanner + "Converting EMPTY.VQ_ to EMPTY.TXT\nPlease wait" +
                            ErrorLine(100, "ReadTagHeader"));
}

// ---------------------------------------------------------------------------
// Conversions: what the files hold

TEST(ConvFilesTest, TextToRecordsAndBack) {
  std::string every_byte;
  for (int b = 0; b < 256; ++b) {
    // CR ends a line and Ctrl-Z ends the text, so both are left out. The remaining 254 bytes
    // include NUL and LF and fit one tag whole.
    if (b != 0x0D && b != 0x1A) every_byte += static_cast<char>(b);
  }
  std::string lf_lines;
  // Forty 9-byte lines make 360 bytes joined by bare LFs. Because LF alone does not end a line,
  // this is one line cut to 255.
  for (int i = 0; i < 40; ++i) lf_lines += "line " + std::to_string(i % 10) + "..\n";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> tags;
    // An empty string means "derive from tags". The "empty text" case spells out its single zero
    // byte explicitly.
    std::string records;  // when empty: RecordsOf(tags)
  };
  const Case cases[] = {
      {"empty text", "", {}, std::string(1, '\0')},
      {"one empty line", "\r\n", {""}, std::string(2, '\0')},
      {"empty lines in between", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}, ""},
      {"worked example: filler from the longer tag before",
       "ab\r\nc\r\n",
       {"ab", "c"},
       Bytes({0x02, 0x00, 0x00, 0x02, 'a', 'b', 0x01, 'c', 'b'})},
      {"worked example: filler zero",
       "c\r\nab\r\n",
       {"c", "ab"},
       Bytes({0x02, 0x00, 0x00, 0x01, 'c', 0x00, 0x02, 'a', 'b'})},
      {"300-byte line keeps 255",
       std::string(300, 'w') + "\r\nshort\r\n",
       {std::string(255, 'w'), "short"},
       ""},
      {"line feeds alone: one line", "one\ntwo\nthree\n", {"one\ntwo\nthree\n"}, ""},
      {"line feeds alone, longer than 255", lf_lines, {lf_lines.substr(0, 255)}, ""},
      {"Ctrl-Z in the middle ends the text", "one\r\ntwo\x1athree\r\nfour\r\n", {"one", "two"}, ""},
      {"Ctrl-Z at the start of a line", "one\r\n\x1atwo\r\n", {"one"}, ""},
      {"lone carriage returns", "a\rbb\rc", {"a", "bb", "c"}, ""},
      {"no line end at the end", "first\r\nlast", {"first", "last"}, ""},
      {"every byte but CR and Ctrl-Z", every_byte + "\r\n", {every_byte}, ""},
  };
  for (const auto& c : cases) {
    std::string records = c.records.empty() ? RecordsOf(c.tags) : c.records;
    // The width is the header's length byte, read as unsigned so that 0xFF counts as 255.
    std::size_t width = static_cast<unsigned char>(records[0]);
    TempDir dir;
    dir.Write("IN.TXT", c.text);
    PlainRun run = RunWithoutTerminal(Conv(), InDir(dir, {"IN.TXT"}));
    EXPECT_EQ(run.exit_code, 0) << c.what;
    EXPECT_EQ(run.output,
              kPlainBanner + TextToRecordsTranscript("IN.TXT", "IN.VQ_", width, c.tags.size()))
        << c.what;
    ExpectBytes(dir.Read("IN.VQ_"), records, c.what);
    ExpectBytes(dir.Read("IN.TXT"), c.text, std::string(c.what) + ": the input is unchanged");

    // Back to text, in a directory of its own so the original stays.
    TempDir back;
    // Converting back in a separate directory keeps the output IN.TXT from overwriting the
    // original input.
    PlainRun again = RunWithoutTerminal(Conv(), InDir(back, {dir / "IN.VQ_"}));
    EXPECT_EQ(again.exit_code, 0) << c.what;
    EXPECT_EQ(again.output,
              kPlainBanner + RecordsToTextTranscript(dir / "IN.VQ_", "IN.TXT", c.tags.size()))
        << c.what;
    // The round trip gives the canonical form TextOf(tags), not the original bytes. Lone CRs
    // become CR LF, and text after Ctrl-Z or past 255 bytes is gone.
    ExpectBytes(back.Read("IN.TXT"), TextOf(c.tags), std::string(c.what) + ", back to text");
  }
}

TEST(ConvFilesTest, RecordsToTextReadsOnlyLengthsAndTags) {
  struct Case {
    const char* what;
    std::string records;
    std::vector<std::string> lines;
  };
  // Only the header's length byte and each record's length byte and tag bytes count. Header
  // contents and filler are ignored, and the file's end after whole records ends the list.
  const Case cases[] = {
      {"no tags", std::string(1, '\0'), {}},
      {"header record only, its content not zero", Bytes({0x03, 'x', 'y', 'z'}), {}},
      {"header and filler not zero", Bytes({0x02, 0xFF, 0xFF, 0x01, 'a', 0xEE}), {"a"}},
      {"empty tags", std::string(3, '\0'), {"", ""}},
      {"255-byte tag",
       "\xff" + std::string(255, '\0') + "\xff" + std::string(255, 't'),
       {std::string(255, 't')}},
      {"length byte above the width: zeros up to it",
       Bytes({0x02, 0x00, 0x00, 0x04, 'a', 'b'}),
       {std::string("ab\0\0", 4)}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("R.VQ_", c.records);
    PlainRun run = RunWithoutTerminal(Conv(), InDir(dir, {"R.VQ_"}));
    EXPECT_EQ(run.exit_code, 0) << c.what;
    EXPECT_EQ(run.output, kPlainBanner + RecordsToTextTranscript("R.VQ_", "R.TXT", c.lines.size()))
        << c.what;
    ExpectDisk(dir, {{"R.VQ_", File(c.records)}, {"R.TXT", File(TextOf(c.lines))}}, c.what);
  }
}

TEST(ConvFilesTest, OutputNameAndDirectionFollowTheArgument) {
  const std::vector<std::string> tags = {"alpha", "beta"};
  struct Case {
    std::string argument;
    std::string input;  // where the input is, from the working directory
    bool records_input;
    std::string output;
  };
  // The base name loses its directory (split at '/' or '\\'), is cut at its first dot and to 8
  // characters, and keeps its case. Any extension starting with .VQ_ in any case means records as
  // input. The directory's own extension does not count.
  const Case cases[] = {
      {"C:\\TAGS\\FUN.TXT", "C:\\TAGS\\FUN.TXT", false, "FUN.VQ_"},
      {"a/b/FUN.TXT", "a/b/FUN.TXT", false, "FUN.VQ_"},
      {"FUN", "FUN", false, "FUN.VQ_"},
      {"fun.vq_", "fun.vq_", true, "fun.TXT"},
      {"FUN.VQ_X", "FUN.VQ_X", true, "FUN.TXT"},
      {"A.B.TXT", "A.B.TXT", false, "A.VQ_"},
      {"LONGFILENAME.TXT", "LONGFILENAME.TXT", false, "LONGFILE.VQ_"},
      {"tags.txt", "tags.txt", false, "tags.VQ_"},
      {"sub.VQ_/fun.txt", "sub.VQ_/fun.txt", false, "fun.VQ_"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::string input_bytes = c.records_input ? RecordsOf(tags) : TextOf(tags);
    fs::path input_path = fs::path(dir.path()) / c.input;
    // Nested inputs need their directories. A name with backslashes is a single file in the
    // working directory on this system.
    fs::create_directories(input_path.parent_path());
    dir.Write(c.input, input_bytes);
    // The snapshot is taken after setup, so the only expected change is the one new output file.
    DiskState expected = Snapshot(dir);
    PlainRun run = RunWithoutTerminal(Conv(), InDir(dir, {c.argument}));
    EXPECT_EQ(run.exit_code, 0) << c.argument;
    std::string transcript = c.records_input
                                 ? RecordsToTextTranscript(c.argument, c.output, tags.size())
                                 : TextToRecordsTranscript(c.argument, c.output, 5, tags.size());
    EXPECT_EQ(run.output, kPlainBanner + transcript) << c.argument;
    expected[c.output] = File(c.records_input ? TextOf(tags) : RecordsOf(tags));
    ExpectDisk(dir, expected, c.argument + ": the output lands in the working directory");
  }
}

TEST(ConvFilesTest, RoundTripReplacesTheTextFileItCameFrom) {
  TempDir dir;
  std::string text = "first\r\nlone cr\rwith\nline feed\r\n\r\n" + std::string(300, 'L') +
                     "\r\nno line end\x1a"
                     "after Ctrl-Z\r\n";
  // The text comes back as six lines: the lone CR becomes CR LF, the LF stays inside its line, 300
  // L's become 255, and Ctrl-Z ends the text, so the part after it is lost.
  std::string canonical =
      "first\r\nlone cr\r\nwith\nline feed\r\n\r\n" + std::string(255, 'L') + "\r\nno line end\r\n";
  dir.Write("FUN.TXT", text);
  ASSERT_EQ(RunWithoutTerminal(Conv(), InDir(dir, {"FUN.TXT"})).exit_code, 0);
  // Both runs share one directory, so the second run overwrites the very text file the first one
  // read.
  PlainRun back = RunWithoutTerminal(Conv(), InDir(dir, {"FUN.VQ_"}));
  EXPECT_EQ(back.exit_code, 0);
  EXPECT_EQ(back.output, kPlainBanner + RecordsToTextTranscript("FUN.VQ_", "FUN.TXT", 6));
  ExpectBytes(dir.Read("FUN.TXT"), canonical, "the text file, replaced by its own round trip");
}

TEST(ConvFilesTest, ExistingOutputIsReplaced) {
  std::vector<std::string> tags = {"one", "two"};
  // The junk is far longer than either output, so exact bytes prove that the old file is
  // truncated, not merely overwritten at its start.
  std::string junk(5000, 'J');
  TempDir dir;
  dir.Write("A.TXT", TextOf(tags));
  dir.Write("A.VQ_", junk);
  ASSERT_EQ(RunWithoutTerminal(Conv(), InDir(dir, {"A.TXT"})).exit_code, 0);
  ExpectBytes(dir.Read("A.VQ_"), RecordsOf(tags), "records over a longer file");

  TempDir other;
  other.Write("B.VQ_", RecordsOf(tags));
  other.Write("B.TXT", junk);
  ASSERT_EQ(RunWithoutTerminal(Conv(), InDir(other, {"B.VQ_"})).exit_code, 0);
  ExpectBytes(other.Read("B.TXT"), TextOf(tags), "text over a longer file");
}

TEST(ConvFilesTest, ReadOnlyInputsConvert) {
  std::vector<std::string> tags = {"read", "only"};
  TempDir dir;
  dir.Write("RO.VQ_", RecordsOf(tags));
  dir.Write("RT.TXT", TextOf(tags));
  // 0444 takes write permission from everyone. Only an unprivileged run can show that the inputs
  // are opened for reading only.
  ASSERT_EQ(chmod((dir / "RO.VQ_").c_str(), 0444), 0);
  ASSERT_EQ(chmod((dir / "RT.TXT").c_str(), 0444), 0);
  // Root may open anything; a user who may only read the files shows that
  // they are opened for reading only.
  std::string reason = CannotDropPrivileges();
  RunOptions options = InDir(dir, {"RO.VQ_"});
  if (reason.empty()) {
    // The output must still be creatable by "nobody", so the directory is opened to writing.
    OpenDirectoryTo(dir.path(), true);
    options.drop_privileges = true;
  } else {
    std::printf("converting as the current user: %s\n", reason.c_str());
  }
  PlainRun run = RunWithoutTerminal(Conv(), options);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  ExpectBytes(dir.Read("RO.TXT"), TextOf(tags), "from a read-only tag record file");
  options.args = {"RT.TXT"};
  run = RunWithoutTerminal(Conv(), options);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  ExpectBytes(dir.Read("RT.VQ_"), RecordsOf(tags), "from a read-only text file");
}

// ---------------------------------------------------------------------------
// Failures

// What a conversion showed before it failed, after the banner.
std::vector<std::string> SearchRows(const std::string& argument, const std::string& output,
                                    int width, const std::string& please_wait = kPleaseWait) {
  // The rows a text-to-records run shows before it fails: the search with its width, the
  // conversion line, and the progress row.
  return WithBanner({"Searching for the longest line in " + argument + ": " + std::to_string(width),
                     "Converting " + argument + " to " + output, please_wait});
}

// Records-to-text runs have no search row, so they show only the conversion line and the progress
// row.
std::vector<std::string> ConvertingRows(const std::string& argument, const std::string& output,
                                        const std::string& please_wait = kPleaseWait) {
  return WithBanner({"Converting " + argument + " to " + output, please_wait});
}

// "tag one" is the longest tag, which is why failing text runs report a width of 7.
const std::vector<std::string> kTags = {"tag one", "tag 2", "three"};

struct FailureCase {
  const char* what;
  std::function<void(const TempDir&)> setup;
  std::string argument;
  int code;
  std::string location;
  std::vector<std::string> rows;
  // Entries listed here override the snapshot taken after setup. Everything else must stay exactly
  // as setup left it.
  DiskState changes;  // entries that differ after the run
};

void RunFailureCases(const std::vector<FailureCase>& cases) {
  for (const auto& c : cases) {
    TempDir dir;
    // Setup happens before the snapshot, so the files it creates count as the state to preserve.
    c.setup(dir);
    DiskState expected = Snapshot(dir);
    for (const auto& [name, what] : c.changes) expected[name] = what;
    TerminalRun run(Conv(), InDir(dir, {c.argument}));
    ExpectRuntimeError(run, c.code, c.location, c.rows, c.what);
    ExpectDisk(dir, expected, c.what);
  }
}

void WriteText(const TempDir& dir) { dir.Write("FUN.TXT", TextOf(kTags)); }
void WriteRecords(const TempDir& dir) { dir.Write("FUN.VQ_", RecordsOf(kTags)); }

TEST(ConvFailureTest, InputsThatCannotBeOpened) {
  auto nothing = [](const TempDir&) {};
  auto directory = [](const std::string& name) {
    return [name](const TempDir& dir) { fs::create_directory(dir / name); };
  };
  // A text input fails before any row past the banner appears. A records input fails only after
  // its conversion line and progress row. Expected codes are 2 for a missing file, 3 for a missing
  // path and 5 for a directory.
  RunFailureCases({
      {"missing text file", nothing, "NONE.TXT", 2, "OpenTextFile", WithBanner({}), {}},
      {"empty argument", nothing, "", 2, "OpenTextFile", WithBanner({}), {}},
      {"missing record file",
       nothing,
       "NONE.VQ_",
       2,
       "OpenTagRecordFile",
       ConvertingRows("NONE.VQ_", "NONE.TXT"),
       {}},
      {"text file in a missing directory",
       nothing,
       "nodir/FUN.TXT",
       3,
       "OpenTextFile",
       WithBanner({}),
       {}},
      {"record file in a missing directory",
       nothing,
       "nodir/FUN.VQ_",
       3,
       "OpenTagRecordFile",
       ConvertingRows("nodir/FUN.VQ_", "FUN.TXT"),
       {}},
      {"a file as a directory", WriteText, "FUN.TXT/X.TXT", 3, "OpenTextFile", WithBanner({}), {}},
      {"directory as text file",
       directory("D.TXT"),
       "D.TXT",
       5,
       "OpenTextFile",
       WithBanner({}),
       {}},
      {"directory as record file",
       directory("D.VQ_"),
       "D.VQ_",
       5,
       "OpenTagRecordFile",
       ConvertingRows("D.VQ_", "D.TXT"),
       {}},
  });
}

TEST(ConvFailureTest, OutputsThatCannotBeCreated) {
  auto text_and_dir = [](const TempDir& dir) {
    WriteText(dir);
    fs::create_directory(dir / "FUN.VQ_");
  };
  auto records_and_dir = [](const TempDir& dir) {
    WriteRecords(dir);
    fs::create_directory(dir / "FUN.TXT");
  };
  // An output reached through a link to the input: creating it would
  // empty the input before the first byte was read.
  auto records_link_to_text = [](const TempDir& dir) {
    WriteText(dir);
    // Creating FUN.VQ_ through this link would truncate FUN.TXT itself. The empty `changes`
    // requires the input to survive intact.
    fs::create_symlink("FUN.TXT", dir / "FUN.VQ_");
  };
  auto text_link_to_records = [](const TempDir& dir) {
    WriteRecords(dir);
    fs::create_symlink(dir / "FUN.VQ_", dir / "FUN.TXT");
  };
  auto text_hard_link_to_records = [](const TempDir& dir) {
    WriteRecords(dir);
    fs::create_hard_link(dir / "FUN.VQ_", dir / "FUN.TXT");
  };
  // Text inputs show the finished search, width 7, before the output fails. The input is read
  // through before the output is created.
  RunFailureCases({
      {"record file name is a directory",
       text_and_dir,
       "FUN.TXT",
       5,
       "CreateTagRecordFile",
       SearchRows("FUN.TXT", "FUN.VQ_", 7),
       {}},
      {"text file name is a directory",
       records_and_dir,
       "FUN.VQ_",
       5,
       "CreateTextFile",
       ConvertingRows("FUN.VQ_", "FUN.TXT"),
       {}},
      {"record file is the input",
       records_link_to_text,
       "FUN.TXT",
       5,
       "CreateTagRecordFile",
       SearchRows("FUN.TXT", "FUN.VQ_", 7),
       {}},
      {"text file is the input",
       text_link_to_records,
       "FUN.VQ_",
       5,
       "CreateTextFile",
       ConvertingRows("FUN.VQ_", "FUN.TXT"),
       {}},
      {"text file is the input by a hard link",
       text_hard_link_to_records,
       "FUN.VQ_",
       5,
       "CreateTextFile",
       ConvertingRows("FUN.VQ_", "FUN.TXT"),
       {}},
  });
}

TEST(ConvFailureTest, RecordFilesCutShort) {
  std::vector<std::string> many = NumberedLines(250, 40);
  // Each call captures its own bytes, so every case gets a setup that writes a different records
  // file.
  auto records = [](std::string bytes) {
    return [bytes](const TempDir& dir) { dir.Write("FUN.VQ_", bytes); };
  };
  // Width is 40, so a record takes 41 bytes. Only 4 follow the 250 whole records.
  std::string cut = RecordsOf(many) + Bytes({0x05, 'a', 'b', 'c'});
  RunFailureCases({
      {"0-byte record file",
       records(""),
       "FUN.VQ_",
       100,
       "ReadTagHeader",
       ConvertingRows("FUN.VQ_", "FUN.TXT"),
       {{"FUN.TXT", File("")}}},
      {"shorter than its header record",
       records(Bytes({0x05, 'a', 'b'})),
       "FUN.VQ_",
       100,
       "ReadTagHeader",
       ConvertingRows("FUN.VQ_", "FUN.TXT"),
       {{"FUN.TXT", File("")}}},
      {"ends inside its first tag record",
       records(Bytes({0x02, 0x00, 0x00, 0x01})),
       "FUN.VQ_",
       100,
       "ReadTagRecord",
       ConvertingRows("FUN.VQ_", "FUN.TXT"),
       {{"FUN.TXT", File("")}}},
      {"ends inside a record after 250 whole ones",
       records(cut),
       "FUN.VQ_",
       100,
       "ReadTagRecord",
       ConvertingRows("FUN.VQ_", "FUN.TXT", "Please wait.."),
       {{"FUN.TXT", File(TextOf(many))}}},
  });
}

TEST(ConvFailureTest, FullDevice) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no writable /dev/full on this system";
  // Writes to /dev/full fail with no space. 250 short lines stay below any output buffer, so the
  // first real write happens at close.
  std::vector<std::string> many = NumberedLines(250, 40);
  auto text_to_full = [many](const TempDir& dir) {
    dir.Write("FUN.TXT", TextOf(many));
    fs::create_symlink("/dev/full", dir / "FUN.VQ_");
  };
  auto records_to_full = [many](const TempDir& dir) {
    dir.Write("FUN.VQ_", RecordsOf(many));
    fs::create_symlink("/dev/full", dir / "FUN.TXT");
  };
  // Everything fits into the output buffers: the closing write fails.
  RunFailureCases({
      {"records to a full device",
       text_to_full,
       "FUN.TXT",
       101,
       "CloseTagRecordFile",
       SearchRows("FUN.TXT", "FUN.VQ_", 40, "Please wait.."),
       {}},
      {"text to a full device",
       records_to_full,
       "FUN.VQ_",
       101,
       "CloseTextFile",
       ConvertingRows("FUN.VQ_", "FUN.TXT", "Please wait.."),
       {}},
  });
}

TEST(ConvFailureTest, FullDeviceInTheMiddle) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no writable /dev/full on this system";
  // More lines than the output buffers hold: a write during the conversion
  // fails, after some dots and long before the last one.
  std::vector<std::string> lines(6800, std::string(250, 'm'));
  struct Case {
    const char* input;
    const char* output;
    std::string location;
    int please_wait_row;
  };
  const Case cases[] = {{"BIG.TXT", "BIG.VQ_", "WriteTagRecord", 5},
                        {"BIG.VQ_", "BIG.TXT", "WriteTextLine", 4}};
  for (const auto& c : cases) {
    bool to_records = std::string(c.output).ends_with(".VQ_");
    TempDir dir;
    dir.Write(c.input, to_records ? TextOf(lines) : RecordsOf(lines));
    fs::create_symlink("/dev/full", dir / c.output);
    DiskState before = Snapshot(dir);
    TerminalRun run(Conv(), InDir(dir, {c.input}));
    EXPECT_EQ(run.WaitExit(), 101) << c.input;
    EXPECT_EQ(run.StandardOutput(), ErrorLine(101, c.location)) << c.input;
    std::string row = run.Row(c.please_wait_row);
    std::size_t dots = row.size() - kPleaseWait.size();
    // At least one dot but fewer than 68 places the failure mid-conversion, and the next row must
    // stay empty.
    EXPECT_TRUE(row == kPleaseWait + std::string(dots, '.') && dots >= 1 && dots < 68) << row;
    EXPECT_EQ(run.Row(c.please_wait_row + 1), "") << c.input;
    EXPECT_EQ(run.TerminalBytes().find("Finished"), std::string::npos) << c.input;
    // The links and the input are exactly as before, since /dev/full keeps nothing and the input
    // is only read.
    ExpectDisk(dir, before, c.input);
  }
}

TEST(ConvFailureTest, DiskFullLeavesALeadingPart) {
  std::vector<std::string> lines = NumberedLines(12000, 120);
  // The output must exceed this size, which the ASSERT_GT checks, so every case really runs into
  // the limit.
  constexpr long kLimit = 150000;
  struct Case {
    const char* input;
    const char* output;
    std::string location;
  };
  const Case cases[] = {{"BIG.TXT", "BIG.VQ_", "WriteTagRecord"},
                        {"BIG.VQ_", "BIG.TXT", "WriteTextLine"}};
  for (const auto& c : cases) {
    bool to_records = std::string(c.output).ends_with(".VQ_");
    std::string input = to_records ? TextOf(lines) : RecordsOf(lines);
    std::string output = to_records ? RecordsOf(lines) : TextOf(lines);
    ASSERT_GT(output.size(), kLimit);
    TempDir dir;
    dir.Write(c.input, input);
    RunOptions options;
    options.args = {c.input};
    options.working_directory = dir.path();
    // Writes past kLimit bytes of the output fail, which reads to the program as a full disk.
    options.max_file_size = kLimit;  // a disk that fills up at a byte of our choosing
    PlainRun run = RunWithoutTerminal(Conv(), options);
    EXPECT_EQ(run.exit_code, 101) << c.input << "\n" << run.output;
    std::string head = kPlainBanner +
                       (to_records ? "Searching for the longest line in BIG.TXT: 120\n" : "") +
                       "Converting " + c.input + " to " + c.output + "\n" + kPleaseWait;
    std::string report = ErrorLine(101, c.location);
    // Without a terminal the dots run straight into the report on the same line, so everything
    // between the head and the report must be dots.
    ASSERT_TRUE(run.output.starts_with(head) && run.output.ends_with(report)) << run.output;
    std::string dots =
        run.output.substr(head.size(), run.output.size() - head.size() - report.size());
    // 12000 lines would earn 120 dots. Fewer, and at least one, places the failure after some
    // progress and before the end.
    EXPECT_TRUE(dots == std::string(dots.size(), '.') && !dots.empty() && dots.size() < 120)
        << dots;
    // The output holds exactly the first kLimit bytes of the full conversion, with nothing lost
    // and nothing extra before the limit.
    ExpectBytes(dir.Read(c.output), output.substr(0, kLimit),
                std::string(c.output) + ": as far as the disk took it");
    ExpectBytes(dir.Read(c.input), input, std::string(c.input) + " is unchanged");
  }
}

// Sets an environment variable for the programs that a test starts, and
// restores the old value afterwards.
class ScopedEnv {
 public:
  // The old value is saved only if the variable is set, so the destructor can tell a variable to
  // restore from one to remove. `name` must outlive the object, since only the pointer is kept.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // Copying is forbidden so the old value is restored exactly once.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  // Empty when the variable was unset before, in which case the destructor removes it.
  std::optional<std::string> old_;
};

// The smallest limit of open files with which the program starts and opens
// its input leaves it no handle for its output: VQ_CONV needs standard
// input, output and error, the console (/dev/tty), the input and the output.
TEST(ConvFailureTest, NoHandleLeftForTheOutput) {
  // In a sanitizer build the leak check at exit needs a handle of its own
  // and would turn the exit code into 1; other builds ignore the setting.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // An existing value keeps its settings with the leak check appended after a ':'. "a=1" becomes
  // "a=1:detect_leaks=0", and no value gives just "detect_leaks=0".
  ScopedEnv no_leak_check("ASAN_OPTIONS",
                          std::string(asan ? asan : "") + (asan ? ":" : "") + "detect_leaks=0");
  struct Case {
    const char* argument;
    std::string input_location;
    std::string output_location;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"FUN.TXT", "OpenTextFile", "CreateTagRecordFile", SearchRows("FUN.TXT", "FUN.VQ_", 7)},
      {"FUN.VQ_", "OpenTagRecordFile", "CreateTextFile", ConvertingRows("FUN.VQ_", "FUN.TXT")},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // Both inputs are written for both cases, so either argument finds its file.
    WriteText(dir);
    WriteRecords(dir);
    DiskState before = Snapshot(dir);
    bool found = false;
    std::string previous;  // what the limit one below gave
    // The limit rises from 3 until the output creation fails for lack of a handle with code 4, or
    // 64 is passed. Every limit below must fail somehow.
    for (int limit = 3; limit <= 64 && !found; ++limit) {
      RunOptions options = InDir(dir, {c.argument});
      options.max_open_files = limit;
      TerminalRun run(Conv(), options);
      int code = run.WaitExit();
      std::string what = std::string(c.argument) + " with " + std::to_string(limit) + " handles";
      if (run.StandardOutput() == ErrorLine(4, c.output_location)) {
        found = true;
        // The limit one below must fail at opening the input with the same code. This proves the
        // input and the output each cost exactly one handle.
        EXPECT_EQ(previous, ErrorLine(4, c.input_location)) << what << ": one handle fewer";
        ExpectRuntimeError(run, 4, c.output_location, c.rows, what);
        std::printf("%s: the input opens with a limit of %d open files, the output does not\n",
                    c.argument, limit);
      } else {
        EXPECT_NE(code, 0) << what << ": too few handles to convert";
      }
      previous = run.StandardOutput();
      // No limit may change anything on disk, whether the run failed early, failed at the output,
      // or went further.
      ExpectDisk(dir, before, what);
    }
    EXPECT_TRUE(found) << c.argument << ": no limit left the output without a handle";
  }
}

TEST(ConvFailureTest, UnprivilegedUserMayNotWrite) {
  std::string reason = CannotDropPrivileges();
  // Without root and a working "nobody", access rights cannot be tested at all, so the test is
  // skipped.
  if (!reason.empty()) GTEST_SKIP() << "cannot test access rights: " << reason;
  struct Case {
    const char* what;
    bool writable_directory;
    const char* argument;
    const char* existing_output;  // a read-only file of the output's name
    std::string location;
    std::vector<std::string> rows;
  };
  // Code 5 is expected both where the directory forbids creating the output and where a read-only
  // file of the output's name already exists in a writable directory.
  const Case cases[] = {
      {"records into a directory it may not write", false, "FUN.TXT", nullptr,
       "CreateTagRecordFile", SearchRows("FUN.TXT", "FUN.VQ_", 7)},
      {"text into a directory it may not write", false, "FUN.VQ_", nullptr, "CreateTextFile",
       ConvertingRows("FUN.VQ_", "FUN.TXT")},
      {"over a read-only record file", true, "FUN.TXT", "FUN.VQ_", "CreateTagRecordFile",
       SearchRows("FUN.TXT", "FUN.VQ_", 7)},
      {"over a read-only text file", true, "FUN.VQ_", "FUN.TXT", "CreateTextFile",
       ConvertingRows("FUN.VQ_", "FUN.TXT")},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // The input is chosen by the argument's extension, so each case has only the file it converts.
    if (std::string(c.argument).ends_with(".TXT")) {
      WriteText(dir);
    } else {
      WriteRecords(dir);
    }
    if (c.existing_output != nullptr) {
      // The read-only file's "keep me" content must survive, which the snapshot comparison after
      // the run checks.
      std::string name = dir.Write(c.existing_output, "keep me");
      ASSERT_EQ(chmod(name.c_str(), 0444), 0);
    }
    // Only the directory's mode differs between the two kinds of case. The files inside keep their
    // own modes.
    OpenDirectoryTo(dir.path(), c.writable_directory);
    DiskState before = Snapshot(dir);
    RunOptions options = InDir(dir, {c.argument});
    options.drop_privileges = true;
    TerminalRun run(Conv(), options);
    ExpectRuntimeError(run, 5, c.location, c.rows, c.what);
    ExpectDisk(dir, before, c.what);
  }
}

}  // namespace
