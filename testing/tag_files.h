#ifndef TESTING_TAG_FILES_H_
#define TESTING_TAG_FILES_H_

#include <algorithm>
#include <string>
#include <vector>

#include "tagrec/tagrec.h"

/// The lines as a tag text file holds them: each followed by CR LF.
inline std::string TextOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

/// The tag record file of `tags` for records of `width` content bytes,
/// made here from the format's rules alone, as a model to compare the
/// writer with: one record buffer serves the whole file, so the bytes past
/// a tag are those that an earlier, longer tag left there. Longer tags are
/// cut to the width.
inline std::string RecordsOfWidth(std::size_t width, const std::vector<std::string>& tags) {
  std::string record(width + 1, '\0');
  record[0] = static_cast<char>(width);
  std::string file = record;
  for (const auto& tag : tags) {
    std::size_t length = std::min(tag.size(), width);
    record[0] = static_cast<char>(length);
    record.replace(1, length, tag, 0, length);
    file += record;
  }
  return file;
}

/// The same with the width of the longest tag, as a conversion makes it.
inline std::string RecordsOf(const std::vector<std::string>& tags) {
  std::size_t width = 0;
  for (const auto& tag : tags) width = std::max(width, tag.size());
  return RecordsOfWidth(width, tags);
}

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
