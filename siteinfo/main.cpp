// SITEINFO: shows the information screen of the distribution and support
// site of Velmo v0.91. Besides --help and --version, each given alone, the
// command line is ignored.
#include <string_view>

#include "lib/platform/program.h"
#include "siteinfo/decode.h"
#include "siteinfo/display.h"
#include "siteinfo/site_screen.h"

namespace {

constexpr std::string_view kUsageLines[] = {"USAGE: SITEINFO"};

}  // namespace

int main(int argc, char** argv) {
  if (auto exit_code = AnswerOption(argc, FirstArgument(argc, argv), "SITEINFO", kUsageLines)) {
    return *exit_code;
  }
  StartProgram();
  ScreenGrid screen{};
  DecodeScreen(SiteScreenData(), screen);
  ShowScreen(screen);
  EndProgram(0);
}
