# Writes a C++ source that defines SiteScreenData() with the bytes of a
# binary file, so that the packed screen is built into the program.
#   cmake -DINPUT=screen.bin -DOUTPUT=site_screen_data.cpp -P embed_screen.cmake
if(NOT INPUT OR NOT OUTPUT)
  message(FATAL_ERROR "embed_screen.cmake needs -DINPUT=... and -DOUTPUT=...")
endif()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
# Two hex digits per byte; twelve bytes to a line.
set(bytes "")
set(offset 0)
while(offset LESS hex_length)
  string(SUBSTRING "${hex}" ${offset} 24 line)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " line "${line}")
  string(STRIP "${line}" line)
  string(APPEND bytes "    ${line}\n")
  math(EXPR offset "${offset} + 24")
endwhile()
get_filename_component(input_name "${INPUT}" NAME)

set(content "// Generated from ${input_name} by embed_screen.cmake; do not edit.
#include \"siteinfo/site_screen.h\"

#include <array>

namespace {

constexpr std::array<std::uint8_t, ${size}> kSiteScreen = {
${bytes}};

}  // namespace

std::span<const std::uint8_t> SiteScreenData() { return kSiteScreen; }
")

file(WRITE "${OUTPUT}" "${content}")
