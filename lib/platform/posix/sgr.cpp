#include "lib/platform/posix/sgr.h"

#include <array>
#include <cstddef>

namespace {

// SGR colour numbers of the PC colours 0 to 7 (black, blue, green, cyan,
// red, magenta, brown, light grey), which ANSI orders differently.
constexpr int kForeground[8] = {30, 34, 32, 36, 31, 35, 33, 37};
constexpr int kBackground[8] = {40, 44, 42, 46, 41, 45, 43, 47};
// SGR adds this to a foreground colour for its bright form (colours 8-15).
constexpr int kBright = 60;

// The longest sequence, "ESC[0;97;47;5m", has 12 bytes.
struct Sequence {
  std::array<char, 16> bytes{};
  std::size_t size = 0;

  constexpr void Add(char c) { bytes[size++] = c; }
  constexpr void AddNumber(int n) {
    Add(static_cast<char>('0' + n / 10));
    Add(static_cast<char>('0' + n % 10));
  }
};

constexpr Sequence Build(int attr) {
  Sequence s;
  for (char c : {'\x1b', '[', '0', ';'}) s.Add(c);
  const int fg = attr & 0x0F;
  s.AddNumber(kForeground[fg & 7] + (fg >= 8 ? kBright : 0));
  s.Add(';');
  s.AddNumber(kBackground[(attr >> 4) & 0x07]);
  if ((attr & 0x80) != 0) {
    s.Add(';');
    s.Add('5');
  }
  s.Add('m');
  return s;
}

// Every sequence made at compile time: a signal handler may send one.
constexpr std::array<Sequence, 256> kSequences = [] {
  std::array<Sequence, 256> all{};
  for (int attr = 0; attr < 256; ++attr) all[static_cast<std::size_t>(attr)] = Build(attr);
  return all;
}();

}  // namespace

std::string_view SgrOfAttribute(std::uint8_t attr) {
  const Sequence& s = kSequences[attr];
  return std::string_view(s.bytes.data(), s.size);
}
