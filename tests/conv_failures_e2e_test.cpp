// VQ_CONV's failures on a real file system: the error code, what the user
// saw before the report, and what was left on disk.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include "testing/models.h"
#include "testing/scoped_env.h"
#include "testing/unprivileged.h"

#include <string>
#include <vector>

#include "testing/bytes.h"
#include "testing/disk_state.h"
#include "testing/screen_checks.h"
#include "testing/temp_dir.h"
#include "testing/terminal_run.h"
#include "tests/conv_e2e.h"

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Failures

// What a conversion showed before it failed, after the banner.
std::vector<std::string> SearchRows(const std::string& argument, const std::string& output,
                                    int width, const std::string& please_wait = kPleaseWait) {
  // The three rows a text input shows before a failure, the first giving the width found by the
  // search pass; for kTags that width is 7, the length of "tag one", which is why the cases pass
  // SearchRows(..., 7).
  return WithBanner({"Searching for the longest line in " + argument + ": " + std::to_string(width),
                     "Converting " + argument + " to " + output, please_wait});
}

// A record input gets no search row, so only the Converting row and the progress row follow the
// banner; the output name is given without the input's directory.
std::vector<std::string> ConvertingRows(const std::string& argument, const std::string& output,
                                        const std::string& please_wait = kPleaseWait) {
  return WithBanner({"Converting " + argument + " to " + output, please_wait});
}

// Its longest tag, "tag one", is 7 bytes, the width every SearchRows call on these tags expects.
const std::vector<std::string> kTags = {"tag one", "tag 2", "three"};

// One failing run: `what` labels the messages, `setup` fills the fresh directory, `argument` is
// the only command-line argument, `code` and `location` are the expected error code and reported
// routine, and `rows` is the screen expected above the report.
struct FailureCase {
  const char* what;
  std::function<void(const TempDir&)> setup;
  std::string argument;
  int code;
  std::string location;
  std::vector<std::string> rows;
  DiskState changes;  // entries that differ after the run
};

// Each case gets a TempDir of its own, so no case sees files left by another.
void RunFailureCases(const std::vector<FailureCase>& cases) {
  for (const auto& c : cases) {
    TempDir dir;
    c.setup(dir);
    // The snapshot is taken after setup and before the run, so only what the program itself does
    // can make ExpectDisk fail.
    DiskState expected = Snapshot(dir);
    // Entries in `changes` replace or add to the snapshot; an empty `changes` therefore demands
    // that the run leave the directory exactly as setup made it.
    for (const auto& [name, what] : c.changes) expected[name] = what;
    TerminalRun run(Conv(), InDir(dir, {c.argument}));
    // Checks the error code, location and screen rows in one place, labelled by the case's `what`.
    ExpectRuntimeError(run, c.code, c.location, c.rows, c.what);
    ExpectDisk(dir, expected, c.what);
  }
}

// Both helpers name their file FUN so that the output of one conversion is the input name of the
// other.
void WriteText(const TempDir& dir) { dir.Write("FUN.TXT", model::TextFile(kTags)); }
void WriteRecords(const TempDir& dir) { dir.Write("FUN.VQ_", model::RecordFile(kTags)); }

