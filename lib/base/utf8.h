#ifndef LIB_BASE_UTF8_H_
#define LIB_BASE_UTF8_H_

#include <string>

/// Appends the UTF-8 form of the code point `c` (at most U+10FFFF) to `out`.
inline void AppendUtf8(char32_t c, std::string& out) {
  auto byte = [&out](char32_t value) { out += static_cast<char>(value); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    byte(0xC0 | (c >> 6));
    byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    byte(0xE0 | (c >> 12));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  } else {
    byte(0xF0 | (c >> 18));
    byte(0x80 | ((c >> 12) & 0x3F));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  }
}

#endif  // LIB_BASE_UTF8_H_
