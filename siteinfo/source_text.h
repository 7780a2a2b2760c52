#ifndef SITEINFO_SOURCE_TEXT_H_
#define SITEINFO_SOURCE_TEXT_H_

#include <string>
#include <string_view>

#include "siteinfo/pack.h"

/// The text form of a screen source, the form a person edits. UTF-8, one
/// line per line feed (a carriage return before it is dropped):
///
///   # a comment; comments and empty lines may stand between blocks
///   @advances 43      codes 18h in the stream, 0 to 65535 (default: the
///                     last row given); not below the last row that draws
///   @row 0            a row that draws, 0 to 49, rows in rising order
///   c|╔═╗ Velmo       its glyphs, code page 437 in UTF-8; ␀ stands for 00h
///   f|3337EEEEE       one hex digit per cell: the foreground colour
///   b|111100000       one hex digit per cell: the background colour 0-7,
///                     plus 8 for the blink bit
///
/// The three lines follow their `@row` line directly. The f and b lines
/// are equally long and give the row's width, at most 80 cells; a shorter
/// c line is filled up with blanks (so trailing blanks may be trimmed by an
/// editor), and a longer one may only add blanks. Rows not given draw
/// nothing.

/// Reads a screen source. False, with `error` naming the line, when the
/// text breaks the rules above.
bool ParseScreenSource(std::string_view text, ScreenSource& source, std::string& error);

/// Writes `source` in the text form, with a short guide to the form at the
/// top. Rows that draw nothing are left out.
std::string FormatScreenSource(const ScreenSource& source);

#endif  // SITEINFO_SOURCE_TEXT_H_