// A text input fails before any row below the banner appears, while a record input has already
// shown its Converting row, so the record file is opened only after that row is printed.
TEST(ConvFailureTest, InputsThatCannotBeOpened) {
  auto nothing = [](const TempDir&) {};
  // A factory, so that each case can name the directory it needs in place of its input.
  auto directory = [](const std::string& name) {
    return [name](const TempDir& dir) { fs::create_directory(dir / name); };
  };
  // The expected code follows the kind of failure: 2 where the file itself is missing, 3 where a
  // directory on the way is missing or is a file, and 5 where the name is a directory.
  RunFailureCases({
      {"missing text file", nothing, "NONE.TXT", 2, "OpenTextFile", WithBanner({}), {}},
      // The root is the folder of this name, and it exists.
      {"missing text file in the root",
       nothing,
       "/nosuch.txt",
       2,
       "OpenTextFile",
       WithBanner({}),
       {}},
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

// /proc/self/mem opens as a regular file, but reading its first byte, an
// address no process maps, fails. The output is only created after the
// first pass, so none is left.
TEST(ConvFailureTest, InputThatOpensButCannotBeRead) {
  SKIP_FOR_WINDOWS("/proc/self/mem is a Linux file");
  // The report comes during the search pass, so the search row has no width after its colon and
  // there is no Converting row.
  RunFailureCases({
      {"reading fails at once",
       [](const TempDir&) {},
       "/proc/self/mem",
       100,
       "ReadTextLine",
       WithBanner({"Searching for the longest line in /proc/self/mem:"}),
       {}},
  });
}

// Every case expects code 5, and an empty `changes`, so the refused output never empties or
// replaces anything.
TEST(ConvFailureTest, OutputsThatCannotBeCreated) {
  // A directory stands where the record output would be created.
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
    // A relative link target resolves inside the temporary directory, so FUN.VQ_ leads to the
    // input itself.
    fs::create_symlink("FUN.TXT", dir / "FUN.VQ_");
  };
  auto text_link_to_records = [](const TempDir& dir) {
    WriteRecords(dir);
    // The same refusal is tested with an absolute link target.
    fs::create_symlink(dir / "FUN.VQ_", dir / "FUN.TXT");
  };
  auto text_hard_link_to_records = [](const TempDir& dir) {
    WriteRecords(dir);
    // A hard link is not a link that can be seen on the name: both names are the same file, and
    // the test still expects code 5 and an intact input.
    fs::create_hard_link(dir / "FUN.VQ_", dir / "FUN.TXT");
  };
  // For a text input the search pass completes, and its width 7 is shown, before the output
  // creation fails.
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
  // These 250 lines give the width 40 that FullDevice expects from the same helper call.
  std::vector<std::string> many = NumberedLines(250, 40);
  // Each case writes its record file as the given bytes, exactly.
  auto records = [](std::string bytes) {
    return [bytes](const TempDir& dir) { dir.Write("FUN.VQ_", bytes); };
  };
  // A whole record file of 250 tags followed by a length byte and three content bytes, which is
  // fewer than a full record of one length byte plus the width, so the 251st record ends early.
  std::string cut = model::RecordFile(many) + Bytes({0x05, 'a', 'b', 'c'});
  // In every case FUN.TXT is expected to exist afterwards: the text output is created before the
  // header is read, and whatever was converted before the cut stays in it.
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
       {{"FUN.TXT", File(model::TextFile(many))}}},
  });
}

