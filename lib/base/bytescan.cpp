#include "lib/base/bytescan.h"

#include <bit>

std::size_t CountByte(const char* bytes, std::size_t size, char byte) {
  // Whole blocks by their bit masks, the rest one by one.
  std::size_t count = 0;
  std::size_t i = 0;
  for (; i + kByteScanBlock <= size; i += kByteScanBlock) {
    count += static_cast<std::size_t>(std::popcount(ByteBits(bytes + i, byte)));
  }
  for (; i < size; ++i) count += bytes[i] == byte ? 1 : 0;
  return count;
}
