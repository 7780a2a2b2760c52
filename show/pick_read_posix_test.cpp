// A tag text file that opens but cannot be read.
#include <gtest/gtest.h>

#include "lib/platform/random.h"
#include "show/pick.h"
#include "testing/open_files.h"

namespace {

TEST(PickReadTest, ReadFailureIsReportedAndClosesTheFile) {
  SeedRandom(19960205);
  const OpenFilesWatch open_files;
  // The memory of the process, as a file: it opens as a regular file (a
  // tag text file, by its name), but reading from its start fails.
  for (int round = 0; round < 50; ++round) {
    Str255 tag = "unchanged";
    IoStatus status = PickRandomTag(Str255("/proc/self/mem"), tag);
    EXPECT_EQ(RuntimeErrorLine(status), RuntimeErrorLine({IoCode::kReadFault, "PickFromTextFile"}));
    EXPECT_EQ(tag.str(), "");
  }
  EXPECT_EQ(open_files.LeftOpen(), "");
}

}  // namespace
