#ifndef FUZZ_MODELS_H_
#define FUZZ_MODELS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Small, plain models of the rules that the fuzz targets check the code
// against. They are written for clarity, not speed, and share nothing
// with the code under test.
namespace model {

/// The lines of a text as the system reads text: a carriage return ends a
/// line and takes one line feed right after it along; any other line feed
/// is an ordinary byte; the first Ctrl-Z ends the text; a line keeps its
/// first 255 bytes; a last line without a line end counts.
std::vector<std::string> TextLines(std::string_view text);

/// The length of the longest line.
std::size_t LongestLine(const std::vector<std::string>& lines);

/// The bytes of a tag record file of `width` for `tags`: the header (the
/// width and `width` zeros), then per tag its length (cut to the width),
/// its bytes, and as filler whatever the latest earlier tag long enough
/// left at each position, zero where none reached.
std::string RecordFile(std::size_t width, const std::vector<std::string>& tags);

/// The tag that a reader makes of one record of `width` content bytes: its
/// stored bytes, and zeros for a length byte beyond the width.
std::string RecordTag(std::string_view record, std::size_t width);

/// The tags of a tag record file, or false when its header record is cut.
bool RecordTags(std::string_view file, std::vector<std::string>& tags);

/// The number rule: an optional sign, then decimal digits (magnitude up to
/// 2^31-1, or 2^31 after "-") or "$" and hex digits that fit 32 bits.
bool ParseNumber(std::string_view text, std::int32_t& value);

/// Blanks (20h only) removed at both ends.
std::string Trim(std::string_view text);

std::int16_t StrToInt(std::string_view text);
std::uint8_t StrToByte(std::string_view text);

/// The cut of `text` at `margin`: the line, which fits, and the rest.
void WordWrap(std::string_view text, std::size_t margin, bool pad, std::string& line,
              std::string& overlap);

/// The extension (from the first dot of the name part, at most 4 bytes)
/// and the name (up to that dot, at most 8 bytes) of a path whose
/// directory part ends at its last "\", ":" or "/".
std::string PathExt(std::string_view path);
std::string PathName(std::string_view path);

/// True when `path`'s extension, in any case, is ".VQ_".
bool IsRecordFileName(std::string_view path);

/// Code page 437 case mapping, from a table of the letter pairs.
unsigned char Upper(unsigned char c);
unsigned char Lower(unsigned char c);

/// A personal name with its outer blanks removed, each part capitalized.
std::string CapitalizeName(std::string_view name);

}  // namespace model

#endif  // FUZZ_MODELS_H_
