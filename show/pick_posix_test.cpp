// Tag draws that must leave no file descriptor open, on every path.
#include <gtest/gtest.h>

#include <string>

#include "lib/platform/random.h"
#include "show/pick.h"
#include "testing/open_files.h"
#include "testing/tag_files.h"
#include "testing/temp_dir.h"

namespace {

TEST(PickFilesTest, NoFileStaysOpen) {
  SeedRandom(19960205);
  TempDir dir;
  dir.Write("EMPTY.TXT", "");
  // A header byte of 0 gives a record file with no tags, so its draw succeeds with the empty tag.
  dir.Write("ZERO.VQ_", std::string(1, '\0'));
  dir.Write("ONE.TXT", "One tag\r\n");
  ASSERT_TRUE(WriteRecordFile(dir / "ONE.VQ_", {"One tag"}));
  // The header byte asks for width 5, but only two bytes follow, so the draw fails while reading
  // the header and must still close the file.
  dir.Write("CUT.VQ_",
            "\x05"
            "ab");
  const OpenFilesWatch open_files;
  for (int round = 0; round < 300; ++round) {
    for (const char* name : {"EMPTY.TXT", "ZERO.VQ_", "ONE.TXT", "ONE.VQ_", "NOSUCH.TXT"}) {
      Str255 tag;
      EXPECT_TRUE(PickRandomTag(Str255(dir / name), tag).ok()) << name;
    }
    Str255 tag;
    EXPECT_FALSE(PickRandomTag(Str255(dir / "CUT.VQ_"), tag).ok()) << "fails on its header";
  }
  // The check comes after 300 rounds of six draws each, 1800 draws in all.
  EXPECT_EQ(open_files.LeftOpen(), "");
}

}  // namespace
