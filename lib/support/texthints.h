#ifndef LIB_SUPPORT_TEXTHINTS_H_
#define LIB_SUPPORT_TEXTHINTS_H_

#include <string>
#include <string_view>

// Signs in the start of a text file that it was written for another
// system than the one the programs read: lines that end in line feeds
// alone, and UTF-8 text. The programs read carriage-return lines in code
// page 437, as they must; a warning tells the user why such a file reads
// as one long line, or shows two glyphs per accented letter.

struct TextHints {
  /// Line feeds occur, but no carriage return.
  bool line_feeds_only = false;
  /// UTF-8 multi-byte sequences occur, and nothing that is not UTF-8.
  bool utf8 = false;
};

/// The hints of the first block of a text file, read as far as the text
/// goes (up to a Ctrl-Z). `more_follows` tells that the file goes on
/// after the block, so that a sequence it cuts short counts as complete.
TextHints HintsOfFirstBlock(std::string_view block, bool more_follows);

/// The warning lines for a file with these hints, each with its line end:
/// "PROGRAM: warning: FILE: ..." and how to convert the file.
std::string HintWarnings(std::string_view program, std::string_view file, const TextHints& hints);

/// One warning about a file, with its line end: "PROGRAM: warning: FILE:
/// WHAT", the form of every warning the programs write.
std::string WarningLine(std::string_view program, std::string_view file, std::string_view what);

#endif  // LIB_SUPPORT_TEXTHINTS_H_
