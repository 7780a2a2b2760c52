#ifndef CONV_CONVERT_H_
#define CONV_CONVERT_H_

#include <string_view>

#include "lib/str.h"

// The two conversions of VQ_CONV. Each writes its own messages to the
// console, and ends the program with the runtime error report at the first
// file operation that fails, leaving on disk what was written until then.

/// Extension of tag record files.
inline constexpr std::string_view kRecordFileExt = ".VQ_";
/// Extension of the text files made from tag record files.
inline constexpr std::string_view kTextFileExt = ".TXT";

/// True when `path` names a tag record file: its extension, upper-cased,
/// is ".VQ_". Only the name counts, never the content.
bool IsTagRecordFileName(const Str255& path);

/// The name of a conversion's output: the name part of `path` followed by
/// `ext`, in the current directory.
Str255 OutputFileName(const Str255& path, std::string_view ext);

/// Converts the tag text file `path` into the tag record file of its name
/// with ".VQ_". The text is read twice: first for the longest line, which
/// fixes the records' width, then for the records.
void ConvertTextToRecords(const Str255& path);

/// Converts the tag record file `path` into the text file of its name with
/// ".TXT", one line per tag.
void ConvertRecordsToText(const Str255& path);

#endif  // CONV_CONVERT_H_
