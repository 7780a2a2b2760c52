#ifndef LIB_PLATFORM_SYSTEM_ERROR_H_
#define LIB_PLATFORM_SYSTEM_ERROR_H_

#include <string>

// The errors of the system's calls, for the messages that tell a user why
// something failed in the system's own words.

/// An error of the system: errno on POSIX systems, GetLastError() on
/// Windows.
using SystemError = unsigned long;

/// The error of the system call that failed last on this thread.
SystemError LastSystemError();

/// The system's own words for an error, without a line end: "No such file
/// or directory", "The system cannot find the file specified.".
std::string SystemErrorText(SystemError error);

/// Keeps why an open for reading failed, for OpenFailureReason (files.h).
void NoteOpenFailure(SystemError error);

/// The failure of an input that opened but is no regular file: the
/// programs refuse it, the system saw no error.
inline constexpr SystemError kNotRegularFile = ~SystemError{0};

#endif  // LIB_PLATFORM_SYSTEM_ERROR_H_
