#ifndef TESTING_MODELS_H_
#define TESTING_MODELS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Small, plain models of the rules that the unit tests and the fuzz targets
// check the code against. They are written for clarity, not speed, use
// nothing of the code they check, and need no test framework, so that the
// fuzz targets share them: one model of each rule.
namespace model {

// Text files.

/// A text file as it is read, one byte at a time: a carriage return ends a
/// line and takes one line feed right after it along; any other line feed
/// is an ordinary byte; the first Ctrl-Z ends the text; a last line
/// without a line end counts.
struct Text {
  std::vector<std::string> lines;     // each line's first 255 bytes
  std::vector<std::uint64_t> starts;  // the offset of each line's first byte
  std::uint64_t end = 0;              // where the text ends
};
Text ReadText(std::string_view bytes);

/// The lines of ReadText alone.
std::vector<std::string> TextLines(std::string_view bytes);

/// The length of the longest line.
std::size_t LongestLine(const std::vector<std::string>& lines);

/// The tag text file of `lines` as it is written: each followed by CR LF.
std::string TextFile(const std::vector<std::string>& lines);

// Tag record files.

/// The bytes of a tag record file of `width` for `tags`: the header (the
/// width and `width` zeros), then per tag its length (cut to the width),
/// its bytes, and as filler whatever the latest earlier tag long enough
/// left at each position, zero where none reached.
std::string RecordFile(std::size_t width, const std::vector<std::string>& tags);

/// The same at the width of the longest tag, as a conversion makes it.
std::string RecordFile(const std::vector<std::string>& tags);

/// The tag that a reader makes of one record of `width` content bytes: its
/// stored bytes, and zeros for a length byte beyond the width.
std::string RecordTag(std::string_view record, std::size_t width);

/// The tags of a tag record file, or false when its header record is cut.
bool RecordTags(std::string_view file, std::vector<std::string>& tags);

// Paths.

/// The extension (from the first dot of the name part, at most 4 bytes)
/// and the name (up to that dot, at most 8 bytes) of a path whose
/// directory part ends at its last "\", ":" or "/".
std::string PathExt(std::string_view path);
std::string PathName(std::string_view path);

/// True when `path`'s extension, in any case, is ".VQ_".
bool IsRecordFileName(std::string_view path);

// Numbers and texts.

/// The number rule: an optional sign, then decimal digits (magnitude up to
/// 2^31-1, or 2^31 after "-") or "$" and hex digits that fit 32 bits.
bool ParseNumber(std::string_view text, std::int32_t& value);

/// Blanks (20h only) removed at both ends.
std::string Trim(std::string_view text);

/// The number of the trimmed text cut to 16 or 8 bits; 0 for no number.
std::int16_t StrToInt(std::string_view text);
std::uint8_t StrToByte(std::string_view text);

/// The cut of `text` at `margin`: the line, which fits, and the rest.
void WordWrap(std::string_view text, std::size_t margin, bool pad, std::string& line,
              std::string& overlap);

// Case mapping of code page 437.

/// The capital and the small letter of a code; a code without one maps to
/// itself.
unsigned char Upper(unsigned char c);
unsigned char Lower(unsigned char c);

/// A personal name with its outer blanks removed, each part capitalized.
std::string CapitalizeName(std::string_view name);

}  // namespace model

#endif  // TESTING_MODELS_H_
