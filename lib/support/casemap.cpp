/*
 * Maps characters between small and capital letters, using ASCII arithmetic for a to z and A to Z,
 * and two lookup tables for the high codes, each indexed by the code minus the table's first code.
 * The string functions pass each character through these mappings. CapitalizeName trims the name
 * and lowers it whole before raising the first letter of each part.
 */
#include "lib/support/casemap.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "lib/support/text.h"

namespace {

// The capitals of the national codes 81h to A7h.
constexpr std::uint8_t kNationalUpperFirst = 0x81;
constexpr std::uint8_t kNationalUpperLast = 0xA7;
// 39 entries, one for each code from 81h to A7h; codes outside this range are unchanged by
// UpCaseChar.
constexpr std::array<std::uint8_t, kNationalUpperLast - kNationalUpperFirst + 1> kNationalUpper = {
    0x9A, 0x90, 0x41, 0x8E, 0x41, 0x8F, 0x80, 0x45,  // 81h-88h
    0x45, 0x45, 0x49, 0x49, 0x49, 0x8E, 0x8F, 0x90,  // 89h-90h
    0x92, 0x92, 0x4F, 0x99, 0x4F, 0x55, 0x55, 0x59,  // 91h-98h
    0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0x41,  // 99h-A0h
    0x49, 0x4F, 0x55, 0xA5, 0xA5, 0x41, 0x4F,        // A1h-A7h
};

// The small letters of the national codes 80h to A5h.
constexpr std::uint8_t kNationalLowerFirst = 0x80;
constexpr std::uint8_t kNationalLowerLast = 0xA5;
// 38 entries, one for each code from 80h to A5h.
constexpr std::array<std::uint8_t, kNationalLowerLast - kNationalLowerFirst + 1> kNationalLower = {
    0x87, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87,  // 80h-87h
    0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x84, 0x86,  // 88h-8Fh
    0x82, 0x91, 0x91, 0x93, 0x94, 0x95, 0x96, 0x97,  // 90h-97h
    0x98, 0x94, 0x81, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F,  // 98h-9Fh
    0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA4,              // A0h-A5h
};

constexpr std::uint8_t kCaseDistance = 'a' - 'A';

// A blank, hyphen or underscore starts a new part of a name.
bool StartsNamePart(char c) { return c == ' ' || c == '-' || c == '_'; }

}  // namespace

char UpCaseChar(char c) {
  // The byte goes through uint8_t because char may be signed, which would make codes from 80h
  // negative so that they miss the table ranges.
  auto code = static_cast<std::uint8_t>(c);
  // 'a' minus 32 is 'A', and 'z' minus 32 is 'Z'.
  if (code >= 'a' && code <= 'z') return static_cast<char>(code - kCaseDistance);
  if (code >= kNationalUpperFirst && code <= kNationalUpperLast) {
    return static_cast<char>(kNationalUpper[code - kNationalUpperFirst]);
  }
  return c;
}

char LoCaseChar(char c) {
  auto code = static_cast<std::uint8_t>(c);
  if (code >= 'A' && code <= 'Z') return static_cast<char>(code + kCaseDistance);
  if (code >= kNationalLowerFirst && code <= kNationalLowerLast) {
    return static_cast<char>(kNationalLower[code - kNationalLowerFirst]);
  }
  return c;
}

Str255 UpperStr(Str255 s) {
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = UpCaseChar(s[i]);
  return s;
}

Str255 LowerStr(Str255 s) {
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = LoCaseChar(s[i]);
  return s;
}

Str255 CapitalizeName(Str255 s) {
  // Lowering first leaves small every letter that does not start a part.
  Str255 name = LowerStr(Trim(s));
  for (std::size_t i = 0; i < name.size(); ++i) {
    // i == 0 is tested first, so name[i - 1] is never read at index 0; in "a--c" the c follows a
    // hyphen and becomes C.
    if (i == 0 || StartsNamePart(name[i - 1])) name[i] = UpCaseChar(name[i]);
  }
  return name;
}
