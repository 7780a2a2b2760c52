#include "lib/platform/console.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lib/base/cp437.h"
#include "lib/platform/files.h"
#include "lib/platform/windows/console_windows.h"

namespace {

constexpr std::size_t kFlushThreshold = 32 * 1024;
// WriteConsoleW takes at most this many characters at once.
constexpr std::size_t kWriteChunk = 8 * 1024;
constexpr int kNoAttr = -1;

struct ConsoleState {
  bool opened = false;
  // The console's screen buffer when there is a console, else nothing and
  // the text goes to standard output.
  HANDLE screen = INVALID_HANDLE_VALUE;
  HANDLE out = INVALID_HANDLE_VALUE;
  WORD start_attr = 0x07;
  int attr = kNoAttr;  // the attribute set last, kNoAttr for the one at start
  bool at_column1 = true;
  std::wstring pending;       // text for the screen
  std::string pending_plain;  // UTF-8 text for standard output
};

ConsoleState g_console;

bool IsScreen() { return g_console.screen != INVALID_HANDLE_VALUE; }

void WriteScreen(const std::wstring& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    DWORD written = 0;
    DWORD part = static_cast<DWORD>(std::min(text.size() - done, kWriteChunk));
    if (!WriteConsoleW(g_console.screen, text.data() + done, part, &written, nullptr) ||
        written == 0) {
      return;
    }
    done += written;
  }
}

void FlushIfFull() {
  if (g_console.pending.size() + g_console.pending_plain.size() >= kFlushThreshold) {
    ConsoleFlush();
  }
}

// Appends a control of our own: a line end or a carriage return.
void EmitControl(char c) {
  if (IsScreen()) {
    g_console.pending += static_cast<wchar_t>(c);
  } else {
    g_console.pending_plain += c;
  }
}

bool ReadScreenInfo(CONSOLE_SCREEN_BUFFER_INFO& info) {
  return IsScreen() && GetConsoleScreenBufferInfo(g_console.screen, &info);
}

// Makes the screen buffer at least `columns` x `rows` and the window show
// its rows 0 to rows-1; false where the console cannot show that many.
bool ShowTopRows(int columns, int rows) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!ReadScreenInfo(info)) return false;
  const COORD largest = GetLargestConsoleWindowSize(g_console.screen);
  if (largest.X < columns || largest.Y < rows) return false;
  const COORD size{static_cast<SHORT>(std::max<int>(info.dwSize.X, columns)),
                   static_cast<SHORT>(std::max<int>(info.dwSize.Y, rows))};
  if ((size.X != info.dwSize.X || size.Y != info.dwSize.Y) &&
      !SetConsoleScreenBufferSize(g_console.screen, size)) {
    return false;
  }
  const SHORT width =
      static_cast<SHORT>(std::max<int>(columns, info.srWindow.Right - info.srWindow.Left + 1));
  const SMALL_RECT window{0, 0, static_cast<SHORT>(width - 1), static_cast<SHORT>(rows - 1)};
  return SetConsoleWindowInfo(g_console.screen, TRUE, &window);
}

// Blanks the whole screen buffer in the attribute found at start, as a
// mode change clears the screen.
void ClearScreen() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!ReadScreenInfo(info)) return;
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD done = 0;
  FillConsoleOutputCharacterW(g_console.screen, L' ', cells, COORD{0, 0}, &done);
  FillConsoleOutputAttribute(g_console.screen, g_console.start_attr, cells, COORD{0, 0}, &done);
}

}  // namespace

void OpenConsole() {
  if (g_console.opened) return;
  g_console.opened = true;
  HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (screen != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(screen, &info)) {
    g_console.screen = screen;
    g_console.start_attr = info.wAttributes;
  } else {
    if (screen != INVALID_HANDLE_VALUE) CloseHandle(screen);
    g_console.out = GetStdHandle(STD_OUTPUT_HANDLE);
  }
}

