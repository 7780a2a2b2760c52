// VQ_SHOW as its users meet it: in a terminal, read through a terminal
// emulator, and without a terminal at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/scoped_env.h"
#include "testing/screen_checks.h"
#include "testing/temp_dir.h"
#include "testing/terminal_run.h"

namespace {

const std::string kBanner = "Preview tag utility for Velmo v0.91";
const std::string kBefore = "Showing tagfile BEFORE processing:";
const std::string kPrompt = " -- Press any key to continue";
const std::string kAfter = "Showing tagfile AFTER processing:";

// The low byte of STATUS_CONTROL_C_EXIT, a Windows program's exit code
// after Ctrl-C.
constexpr int kControlCExitLowByte = 0x3A;

std::string Show() { return ProgramPath("VQ_SHOW"); }

RunOptions WithArgs(std::vector<std::string> args) {
  RunOptions options;
  options.args = std::move(args);
  return options;
}

// Runs the preview up to its key wait; the prompt is on the screen then.
void RunToPrompt(TerminalRun& run) {
  ASSERT_TRUE(run.WaitForText(kPrompt)) << run.ScreenText() << run.StandardError();
  ASSERT_TRUE(run.WaitForKeyWait()) << run.ScreenText();
}

TEST(ShowScreenTest, NormalRunShowsBothListingsInTheirColours) {
  TempDir dir;
  std::string tpl = dir.Write("t.tpl", "Hello @@ world\r\nline @XYZW two\r\n");
  TerminalRun run(Show(), WithArgs({tpl}));
  RunToPrompt(run);

  EXPECT_EQ(run.Row(0), kBanner);
  EXPECT_EQ(run.Row(1), kBefore);
  EXPECT_EQ(run.Row(2), "");
  EXPECT_EQ(run.Row(3), "Hello @@ world");
  EXPECT_EQ(run.Row(4), "line @XYZW two");
  EXPECT_EQ(run.Row(5), "");
  EXPECT_EQ(run.Row(6), kPrompt);
  EXPECT_EQ(run.CursorRow(), 6);
  EXPECT_EQ(run.CursorColumn(), 29);
  ExpectRowColours(run, 0, kYellow, kBlack);
  ExpectRowColours(run, 1, kYellow, kBlack);
  ExpectRowColours(run, 3, kLightGrey, kBlack);
  ExpectRowColours(run, 6, kYellow, kBlack);
  EXPECT_EQ(run.ScreenText().find(kAfter), std::string::npos);

  run.SendKeys(" ");
  ASSERT_EQ(run.WaitExit(), 0) << run.StandardError();
  EXPECT_EQ(run.Row(6), kAfter) << "the heading covers the prompt";
  EXPECT_EQ(run.Row(7), "");
  EXPECT_EQ(run.Row(8), "Hello @ world");
  EXPECT_EQ(run.Row(9), "line  two");
  EXPECT_EQ(run.Row(10), "");
  ExpectRowColours(run, 6, kYellow, kBlack);
  ExpectRowColours(run, 8, kLightGrey, kBlack);
  EXPECT_EQ(run.CursorRow(), 10);
  EXPECT_EQ(run.CursorColumn(), 0);
  EXPECT_EQ(run.StandardOutput(), "");

  // The terminal is as the program found it.
  termios mode = run.Mode();
  EXPECT_NE(mode.c_lflag & ECHO, 0u);
  EXPECT_NE(mode.c_lflag & ICANON, 0u);
  EXPECT_TRUE(run.ColoursAreReset()) << "attributes reset at exit";
}

TEST(ShowScreenTest, KeysTypedBeforeThePromptAreDiscarded) {
  TempDir dir;
  // A listing larger than the terminal's buffers keeps the program writing
  // until the test reads its output, so the keys surely come early.
  std::string big;
  for (int i = 0; i < 4000; ++i) big += "line " + std::to_string(i) + std::string(60, '.') + "\r\n";
  std::string tpl = dir.Write("big.tpl", big);
  TerminalRun run(Show(), WithArgs({tpl}));
  ASSERT_TRUE(run.WaitForEchoOff());
  run.SendKeys("xyz\r");
  RunToPrompt(run);
  run.PumpFor(300);
  EXPECT_FALSE(run.Exited()) << "typed-ahead keys must not end the wait";
  EXPECT_EQ(run.TerminalBytes().find(kAfter), std::string::npos);
  run.SendKeys("k");
  ASSERT_EQ(run.WaitExit(), 0);
  // The expanded listing has scrolled the heading away: look at the bytes.
  EXPECT_NE(run.TerminalBytes().find(kAfter), std::string::npos);
  EXPECT_EQ(run.Row(23), "line 3999" + std::string(60, '.'));
  EXPECT_EQ(run.PendingInput(), 0);
  EXPECT_EQ(run.TerminalBytes().find("xyz"), std::string::npos) << "keys are never echoed";
}

TEST(ShowScreenTest, ExtendedKeyEndsTheWaitAndLeavesNothingBehind) {
  TempDir dir;
  std::string tpl = dir.Write("t.tpl", "text\r\n");
  TerminalRun run(Show(), WithArgs({tpl}));
  RunToPrompt(run);
  run.SendKeys("\x1b[A");  // cursor up
  ASSERT_EQ(run.WaitExit(), 0);
  EXPECT_EQ(run.PendingInput(), 0);
  EXPECT_EQ(run.Row(5), kAfter);
  EXPECT_EQ(run.Row(7), "text");
  EXPECT_EQ(run.ScreenText().find("[A"), std::string::npos);
}

TEST(ShowScreenTest, KeystrokeWhoseBytesArriveApartIsOneKey) {
  SKIP_FOR_WINDOWS("the console delivers a key whole, as one event");
  TempDir dir;
  std::string tpl = dir.Write("t.tpl", "text\r\n");
  TerminalRun run(Show(), WithArgs({tpl}));
  RunToPrompt(run);
  // Cursor up over a slow link: the escape byte, and the rest 20 ms later.
  run.SendKeys("\x1b");
  run.PumpFor(20);
  run.SendKeys("[A");
  ASSERT_EQ(run.WaitExit(), 0);
  EXPECT_EQ(run.PendingInput(), 0) << "nothing is left for the shell";
  EXPECT_EQ(run.Row(5), kAfter);
  EXPECT_EQ(run.ScreenText().find("[A"), std::string::npos);
}

TEST(ShowScreenTest, RedirectedStandardInputDoesNotEndTheWait) {
  SKIP_FOR_WINDOWS(
      "wine's console takes keys from the terminal only while standard input is that terminal");
  TempDir dir;
  std::string tpl = dir.Write("t.tpl", "text\r\n");
  RunOptions options = WithArgs({tpl});
  options.stdin_file = dir.Write("keys.txt", "lots of keys\n\n\n");
  TerminalRun run(Show(), options);
  RunToPrompt(run);
  run.PumpFor(300);
  EXPECT_FALSE(run.Exited());
  EXPECT_EQ(run.TerminalBytes().find(kAfter), std::string::npos);
  run.SendKeys("\r");
  EXPECT_EQ(run.WaitExit(), 0);
  EXPECT_EQ(run.Row(5), kAfter);
}

TEST(ShowScreenTest, EscapeByteShowsAsAGlyphAndChangesNoColour) {
  TempDir dir;
  std::string tpl = dir.Write("t.tpl", "a\x1b[31mb\x07\r\n");
  TerminalRun run(Show(), WithArgs({tpl}));
  RunToPrompt(run);
  run.SendKeys("x");
  ASSERT_EQ(run.WaitExit(), 0);
  EXPECT_EQ(run.Row(3), "a←[31mb•");
  EXPECT_EQ(run.Row(7), "a←[31mb•");
  ExpectRowColours(run, 3, kLightGrey, kBlack);
  ExpectRowColours(run, 7, kLightGrey, kBlack);
}

TEST(ShowScreenTest, SignalsDuringTheWaitRestoreTheTerminal) {
  TempDir dir;
  std::string tpl = dir.Write("t.tpl", "text\r\n");
  struct Case {
    const char* what;
    std::string key;  // typed, or empty to send `sig` directly
    int sig;
    bool linux_only;  // a signal, not a key that Windows knows
  } cases[] = {
      {"Ctrl-C", "\x03", SIGINT, false},
      {"Ctrl-\\", "\x1c", SIGQUIT, true},
      {"kill", "", SIGTERM, true},
      {"hang-up", "", SIGHUP, true},
  };
  for (const auto& c : cases) {
    if (c.linux_only && TestingWindows()) continue;
    TerminalRun run(Show(), WithArgs({tpl}));
    RunToPrompt(run);
    if (c.key.empty()) {
      run.Signal(c.sig);
    } else {
      run.SendKeys(c.key);
    }
    // A Windows program that Ctrl-C ends has the exit code 0xC000013A,
    // of which wine hands Linux the low byte.
    EXPECT_EQ(run.WaitExit(), TestingWindows() ? kControlCExitLowByte : 128 + c.sig) << c.what;
    termios mode = run.Mode();
    EXPECT_NE(mode.c_lflag & ECHO, 0u) << c.what;
    EXPECT_NE(mode.c_lflag & ICANON, 0u) << c.what;
    // The handler ends the prompt's row, so that the shell's next output
    // starts a row of its own.
    EXPECT_EQ(run.Row(5), kPrompt) << c.what;
    EXPECT_EQ(run.CursorRow(), 6) << c.what;
    EXPECT_EQ(run.CursorColumn(), 0) << c.what;
    // Wine's console does not always send the terminal its colour reset
    // after a control handler; the Windows console keeps the attribute put
    // back.
    if (!TestingWindows()) {
      EXPECT_TRUE(run.ColoursAreReset()) << c.what;
    }
    EXPECT_EQ(run.ScreenText().find(kAfter), std::string::npos) << c.what;
  }
}

// Ctrl-Z at the key wait, then fg, under a shell that neither saves nor
// restores the terminal's mode and colours for its jobs (dash, unlike
// bash): the program has to hand them back when it stops and take them
// again when it goes on.
TEST(ShowScreenTest, StoppedAtTheWaitAndContinued) {
  SKIP_FOR_WINDOWS("job control belongs to a POSIX shell");
  TempDir dir;
  dir.Write("t.tpl", "text\r\n");
  ScopedEnv prompt("PS1", "dash$ ");
  // An interactive dash writes its prompt and its job messages to
  // standard error, which the harness would catch in a pipe.
  RunOptions options = WithArgs({"-c", "exec /bin/dash -i 2>&1"});
  options.working_directory = dir.path();
  options.stdout_on_terminal = true;
  TerminalRun shell("/bin/dash", options);
  ASSERT_TRUE(shell.WaitForText("dash$")) << shell.ScreenText();
  shell.SendKeys(ShellCommand(Show()) + " t.tpl\n");
  RunToPrompt(shell);
  shell.SendKeys("\x1a");  // Ctrl-Z
  ASSERT_TRUE(shell.WaitForText("Stopped")) << shell.ScreenText();
  shell.PumpFor(100);
  termios stopped = shell.Mode();
  EXPECT_NE(stopped.c_lflag & ECHO, 0u) << "echo is back while the program is stopped";
  EXPECT_NE(stopped.c_lflag & ICANON, 0u);
  EXPECT_TRUE(shell.ColoursAreReset());

  shell.SendKeys("fg\n");
  ASSERT_TRUE(shell.WaitForKeyWait()) << "the wait goes on\n" << shell.ScreenText();
  EXPECT_EQ(shell.ScreenText().find(kAfter), std::string::npos);
  shell.SendKeys("k");
  // The expanded listing, then the shell's prompt once the program ended.
  ASSERT_TRUE(shell.WaitForText(kAfter + "\n\ntext\ndash$")) << shell.ScreenText();
  int heading = 0;
  while (heading < shell.Rows() && shell.Row(heading) != kAfter) ++heading;
  ExpectRowColours(shell, heading, kYellow, kBlack);
  shell.SendKeys("exit\n");
  EXPECT_EQ(shell.WaitExit(), 0);
}

TEST(ShowScreenTest, UsageWithoutArgument) {
  TerminalRun run(Show(), RunOptions{});
  ASSERT_EQ(run.WaitExit(), 0);
  EXPECT_EQ(run.Row(0), "USAGE: VQ_SHOW.EXE <tagfile>");
  EXPECT_EQ(run.Row(1), "");
  // Written in the attribute found at start: the terminal's own colours,
  // which wine's console shows as its attribute 7.
  ScreenCell cell = run.Cell(0, 0);
  EXPECT_EQ(cell.foreground, TestingWindows() ? kLightGrey : ScreenCell::kDefaultColour);
  EXPECT_EQ(run.StandardOutput(), "");
}

// The warning that names a template which cannot be opened, and why; the
// reason is the system's own, in its words on Windows.
void ExpectCannotOpen(const std::string& errors, const std::string& name,
                      const std::string& linux_reason, const std::string& what) {
  const std::string head = "VQ_SHOW: warning: " + name + ": cannot open: ";
  if (TestingWindows()) {
    EXPECT_TRUE(errors.starts_with(head) && errors.ends_with("\n") &&
                errors.size() > head.size() + 1)
        << what << ": " << errors;
  } else {
    EXPECT_EQ(errors, head + linux_reason + "\n") << what;
  }
}

// Wine shows the program's standard error on the terminal, in the rows of
// the console: the warning is the row `row`, short names keeping it to one.
std::string ErrorsOf(const TerminalRun& run, int row) {
  return TestingWindows() ? run.Row(row) + "\n" : run.StandardError();
}

TEST(ShowScreenTest, MissingTemplateEndsAfterTheBanner) {
  TempDir dir;
  RunOptions options = WithArgs({"none.tpl"});
  options.working_directory = dir.path();
  TerminalRun run(Show(), options);
  ASSERT_EQ(run.WaitExit(), 0);
  EXPECT_EQ(run.Row(0), kBanner);
  EXPECT_EQ(run.Row(1), kBefore);
  EXPECT_EQ(run.Row(2), "");
  EXPECT_EQ(run.ScreenText().find(kPrompt), std::string::npos);
  // The warning follows what the console showed.
  ExpectCannotOpen(ErrorsOf(run, 3), "none.tpl", "No such file or directory", "missing");
  EXPECT_EQ(run.CursorRow(), TestingWindows() ? 4 : 3);
}

TEST(ShowScreenTest, TemplateGoneDuringTheWaitEndsAfterTheHeading) {
  TempDir dir;
  std::string tpl = dir.Write("t.tpl", "text\r\n");
  RunOptions options = WithArgs({"t.tpl"});
  options.working_directory = dir.path();
  TerminalRun run(Show(), options);
  RunToPrompt(run);
  std::filesystem::remove(tpl);
  run.SendKeys(" ");
  ASSERT_EQ(run.WaitExit(), 0);
  EXPECT_EQ(run.Row(5), kAfter);
  ExpectCannotOpen(ErrorsOf(run, 6), "t.tpl", "No such file or directory", "gone");
  EXPECT_EQ(run.Row(TestingWindows() ? 7 : 6), "") << "no listing follows";
}

// /proc/self/mem opens as a regular file, but reading its first byte, an
// address no process maps, fails: a template that opens and cannot be read.
TEST(ShowPlainTest, TemplateThatCannotBeReadEndsWithCode100) {
  SKIP_FOR_WINDOWS("/proc/self/mem is a Linux file");
  PlainRun run = RunWithoutTerminal(Show(), WithArgs({"/proc/self/mem"}));
  EXPECT_EQ(run.exit_code, 100);
  EXPECT_EQ(run.output, kBanner + "\n" + kBefore + "\n\nRuntime error 100 at ReadTemplate.\n");
}

TEST(ShowScreenTest, LongAndLineFeedOnlyLinesAreCutAt255) {
  TempDir dir;
  std::string tpl = dir.Write("t.tpl", std::string(300, 'x') + "\r\n");
  TerminalRun run(Show(), WithArgs({tpl}));
  RunToPrompt(run);
  run.SendKeys("x");
  ASSERT_EQ(run.WaitExit(), 0);
  // 255 characters fill rows 3 to 6 of an 80-column screen (80+80+80+15).
  EXPECT_EQ(run.Row(3), std::string(80, 'x'));
  EXPECT_EQ(run.Row(6), std::string(15, 'x'));
  EXPECT_EQ(run.Row(8), kAfter);
  EXPECT_EQ(run.Row(13), std::string(15, 'x'));
}

TEST(ShowPlainTest, WithoutTerminalTheListingsGoToStandardOutput) {
  TempDir dir;
  std::string tpl = dir.Write("t.tpl", "Hello @@ world\r\n@@\r\n");
  PlainRun run = RunWithoutTerminal(Show(), WithArgs({tpl}));
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, kBanner + "\n" + kBefore + "\n\nHello @@ world\n@@\n\n" + kPrompt + "\r" +
                            kAfter + "\n\nHello @ world\n@\n");
}

