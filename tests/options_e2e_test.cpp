// --help and --version, alone on the command line: plain text on standard
// output, exit code 0, and nothing on the console; exit code 1 and a line
// on standard error when standard output cannot take the text. Any other
// argument, a file called --help named as ./--help included, keeps its
// meaning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testing/disk_state.h"
#include "testing/models.h"
#include "testing/screen_checks.h"
#include "testing/temp_dir.h"
#include "testing/terminal_run.h"
#include "tests/conv_e2e.h"

namespace {

// VQ_CONV's usage text spans several lines, so it is kept apart from the one-line answers in the
// cases below.
const std::string kConvUsage =
    "USAGE: VQ_CONV <filename>\n"
    "\n"
    "If filename has the extension .VQ_ it will be converted to a\n"
    "text file, if not it will be converted to a binary .VQ_ file\n";

TEST(OptionsTest, HelpAndVersionGoToStandardOutput) {
  struct Case {
    std::string program;
    std::string option;
    std::string output;
  } cases[] = {
      {"VQ_SHOW", "--help", "USAGE: VQ_SHOW.EXE <tagfile>\n"},
      {"VQ_SHOW", "--version", std::string("VQ_SHOW ") + VELMO_VERSION + "\n"},
      {"VQ_CONV", "--help", kConvUsage},
      {"VQ_CONV", "--version", std::string("VQ_CONV ") + VELMO_VERSION + "\n"},
      {"SITEINFO", "--help", "USAGE: SITEINFO\n"},
      {"SITEINFO", "--version", std::string("SITEINFO ") + VELMO_VERSION + "\n"},
  };
  // Each case runs twice in the same empty folder: once in a pseudo-terminal, once without one.
  for (const auto& c : cases) {
    const std::string what = c.program + " " + c.option;
    TempDir dir;
    TerminalRun run(ProgramPath(c.program), InDir(dir, {c.option}));
    EXPECT_EQ(run.WaitExit(), 0) << what;
    EXPECT_EQ(run.StandardOutput(), c.output) << what;
    // The position is npos only when the screen holds nothing but line ends, so any visible
    // character fails the check.
    EXPECT_EQ(run.ScreenText().find_first_not_of('\n'), std::string::npos)
        << what << ": nothing on the console\n"
        << run.ScreenText();
    // An empty list of expected files: the run created and changed none.
    ExpectDisk(dir, {}, what + " touches no file");

    // Without a terminal the answer and the exit code must be exactly those of the terminal run.
    PlainRun plain = RunWithoutTerminal(ProgramPath(c.program), InDir(dir, {c.option}));
    EXPECT_EQ(plain.exit_code, 0) << what;
    EXPECT_EQ(plain.output, c.output) << what << ", without a terminal";
  }
}

TEST(OptionsTest, AFileCalledHelpIsNamedWithItsFolder) {
  TempDir dir;
  const std::vector<std::string> tags = {"the file", "called --help"};
  // The file bears the option's name; the "./" before it on the command line keeps the argument
  // from being just "--help".
  dir.Write("--help", model::TextFile(tags));
  PlainRun run = RunWithoutTerminal(Conv(), InDir(dir, {"./--help"}));
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(run.output, kPlainBanner + TextToRecordsTranscript("./--help", "--help.VQ_", 13, 2));
  // The text file is left as written, and its record form appears beside it, as for any other
  // name.
  ExpectDisk(
      dir, {{"--help", File(model::TextFile(tags))}, {"--help.VQ_", File(model::RecordFile(tags))}},
      "converted like any file");
}

TEST(OptionsTest, AnOptionWithFurtherArgumentsIsAFileName) {
  // Further arguments are ignored, so "--help" is then the first argument,
  // the name of a file that does not exist.
  TempDir dir;
  PlainRun run = RunWithoutTerminal(Conv(), InDir(dir, {"--help", "more"}));
  EXPECT_EQ(run.exit_code, 2);
  // Exit code 2 goes with the runtime error at OpenTextFile, since no file called "--help" exists
  // in the folder.
  EXPECT_EQ(run.output, kPlainBanner + ErrorLine(2, "OpenTextFile"));
}

TEST(OptionsTest, AnswerThatCannotBeWrittenFailsWithAMessage) {
  // Opening /dev/full succeeds but every write to it fails with ENOSPC, so the answer cannot be
  // written.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no writable /dev/full on this system";
  for (const std::string program : {"VQ_SHOW", "VQ_CONV", "SITEINFO"}) {
    for (const std::string option : {"--help", "--version"}) {
      const std::string what = program + " " + option + " >/dev/full";
      TempDir dir;
      RunOptions options = InDir(dir, {option});
      options.stdout_file = "/dev/full";
      PlainRun run = RunWithoutTerminal(ProgramPath(program), options);
      EXPECT_EQ(run.exit_code, 1) << what;
      // The reason is the system's own; wine words it as Windows does.
      const std::string head = program + ": write error: ";
      // This checks only the shape: the program's head, a reason of at least one character, and a
      // closing line end.
      EXPECT_TRUE(run.errors.starts_with(head) && run.errors.ends_with("\n") &&
                  run.errors.size() > head.size() + 1)
          << what << ": " << run.errors;
      // Elsewhere the reason must be the system's exact wording for ENOSPC.
      if (!TestingWindows()) {
        EXPECT_EQ(run.errors, head + "No space left on device\n") << what;
      }
    }
  }
}

TEST(OptionsTest, SiteInfoIgnoresAnyOtherCommandLine) {
  TempDir dir;
  // A run with no arguments gives the output that each command line below must reproduce.
  PlainRun plain = RunWithoutTerminal(ProgramPath("SITEINFO"), InDir(dir, {}));
  const std::vector<std::vector<std::string>> command_lines = {
      {"--help", "more"}, {"more", "--version"}, {"-h"}, {"--HELP"}, {"/?"}, {"./--help"}};
  for (const auto& args : command_lines) {
    // The label joins the first two arguments; no command line here has more than two.
    const std::string what = args[0] + (args.size() > 1 ? " " + args[1] : "");
    PlainRun run = RunWithoutTerminal(ProgramPath("SITEINFO"), InDir(dir, args));
    EXPECT_EQ(run.exit_code, 0) << what;
    EXPECT_EQ(run.output, plain.output) << what << ": the screen, as without it";
    EXPECT_EQ(run.errors, "") << what;
  }
}

}  // namespace
