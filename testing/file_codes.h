#ifndef TESTING_FILE_CODES_H_
#define TESTING_FILE_CODES_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/platform/files.h"

/// A name and the code that opening it for reading gives.
struct OpenCase {
  std::string name;
  IoCode code;
};

/// Expects each name to open for reading with its code, and the file to be
/// open exactly when the code is kOk.
inline void ExpectOpenCodes(const std::vector<OpenCase>& cases) {
  for (const auto& c : cases) {
    FileHandle file;
    EXPECT_EQ(OpenForReading(Str255(c.name), file), c.code) << c.name;
    EXPECT_EQ(file.IsOpen(), c.code == IoCode::kOk) << c.name;
    CloseFile(file);
  }
}

#endif  // TESTING_FILE_CODES_H_
