#include "siteinfo/display.h"

#include <algorithm>
#include <string>

#include "lib/platform/console.h"

namespace {

// Rows that the line forms show: the picture and the space below it, up
// to where the cursor stands after the full screen.
constexpr int kLineRows = kCursorRowAfterScreen;

const Cell& CellAt(const ScreenGrid& screen, int row, int column) {
  return screen[static_cast<std::size_t>(row * kScreenColumns + column)];
}

// Sets attributes only where they change.
class AttrWriter {
 public:
  void Write(const Cell& cell) {
    if (cell.attr != current_) {
      SetTextAttr(cell.attr);
      current_ = cell.attr;
    }
    ConsoleWrite(std::string(1, static_cast<char>(cell.ch)));
  }
  void EndLine() {
    ConsoleResetAttr();
    current_ = -1;
    ConsoleWriteLine();
  }

 private:
  int current_ = -1;
};

// The whole grid, cell for cell, with the cursor placed below the picture.
void DrawFullScreen(const ScreenGrid& screen) {
  ConsoleClearScreen();
  AttrWriter writer;
  for (int row = 0; row < kScreenRows; ++row) {
    ConsoleMoveCursor(row, 0);
    for (int column = 0; column < kScreenColumns; ++column) writer.Write(CellAt(screen, row, column));
  }
  ConsoleMoveCursor(kCursorRowAfterScreen, 0);
  ConsoleResetAttr();
}

// Coloured lines that scroll into view on a terminal too small for the grid.
void DrawLines(const ScreenGrid& screen, int width) {
  AttrWriter writer;
  // A terminal that does not know its width gets whole rows.
  const int columns = width > 0 ? std::min(width, kScreenColumns) : kScreenColumns;
  for (int row = 0; row < kLineRows; ++row) {
    for (int column = 0; column < columns; ++column) writer.Write(CellAt(screen, row, column));
    writer.EndLine();
  }
}

void WritePlainLines(const ScreenGrid& screen) {
  for (int row = 0; row < kLineRows; ++row) ConsoleWriteLine(PlainRow(screen, row));
}

}  // namespace

std::string PlainRow(const ScreenGrid& screen, int row) {
  std::string line;
  for (int column = 0; column < kScreenColumns; ++column) {
    const Cell& cell = CellAt(screen, row, column);
    const bool invisible = (cell.attr & 0x0F) == ((cell.attr >> 4) & 0x07);
    line += (invisible || cell.ch == 0) ? ' ' : static_cast<char>(cell.ch);
  }
  std::size_t end = line.find_last_not_of(' ');
  line.resize(end == std::string::npos ? 0 : end + 1);
  return line;
}

void ShowScreen(const ScreenGrid& screen) {
  if (!ConsoleIsTerminal()) {
    WritePlainLines(screen);
    return;
  }
  ConsoleSize size = ReadConsoleSize();
  if (size.rows >= kScreenRows && size.columns >= kScreenColumns) {
    DrawFullScreen(screen);
  } else {
    DrawLines(screen, size.columns);
  }
}
