#ifndef CONV_LOCATIONS_H_
#define CONV_LOCATIONS_H_

#include <string_view>

// The operations that VQ_CONV's runtime error line names, besides those of
// reading a tag record file (tagrec/tagrec.h).

// Text to records.
inline constexpr std::string_view kAtOpenTextFile = "OpenTextFile";
inline constexpr std::string_view kAtReadTextLine = "ReadTextLine";
inline constexpr std::string_view kAtRewindTextFile = "RewindTextFile";
inline constexpr std::string_view kAtCreateTagRecordFile = "CreateTagRecordFile";
inline constexpr std::string_view kAtWriteTagRecord = "WriteTagRecord";
inline constexpr std::string_view kAtCloseTagRecordFile = "CloseTagRecordFile";

// Records to text.
inline constexpr std::string_view kAtCreateTextFile = "CreateTextFile";
inline constexpr std::string_view kAtMoreTagRecords = "MoreTagRecords";
inline constexpr std::string_view kAtWriteTextLine = "WriteTextLine";
inline constexpr std::string_view kAtCloseTextFile = "CloseTextFile";

#endif  // CONV_LOCATIONS_H_
