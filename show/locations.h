#ifndef SHOW_LOCATIONS_H_
#define SHOW_LOCATIONS_H_

#include <string_view>

// The operations that VQ_SHOW's runtime error line names: reading the
// template, and the steps of a tag draw whose file operation failed,
// besides those of reading a tag record file (tagrec/tagrec.h).

inline constexpr std::string_view kAtReadTemplate = "ReadTemplate";
inline constexpr std::string_view kAtPickFromTextFile = "PickFromTextFile";
inline constexpr std::string_view kAtCountTagRecords = "CountTagRecords";
inline constexpr std::string_view kAtSeekTagRecord = "SeekTagRecord";

#endif  // SHOW_LOCATIONS_H_
