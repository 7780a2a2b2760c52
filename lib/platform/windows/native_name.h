#ifndef LIB_PLATFORM_WINDOWS_WIDE_NAME_H_
#define LIB_PLATFORM_WINDOWS_WIDE_NAME_H_

#include <string>
#include <string_view>

// Names and texts between the programs' code page 437 and the wide
// characters of the Windows API.

/// The name as the file system takes it: each byte as the code page 437
/// character it stands for. False for a name that holds a zero byte, which
/// would reach the system cut short and so name another file.
bool WideName(std::string_view name, std::wstring& wide);

/// A wide text as code page 437 bytes; a character that the code page
/// lacks becomes "?", as Windows converts to a code page.
std::string Cp437FromWide(std::wstring_view wide);

#endif  // LIB_PLATFORM_WINDOWS_WIDE_NAME_H_
