// Tag record files beyond 4 GiB: their size, the number of their tags and
// the place of a tag take 64 bits, also on a 32-bit system (armhf). The
// files are sparse: only the header and the few tags written take room on
// the disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "lib/platform/random.h"
#include "show/pick.h"
#include "tagrec/tagrec.h"
#include "testing/temp_dir.h"

namespace {

constexpr std::uint64_t kRecordSize = 256;  // records of the widest tags, 255 bytes
// 6 GiB and a record cut short, which does not count.
constexpr std::uint64_t kFileSize = (std::uint64_t{6} << 30) + 100;
constexpr std::uint64_t kTags = kFileSize / kRecordSize - 1;
// The first tag whose record starts at 4 GiB or beyond (record 0 is the
// header).
constexpr std::uint64_t kFirstTagPast4GiB = (std::uint64_t{1} << 32) / kRecordSize - 1;
// More room than the written records can take on any file system.
constexpr std::uint64_t kMostRoomOfASparseFile = std::uint64_t{64} << 20;

// A seed whose first draw among all the tags lands beyond 4 GiB.
std::uint64_t SeedThatDrawsPast4GiB(std::uint64_t& drawn) {
  for (std::uint64_t seed = 1;; ++seed) {
    SeedRandom(seed);
    drawn = RandomBelow(kTags);
    if (drawn > kFirstTagPast4GiB) return seed;
  }
}

class LargeRecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seed_ = SeedThatDrawsPast4GiB(drawn_);
    tags_ = {{0, "the first tag"},
             {kFirstTagPast4GiB - 1, "the last tag before 4 GiB"},
             {kFirstTagPast4GiB, "the first tag past 4 GiB"},
             {drawn_, "the drawn tag"},
             {kTags - 1, "the last tag"}};
    const int fd = open(name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << name_;
    if (ftruncate(fd, static_cast<off_t>(kFileSize)) != 0) {
      const int error = errno;
      close(fd);
      if (error == EFBIG) {
        GTEST_SKIP() << "the file system of " << dir_.path() << " cannot hold a file of "
                     << kFileSize << " bytes";
      }
      FAIL() << "ftruncate: " << std::strerror(error);
    }
    bool written = WriteRecord(fd, 0, std::string(1, '\xff'));  // the header: width 255
    for (const auto& [index, tag] : tags_) {
      written = written && WriteRecord(fd, index + 1, static_cast<char>(tag.size()) + tag);
    }
    const int error = errno;
    struct stat info {};
    const bool sparse = fstat(fd, &info) == 0 &&
                        static_cast<std::uint64_t>(info.st_blocks) * 512 < kMostRoomOfASparseFile;
    close(fd);
    ASSERT_TRUE(written) << "pwrite: " << std::strerror(error);
    if (!sparse) {
      GTEST_SKIP() << "the file system of " << dir_.path() << " cannot hold sparse files";
    }
  }

  static bool WriteRecord(int fd, std::uint64_t record, const std::string& bytes) {
    const auto at = static_cast<off_t>(record * kRecordSize);
    return pwrite(fd, bytes.data(), bytes.size(), at) == static_cast<ssize_t>(bytes.size());
  }

  TempDir dir_;
  const std::string name_ = dir_ / "HUGE.VQ_";
  std::map<std::uint64_t, std::string> tags_;
  std::uint64_t seed_ = 0;
  std::uint64_t drawn_ = 0;
};

TEST_F(LargeRecordFileTest, CountsAndReadsTagsPast4GiB) {
  TagRecordReader reader;
  ASSERT_EQ(reader.OpenTagRecordFile(Str255(name_)), IoCode::kOk);
  LineWidth width = 0;
  ASSERT_EQ(reader.ReadTagHeader(width), IoCode::kOk);
  EXPECT_EQ(width, 255);
  std::uint64_t count = 0;
  ASSERT_EQ(reader.CountTagRecords(count), IoCode::kOk);
  EXPECT_EQ(count, kTags);
  for (const auto& [index, expected] : tags_) {
    Str255 tag;
    ASSERT_EQ(reader.SeekTagRecord(index), IoCode::kOk) << index;
    ASSERT_EQ(reader.ReadTagRecord(tag), IoCode::kOk) << index;
    EXPECT_EQ(tag.str(), expected) << index;
  }
}

TEST_F(LargeRecordFileTest, DrawsFromPast4GiB) {
  SeedRandom(seed_);
  Str255 tag;
  ASSERT_TRUE(PickRandomTag(Str255(name_), tag).ok());
  EXPECT_EQ(tag.str(), "the drawn tag") << "tag " << drawn_ << " of " << kTags;
}

}  // namespace
