#include "siteinfo/site_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "siteinfo/decode.h"
#include "testing/bytes.h"
#include "testing/source_tree.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The codes of a packed stream, each with its operands.
std::vector<Bytes> SplitCodes(std::span<const std::uint8_t> stream) {
  std::vector<Bytes> codes;
  for (std::size_t i = 0; i < stream.size();) {
    std::size_t length = stream[i] == 0x19 ? 2 : stream[i] == 0x1A ? 3 : 1;
    length = std::min(length, stream.size() - i);
    codes.emplace_back(stream.begin() + i, stream.begin() + i + length);
    i += length;
  }
  return codes;
}

TEST(SiteScreenTest, EmbeddedBytesAreTheCheckedInFile) {
  Bytes file = ReadSourceFile("siteinfo/screen.bin");
  ASSERT_FALSE(file.empty());
  std::span<const std::uint8_t> data = SiteScreenData();
  EXPECT_EQ(Bytes(data.begin(), data.end()), file);
}

TEST(SiteScreenTest, DrawsRowsZeroToTwentyNineInsideTheScreen) {
  ScreenGrid screen{};
  DecodeResult result = DecodeScreen(SiteScreenData(), screen);
  ASSERT_EQ(result.stop, DecodeStop::kComplete);
  EXPECT_EQ(result.advances, 43u);
  for (std::size_t row = 0; row < kScreenRows; ++row) {
    EXPECT_EQ(result.drawn_widths[row], row < 30 ? kScreenColumns : 0) << "row " << row;
  }
}

TEST(SiteScreenTest, EndsWithFourteenRowAdvancesAndUsesNoIdleCodes) {
  std::vector<Bytes> codes = SplitCodes(SiteScreenData());
  ASSERT_GT(codes.size(), 15u);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_FALSE(codes[i][0] >= 0x1B && codes[i][0] <= 0x1F)
        << "code " << i << ":" << HexDump(codes[i]);
  }
  // The last 14 codes are 18h, after the last cell of row 29.
  for (std::size_t i = codes.size() - 14; i < codes.size(); ++i) {
    EXPECT_EQ(codes[i], Bytes{0x18}) << "code " << i;
  }
  EXPECT_NE(codes[codes.size() - 15], Bytes{0x18});
}

TEST(SiteScreenTest, EveryDrawnRowShowsSomething) {
  // A drawn row should not be a colour-less blank: each of rows 0 to 29
  // holds a visible cell (a character other than a blank, or a background
  // colour).
  ScreenGrid screen{};
  DecodeScreen(SiteScreenData(), screen);
  for (int row = 0; row < 30; ++row) {
    bool visible = false;
    for (int column = 0; column < kScreenColumns; ++column) {
      Cell cell = screen[row * kScreenColumns + column];
      visible = visible || (cell.attr & 0x70) != 0 ||
                (cell.ch != 0x20 && cell.ch != 0xFF && cell.ch != 0 && (cell.attr & 0x0F) != 0);
    }
    EXPECT_TRUE(visible) << "row " << row;
  }
}

}  // namespace
