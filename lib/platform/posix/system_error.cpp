/*
 * Reads errno and turns an error number into the C library's text.
 */
#include "lib/platform/system_error.h"

#include <cerrno>
#include <cstring>

SystemError LastSystemError() { return static_cast<SystemError>(errno); }

std::string SystemErrorText(SystemError error) { return std::strerror(static_cast<int>(error)); }
