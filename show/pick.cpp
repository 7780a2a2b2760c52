#include "show/pick.h"

#include <cstdint>

#include "lib/fileutil.h"
#include "lib/platform/random.h"
#include "lib/textfile.h"
#include "show/locations.h"
#include "tagrec/tagrec.h"

IoStatus PickRandomTag(const Str255& file_name, Str255& tag) {
  tag = Str255();
  if (!FileExists(file_name)) return {};
  if (IsTagRecordFileName(file_name)) return PickFromRecordFile(file_name, tag);
  return PickFromTextFile(file_name, tag);
}

IoStatus PickFromTextFile(const Str255& file_name, Str255& tag) {
  tag = Str255();
  LineReader reader;
  if (IoCode code = reader.Open(file_name); code != IoCode::kOk) {
    return {code, kAtPickFromTextFile};
  }
  // The count opens the file on its own; exact for files of any size.
  const std::int32_t lines = CountLines(file_name);
  if (lines < 1) return {};  // the reader closes the file
  const std::uint64_t wanted = RandomBelow(static_cast<std::uint64_t>(lines)) + 1;
  for (std::uint64_t read = 0; read < wanted && !reader.AtEnd(); ++read) {
    tag = reader.ReadLine();
  }
  return StatusAt(reader.error(), kAtPickFromTextFile);
}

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