void CloseConsole() {
  if (!g_console.opened) return;
  ConsoleFlush();
  if (g_console.attr != kNoAttr) ConsoleResetAttr();
}

void ConsoleRestoreFromHandler() {
  if (!IsScreen()) return;
  if (g_console.attr != kNoAttr) SetConsoleTextAttribute(g_console.screen, g_console.start_attr);
  // The shell's prompt goes on a row of its own, in the attribute put back.
  if (!g_console.at_column1) {
    DWORD written = 0;
    WriteConsoleW(g_console.screen, L"\n", 1, &written, nullptr);
  }
}

bool ConsoleIsScreen() { return IsScreen(); }

void SetTextAttr(std::uint8_t attr) {
  if (!IsScreen() || g_console.attr == attr) return;
  ConsoleFlush();
  SetConsoleTextAttribute(g_console.screen, attr);
  g_console.attr = attr;
}

void ConsoleWrite(std::string_view text) {
  for (char c : text) {
    const auto code = static_cast<std::uint8_t>(c);
    if (IsScreen()) {
      g_console.pending += static_cast<wchar_t>(Cp437GlyphCodePoint(code));
    } else {
      g_console.pending_plain += Cp437Glyph(code);
    }
  }
  if (!text.empty()) g_console.at_column1 = false;
  FlushIfFull();
}

void ConsoleWriteLine(std::string_view text) {
  ConsoleWrite(text);
  EmitControl('\n');
  g_console.at_column1 = true;
  FlushIfFull();
}

void ConsoleEndRow() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ConsoleFlush();
  // A row that reached the last column has moved the cursor on already.
  if (!g_console.at_column1 && ReadScreenInfo(info) && info.dwCursorPosition.X == 0) {
    g_console.at_column1 = true;
    return;
  }
  ConsoleWriteLine();
}

void ConsoleReturnToColumn1() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ConsoleFlush();
  if (ReadScreenInfo(info)) {
    SetConsoleCursorPosition(g_console.screen, COORD{0, info.dwCursorPosition.Y});
  } else {
    EmitControl('\r');
  }
  g_console.at_column1 = true;
}

bool ConsoleAtColumn1() { return g_console.at_column1; }

void ConsoleFlush() {
  if (!g_console.pending.empty()) {
    WriteScreen(g_console.pending);
    g_console.pending.clear();
  }
  if (!g_console.pending_plain.empty()) {
    // Console write errors are ignored: they never stop a program midway.
    WriteAll(FileHandle{reinterpret_cast<std::intptr_t>(g_console.out)},
             g_console.pending_plain.data(), g_console.pending_plain.size());
    g_console.pending_plain.clear();
  }
}

void ConsoleResetAttr() {
  if (!IsScreen()) return;
  ConsoleFlush();
  SetConsoleTextAttribute(g_console.screen, g_console.start_attr);
  g_console.attr = kNoAttr;
}

ConsoleSize ReadConsoleSize() {
  ConsoleSize size;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (ReadScreenInfo(info)) {
    size.rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    size.columns = info.srWindow.Right - info.srWindow.Left + 1;
  }
  return size;
}

bool ConsoleShowGrid(std::span<const TextCell> cells, int columns, int cursor_row) {
  const int rows = static_cast<int>(cells.size()) / columns;
  ConsoleFlush();
  if (!ShowTopRows(columns, rows)) return false;
  ClearScreen();
  std::vector<CHAR_INFO> grid(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    grid[i].Char.UnicodeChar = static_cast<wchar_t>(Cp437GlyphCodePoint(cells[i].ch));
    grid[i].Attributes = cells[i].attr;
  }
  SMALL_RECT region{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
  WriteConsoleOutputW(g_console.screen, grid.data(),
                      COORD{static_cast<SHORT>(columns), static_cast<SHORT>(rows)}, COORD{0, 0},
                      &region);
  SetConsoleCursorPosition(g_console.screen, COORD{0, static_cast<SHORT>(cursor_row)});
  ConsoleResetAttr();
  return true;
}
