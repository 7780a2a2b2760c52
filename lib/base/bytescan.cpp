#include "lib/base/bytescan.h"

#include <bit>

namespace {

// Counts the bytes equal to `byte` by the bit masks that `bits` gives for
// whole blocks, and one by one in the rest.
template <typename BlockBits>
std::size_t CountWith(BlockBits bits, const char* bytes, std::size_t size, char byte) {
  std::size_t count = 0;
  std::size_t i = 0;
  for (; i + kByteScanBlock <= size; i += kByteScanBlock) {
    count += static_cast<std::size_t>(std::popcount(bits(bytes + i, byte)));
  }
  for (; i < size; ++i) count += bytes[i] == byte ? 1 : 0;
  return count;
}

}  // namespace

std::size_t CountByte(const char* bytes, std::size_t size, char byte) {
  return CountWith(ByteBits, bytes, size, byte);
}

std::size_t CountBytePortable(const char* bytes, std::size_t size, char byte) {
  return CountWith(ByteBitsPortable, bytes, size, byte);
}
