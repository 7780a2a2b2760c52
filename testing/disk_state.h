#ifndef TESTING_DISK_STATE_H_
#define TESTING_DISK_STATE_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "testing/temp_dir.h"

/// Every entry under a folder, with what it is: "file " and its bytes,
/// "directory", "link to " and its target, or "other". Compared before and
/// after a run, it shows everything that the run changed on disk.
using DiskState = std::map<std::string, std::string>;

/// What DiskState says of a file holding `bytes`.
inline std::string File(const std::string& bytes) { return "file " + bytes; }

/// The entries under `dir`, named relative to it.
inline DiskState Snapshot(const TempDir& dir) {
  namespace fs = std::filesystem;
  DiskState state;
  for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
    std::string name = fs::relative(entry.path(), dir.path()).string();
    if (entry.is_symlink()) {
      state[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      state[name] = "directory";
    } else if (entry.is_regular_file()) {
      state[name] = File(dir.Read(entry.path().string()));
    } else {
      state[name] = "other";
    }
  }
  return state;
}

/// The entries one per line, long contents cut, for failure messages.
inline std::string Describe(const DiskState& state) {
  std::string text;
  for (const auto& [name, what] : state) {
    text += name + ": " + (what.size() > 60 ? what.substr(0, 60) + "..." : what) + "\n";
  }
  return text;
}

/// Expects `dir` to hold exactly the entries of `expected`.
inline void ExpectDisk(const TempDir& dir, const DiskState& expected, const std::string& what) {
  DiskState actual = Snapshot(dir);
  EXPECT_TRUE(actual == expected) << what << "\nexpected on disk:\n"
                                  << Describe(expected) << "actual:\n"
                                  << Describe(actual);
}

#endif  // TESTING_DISK_STATE_H_
