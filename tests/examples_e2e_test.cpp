// The bundled example files stay what the programs make of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "testing/terminal_run.h"

namespace {

// VELMO_SOURCE_DIR is a compile-time macro, so the bundled examples are read from the source tree.
const std::string kExamples = std::string(VELMO_SOURCE_DIR) + "/examples";

// The conversion runs in an empty temporary directory, and its record file is looked for there, to
// be compared byte for byte with the bundled one.
TEST(ExamplesTest, BundledRecordFileIsTheConversionOfItsTextFile) {
  TempDir dir;
  RunOptions options;
  options.args = {kExamples + "/wisdom.txt"};
  options.working_directory = dir.path();
  PlainRun run = RunWithoutTerminal(ProgramPath("VQ_CONV"), options);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  std::string made = dir.Read("wisdom.VQ_");
  std::string bundled = dir.Read(kExamples + "/wisdom.VQ_");
  EXPECT_TRUE(SameBytes(bundled, made));
}

TEST(ExamplesTest, DemoTemplateExpandsEveryMacro) {
  RunOptions options;
  options.args = {"demo.tpl"};
  // Running inside the examples directory lets the template's relative tag file names resolve.
  options.working_directory = kExamples;
  PlainRun run = RunWithoutTerminal(ProgramPath("VQ_SHOW"), options);
  ASSERT_EQ(run.exit_code, 0);
  const std::string heading = "Showing tagfile AFTER processing:";
  ASSERT_NE(run.output.find(heading), std::string::npos) << run.output;
  // Only the text after the heading is checked, since the template shown before it still holds its
  // macros.
  std::string expanded = run.output.substr(run.output.find(heading));
  // No @RW or @RR macro may be left unexpanded.
  EXPECT_EQ(expanded.find("@RW"), std::string::npos);
  EXPECT_EQ(expanded.find("@RR"), std::string::npos);
  EXPECT_NE(expanded.find("Hello First,"), std::string::npos);
  EXPECT_NE(expanded.find("On Dayname dd.mm.yy at hh:mm, First Last wrote:"), std::string::npos);
  // A tag from each tag file, in its column.
  const std::string box = "tags.txt ]-------------+\n| ";
  std::size_t tags = expanded.find(box);
  ASSERT_NE(tags, std::string::npos);
  // A blank right after the box's heading would mean no tag was picked from tags.txt.
  EXPECT_NE(expanded[tags + box.size()], ' ') << "the text file gave a tag";
  const std::string column = "wisdom.VQ_, 30 columns wide:\n  ";
  std::size_t wisdom = expanded.find(column);
  ASSERT_NE(wisdom, std::string::npos);
  EXPECT_NE(expanded[wisdom + column.size()], ' ') << "the record file gave a tag";
}

}  // namespace
