#include "lib/platform/posix/keystroke.h"

namespace {

constexpr char kEscape = '\x1b';
constexpr std::uint8_t kEscapeScan = 0x01;

struct ExtendedKey {
  std::string_view sequence;  // what follows the escape byte
  std::uint8_t scan;
};

// clang-format off
// The terminal sequences of the common extended keys and their PC scan codes.
constexpr ExtendedKey kExtendedKeys[] = {
    {"[A", 0x48},   {"[B", 0x50},   {"[C", 0x4D},   {"[D", 0x4B},    // arrows
    {"OA", 0x48},   {"OB", 0x50},   {"OC", 0x4D},   {"OD", 0x4B},    // arrows, keypad mode
    {"[H", 0x47},   {"[F", 0x4F},   {"OH", 0x47},   {"OF", 0x4F},    // Home, End
    {"[2~", 0x52},  {"[3~", 0x53},  {"[5~", 0x49},  {"[6~", 0x51},   // Ins, Del, PgUp, PgDn
    {"OP", 0x3B},   {"OQ", 0x3C},   {"OR", 0x3D},   {"OS", 0x3E},    // F1 to F4
    {"[15~", 0x3F}, {"[17~", 0x40}, {"[18~", 0x41}, {"[19~", 0x42},  // F5 to F8
    {"[20~", 0x43}, {"[21~", 0x44},                                  // F9, F10
};
// clang-format on

}  // namespace

Keystroke DecodeKeystroke(std::string_view bytes) {
  Keystroke key;
  if (bytes.empty()) return key;
  key.ch = bytes[0];
  if (bytes[0] != kEscape) return key;
  if (bytes.size() == 1) {
    key.scan = kEscapeScan;
    return key;
  }
  key.ch = '\0';
  for (const auto& extended : kExtendedKeys) {
    if (bytes.substr(1) == extended.sequence) key.scan = extended.scan;
  }
  return key;
}
