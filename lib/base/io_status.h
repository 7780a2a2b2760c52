#ifndef LIB_BASE_IO_STATUS_H_
#define LIB_BASE_IO_STATUS_H_

#include <cstdio>
#include <string>
#include <string_view>

/// The outcome of a file operation, numbered as the programs report it.
enum class IoCode : int {
  kOk = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kNoHandle = 4,
  kAccessDenied = 5,
  kReadFault = 100,   // a read delivered fewer bytes than asked for
  kWriteFault = 101,  // a write stored fewer bytes (disk full, too large)
};

/// What a program's run needs to report a failed file operation: its code
/// and the name of the operation, which the error line shows. The name is
/// a text of the program's own that lives as long as the program.
struct IoStatus {
  IoCode code = IoCode::kOk;
  std::string_view location;

  bool ok() const { return code == IoCode::kOk; }
  friend bool operator==(const IoStatus&, const IoStatus&) = default;
};

/// The status of an operation named `location` that ended with `code`:
/// ok when the code is, so that the location is only kept for a failure.
inline IoStatus StatusAt(IoCode code, std::string_view location) {
  if (code == IoCode::kOk) return {};
  return {code, location};
}

/// The line that reports a failed file operation, its line end included:
/// "Runtime error " + the code in three digits + " at " + the location + ".".
inline std::string RuntimeErrorLine(const IoStatus& failure) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(failure.code));
  return "Runtime error " + std::string(digits) + " at " + std::string(failure.location) + ".\n";
}

#endif  // LIB_BASE_IO_STATUS_H_
