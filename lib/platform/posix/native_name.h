#ifndef LIB_PLATFORM_POSIX_NATIVE_NAME_H_
#define LIB_PLATFORM_POSIX_NATIVE_NAME_H_

#include <string>
#include <string_view>

#include "lib/base/str.h"

/// The name as the system takes it: a C string of all its bytes. False for
/// a name that holds a zero byte, which would reach the system cut short
/// at that byte and so name another file.
inline bool NativeName(std::string_view name, std::string& path) {
  if (name.find('\0') != std::string_view::npos) return false;
  path.assign(name);
  return true;
}

#endif  // LIB_PLATFORM_POSIX_NATIVE_NAME_H_