// The output name is a link to /dev/full, where every write fails for lack of space.
TEST(ConvFailureTest, FullDevice) {
  // The test cannot play a full device without a writable /dev/full, so it is skipped.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no writable /dev/full on this system";
  std::vector<std::string> many = NumberedLines(250, 40);
  // 250 lines give the width 40 shown in the search row below.
  auto text_to_full = [many](const TempDir& dir) {
    dir.Write("FUN.TXT", model::TextFile(many));
    fs::create_symlink("/dev/full", dir / "FUN.VQ_");
  };
  auto records_to_full = [many](const TempDir& dir) {
    dir.Write("FUN.VQ_", model::RecordFile(many));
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
  // `please_wait_row` is the screen row of the progress line: one row lower for a text input
  // because of its search row.
  struct Case {
    const char* input;
    const char* output;
    std::string location;
    int please_wait_row;
  };
  const Case cases[] = {{"BIG.TXT", "BIG.VQ_", "WriteTagRecord", 5},
                        {"BIG.VQ_", "BIG.TXT", "WriteTextLine", 4}};
  for (const auto& c : cases) {
    // The direction is taken from the output's extension: a .VQ_ output means the input is text.
    bool to_records = std::string(c.output).ends_with(".VQ_");
    TempDir dir;
    dir.Write(c.input, to_records ? model::TextFile(lines) : model::RecordFile(lines));
    fs::create_symlink("/dev/full", dir / c.output);
    // Snapshot after the link is made: the run must leave the input and the link as they are.
    DiskState before = Snapshot(dir);
    TerminalRun run(Conv(), InDir(dir, {c.input}));
    EXPECT_EQ(run.WaitExit(), 101) << c.input;
    // Only the error line may appear on standard output.
    EXPECT_EQ(run.StandardOutput(), ErrorLine(101, c.location)) << c.input;
    std::string row = run.Row(c.please_wait_row);
    // Everything after kPleaseWait on the row is counted as dots and checked to be dots only.
    std::size_t dots = row.size() - kPleaseWait.size();
    // At least one dot shows the conversion had started before the write failed; fewer than 68
    // shows it stopped well short of the end.
    EXPECT_TRUE(row == kPleaseWait + std::string(dots, '.') && dots >= 1 && dots < 68) << row;
    // Nothing may be printed below the progress row.
    EXPECT_EQ(run.Row(c.please_wait_row + 1), "") << c.input;
    // The run must not claim to have finished anywhere in what reached the terminal.
    EXPECT_EQ(run.TerminalBytes().find("Finished"), std::string::npos) << c.input;
    ExpectDisk(dir, before, c.input);
  }
}

// The output file's size limit plays a disk that is full at byte 150000.
TEST(ConvFailureTest, DiskFullLeavesALeadingPart) {
  SKIP_FOR_WINDOWS("a full disk is played by a Linux file size limit");
  std::vector<std::string> lines = NumberedLines(12000, 120);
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
    std::string input = to_records ? model::TextFile(lines) : model::RecordFile(lines);
    std::string output = to_records ? model::RecordFile(lines) : model::TextFile(lines);
    // The whole output must be larger than the limit, or the run would succeed and test nothing.
    ASSERT_GT(output.size(), kLimit);
    TempDir dir;
    dir.Write(c.input, input);
    RunOptions options;
    options.args = {c.input};
    options.working_directory = dir.path();
    options.max_file_size = kLimit;  // a disk that fills up at a byte of our choosing
    // Without a terminal, all rows and the report arrive as one plain output string, so they can
    // be compared as text.
    PlainRun run = RunWithoutTerminal(Conv(), options);
    EXPECT_EQ(run.exit_code, 101) << c.input << "\n" << run.output;
    // Only a text input has the search row, here with width 120 from the 120-byte numbered lines.
    std::string head = kPlainBanner +
                       (to_records ? "Searching for the longest line in BIG.TXT: 120\n" : "") +
                       "Converting " + c.input + " to " + c.output + "\n" + kPleaseWait;
    // The report starts a line of its own after the dots.
    std::string report = "\n" + ErrorLine(101, c.location);
    ASSERT_TRUE(run.output.starts_with(head) && run.output.ends_with(report)) << run.output;
    // What lies between the head and the report must be the progress dots.
    std::string dots =
        run.output.substr(head.size(), run.output.size() - head.size() - report.size());
    // The dots must be dots only, at least one, and fewer than 120.
    EXPECT_TRUE(dots == std::string(dots.size(), '.') && !dots.empty() && dots.size() < 120)
        << dots;
    // The output keeps exactly the first 150000 bytes of the complete conversion: what was written
    // before the limit is neither lost nor followed by partial junk.
    EXPECT_TRUE(SameBytes(output.substr(0, kLimit), dir.Read(c.output)))
        << c.output << ": as far as the disk took it";
    // The input must be byte for byte what was written before the run.
    EXPECT_TRUE(SameBytes(input, dir.Read(c.input))) << std::string(c.input) + " is unchanged";
  }
}

