/*
 * Table tests for splitting a path into extension and name. Backslash, slash and colon each end a
 * directory part. The extension runs from the first dot after the last of them and keeps at most
 * four bytes, the dot included. The name keeps at most eight bytes before that dot. Each row is
 * checked against both the library and the model.
 */
#include "lib/support/fileutil.h"

#include <gtest/gtest.h>

#include "testing/models.h"

namespace {

// For example, "A.B.TXT" gives ".B.T": the dot after "A" starts the extension, and the cut to four
// bytes drops "XT".
TEST(ExtractExtTest, TakesTheExtensionAfterTheLastSeparator) {
  struct Case {
    const char* path;
    const char* ext;
  } cases[] = {
      {"TAGS.VQ_", ".VQ_"},
      {"C:\\TAGS\\MY.TXT", ".TXT"},
      {"NOTES.TEXT", ".TEX"},
      {"A.B.C", ".B.C"},
      {"C:\\DIR.X\\FILE", ""},
      {"FILE.", "."},
      {"FILE", ""},
      {"", ""},
      {"tags.vq_", ".vq_"},
      {"FUN.VQ_X", ".VQ_"},
      {"A.B.TXT", ".B.T"},
      {"C:TAGS.TXT", ".TXT"},
      {".VQ_", ".VQ_"},
      {"DIR.X\\", ""},
      // The slash separates directories as well.
      {"dir.d/file", ""},
      {"/home/user/tags.vq_", ".vq_"},
      {"a/b.c/d.txt", ".txt"},
      {"dir.x/", ""},
      {"./x.txt", ".txt"},
      {"../t", ""},
      {"a.b/c\\d.e", ".e"},
      {"x.y\\z/w.q", ".q"},
      {"x.y/z:w.longer", ".lon"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractExt(Str255(c.path)).view(), c.ext) << "path '" << c.path << "'";
    // The fuzz targets check against the model: it must agree with the table.
    EXPECT_EQ(model::PathExt(c.path), c.ext) << "the model, path '" << c.path << "'";
  }
}

// "LONGFILENAME.TXT" keeps its first eight bytes, "LONGFILE". A path that ends in a separator, or
// whose last part starts with a dot, has an empty name.
TEST(ExtractNameTest, TakesTheNameWithoutDirectoryAndExtension) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\TAGS\\MY.TXT", "MY"},
      {"LONGFILENAME.TXT", "LONGFILE"},
      {"C:TAGS.TXT", "TAGS"},
      {"A.B.C", "A"},
      {".VQ_", ""},
      {"", ""},
      {"C:\\TAGS\\FUN.TXT", "FUN"},
      {"FUN", "FUN"},
      {"fun.vq_", "fun"},
      {"C:\\DIR.X\\FILE", "FILE"},
      {"DIR\\", ""},
      // The slash separates directories as well.
      {"/tmp/dir.x/tags.txt", "tags"},
      {"dir/", ""},
      {"a/verylongname", "verylong"},
      {"dir.d/file", "file"},
      {"./.hidden", ""},
      {"a/b\\c:d/e.f", "e"},
      {"x/y\\z.q", "z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractName(Str255(c.path)).view(), c.name) << "path '" << c.path << "'";
    EXPECT_EQ(model::PathName(c.path), c.name) << "the model, path '" << c.path << "'";
  }
}

}  // namespace
