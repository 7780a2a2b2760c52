/*
 * Reads and writes the editable text form of a ScreenSource. ParseScreenSource splits the text
 * into numbered lines, skips empty and comment lines, and hands every other line to ReadDirective.
 * ReadDirective takes either an @advances line or an @row line with the three lines after it,
 * which ReadRowLines turns into cells through ReadGlyphs and ReadNibbles. Everything is built in a
 * local source, so the caller's source changes only when the whole text is read, and the first
 * broken rule stops parsing with the number of its line. FormatScreenSource writes the guide, a
 * column ruler, @advances and every non-empty row in rising order, the order the parser demands.
 */
#include "siteinfo/source_text.h"

#include <charconv>
#include <vector>

#include "lib/base/cp437.h"

namespace {

// 00h shows as a blank, like 20h; the source writes it as the symbol for
// null so that it survives a round trip.
constexpr std::string_view kNullGlyph = "\u2400";
// This is the largest @advances that is accepted; ReadNumber turns down anything above it.
constexpr std::size_t kMaxAdvances = 65535;
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

constexpr std::string_view kGuide =
    "# Screen source: each row that draws is a block of four lines.\n"
    "#   @row R   the row, 0 to 49, rows in rising order\n"
    "#   c|...    its glyphs: code page 437 as UTF-8, \u2400 for 00h\n"
    "#   f|...    per cell, foreground colour as a hex digit\n"
    "#   b|...    per cell, background colour 0-7, plus 8 for blink\n"
    "# Colours: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,\n"
    "# 6 brown, 7 light grey, 8 dark grey, 9 light blue, A light green,\n"
    "# B light cyan, C light red, D light magenta, E yellow, F white.\n"
    "# The f and b lines give the row's width, at most 80 cells; a shorter\n"
    "# c line is filled with blanks. @advances N: codes 18h in the stream.\n";

// Two comment lines that number the columns above the rows.
std::string ColumnRuler() {
  // Both lines start with "# ", as wide as the "c|" of a row, so each ruler digit stands above the
  // cell of its column. Column 30 puts '3' in the tens line and '0' in the ones line, and column 0
  // gets no tens mark.
  std::string tens = "# ";
  std::string ones = "# ";
  for (int column = 0; column < kScreenColumns; ++column) {
    bool marked = column > 0 && column % 10 == 0;
    tens += marked ? static_cast<char>('0' + column / 10) : ' ';
    ones += static_cast<char>('0' + column % 10);
  }
  // The tens line ends at its last mark, at column 70, so the blanks after it are cut.
  tens.erase(tens.find_last_not_of(' ') + 1);
  return tens + "\n" + ones + "\n";
}

// The lines of the text, each with its number from 1 for the messages.
struct Line {
  std::string_view text;
  int number = 0;
};

// A final line feed yields no empty last line, and a last line without one is still kept. A
// carriage return is dropped only at the very end of a line.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  int number = 1;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back({line, number++});
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool Fail(const Line& line, const std::string& what, std::string& error) {
  error = "line " + std::to_string(line.number) + ": " + what;
  return false;
}

bool IsSkipped(std::string_view line) {
  // The emptiness test runs first, so front() is never reached on an empty line. A '#' after
  // leading spaces does not make a comment, and that line is read as a directive.
  return line.find_first_not_of(' ') == std::string_view::npos || line.front() == '#';
}

// Reads the whole of `text` as a decimal number no larger than `max`.
bool ReadNumber(std::string_view text, std::size_t max, std::size_t& value) {
  const char* end = text.data() + text.size();
  // from_chars takes no sign or leading space and fails when the number overflows. The stop == end
  // test rejects anything after the digits, so "@row 3 " fails.
  auto [stop, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && stop == end && value <= max;
}

// Takes the text after the prefix `tag` ("c|", "f|", "b|") of `line`.
bool TakeTagged(const Line& line, std::string_view tag, std::string_view& rest,
                std::string& error) {
  if (!line.text.starts_with(tag)) {
    return Fail(line, "expected a line starting with '" + std::string(tag) + "'", error);
  }
  rest = line.text.substr(tag.size());
  return true;
}

// Reads the digits of an f or b line as nibbles.
bool ReadNibbles(const Line& line, std::string_view digits, std::vector<std::uint8_t>& nibbles,
                 std::string& error) {
  nibbles.clear();
  for (std::size_t i = 0; i < digits.size(); ++i) {
    char c = digits[i];
    // Lower-case digits are accepted, and each digit's index in kHexDigits is its value. A blank
    // is not a digit, so colour lines cannot be padded.
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    std::size_t value = kHexDigits.find(c);
    if (value == std::string_view::npos) {
      return Fail(line, "cell " + std::to_string(i) + " is not a hex digit", error);
    }
    nibbles.push_back(static_cast<std::uint8_t>(value));
  }
  return true;
}

// Reads the glyphs of a c line as character codes.
bool ReadGlyphs(const Line& line, std::string_view glyphs, std::vector<std::uint8_t>& codes,
                std::string& error) {
  codes.clear();
  while (!glyphs.empty()) {
    std::size_t used = 0;
    std::uint8_t code = 0;
    // The null symbol is tried before the code page lookup. A `used` of 0 means nothing matched,
    // and the cell is numbered by the count of codes read so far.
    if (glyphs.starts_with(kNullGlyph)) {
      used = kNullGlyph.size();
    } else {
      code = Cp437FromGlyph(glyphs, used);
    }
    if (used == 0) {
      return Fail(line, "cell " + std::to_string(codes.size()) + " is no code page 437 glyph",
                  error);
    }
    codes.push_back(code);
    glyphs.remove_prefix(used);
  }
  return true;
}

// Reads the c, f and b lines at `lines[at]` into the cells of one row.
bool ReadRowLines(const std::vector<Line>& lines, std::size_t at, std::vector<Cell>& row,
                  std::string& error) {
  // The head is the @row line, which ReadDirective has already stepped past, so `at` is at least
  // 1. A row with missing lines is reported on that @row line.
  const Line& head = lines[at - 1];
  if (lines.size() - at < 3) {
    return Fail(head, "a row needs its c|, f| and b| lines", error);
  }
  std::string_view glyph_text, fore_text, back_text;
  std::vector<std::uint8_t> glyphs, fore, back;
  // All three tags are checked before any content, so lines in the wrong order fail on their tag
  // rather than on their digits.
  if (!TakeTagged(lines[at], "c|", glyph_text, error) ||
      !TakeTagged(lines[at + 1], "f|", fore_text, error) ||
      !TakeTagged(lines[at + 2], "b|", back_text, error) ||
      !ReadGlyphs(lines[at], glyph_text, glyphs, error) ||
      !ReadNibbles(lines[at + 1], fore_text, fore, error) ||
      !ReadNibbles(lines[at + 2], back_text, back, error)) {
    return false;
  }
  if (fore.size() != back.size()) {
    return Fail(lines[at + 2], "the b| line is not as long as the f| line", error);
  }
  if (fore.size() > kScreenColumns) {
    return Fail(lines[at + 1], "a row holds at most 80 cells", error);
  }
  // The f and b lines set the width. A c line may run past it only with blanks, and a shorter one
  // is padded with blanks by the resize below.
  for (std::size_t i = fore.size(); i < glyphs.size(); ++i) {
    if (glyphs[i] != 0x20) {
      return Fail(lines[at], "glyphs past the colours' width", error);
    }
  }
  glyphs.resize(fore.size(), 0x20);
  row.clear();
  for (std::size_t i = 0; i < fore.size(); ++i) {
    // The b digit becomes the high nibble: f 3 with b 1 gives 13h, and b digits from 8 up set bit
    // 7.
    row.push_back(Cell{glyphs[i], static_cast<std::uint8_t>(back[i] << 4 | fore[i])});
  }
  return true;
}

// Reads one directive line; `next_row` is the lowest row number still
// allowed and `at` moves past the lines the directive takes.
bool ReadDirective(const std::vector<Line>& lines, std::size_t& at, std::size_t& next_row,
                   bool& have_advances, ScreenSource& source, std::string& error) {
  const Line& line = lines[at++];
  std::size_t number = 0;
  if (line.text.starts_with("@advances ")) {
    if (have_advances) return Fail(line, "a second @advances", error);
    // The number starts after the 10 characters of "@advances ".
    if (!ReadNumber(line.text.substr(10), kMaxAdvances, number)) {
      return Fail(line, "@advances needs a number from 0 to 65535", error);
    }
    have_advances = true;
    source.advances = number;
    return true;
  }
  if (!line.text.starts_with("@row ")) {
    return Fail(line, "expected @row, @advances or a comment", error);
  }
  if (!ReadNumber(line.text.substr(5), kScreenRows - 1, number)) {
    return Fail(line, "@row needs a row number from 0 to 49", error);
  }
  // An equal row number is turned down as well, because next_row is one past the last row read.
  if (number < next_row) return Fail(line, "rows must rise", error);
  next_row = number + 1;
  if (!ReadRowLines(lines, at, source.rows[number], error)) return false;
  // The c, f and b lines are stepped over only once they have been read.
  at += 3;
  return true;
}

void AppendRow(std::size_t number, const std::vector<Cell>& row, std::string& out) {
  out += "\n@row " + std::to_string(number) + "\nc|";
  // Blanks at the end of the glyphs are left out: reading fills them in.
  std::size_t glyphs = row.size();
  while (glyphs > 0 && row[glyphs - 1].ch == 0x20) --glyphs;
  for (std::size_t i = 0; i < glyphs; ++i) {
    out += row[i].ch == 0 ? kNullGlyph : Cp437Glyph(row[i].ch);
  }
  out += "\nf|";
  for (Cell cell : row) out += kHexDigits[cell.attr & 0x0F];
  out += "\nb|";
  for (Cell cell : row) out += kHexDigits[cell.attr >> 4];
  out += "\n";
}

}  // namespace

bool ParseScreenSource(std::string_view text, ScreenSource& source, std::string& error) {
  std::vector<Line> lines = SplitLines(text);
  // The text is read into a local source, so a failure leaves the caller's source as it was.
  ScreenSource read;
  std::size_t next_row = 0;
  bool have_advances = false;
  std::size_t at = 0;
  while (at < lines.size()) {
    if (IsSkipped(lines[at].text)) {
      ++at;
      continue;
    }
    // This reference is taken before ReadDirective moves `at`, so the advances error names the
    // directive that was just read.
    const Line& line = lines[at];
    if (!ReadDirective(lines, at, next_row, have_advances, read, error)) {
      return false;
    }
    // The check runs after each directive, so it catches either order of @advances and @row. For
    // example, "@advances 2" followed by "@row 3" fails on the @row line.
    if (have_advances && read.advances < LastDrawnRow(read)) {
      return Fail(line, "@advances is below a row that draws", error);
    }
  }
  // Without @advances, the count comes from LastDrawnRow; the tests show that a lone row 7 gives
  // 7.
  if (!have_advances) read.advances = LastDrawnRow(read);
  source = read;
  return true;
}

std::string FormatScreenSource(const ScreenSource& source) {
  std::string out(kGuide);
  out += ColumnRuler();
  // @advances is always written, so reading the text back gives the same count even when it lies
  // beyond the last row that draws.
  out += "@advances " + std::to_string(source.advances) + "\n";
  for (std::size_t row = 0; row < kScreenRows; ++row) {
    // Empty rows are skipped, and rows go out in rising order, which ReadDirective requires.
    if (source.rows[row].empty()) continue;
    AppendRow(row, source.rows[row], out);
  }
  return out;
}
