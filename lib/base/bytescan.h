#ifndef LIB_BASE_BYTESCAN_H_
#define LIB_BASE_BYTESCAN_H_

#include <cstddef>
#include <cstdint>

#include "lib/base/simd.h"

// Finding one byte value in a run of bytes, 64 bytes at a time: the line
// reader finds its line ends this way, the line counter counts them.
// Inline, so that the line reader's loop keeps the vector compare in place.

/// The bytes one call of ByteBits looks at.
inline constexpr std::size_t kByteScanBlock = 64;

namespace bytescan_detail {

// The eight bytes from `bytes` with byte i in bits 8i to 8i+7, whatever
// the byte order of the processor.
inline std::uint64_t LoadLittleEndian(const char* bytes) {
  std::uint64_t word = 0;
  for (int i = 7; i >= 0; --i) {
    word = word << 8 | static_cast<unsigned char>(bytes[i]);
  }
  return word;
}

}  // namespace bytescan_detail

/// The same as ByteBits, eight bytes at a time in plain integer arithmetic:
/// the form for processors without a vector compare.
inline std::uint64_t ByteBitsPortable(const char* block, char byte) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
  const std::uint64_t pattern =
      std::uint64_t{0x0101010101010101} * static_cast<unsigned char>(byte);
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < kByteScanBlock; i += 8) {
    std::uint64_t x = bytescan_detail::LoadLittleEndian(block + i) ^ pattern;
    // Bit 7 of each byte that is zero in x. This is the exact form: in the
    // shorter (x - 0x01..) & ~x form a borrow from a zero byte can mark the
    // byte above it.
    std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
    // Gathers bit 7 of byte j into bit j of the top byte.
    bits |= ((zero >> 7) * 0x0102040810204080 >> 56) << i;
  }
  return bits;
}

/// Bit i is set when byte i of the 64 bytes from `block` is `byte`. Uses
/// the processor's vector compare where there is one.
inline std::uint64_t ByteBits(const char* block, char byte) {
#if VELMO_SSE2
  // Written out: the compiler keeps a loop of four as a loop.
  const __m128i pattern = _mm_set1_epi8(byte);
  auto bits16 = [&](std::size_t at) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + at));
    auto found = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, pattern)));
    return std::uint64_t{found} << at;
  };
  return bits16(0) | bits16(16) | bits16(32) | bits16(48);
#else
  return ByteBitsPortable(block, byte);
#endif
}

/// The number of bytes equal to `byte` among the `size` bytes from `bytes`.
/// Uses the processor's vector compare where there is one.
std::size_t CountByte(const char* bytes, std::size_t size, char byte);

#endif  // LIB_BASE_BYTESCAN_H_
