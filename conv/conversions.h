#ifndef CONV_CONVERSIONS_H_
#define CONV_CONVERSIONS_H_

#include <string_view>

#include "lib/base/io_status.h"
#include "lib/base/str.h"

// The two conversions of VQ_CONV. Each writes its own messages to the
// console and stops at the first file operation that fails, leaving on
// disk what was written until then and returning the failure for the
// program to report.

/// The program's name, as its warnings and its version line give it.
inline constexpr std::string_view kProgramName = "VQ_CONV";

/// Extension of the text files made from tag record files.
inline constexpr std::string_view kTextFileExt = ".TXT";

/// The name of a conversion's output: the name part of `path` followed by
/// `ext`, in the current directory.
Str255 OutputFileName(const Str255& path, std::string_view ext);

/// Converts the tag text file `path` into the tag record file of its name
/// with ".VQ_". The text is read twice: first for the longest line, which
/// fixes the records' width, then for the records.
IoStatus ConvertTextToRecords(const Str255& path);

/// Converts the tag record file `path` into the text file of its name with
/// ".TXT", one line per tag.
IoStatus ConvertRecordsToText(const Str255& path);

#endif  // CONV_CONVERSIONS_H_
