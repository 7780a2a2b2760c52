// SITEINFO: shows the information screen of the distribution and support
// site of Velmo v0.91. The command line is ignored.
#include "lib/platform/program.h"
#include "siteinfo/decode.h"
#include "siteinfo/display.h"
#include "siteinfo/site_screen.h"

int main() {
  StartProgram();
  ScreenGrid screen{};
  DecodeScreen(SiteScreenData(), screen);
  ShowScreen(screen);
  EndProgram(0);
}
