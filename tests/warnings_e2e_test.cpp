// Warnings for files written for another system: LF line ends, UTF-8.
// One line each on standard error, where the console's output for that
// file has not begun; never on the console, in the files or in the exit
// code, and none for a DOS file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/base/cp437.h"
#include "testing/bytes.h"
#include "testing/disk_state.h"
#include "testing/models.h"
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
         ": UTF-8 text, read as code page 437; convert with iconv -f UTF-8 -t CP437//TRANSLIT\n";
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
      // A short file ends where its first block does: a sequence cut there
      // is broken, not continued.
      {"a lead byte alone at the end",
       "Tag one\r\nDash \xc4",
       {"Tag one", "Dash \xc4"},
       false,
       false},
      {"UTF-8 and FFh", "caf\xc3\xa9 \xff", {"caf\xc3\xa9 \xff"}, false, false},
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
    ExpectDisk(dir, {{"TAGS.TXT", File(t.bytes)}, {"TAGS.VQ_", File(model::RecordFile(t.lines))}},
               t.what);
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
  dir.Write("TAGS.VQ_", model::RecordFile({"caf\xc3\xa9\nx"}));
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

// The command that a warning advises, as printed after "convert with ".
std::vector<std::string> AdvisedCommands(const std::string& warnings) {
  std::vector<std::string> commands;
  const std::string mark = "; convert with ";
  for (std::size_t at = warnings.find(mark); at != std::string::npos;
       at = warnings.find(mark, at + 1)) {
    const std::size_t start = at + mark.size();
    commands.push_back(warnings.substr(start, warnings.find('\n', start) - start));
  }
  return commands;
}

// Runs `command` as typed into a shell, as a filter from `in` into `out`;
// its exit code.
int TypeFilter(const std::string& command, const std::string& in, const std::string& out) {
  const std::string line = command + " <'" + in + "' >'" + out + "' 2>/dev/null";
  return std::system(line.c_str());
}

// The lines of a DOS text file, each without its CR LF.
std::vector<std::string> DosLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(text.substr(at, end - at));
  }
  return lines;
}

std::string Glyphs(const std::string& bytes) {
  std::string glyphs;
  for (char c : bytes) glyphs += Cp437Glyph(static_cast<std::uint8_t>(c));
  return glyphs;
}

// A tag file written on Linux, UTF-8 with LF line ends, with characters
// that code page 437 has (é, ü) and some it lacks (a curly quote, the euro
// sign). Each command that the warnings advise, typed as printed, must
// leave a file that both programs read as meant, without a warning.
TEST(WarningsTest, AdvisedCommandsMakeTheFileReadable) {
  ASSERT_EQ(std::system("command -v unix2dos >/dev/null && command -v iconv >/dev/null"), 0)
      << "the test needs unix2dos (Debian package dos2unix) and iconv (libc-bin)";
  TempDir dir;
  dir.Write("tags.txt",
            "It\xe2\x80\x99s \xe2\x82\xac"
            "5 at the caf\xc3\xa9\n\xc3\xbc"
            "ber alles\n");
  PlainRun warned = RunWithoutTerminal(Conv(), InDir(dir, {"tags.txt"}));
  ASSERT_EQ(warned.errors, LfWarning("VQ_CONV", "tags.txt") + Utf8Warning("VQ_CONV", "tags.txt"));
  for (const std::string& command : AdvisedCommands(warned.errors)) {
    ASSERT_EQ(TypeFilter(command, dir / "tags.txt", dir / "next.txt"), 0) << command;
    std::filesystem::rename(dir / "next.txt", dir / "tags.txt");
  }
  const std::string text = dir.Read("tags.txt");
  const std::vector<std::string> lines = DosLines(text);
  ASSERT_EQ(model::TextFile(lines), text) << "CR LF line ends only";
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].ends_with(" at the caf\x82")) << lines[0];
  EXPECT_EQ(lines[1],
            "\x81"
            "ber alles");

  PlainRun converted = RunWithoutTerminal(Conv(), InDir(dir, {"tags.txt"}));
  EXPECT_EQ(converted.exit_code, 0);
  EXPECT_EQ(converted.errors, "");
  EXPECT_TRUE(SameBytes(model::RecordFile(lines), dir.Read("tags.VQ_")));

  dir.Write("t.tpl", "[@RW00tags.txt@]\r\n[@RW00tags.VQ_@]\r\n");
  RunOptions options = InDir(dir, {"t.tpl"});
  PlainRun drawn = RunWithoutTerminal(ProgramPath("VQ_SHOW"), options);
  EXPECT_EQ(drawn.exit_code, 0);
  EXPECT_EQ(drawn.errors, "");
  const std::string expanded = drawn.output.substr(drawn.output.rfind(":\n\n") + 3);
  const std::string first = "[" + Glyphs(lines[0]) + "]\n";
  const std::string second = "[" + Glyphs(lines[1]) + "]\n";
  EXPECT_TRUE(expanded == first + first || expanded == first + second ||
              expanded == second + first || expanded == second + second)
      << expanded;
}

}  // namespace
