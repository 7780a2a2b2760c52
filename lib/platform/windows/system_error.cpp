#include "lib/platform/system_error.h"

#include <windows.h>

#include <string_view>

#include "lib/platform/windows/native_name.h"

SystemError LastSystemError() { return GetLastError(); }

// In the user's language, as code page 437 text like every other message of
// the programs.
std::string SystemErrorText(SystemError error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return "error " + std::to_string(error);
  std::wstring_view words(text, length);
  // The system's message ends with a line end of its own.
  while (!words.empty() &&
         (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ')) {
    words.remove_suffix(1);
  }
  std::string result = Cp437FromWide(words);
  LocalFree(text);
  return result;
}
