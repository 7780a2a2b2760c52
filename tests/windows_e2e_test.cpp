// What only the Windows build has to show: DOS paths that name real files,
// devices and files that cannot be written, and the key wait of the
// console, whose keyboard reports each key's press and release.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

const std::string kPrompt = " -- Press any key to continue";
const std::string kAfter = "Showing tagfile AFTER processing:";
const std::vector<std::string> kTags = {"first tag", "second"};

std::string Show() { return ProgramPath("VQ_SHOW"); }

// The name as a Windows user writes it: wine's drive Z: is the root.
std::string DosPath(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return "Z:" + path;
}

// Makes a file that nobody, root included, may change, so that only an
// open for reading succeeds; false where the file system cannot.
bool MakeImmutable(const std::string& path, bool on) {
  std::string command = std::string("chattr ") + (on ? "+i" : "-i") + " '" + path + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

// Runs VQ_SHOW on `tpl` through its key wait and returns the run's screen.
std::string ExpandedRows(const TempDir& dir, const std::string& tpl, int& exit_code) {
  RunOptions options;
  options.args = {tpl};
  options.working_directory = dir.path();
  TerminalRun run(Show(), options);
  EXPECT_TRUE(run.WaitForText(kPrompt)) << run.ScreenText();
  EXPECT_TRUE(run.WaitForKeyWait());
  run.SendKeys("x");
  exit_code = run.WaitExit();
  return run.ScreenText() + run.StandardOutput();
}

TEST(WindowsTest, DosPathsNameRealFiles) {
  if (!TestingWindows()) GTEST_SKIP() << "DOS paths name files on Windows only";
  TempDir dir;
  fs::create_directory(dir / "TAGS");
  dir.Write("TAGS/FUN.TXT", model::TextFile(kTags));
  TempDir work;
  const std::string argument = DosPath(dir / "TAGS/FUN.TXT");
  PlainRun run = RunWithoutTerminal(Conv(), InDir(work, {argument}));
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(run.output, kPlainBanner + TextToRecordsTranscript(argument, "FUN.VQ_", 9, 2));
  ExpectDisk(work, {{"FUN.VQ_", File(model::RecordFile(kTags))}},
             "the output lands where the run is");

  // A template names its tag files the same way.
  dir.Write("t.tpl", "[@RW00" + DosPath(dir / "TAGS/FUN.TXT") + "@][@RW00TAGS\\FUN.TXT@]\r\n");
  int exit_code = -1;
  std::string screen = ExpandedRows(dir, "t.tpl", exit_code);
  EXPECT_EQ(exit_code, 0);
  const bool drawn = screen.find("[first tag][first tag]") != std::string::npos ||
                     screen.find("[first tag][second]") != std::string::npos ||
                     screen.find("[second][first tag]") != std::string::npos ||
                     screen.find("[second][second]") != std::string::npos;
  EXPECT_TRUE(drawn) << screen;
}

TEST(WindowsTest, CodePageNamesReachTheFileSystem) {
  if (!TestingWindows()) GTEST_SKIP() << "Linux takes a name's bytes as they are";
  // "café" and "naïve" on Linux are UTF-8 names; in a template and in the
  // messages they are code page 437 text, e acute 82h and i diaeresis 8Bh.
  TempDir dir;
  dir.Write("caf\xc3\xa9.txt", model::TextFile({"from caf\x82"}));
  dir.Write("na\xc3\xafve.tpl", "[@RW00caf\x82.txt@]\r\n");
  int exit_code = -1;
  std::string screen = ExpandedRows(dir, "na\xc3\xafve.tpl", exit_code);
  EXPECT_EQ(exit_code, 0);
  EXPECT_NE(screen.find("[from caf\xc3\xa9]"), std::string::npos) << screen;

  // The command line arrives in Unicode and is read as code page 437.
  PlainRun run = RunWithoutTerminal(Conv(), InDir(dir, {"caf\xc3\xa9.txt"}));
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("Converting caf\xc3\xa9.txt to caf\xc3\xa9.VQ_"), std::string::npos)
      << run.output;
  EXPECT_TRUE(SameBytes(model::RecordFile({"from caf\x82"}), dir.Read("caf\xc3\xa9.VQ_")));
}

TEST(WindowsTest, DirectoriesAndDevicesAreNoInput) {
  if (!TestingWindows()) GTEST_SKIP() << "the devices are Windows devices";
  TempDir dir;
  fs::create_directory(dir / "DIR.VQ_");
  fs::create_directory(dir / "DIR.TXT");
  struct Case {
    std::string argument;
    std::string location;
  } cases[] = {
      {"DIR.TXT", "OpenTextFile"},
      {"DIR.VQ_", "OpenTagRecordFile"},
      {"NUL", "OpenTextFile"},
      {"nul.vq_", "OpenTagRecordFile"},
  };
  for (const auto& c : cases) {
    PlainRun run = RunWithoutTerminal(Conv(), InDir(dir, {c.argument}));
    EXPECT_EQ(run.exit_code, 5) << c.argument;
    EXPECT_TRUE(run.output.ends_with(ErrorLine(5, c.location))) << c.argument << run.output;
  }
  dir.Write("t.tpl", "@RW10NUL@\r\n");
  int exit_code = -1;
  std::string screen = ExpandedRows(dir, "t.tpl", exit_code);
  EXPECT_EQ(exit_code, 5) << screen;
  EXPECT_NE(screen.find(ErrorLine(5, "PickFromTextFile")), std::string::npos) << screen;
}

TEST(WindowsTest, ATagRecordFileThatCannotBeWrittenIsRead) {
  if (!TestingWindows()) GTEST_SKIP() << "Linux has its own test, as another user";
  TempDir dir;
  const std::string name = dir.Write("FUN.VQ_", model::RecordFile(kTags));
  if (!MakeImmutable(name, true)) GTEST_SKIP() << "this file system cannot make a file unwritable";
  PlainRun run = RunWithoutTerminal(Conv(), InDir(dir, {"FUN.VQ_"}));
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_TRUE(SameBytes(model::TextFile(kTags), dir.Read("FUN.TXT")));

  dir.Write("t.tpl", "[@RW00FUN.VQ_@]\r\n");
  int exit_code = -1;
  std::string screen = ExpandedRows(dir, "t.tpl", exit_code);
  EXPECT_EQ(exit_code, 0) << screen;
  EXPECT_TRUE(screen.find("[first tag]") != std::string::npos ||
              screen.find("[second]") != std::string::npos)
      << screen;
  MakeImmutable(name, false);
}

TEST(WindowsTest, AShiftedKeyEndsTheWaitButNotItsShift) {
  if (!TestingWindows()) GTEST_SKIP() << "only the Windows console reports Shift as a key";
  // Wine reports Shift+X as Shift pressed, X pressed, X and Shift
  // released; the wait ends on X. (A Shift pressed alone cannot be typed
  // through a terminal; the unit tests of the key events cover it.)
  TempDir dir;
  dir.Write("t.tpl", "text\r\n");
  RunOptions options;
  options.args = {"t.tpl"};
  options.working_directory = dir.path();
  TerminalRun run(Show(), options);
  ASSERT_TRUE(run.WaitForText(kPrompt)) << run.ScreenText();
  ASSERT_TRUE(run.WaitForKeyWait());
  run.PumpFor(200);
  EXPECT_FALSE(run.Exited()) << "nothing typed yet";
  run.SendKeys("X");
  EXPECT_EQ(run.WaitExit(), 0);
  EXPECT_EQ(run.Row(5), kAfter) << run.ScreenText();
}

}  // namespace
