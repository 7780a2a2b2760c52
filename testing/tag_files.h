#ifndef TESTING_TAG_FILES_H_
#define TESTING_TAG_FILES_H_

#include <algorithm>
#include <string>
#include <vector>

#include "tagrec/tagrec.h"

/// Writes a tag record file holding `tags` with the writer, its width that
/// of the longest; false if any step failed.
inline bool WriteRecordFile(const std::string& name, const std::vector<std::string>& tags) {
  std::size_t width = 0;
  for (const auto& tag : tags) width = std::max(width, tag.size());
  TagRecordWriter writer;
  if (writer.CreateTagRecordFile(Str255(name), static_cast<LineWidth>(width)) != IoCode::kOk) {
    return false;
  }
  bool written = true;
  for (const auto& tag : tags) {
    written = written && writer.WriteTagRecord(Str255(tag)) == IoCode::kOk;
  }
  return writer.CloseTagRecordFile() == IoCode::kOk && written;
}

#endif  // TESTING_TAG_FILES_H_
