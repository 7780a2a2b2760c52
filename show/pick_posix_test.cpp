// Tag draws that must leave no file descriptor open, on every path.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "lib/platform/random.h"
#include "show/pick.h"
#include "testing/tag_files.h"
#include "testing/temp_dir.h"

namespace {

TEST(PickFilesTest, NoFileStaysOpen) {
  SeedRandom(19960205);
  TempDir dir;
  dir.Write("EMPTY.TXT", "");
  dir.Write("ZERO.VQ_", std::string(1, '\0'));
  dir.Write("ONE.TXT", "One tag\r\n");
  ASSERT_TRUE(WriteRecordFile(dir / "ONE.VQ_", {"One tag"}));
  dir.Write("CUT.VQ_",
            "\x05"
            "ab");
  // The lowest free descriptor moves up when any descriptor is left open.
  const auto lowest_free = [] {
    const int fd = open("/dev/null", O_RDONLY);
    close(fd);
    return fd;
  };
  const int before = lowest_free();
  for (int round = 0; round < 300; ++round) {
    for (const char* name : {"EMPTY.TXT", "ZERO.VQ_", "ONE.TXT", "ONE.VQ_", "NOSUCH.TXT"}) {
      Str255 tag;
      EXPECT_TRUE(PickRandomTag(Str255(dir / name), tag).ok()) << name;
    }
    Str255 tag;
    EXPECT_FALSE(PickRandomTag(Str255(dir / "CUT.VQ_"), tag).ok()) << "fails on its header";
  }
  EXPECT_EQ(lowest_free(), before);
}

}  // namespace
