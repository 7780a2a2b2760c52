#include "lib/platform/posix/sgr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each PC colour as a foreground (on black), each as a background (under
// light grey), and the top bit, which a terminal shows as blinking.
TEST(SgrOfAttributeTest, EveryColourAndTheTopBit) {
  struct Case {
    int attr;
    const char* sgr;  // after "ESC["
  } cases[] = {
      {0x00, "0;30;40m"},   {0x01, "0;34;40m"},   {0x02, "0;32;40m"},   {0x03, "0;36;40m"},
      {0x04, "0;31;40m"},   {0x05, "0;35;40m"},   {0x06, "0;33;40m"},   {0x07, "0;37;40m"},
      {0x08, "0;90;40m"},   {0x09, "0;94;40m"},   {0x0A, "0;92;40m"},   {0x0B, "0;96;40m"},
      {0x0C, "0;91;40m"},   {0x0D, "0;95;40m"},   {0x0E, "0;93;40m"},   {0x0F, "0;97;40m"},
      {0x17, "0;37;44m"},   {0x27, "0;37;42m"},   {0x37, "0;37;46m"},   {0x47, "0;37;41m"},
      {0x57, "0;37;45m"},   {0x67, "0;37;43m"},   {0x77, "0;37;47m"},   {0x80, "0;30;40;5m"},
      {0x8E, "0;93;40;5m"}, {0xF1, "0;34;47;5m"}, {0xFF, "0;97;47;5m"}, {0x70, "0;30;47m"},
      {0x1E, "0;93;44m"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SgrOfAttribute(static_cast<std::uint8_t>(c.attr)), "\x1b[" + std::string(c.sgr))
        << "attribute " << c.attr;
  }
}

}  // namespace