// The smallest limit of open files with which the program starts and opens
// its input leaves it no handle for its output: VQ_CONV needs standard
// input, output and error, the console (/dev/tty), the input and the output.
TEST(ConvFailureTest, NoHandleLeftForTheOutput) {
  SKIP_FOR_WINDOWS("a limit of open files is a Linux resource limit");
  // In a sanitizer build the leak check at exit needs a handle of its own
  // and would turn the exit code into 1; other builds ignore the setting.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // Appends detect_leaks=0 to any existing ASAN_OPTIONS, with a colon between them only when there
  // was something before.
  ScopedEnv no_leak_check("ASAN_OPTIONS",
                          std::string(asan ? asan : "") + (asan ? ":" : "") + "detect_leaks=0");
  struct Case {
    const char* argument;
    std::string input_location;
    std::string output_location;
    std::vector<std::string> rows;
  };
  // Each argument names the routine expected to fail for lack of a handle on the input side and on
  // the output side.
  const Case cases[] = {
      {"FUN.TXT", "OpenTextFile", "CreateTagRecordFile", SearchRows("FUN.TXT", "FUN.VQ_", 7)},
      {"FUN.VQ_", "OpenTagRecordFile", "CreateTextFile", ConvertingRows("FUN.VQ_", "FUN.TXT")},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // Both files exist in each directory, so either conversion would have an existing output name
    // to create over.
    WriteText(dir);
    WriteRecords(dir);
    DiskState before = Snapshot(dir);
    bool found = false;
    std::string previous;  // what the limit one below gave
    // The limit rises one handle at a time from 3 and stops at the first limit where the output
    // creation fails, or at 64.
    for (int limit = 3; limit <= 64 && !found; ++limit) {
      RunOptions options = InDir(dir, {c.argument});
      options.max_open_files = limit;
      TerminalRun run(Conv(), options);
      int code = run.WaitExit();
      std::string what = std::string(c.argument) + " with " + std::to_string(limit) + " handles";
      // Found when the only report is code 4 at the output's creation: the input opened, the
      // output did not.
      if (run.StandardOutput() == ErrorLine(4, c.output_location)) {
        found = true;
        // One handle fewer must have failed at the input instead, which makes this the smallest
        // limit that opens the input.
        EXPECT_EQ(previous, ErrorLine(4, c.input_location)) << what << ": one handle fewer";
        ExpectRuntimeError(run, 4, c.output_location, c.rows, what);
        std::printf("%s: the input opens with a limit of %d open files, the output does not\n",
                    c.argument, limit);
      } else {
        // Every limit tried before the found one must still fail, since the loop stops at the
        // first success in opening the input.
        EXPECT_NE(code, 0) << what << ": too few handles to convert";
      }
      // Kept so that the next, higher limit can compare against it.
      previous = run.StandardOutput();
      // No limit, failing where it may, may change the directory.
      ExpectDisk(dir, before, what);
    }
    EXPECT_TRUE(found) << c.argument << ": no limit left the output without a handle";
  }
}

TEST(ConvFailureTest, UnprivilegedUserMayNotWrite) {
  SKIP_FOR_WINDOWS("access rights are tested as another Linux user");
  // An empty reason means the run can be made as another user.
  std::string reason = CannotDropPrivileges();
  if (!reason.empty()) GTEST_SKIP() << "cannot test access rights: " << reason;
  struct Case {
    const char* what;
    bool writable_directory;
    const char* argument;
    const char* existing_output;  // a read-only file of the output's name
    std::string location;
    std::vector<std::string> rows;
  };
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
    // The input kind follows the argument's extension.
    if (std::string(c.argument).ends_with(".TXT")) {
      WriteText(dir);
    } else {
      WriteRecords(dir);
    }
    if (c.existing_output != nullptr) {
      std::string name = dir.Write(c.existing_output, "keep me");
      // Mode 0444 lets no one write the file, not even its owner.
      ASSERT_EQ(chmod(name.c_str(), 0444), 0);
    }
    // The flag decides whether the other user may write the directory.
    OpenDirectoryTo(dir.path(), c.writable_directory);
    DiskState before = Snapshot(dir);
    RunOptions options = InDir(dir, {c.argument});
    options.drop_privileges = true;
    TerminalRun run(Conv(), options);
    // All four cases expect code 5 at the output's creation, after the same rows as the other
    // failures of creation.
    ExpectRuntimeError(run, 5, c.location, c.rows, c.what);
    // A read-only file of the output's name must still hold "keep me".
    ExpectDisk(dir, before, c.what);
  }
}

}  // namespace
