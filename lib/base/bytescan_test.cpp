#include "lib/base/bytescan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "testing/bytes.h"

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

std::string Xs(std::size_t count) { return std::string(count, 'x'); }

// The bits of the bytes equal to `byte`, one byte at a time.
std::uint64_t ModelBits(const std::string& block, char byte) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < 64; ++i) {
    if (block[i] == byte) bits |= std::uint64_t{1} << i;
  }
  return bits;
}

TEST(ByteBitsTest, MarksEachByteOfTheBlockEqualToTheOneSought) {
  // Neighbours that fool the simple zero-byte test on 8-byte words: a
  // borrow from a match runs into the byte above it, and bytes that differ
  // from the one sought only in their top bit.
  std::string edges(64, 'x');
  edges[0] = edges[7] = edges[8] = edges[15] = edges[16] = edges[63] = '\r';
  std::string borrow(64, '\x0c');
  borrow[10] = borrow[20] = '\r';
  std::string top_bit(64, '\x8d');
  top_bit[33] = '\r';
  std::string counting;
  for (int i = 0; i < 64; ++i) counting += static_cast<char>(i * 4);
  struct Case {
    const char* what;
    std::string block;
    char byte;
    std::uint64_t bits;
  } cases[] = {
      {"none", std::string(64, 'a'), '\r', 0},
      {"all", std::string(64, '\r'), '\r', ~std::uint64_t{0}},
      {"word and vector edges", edges, '\r', 0x8000000000018181},
      {"a borrow into the next byte", borrow, '\r', 0x0000000000100400},
      {"top bit set around", top_bit, '\r', 0x0000000200000000},
      {"the top bit sought", top_bit, '\x8d', ~std::uint64_t{0} ^ 0x0000000200000000},
      {"zero bytes", counting, '\0', 1},
      {"a line feed", std::string(63, '\r') + '\n', '\n', 0x8000000000000000},
      {"byte 255", counting + "", '\xfc', 0x8000000000000000},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.block.size(), 64u) << c.what;
    ASSERT_EQ(ModelBits(c.block, c.byte), c.bits) << c.what << ": the model disagrees";
    EXPECT_EQ(ByteBits(c.block.data(), c.byte), c.bits) << c.what;
    EXPECT_EQ(ByteBitsPortable(c.block.data(), c.byte), c.bits) << c.what;
  }
  // And blocks of random bytes, for every byte value sought.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::string block;
    for (int i = 0; i < 64; ++i) block += static_cast<char>(random() % 4 == 0 ? 13 : random());
    char byte = static_cast<char>(round % 2 == 0 ? 13 : round);
    EXPECT_EQ(ByteBits(block.data(), byte), ModelBits(block, byte)) << "round " << round;
    EXPECT_EQ(ByteBitsPortable(block.data(), byte), ModelBits(block, byte)) << "round " << round;
  }
}

TEST(CountByteTest, CountsTheBytesEqualToTheOneSought) {
  // Runs that end on both sides of the 16-byte vectors, the 64-byte blocks
  // and the 63 blocks whose matches one byte lane can hold.
  std::string borrow(64, '\x0c');
  borrow[10] = borrow[20] = kCr;
  std::string every_byte;
  for (int i = 0; i < 256; ++i) every_byte += static_cast<char>(i);
  struct Case {
    const char* what;
    std::string bytes;
    char byte;
    std::size_t count;
  } cases[] = {
      {"nothing", "", kCr, 0},
      {"one byte", "\r", kCr, 1},
      {"15 bytes, all of them", std::string(15, kCr), kCr, 15},
      {"63 bytes, the last one", Xs(62) + kCr, kCr, 1},
      {"64 bytes, the last one", Xs(63) + kCr, kCr, 1},
      {"65 bytes, the last one", Xs(64) + kCr, kCr, 1},
      {"63 whole blocks, all of them", std::string(63 * 64, kCr), kCr, 63 * 64},
      {"64 whole blocks, all of them", std::string(64 * 64, kCr), kCr, 64 * 64},
      {"10,000 bytes, all of them", std::string(10000, kCr), kCr, 10000},
      {"a borrow into the next byte", borrow, kCr, 2},
      {"top bit set around", std::string(100, '\x8d'), kCr, 0},
      {"the top bit sought", std::string(100, '\x8d'), '\x8d', 100},
      {"each byte value once: zero", every_byte, '\0', 1},
      {"each byte value once: 255", every_byte, '\xff', 1},
      {"line feeds among returns", Repeat("\r\n", 500), kLf, 500},
  };
  for (const auto& c : cases) {
    const auto model = static_cast<std::size_t>(std::count(c.bytes.begin(), c.bytes.end(), c.byte));
    ASSERT_EQ(model, c.count) << c.what << ": the model disagrees";
    EXPECT_EQ(CountByte(c.bytes.data(), c.bytes.size(), c.byte), c.count) << c.what;
  }
  // Random bytes, dense in the one sought, at every start within a vector
  // and at lengths around the edges above.
  std::mt19937 random(1996);
  std::string bytes(5000, 'x');
  for (char& b : bytes) b = static_cast<char>(random() % 3 == 0 ? kCr : random());
  for (std::size_t from = 0; from < 16; ++from) {
    for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 63u, 64u, 65u, 127u, 128u, 129u, 4031u, 4032u,
                             4033u, 4095u, 4096u, 4097u, 4900u}) {
      const char* at = bytes.data() + from;
      const auto model = static_cast<std::size_t>(std::count(at, at + size, kCr));
      EXPECT_EQ(CountByte(at, size, kCr), model) << "from " << from << ", " << size << " bytes";
    }
  }
}

}  // namespace
