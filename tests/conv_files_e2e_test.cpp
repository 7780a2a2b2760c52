// What VQ_CONV leaves on disk: both conversions byte for byte, the output
// names, and the inputs that stay untouched.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <filesystem>

#include <string>
#include <vector>

#include "testing/bytes.h"
#include "testing/disk_state.h"
#include "testing/models.h"
#include "testing/screen_checks.h"
#include "testing/temp_dir.h"
#include "testing/terminal_run.h"
#include "testing/unprivileged.h"
#include "tests/conv_e2e.h"

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Conversions: what the files hold

TEST(ConvFilesTest, TextToRecordsAndBack) {
  // All 256 byte values except CR and Ctrl-Z, which the text reader treats as a line end and an
  // end of text; the 254 bytes that remain fit under the 255-byte cap and come back whole.
  std::string every_byte;
  for (int b = 0; b < 256; ++b) {
    if (b != 0x0D && b != 0x1A) every_byte += static_cast<char>(b);
  }
  std::string lf_lines;
  // 40 lines of 9 bytes each ("line N..\n") make 360 bytes; with no CR anywhere they form one tag,
  // cut to its first 255 bytes.
  for (int i = 0; i < 40; ++i) lf_lines += "line " + std::to_string(i % 10) + "..\n";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> tags;
    std::string records;  // when empty: model::RecordFile(tags)
  };
  // Record layout as the worked examples show it: a width byte, that many header bytes, then for
  // each tag a length byte and width bytes; a tag shorter than the width keeps, in the unused
  // bytes, what the longer tag before it left there, or zeros when nothing came before.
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
    std::string records = c.records.empty() ? model::RecordFile(c.tags) : c.records;
    // The first byte of a record file is its width, the number the search row reports.
    std::size_t width = static_cast<unsigned char>(records[0]);
    TempDir dir;
    dir.Write("IN.TXT", c.text);
    PlainRun run = RunWithoutTerminal(Conv(), InDir(dir, {"IN.TXT"}));
    EXPECT_EQ(run.exit_code, 0) << c.what;
    EXPECT_EQ(run.output,
              kPlainBanner + TextToRecordsTranscript("IN.TXT", "IN.VQ_", width, c.tags.size()))
        << c.what;
    EXPECT_TRUE(SameBytes(records, dir.Read("IN.VQ_"))) << c.what;
    EXPECT_TRUE(SameBytes(c.text, dir.Read("IN.TXT")))
        << std::string(c.what) + ": the input is unchanged";

    // Back to text, in a directory of its own so the original stays.
    TempDir back;
    // The argument is the full path into the first directory, and IN.TXT is expected in the
    // working directory `back`.
    PlainRun again = RunWithoutTerminal(Conv(), InDir(back, {dir / "IN.VQ_"}));
    EXPECT_EQ(again.exit_code, 0) << c.what;
    EXPECT_EQ(again.output,
              kPlainBanner + RecordsToTextTranscript(dir / "IN.VQ_", "IN.TXT", c.tags.size()))
        << c.what;
    // The text that comes back is the canonical form of the tags, not the original input: bare
    // line feeds, cut lines and text after Ctrl-Z are not restored.
    EXPECT_TRUE(SameBytes(model::TextFile(c.tags), back.Read("IN.TXT")))
        << std::string(c.what) + ", back to text";
  }
}

// The header's content and the filler bytes are ignored on the way back to text; only length bytes
// and tag content count.
TEST(ConvFilesTest, RecordsToTextReadsOnlyLengthsAndTags) {
  struct Case {
    const char* what;
    std::string records;
    std::vector<std::string> lines;
  };
  // A length byte above the width is read as the width's content followed by zeros, as in the last
  // case: length 4 with width 2 gives "ab" and two zero bytes.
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
    // The directory must hold exactly these two entries: the record input unchanged and the text
    // output.
    ExpectDisk(dir, {{"R.VQ_", File(c.records)}, {"R.TXT", File(model::TextFile(c.lines))}},
               c.what);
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
  // The output keeps the name up to its first dot, at most 8 characters, and lands in the working
  // directory; a lower-case .vq_ or a longer extension beginning VQ_ still means records, and a
  // directory name containing .VQ_ does not.
  std::vector<Case> cases = {
      {"a/b/FUN.TXT", "a/b/FUN.TXT", false, "FUN.VQ_"},
      {"FUN", "FUN", false, "FUN.VQ_"},
      {"fun.vq_", "fun.vq_", true, "fun.TXT"},
      {"FUN.VQ_X", "FUN.VQ_X", true, "FUN.TXT"},
      {"A.B.TXT", "A.B.TXT", false, "A.VQ_"},
      {"LONGFILENAME.TXT", "LONGFILENAME.TXT", false, "LONGFILE.VQ_"},
      {"tags.txt", "tags.txt", false, "tags.VQ_"},
      {"sub.VQ_/fun.txt", "sub.VQ_/fun.txt", false, "fun.VQ_"},
  };
  if (TestingWindows()) {
    // "\" and ":" separate as on DOS; wine's drive Z: is the root.
    cases.push_back({"TAGS\\FUN.TXT", "TAGS/FUN.TXT", false, "FUN.VQ_"});
  } else {
    // Elsewhere a DOS path is just a name with backslashes in it.
    cases.push_back({"C:\\TAGS\\FUN.TXT", "C:\\TAGS\\FUN.TXT", false, "FUN.VQ_"});
  }
  for (const auto& c : cases) {
    TempDir dir;
    std::string input_bytes = c.records_input ? model::RecordFile(tags) : model::TextFile(tags);
    fs::path input_path = fs::path(dir.path()) / c.input;
    // Creates the directories an argument with a path needs before the input is written.
    fs::create_directories(input_path.parent_path());
    dir.Write(c.input, input_bytes);
    DiskState expected = Snapshot(dir);
    PlainRun run = RunWithoutTerminal(Conv(), InDir(dir, {c.argument}));
    EXPECT_EQ(run.exit_code, 0) << c.argument;
    std::string transcript = c.records_input
                                 ? RecordsToTextTranscript(c.argument, c.output, tags.size())
                                 : TextToRecordsTranscript(c.argument, c.output, 5, tags.size());
    EXPECT_EQ(run.output, kPlainBanner + transcript) << c.argument;
    // Only the output is added to the expected state, so the input and any directories must stay
    // as they were.
    expected[c.output] = File(c.records_input ? model::TextFile(tags) : model::RecordFile(tags));
    ExpectDisk(dir, expected, c.argument + ": the output lands in the working directory");
  }
}

