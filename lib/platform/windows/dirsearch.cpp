#include "lib/platform/dirsearch.h"

#include <windows.h>

#include <string>

#include "lib/platform/windows/native_name.h"

bool DirectoryEntryExists(const Str255& name) {
  std::wstring wide;
  if (name.empty() || !WideName(name.view(), wide)) return false;
  // The system's own search: DOS wildcards, and directories, hidden and
  // system files among the entries.
  WIN32_FIND_DATAW entry{};
  HANDLE search = FindFirstFileW(wide.c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}
