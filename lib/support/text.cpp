#include "lib/support/text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr char kBlank = ' ';

// The value of a hexadecimal digit, or -1 for any other character.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads hexadecimal digits into 32 bits. A digit that would push a set bit
// out of the top is an error; leading zeros never are.
bool ParseHexDigits(std::string_view digits, std::uint32_t& bits) {
  if (digits.empty()) return false;
  std::uint32_t value = 0;
  for (char c : digits) {
    int digit = HexDigitValue(c);
    if (digit < 0 || value > 0x0FFFFFFFu) return false;
    value = (value << 4) | static_cast<std::uint32_t>(digit);
  }
  bits = value;
  return true;
}

// Reads decimal digits whose value must not exceed `limit`.
bool ParseDecimalDigits(std::string_view digits, std::uint32_t limit, std::uint32_t& magnitude) {
  if (digits.empty()) return false;
  // The running value stays at most `limit` (below 2^32) before each step,
  // so 64 bits never overflow.
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > limit) return false;
  }
  magnitude = static_cast<std::uint32_t>(value);
  return true;
}

// Parses the trimmed `s`; a text that is no number gives 0.
std::int32_t NumberOrZero(const Str255& s) {
  std::int32_t value = 0;
  if (!ParseNumber(Trim(s).view(), value)) return 0;
  return value;
}

}  // namespace

Str255 TrimLeft(Str255 s) {
  std::string_view text = s.view();
  std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return Str255();
  text.remove_prefix(first);
  return Str255(text);
}

Str255 TrimRight(Str255 s) {
  std::size_t last = s.view().find_last_not_of(kBlank);
  s.Truncate(last == std::string_view::npos ? 0 : last + 1);
  return s;
}

Str255 Trim(Str255 s) { return TrimRight(TrimLeft(s)); }

void ReplaceChar(Str255& s, char old_char, char new_char) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == old_char) s[i] = new_char;
  }
}

bool ParseNumber(std::string_view text, std::int32_t& value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;

  std::uint32_t bits = 0;
  if (text.front() == '$') {
    if (!ParseHexDigits(text.substr(1), bits)) return false;
  } else {
    std::uint32_t limit = negative ? 2147483648u : 2147483647u;
    if (!ParseDecimalDigits(text, limit, bits)) return false;
  }
  // Negating in unsigned arithmetic wraps like two's complement, so
  // "-2147483648" and "-$80000000" need no special case.
  if (negative) bits = 0u - bits;
  value = static_cast<std::int32_t>(bits);
  return true;
}

std::int16_t StrToInt(Str255 s) {
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(static_cast<std::uint32_t>(NumberOrZero(s))));
}

std::uint8_t StrToByte(Str255 s) {
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(NumberOrZero(s)));
}

Str20 IntToStr(std::uint16_t value) {
  char digits[5];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value = static_cast<std::uint16_t>(value / 10);
  } while (value != 0);
  Str20 text;
  while (count > 0) text += digits[--count];
  return text;
}