TEST(ConvFilesTest, RoundTripReplacesTheTextFileItCameFrom) {
  TempDir dir;
  std::string text = "first\r\nlone cr\rwith\nline feed\r\n\r\n" + std::string(300, 'L') +
                     "\r\nno line end\x1a"
                     "after Ctrl-Z\r\n";
  // Six lines: the lone CR becomes a CRLF, the bare LF stays inside its line, the 300 Ls are cut
  // to 255, and everything from the Ctrl-Z on is dropped, with the last line given a CRLF.
  std::string canonical =
      "first\r\nlone cr\r\nwith\nline feed\r\n\r\n" + std::string(255, 'L') + "\r\nno line end\r\n";
  dir.Write("FUN.TXT", text);
  ASSERT_EQ(RunWithoutTerminal(Conv(), InDir(dir, {"FUN.TXT"})).exit_code, 0);
  // The second conversion writes FUN.TXT over the very text file the records were made from.
  PlainRun back = RunWithoutTerminal(Conv(), InDir(dir, {"FUN.VQ_"}));
  EXPECT_EQ(back.exit_code, 0);
  EXPECT_EQ(back.output, kPlainBanner + RecordsToTextTranscript("FUN.VQ_", "FUN.TXT", 6));
  EXPECT_TRUE(SameBytes(canonical, dir.Read("FUN.TXT")))
      << "the text file, replaced by its own round trip";
}

TEST(ConvFilesTest, ExistingOutputIsReplaced) {
  std::vector<std::string> tags = {"one", "two"};
  // 5000 bytes, longer than either output, so a leftover tail would show.
  std::string junk(5000, 'J');
  TempDir dir;
  dir.Write("A.TXT", model::TextFile(tags));
  dir.Write("A.VQ_", junk);
  ASSERT_EQ(RunWithoutTerminal(Conv(), InDir(dir, {"A.TXT"})).exit_code, 0);
  EXPECT_TRUE(SameBytes(model::RecordFile(tags), dir.Read("A.VQ_")))
      << "records over a longer file";

  TempDir other;
  other.Write("B.VQ_", model::RecordFile(tags));
  other.Write("B.TXT", junk);
  ASSERT_EQ(RunWithoutTerminal(Conv(), InDir(other, {"B.VQ_"})).exit_code, 0);
  EXPECT_TRUE(SameBytes(model::TextFile(tags), other.Read("B.TXT"))) << "text over a longer file";

  // A record file without tags writes no byte: the output is emptied
  // before, however little it held.
  TempDir least;
  least.Write("E.TXT", "x");
  least.Write("E.VQ_", std::string(1, '\0'));
  ASSERT_EQ(RunWithoutTerminal(Conv(), InDir(least, {"E.VQ_"})).exit_code, 0);
  EXPECT_EQ(least.Read("E.TXT"), "") << "one byte emptied";
}

TEST(ConvFilesTest, ReadOnlyInputsConvert) {
  SKIP_FOR_WINDOWS("access rights are tested as another Linux user");
  std::vector<std::string> tags = {"read", "only"};
  TempDir dir;
  dir.Write("RO.VQ_", model::RecordFile(tags));
  dir.Write("RT.TXT", model::TextFile(tags));
  // Both inputs are made read-only before either conversion runs.
  ASSERT_EQ(chmod((dir / "RO.VQ_").c_str(), 0444), 0);
  ASSERT_EQ(chmod((dir / "RT.TXT").c_str(), 0444), 0);
  // Root may open anything; a user who may only read the files shows that
  // they are opened for reading only.
  std::string reason = CannotDropPrivileges();
  RunOptions options = InDir(dir, {"RO.VQ_"});
  if (reason.empty()) {
    OpenDirectoryTo(dir.path(), true);
    options.drop_privileges = true;
  } else {
    // Without another user the conversion still runs, though as root it would not show that the
    // files are opened for reading only.
    std::printf("converting as the current user: %s\n", reason.c_str());
  }
  PlainRun run = RunWithoutTerminal(Conv(), options);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_TRUE(SameBytes(model::TextFile(tags), dir.Read("RO.TXT")))
      << "from a read-only tag record file";
  // The same options are reused, so the second conversion runs as the same user and in the same
  // directory.
  options.args = {"RT.TXT"};
  run = RunWithoutTerminal(Conv(), options);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_TRUE(SameBytes(model::RecordFile(tags), dir.Read("RT.VQ_")))
      << "from a read-only text file";
}

}  // namespace
