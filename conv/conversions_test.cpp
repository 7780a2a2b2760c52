#include "conv/conversions.h"
#include "tagrec/tagrec.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/models.h"

namespace {

struct NameCase {
  const char* argument;
  bool record_file;
  const char* output;  // the output of the direction the name calls for
};

// The direction follows the extension as ExtractExt gives it (from the
// first dot of the file name, four bytes at most), upper-cased; the output
// lands in the current directory under the name part, case kept.
constexpr NameCase kNameCases[] = {
    {"TAGS.TXT", false, "TAGS.VQ_"},
    {"TAGS.VQ_", true, "TAGS.TXT"},
    {"fun.vq_", true, "fun.TXT"},
    {"fun.Vq_", true, "fun.TXT"},
    {"FUN.VQ_X", true, "FUN.TXT"},
    {"FUN.VQ", false, "FUN.VQ_"},
    {"FUN.VQX", false, "FUN.VQ_"},
    {"FUN", false, "FUN.VQ_"},
    {"A.B.TXT", false, "A.VQ_"},
    {"A.VQ_.TXT", true, "A.TXT"},
    {"C:\\TAGS\\FUN.TXT", false, "FUN.VQ_"},
    {"C:FUN.VQ_", true, "FUN.TXT"},
    {"a/b/FUN.TXT", false, "FUN.VQ_"},
    {"dir.VQ_/FUN", false, "FUN.VQ_"},
    {"LONGFILENAME.VQ_", true, "LONGFILE.TXT"},
    {"tags.txt", false, "tags.VQ_"},
    {"", false, ".VQ_"},
    {"dir/", false, ".VQ_"},
    {".VQ_", true, ".TXT"},
};

TEST(ConversionNamesTest, DirectionAndOutputNameFollowTheArgument) {
  for (const auto& c : kNameCases) {
    Str255 argument(c.argument);
    EXPECT_EQ(IsTagRecordFileName(argument), c.record_file) << c.argument;
    EXPECT_EQ(model::IsRecordFileName(c.argument), c.record_file) << "the model, " << c.argument;
    std::string_view ext = c.record_file ? kTextFileExt : kTagRecordFileExt;
    EXPECT_EQ(OutputFileName(argument, ext).str(), c.output) << c.argument;
  }
}

}  // namespace
