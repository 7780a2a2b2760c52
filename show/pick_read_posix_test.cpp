// A tag text file that opens but cannot be read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "lib/platform/random.h"
#include "show/pick.h"

namespace {

TEST(PickReadTest, ReadFailureIsReportedAndClosesTheFile) {
  SeedRandom(19960205);
  // The lowest free descriptor moves up when any descriptor is left open.
  const auto lowest_free = [] {
    const int fd = open("/dev/null", O_RDONLY);
    close(fd);
    return fd;
  };
  const int before = lowest_free();
  // The memory of the process, as a file: it opens as a regular file (a
  // tag text file, by its name), but reading from its start fails.
  for (int round = 0; round < 50; ++round) {
    Str255 tag = "unchanged";
    IoStatus status = PickRandomTag(Str255("/proc/self/mem"), tag);
    EXPECT_EQ(RuntimeErrorLine(status), RuntimeErrorLine({IoCode::kReadFault, "PickFromTextFile"}));
    EXPECT_EQ(tag.str(), "");
  }
  EXPECT_EQ(lowest_free(), before);
}

}  // namespace
