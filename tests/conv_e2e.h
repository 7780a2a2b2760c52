#ifndef TESTS_CONV_E2E_H_
#define TESTS_CONV_E2E_H_

// What the end-to-end tests of VQ_CONV share: its messages, the
// transcripts of finished and failed runs, and the set-up of a run.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testing/screen_checks.h"
#include "testing/temp_dir.h"
#include "testing/terminal_run.h"

inline const std::string kBanner1 =
    "Converter utility for Velmo v0.91.  Convert randomtag textfiles to";
inline const std::string kBanner2 = "binary format and vice versa";
inline const std::string kPleaseWait = "Please wait";

inline std::string Conv() { return ProgramPath("VQ_CONV"); }

inline RunOptions InDir(const TempDir& dir, std::vector<std::string> args) {
  RunOptions options;
  options.args = std::move(args);
  options.working_directory = dir.path();
  return options;
}

// The screen rows of a run: the banner, then `rows`.
inline std::vector<std::string> WithBanner(std::vector<std::string> rows) {
  rows.insert(rows.begin(), {kBanner1, kBanner2, ""});
  return rows;
}

// `count` distinct lines whose longest is `longest` bytes (line 0).
inline std::vector<std::string> NumberedLines(int count, std::size_t longest) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    std::string line = "tag " + std::to_string(i) + " ";
    std::size_t length = i == 0 ? longest : 8 + static_cast<std::size_t>(i * 37) % (longest - 8);
    while (line.size() < length) line += static_cast<char>('a' + line.size() % 26);
    lines.push_back(line.substr(0, length));
  }
  return lines;
}

// "Runtime error NNN at LOCATION." and its line end.
inline std::string ErrorLine(int code, const std::string& location) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03d", code);
  return "Runtime error " + std::string(digits) + " at " + location + ".\n";
}

// A failed run: its exit code, the report on standard output, the screen
// before it, and none of the messages that only a finished run writes. The
// report goes elsewhere, so the program ends the terminal's open row
// itself: the shell's next output starts a row of its own.
inline void ExpectRuntimeError(TerminalRun& run, int code, const std::string& location,
                               const std::vector<std::string>& rows, const std::string& what) {
  EXPECT_EQ(run.WaitExit(), code) << what;
  EXPECT_EQ(run.StandardOutput(), ErrorLine(code, location)) << what;
  ExpectRows(run, rows, what);
  EXPECT_EQ(run.CursorColumn(), 0) << what << ": the row is ended";
  EXPECT_EQ(run.TerminalBytes().find(" lines converted"), std::string::npos) << what;
  EXPECT_EQ(run.TerminalBytes().find("Finished"), std::string::npos) << what;
}

// The transcript of a finished conversion from text to records, after the
// banner, as plain text.
inline std::string TextToRecordsTranscript(const std::string& argument, const std::string& output,
                                           std::size_t width, std::size_t lines) {
  return "Searching for the longest line in " + argument + ": " + std::to_string(width) +
         "\nConverting " + argument + " to " + output + "\n" + kPleaseWait +
         std::string(lines / 100, '.') + "\n" + std::to_string(lines) +
         " lines converted\n\nFinished\n";
}

inline std::string RecordsToTextTranscript(const std::string& argument, const std::string& output,
                                           std::size_t lines) {
  return "Converting " + argument + " to " + output + "\n" + kPleaseWait +
         std::string(lines / 100, '.') + "\n" + std::to_string(lines) +
         " lines converted\n\nFinished\n";
}

inline const std::string kPlainBanner = kBanner1 + "\n" + kBanner2 + "\n\n";

// A directory that "nobody" may enter and read, and write when `writable`.
inline void OpenDirectoryTo(const std::string& path, bool writable) {
  ASSERT_EQ(chmod(path.c_str(), writable ? 0777 : 0755), 0) << path;
}

#endif  // TESTS_CONV_E2E_H_
