// Which programs the end-to-end tests test: this tree's own, or, when
// VELMO_TESTED_BUILD names a cross build tree, that tree's programs,
// started through the emulator that the tree's tested_build.txt names.
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "testing/terminal_run.h"

namespace {

// tested_build.txt holds "key value" lines: "system Windows" (or Linux)
// and, in order, one "runner <word>" for each word of the emulator's
// command.
TestedPrograms ReadTestedBuild(const std::string& build) {
  std::ifstream in(build + "/tested_build.txt");
  if (!in) throw std::runtime_error("VELMO_TESTED_BUILD: no tested_build.txt in " + build);
  TestedPrograms programs{build + "/bin", {}, false};
  std::string key;
  std::string value;
  while (in >> key && std::getline(in >> std::ws, value)) {
    if (key == "runner") programs.runner.push_back(value);
    if (key == "system") programs.windows = value == "Windows";
  }
  return programs;
}

}  // namespace

const TestedPrograms& Tested() {
  static const TestedPrograms programs = [] {
    const char* build = std::getenv("VELMO_TESTED_BUILD");
    if (build == nullptr || *build == '\0') return TestedPrograms{VELMO_TESTED_BIN_DIR, {}, false};
    return ReadTestedBuild(build);
  }();
  return programs;
}
