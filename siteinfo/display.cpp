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

// Coloured lines that scroll into view on a terminal too small for the grid.
// The attributes are reset before each line end, so that a scrolling
// terminal does not paint the new row in the last cell's colours.
void DrawLines(const ScreenGrid& screen, int width) {
  // A terminal that does not know its width gets whole rows.
  const int columns = width > 0 ? std::min(width, kScreenColumns) : kScreenColumns;
  for (int row = 0; row < kLineRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Cell& cell = CellAt(screen, row, column);
      SetTextAttr(cell.attr);
      ConsoleWrite(std::string(1, static_cast<char>(cell.ch)));
    }
    ConsoleResetAttr();
    ConsoleEndRow();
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
  if (!ConsoleIsScreen()) {
    WritePlainLines(screen);
  } else if (!ConsoleShowGrid(screen, kScreenColumns, kCursorRowAfterScreen)) {
    DrawLines(screen, ReadConsoleSize().columns);
  }
}
