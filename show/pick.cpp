#include "show/pick.h"

#include <cstdint>

#include "lib/platform/random.h"
#include "lib/support/fileutil.h"
#include "lib/support/lineindex.h"
#include "lib/support/textfile.h"
#include "show/locations.h"
#include "tagrec/tagrec.h"

namespace {

// Draws a random line of a tag text file.
IoStatus PickFromTextFile(const Str255& file_name, Str255& tag) {
  tag = Str255();
  LineReader reader;  // closes the file on every way out
  if (IoCode code = reader.Open(file_name); code != IoCode::kOk) {
    return {code, kAtPickFromTextFile};
  }
  // One pass counts the lines, exactly for files of any size, and notes
  // where some of them start; the drawn line is then read forward from the
  // nearest noted start before it instead of from the top.
  LineIndex index;
  if (IoCode code = index.Build(reader.file()); code != IoCode::kOk) {
    return {code, kAtPickFromTextFile};
  }
  if (index.lines() == 0) return {};
  const std::uint64_t wanted = RandomBelow(index.lines()) + 1;
  const LineStart start = index.StartAtOrBefore(wanted);
  if (IoCode code = reader.StartAt(start.offset); code != IoCode::kOk) {
    return {code, kAtPickFromTextFile};
  }
  for (std::uint64_t line = start.line; line < wanted && !reader.AtEnd(); ++line) {
    reader.ReadLineView();
  }
  if (!reader.AtEnd()) tag = reader.ReadLine();
  return StatusAt(reader.error(), kAtPickFromTextFile);
}

// Draws a random tag of a tag record file.
IoStatus PickFromRecordFile(const Str255& file_name, Str255& tag) {
  tag = Str255();
  TagRecordReader reader;  // closes the file on every way out
  if (IoCode code = reader.OpenTagRecordFile(file_name); code != IoCode::kOk) {
    return {code, kAtOpenTagRecordFile};
  }
  LineWidth width = 0;
  if (IoCode code = reader.ReadTagHeader(width); code != IoCode::kOk) {
    return {code, kAtReadTagHeader};
  }
  std::uint64_t count = 0;
  if (IoCode code = reader.CountTagRecords(count); code != IoCode::kOk) {
    return {code, kAtCountTagRecords};
  }
  if (count == 0) return {};
  if (IoCode code = reader.SeekTagRecord(RandomBelow(count)); code != IoCode::kOk) {
    return {code, kAtSeekTagRecord};
  }
  return StatusAt(reader.ReadTagRecord(tag), kAtReadTagRecord);
}

}  // namespace

IoStatus PickRandomTag(const Str255& file_name, Str255& tag) {
  tag = Str255();
  if (!FileExists(file_name)) return {};
  if (IsTagRecordFileName(file_name)) return PickFromRecordFile(file_name, tag);
  return PickFromTextFile(file_name, tag);
}
