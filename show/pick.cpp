#include "show/pick.h"

#include <cstdint>

#include "lib/casemap.h"
#include "lib/fileutil.h"
#include "lib/platform/program.h"
#include "lib/platform/random.h"
#include "lib/textfile.h"
#include "tagrec/tagrec.h"

Str255 PickRandomTag(const Str255& file_name) {
  if (!FileExists(file_name)) return {};
  if (UpperStr(ExtractExt(file_name)).view() == ".VQ_") return PickFromRecordFile(file_name);
  return PickFromTextFile(file_name);
}

Str255 PickFromTextFile(const Str255& file_name) {
  LineReader reader;
  CheckIo(reader.Open(file_name), "PickFromTextFile");
  // The count opens the file on its own; exact for files of any size.
  const std::int32_t lines = CountLines(file_name);
  if (lines < 1) return {};  // the reader closes the file
  const std::uint64_t wanted = RandomBelow(static_cast<std::uint64_t>(lines)) + 1;
  Str255 tag;
  for (std::uint64_t read = 0; read < wanted && !reader.AtEnd(); ++read) {
    tag = reader.ReadLine();
  }
  CheckIo(reader.error(), "PickFromTextFile");
  return tag;
}

Str255 PickFromRecordFile(const Str255& file_name) {
  TagRecordReader reader;
  CheckIo(OpenTagRecordFile(file_name, reader), "OpenTagRecordFile");
  LineWidth width = 0;
  CheckIo(ReadTagHeader(reader, width), "ReadTagHeader");
  std::uint64_t count = 0;
  CheckIo(CountTagRecords(reader, count), "CountTagRecords");
  Str255 tag;
  if (count > 0) {
    CheckIo(SeekTagRecord(reader, RandomBelow(count)), "SeekTagRecord");
    CheckIo(ReadTagRecord(reader, tag), "ReadTagRecord");
  }
  CloseTagRecordFile(reader);
  return tag;
}
