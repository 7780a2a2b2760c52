// VQ_SHOW's macros as a user sees them in the expanded listing.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "testing/bytes.h"
#include "testing/models.h"
#include "testing/screen_checks.h"
#include "testing/temp_dir.h"
#include "testing/terminal_run.h"

namespace {

const std::string kPrompt = " -- Press any key to continue";
const std::string kAfter = "Showing tagfile AFTER processing:";
const std::string kFox = "The quick brown fox jumps over the lazy dog";

RunOptions InDirectory(const TempDir& dir, const std::string& tpl) {
  RunOptions options;
  options.args = {tpl};
  options.working_directory = dir.path();
  return options;
}

// Runs the preview through its key wait; false if it never got there.
bool PressKeyAtPrompt(TerminalRun& run) {
  if (!run.WaitForText(kPrompt) || !run.WaitForKeyWait()) return false;
  run.SendKeys(" ");
  return true;
}

// The row of the expanded listing's first line: after the banner (2), an
// empty line, the raw lines, an empty line, the heading and an empty line.
int FirstExpandedRow(int template_lines) { return 2 + 1 + template_lines + 1 + 1 + 1; }

TEST(ShowMacrosScreenTest, LongTagWrapsOverSeveralLines) {
  TempDir dir;
  dir.Write("fox.txt", kFox + "\r\n");
  dir.Write("t.tpl",
            "[@RW10fox.txt@]\r\n[@RR10@]\r\n[@RR10@]\r\n[@RR10@]\r\n[@RR10@]\r\n[@RR10@]\r\n");
  TerminalRun run(ProgramPath("VQ_SHOW"), InDirectory(dir, "t.tpl"));
  ASSERT_TRUE(PressKeyAtPrompt(run)) << run.ScreenText();
  ASSERT_EQ(run.WaitExit(), 0);
  const int first = FirstExpandedRow(6);
  const char* pieces[] = {"[The quick ]", "[brown fox ]", "[jumps over]",
                          "[the lazy  ]", "[dog       ]", "[          ]"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(run.Row(first + i), pieces[i]) << run.ScreenText();
  EXPECT_EQ(run.Cell(first, 1).foreground, kLightGrey);
}

TEST(ShowMacrosScreenTest, RecordFileOfZeroBytesEndsTheRunWithCode100) {
  TempDir dir;
  dir.Write("empty.VQ_", "");
  dir.Write("t.tpl", "before\r\nX @RW10empty.VQ_@ X\r\nafter\r\n");
  TerminalRun run(ProgramPath("VQ_SHOW"), InDirectory(dir, "t.tpl"));
  ASSERT_TRUE(PressKeyAtPrompt(run)) << run.ScreenText();
  ASSERT_EQ(run.WaitExit(), 100);
  const int first = FirstExpandedRow(3);
  EXPECT_EQ(run.Row(first - 2), kAfter);
  EXPECT_EQ(run.Row(first), "before");
  EXPECT_EQ(run.Row(first + 1), "") << "the line under expansion is not shown";
  EXPECT_EQ(run.StandardOutput(), "Runtime error 100 at ReadTagHeader.\n");
  termios mode = run.Mode();
  EXPECT_NE(mode.c_lflag & ECHO, 0u) << "terminal restored before the report";
}

TEST(ShowMacrosScreenTest, DirectoryNamedAsTagFileEndsTheRunWithCode5) {
  TempDir dir;
  std::filesystem::create_directory(dir / "tags");
  dir.Write("t.tpl", "@RW10tags@\r\n");
  TerminalRun run(ProgramPath("VQ_SHOW"), InDirectory(dir, "t.tpl"));
  ASSERT_TRUE(PressKeyAtPrompt(run)) << run.ScreenText();
  ASSERT_EQ(run.WaitExit(), 5);
  EXPECT_EQ(run.StandardOutput(), "Runtime error 005 at PickFromTextFile.\n");
}

// Tag files that exist but are not whole: a record file cut inside its last
// record draws from its whole records; one shorter than its header, and a
// wildcard name that matches an entry but names no file itself, end the
// run. Windows refuses the wildcard name as an invalid path, code 3.
TEST(ShowMacrosPlainTest, DamagedTagFilesAndWildcardNames) {
  TempDir dir;
  dir.Write("cut.VQ_", model::RecordFile({"whole"}) +
                           "\x03"
                           "ab");
  dir.Write("short.VQ_",
            "\x05"
            "ab");
  dir.Write("t.x", "a tag\r\n");
  struct Case {
    std::string macro;
    int exit_code;
    std::string last;  // the expanded line, or the runtime error line
  } cases[] = {
      {"[@RW00cut.VQ_@]", 0, "[whole]\n"},
      {"[@RW00short.VQ_@]", 100, "Runtime error 100 at ReadTagHeader.\n"},
      {"[@RW00t.*@]", TestingWindows() ? 3 : 2,
       TestingWindows() ? "Runtime error 003 at PickFromTextFile.\n"
                        : "Runtime error 002 at PickFromTextFile.\n"},
  };
  for (const auto& c : cases) {
    dir.Write("t.tpl", c.macro + "\r\n");
    PlainRun run = RunWithoutTerminal(ProgramPath("VQ_SHOW"), InDirectory(dir, "t.tpl"));
    EXPECT_EQ(run.exit_code, c.exit_code) << c.macro;
    EXPECT_TRUE(run.output.ends_with(kAfter + "\n\n" + c.last)) << c.macro << "\n" << run.output;
  }
}

TEST(ShowMacrosPlainTest, ThousandsOfDrawsKeepNoFileOpen) {
  SKIP_FOR_WINDOWS("a limit of open files is a Linux resource limit");
  // A handle left open per draw would run out long before the end: as a
  // runtime error 4, or as tags that come out blank because their file
  // can no longer be counted.
  TempDir dir;
  dir.Write("empty.txt", "");
  dir.Write("none.VQ_", std::string(1, '\0'));
  dir.Write("one.txt", "tag\r\n");
  std::string tpl;
  for (int i = 0; i < 1000; ++i) tpl += "<@RW05empty.txt@><@RW03none.VQ_@><@RW04one.txt@>\r\n";
  dir.Write("t.tpl", tpl);
  RunOptions options = InDirectory(dir, "t.tpl");
  options.max_open_files = 12;
  PlainRun run = RunWithoutTerminal(ProgramPath("VQ_SHOW"), options);
  ASSERT_EQ(run.exit_code, 0) << run.output.substr(run.output.size() - 200);
  std::string expanded = run.output.substr(run.output.find(kAfter));
  std::size_t count = 0;
  const std::string line = "<     ><   ><tag >\n";
  for (std::size_t at = 0; (at = expanded.find(line, at)) != std::string::npos; ++at) ++count;
  EXPECT_EQ(count, 1000u);
}

// The local time as the programs show it, read by the test itself.
struct Now {
  std::string time_text;  // "9:5"
  std::string date_text;  // "Monday 05.02.96"
};

Now ReadNow() {
  static const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
  std::time_t seconds = std::time(nullptr);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  char date[32];
  std::snprintf(date, sizeof date, "%s %02d.%02d.%02d", kDays[parts.tm_wday], parts.tm_mday,
                parts.tm_mon + 1, (parts.tm_year + 1900) % 100);
  return {std::to_string(parts.tm_hour) + ":" + std::to_string(parts.tm_min), date};
}

TEST(ShowMacrosScreenTest, EveryDateTimeAndNameMacro) {
  TempDir dir;
  dir.Write("t.tpl",
            "Hello @WN@!\r\n"
            "Dear @FN@,\r\n"
            "[@TR@@]\r\n"
            "[@DR@@@@@@@@@@@@@]\r\n"
            "[@TC  ]\r\n"
            "[@DC               ]\r\n");
  Now before = ReadNow();
  TerminalRun run(ProgramPath("VQ_SHOW"), InDirectory(dir, "t.tpl"));
  ASSERT_TRUE(PressKeyAtPrompt(run)) << run.ScreenText();
  ASSERT_EQ(run.WaitExit(), 0);
  Now after = ReadNow();
  const int first = FirstExpandedRow(6);
  EXPECT_EQ(run.Row(first), "Hello First Last!");
  EXPECT_EQ(run.Row(first + 1), "Dear First,");
  EXPECT_EQ(run.Row(first + 2), "[hh:mm]");
  EXPECT_EQ(run.Row(first + 3), "[Dayname dd.mm.yy]");
  std::string time_row = run.Row(first + 4);
  EXPECT_TRUE(time_row == "[" + Padded(before.time_text, 5) + "]" ||
              time_row == "[" + Padded(after.time_text, 5) + "]")
      << time_row << " at " << before.time_text;
  std::string date_row = run.Row(first + 5);
  EXPECT_TRUE(date_row == "[" + Padded(before.date_text, 18) + "]" ||
              date_row == "[" + Padded(after.date_text, 18) + "]")
      << date_row << " on " << before.date_text;
}

}  // namespace
