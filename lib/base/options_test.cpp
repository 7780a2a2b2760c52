/*
 * Checks that only an exact --help or --version as the one argument counts as an option. Also
 * checks that the version line is the name, a space, the version and a line feed.
 */
#include "lib/base/options.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramOptionTest, OnlyTheOptionAloneCounts) {
  struct Case {
    int argc;
    std::optional<Str255> first;
    ProgramOption option;
  } cases[] = {
      {2, Str255("--help"), ProgramOption::kHelp},
      {2, Str255("--version"), ProgramOption::kVersion},
      {1, std::nullopt, ProgramOption::kNone},
      {2, Str255("tags.txt"), ProgramOption::kNone},
      {2, Str255("./--help"), ProgramOption::kNone},  // a file of that name
      {2, Str255("--HELP"), ProgramOption::kNone},
      {2, Str255("-h"), ProgramOption::kNone},
      {2, Str255("--help "), ProgramOption::kNone},
      {3, Str255("--help"), ProgramOption::kNone},  // not alone: a file name
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgramOptionOf(c.argc, c.first), c.option)
        << (c.first ? c.first->str() : "(none)") << " of " << c.argc;
  }
}

TEST(ProgramOptionTest, VersionLineNamesTheProgramAndTheProjectsVersion) {
  EXPECT_EQ(VersionLine("VQ_CONV"), std::string("VQ_CONV ") + VELMO_VERSION + "\n");
  // The version may hold only digits and dots.
  EXPECT_EQ(std::string(VELMO_VERSION).find_first_not_of("0123456789."), std::string::npos);
}

}  // namespace
