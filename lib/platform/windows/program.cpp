#include "lib/platform/program.h"

#include <windows.h>

// After windows.h, whose declarations it needs.
#include <shellapi.h>

#include <cstdlib>
#include <string>

#include "lib/platform/console.h"
#include "lib/platform/files.h"
#include "lib/platform/system_program.h"
#include "lib/platform/windows/console_windows.h"
#include "lib/platform/windows/keys_windows.h"
#include "lib/platform/windows/native_name.h"

namespace {

bool WriteAllTo(DWORD which, std::string_view bytes) {
  const auto handle = reinterpret_cast<std::intptr_t>(GetStdHandle(which));
  return WriteAll(FileHandle{handle}, bytes.data(), bytes.size()) == IoCode::kOk;
}

// Ctrl-C, Ctrl-Break and closing the window: the console gets its
// attribute and input mode back, then the program ends with the code that
// Windows gives a program ended so.
BOOL WINAPI OnControl(DWORD) {
  ConsoleRestoreFromHandler();
  RestoreKeyboard();
  ExitProcess(STATUS_CONTROL_C_EXIT);
}

}  // namespace

void StartProgram() {
  OpenConsole();
  SetConsoleCtrlHandler(OnControl, TRUE);
  std::atexit(ShutDownConsole);
}

std::optional<Str255> FirstArgument(int, char**) {
  // The command line as typed, in Unicode: the arguments in main() have
  // already lost what the ANSI code page lacks.
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (args == nullptr) return std::nullopt;
  std::optional<Str255> first;
  if (count >= 2) first = Str255(Cp437FromWide(args[1]));
  LocalFree(args);
  return first;
}

bool WriteStandardOutput(std::string_view bytes) { return WriteAllTo(STD_OUTPUT_HANDLE, bytes); }

void WriteStandardError(std::string_view bytes) { WriteAllTo(STD_ERROR_HANDLE, bytes); }

void ShutDownConsole() {
  CloseConsole();
  RestoreKeyboard();
}