// Without a terminal the console is standard output; when that cannot be
// written, the preview still runs to its end: here to the last line, whose
// tag file ends it with a runtime error.
TEST(ShowPlainTest, AFailingConsoleNeverStopsThePreview) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no writable /dev/full on this system";
  TempDir dir;
  dir.Write("empty.VQ_", "");
  std::string lines;
  for (int i = 0; i < 2000; ++i)
    lines += "line " + std::to_string(i) + std::string(60, '.') + "\r\n";
  dir.Write("t.tpl", lines + "@RW10empty.VQ_@\r\n");
  for (const UnwritableOutput& c : kUnwritableOutputs) {
    RunOptions options = WithArgs({"t.tpl"});
    options.working_directory = dir.path();
    c.Apply(options);
    PlainRun run = RunWithoutTerminal(Show(), options);
    EXPECT_EQ(run.exit_code, 100) << c.what << ": the last line was expanded";
  }
}

TEST(ShowPlainTest, UsageWithoutTerminal) {
  PlainRun usage = RunWithoutTerminal(Show(), RunOptions{});
  EXPECT_EQ(usage.exit_code, 0);
  EXPECT_EQ(usage.output, "USAGE: VQ_SHOW.EXE <tagfile>\n");
  EXPECT_EQ(usage.errors, "");
}

// A mistyped name, an option that VQ_SHOW does not know, a directory: the
// console ends after the banner as ever, exit code 0, and one line on
// standard error says which file could not be opened and why.
TEST(ShowPlainTest, TemplateThatCannotBeOpenedIsNamedOnStandardError) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  struct Case {
    std::vector<std::string> args;
    std::string linux_reason;
  } cases[] = {
      {{"typo.tpl", "ignored"}, "No such file or directory"},
      {{"-h"}, "No such file or directory"},
      {{"folder"}, "Is a directory"},
  };
  for (const auto& c : cases) {
    RunOptions options = WithArgs(c.args);
    options.working_directory = dir.path();
    PlainRun run = RunWithoutTerminal(Show(), options);
    EXPECT_EQ(run.exit_code, 0) << c.args[0];
    EXPECT_EQ(run.output, kBanner + "\n" + kBefore + "\n\n") << c.args[0];
    ExpectCannotOpen(run.errors, c.args[0], c.linux_reason, c.args[0]);
  }
}

}  // namespace
