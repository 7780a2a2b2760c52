// A line count over a file that opens but cannot be read.
#include <gtest/gtest.h>

#include "lib/support/lineindex.h"

namespace {

TEST(LineIndexFilesTest, ReadFailureIsReturned) {
  // The memory of the process itself, as a file: it opens as a regular
  // file, but reading from offset 0 fails.
  FileHandle file;
  ASSERT_EQ(OpenForReading(Str255("/proc/self/mem"), file), IoCode::kOk);
  LineIndex index;
  EXPECT_EQ(index.Build(file), IoCode::kReadFault);
  CloseFile(file);
}

}  // namespace
