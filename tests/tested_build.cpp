// Which programs this end-to-end test program tests: the build tree's own,
// or, in the test program for the Windows build, that build's .exe files
// under wine.
#include "testing/terminal_run.h"

const TestedPrograms& Tested() {
#ifdef VELMO_WINE_RUN
  static const TestedPrograms programs{VELMO_TESTED_BIN_DIR, VELMO_WINE_RUN};
#else
  static const TestedPrograms programs{VELMO_TESTED_BIN_DIR, ""};
#endif
  return programs;
}
