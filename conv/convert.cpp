#include "conv/convert.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "conv/textwriter.h"
#include "lib/casemap.h"
#include "lib/fileutil.h"
#include "lib/platform/console.h"
#include "lib/platform/program.h"
#include "lib/textfile.h"
#include "tagrec/tagrec.h"

namespace {

// Counts a converted line and puts a dot on the "Please wait" line for each
// full hundred. The dot is flushed at once, so the user sees it move.
void CountLine(std::uint64_t& count) {
  ++count;
  if (count % 100 == 0) {
    ConsoleWrite(".");
    ConsoleFlush();
  }
}

// Ends the "Please wait" line and reports how many lines were converted.
void ReportLineCount(std::uint64_t count) {
  ConsoleWriteLine();
  ConsoleWriteLine(std::to_string(count) + " lines converted");
}

void AnnounceConversion(const Str255& path, const Str255& output) {
  ConsoleWriteLine("Converting " + path.str() + " to " + output.str());
  ConsoleWrite("Please wait");
  ConsoleFlush();
}

// First pass over the text: the length of its longest line, which is at
// most 255 because longer lines are read as their first 255 bytes.
LineWidth LongestLine(LineReader& text) {
  std::size_t longest = text.LongestLine();
  CheckIo(text.error(), "ReadTextLine");
  return static_cast<LineWidth>(longest);
}

// A read of the input failed: what was converted until then goes to the
// output first, so the report finds it on disk.
[[noreturn]] void StopAfterReadError(TagRecordWriter& records, IoCode code,
                                     std::string_view location) {
  CloseTagRecordFile(records);
  RuntimeError(code, location);
}

[[noreturn]] void StopAfterReadError(TextFileWriter& text, IoCode code,
                                     std::string_view location) {
  text.Close();
  RuntimeError(code, location);
}

}  // namespace

bool IsTagRecordFileName(const Str255& path) {
  return UpperStr(ExtractExt(path)).view() == kRecordFileExt;
}

Str255 OutputFileName(const Str255& path, std::string_view ext) {
  Str255 name = ExtractName(path);
  name += ext;
  return name;
}

void ConvertTextToRecords(const Str255& path) {
  LineReader text;
  CheckIo(text.Open(path), "OpenTextFile");
  ConsoleWrite("Searching for the longest line in " + path.str() + ": ");
  ConsoleFlush();
  LineWidth width = LongestLine(text);
  ConsoleWriteLine(std::to_string(width));

  Str255 output = OutputFileName(path, kRecordFileExt);
  AnnounceConversion(path, output);
  CheckIo(text.Rewind(), "RewindTextFile");
  TagRecordWriter records;
  // The output is created only now, and never over the input itself.
  CheckIo(CreateTagRecordFile(output, width, records, &text.file()),
          "CreateTagRecordFile");

  std::uint64_t count = 0;
  while (!text.AtEnd()) {
    std::string_view line = text.ReadLineView();
    if (text.error() != IoCode::kOk) break;
    CountLine(count);
    CheckIo(WriteTagRecordFromBuffer(records, line), "WriteTagRecord");
  }
  if (text.error() != IoCode::kOk) {
    StopAfterReadError(records, text.error(), "ReadTextLine");
  }
  text.Close();
  CheckIo(CloseTagRecordFile(records), "CloseTagRecordFile");
  ReportLineCount(count);
}

void ConvertRecordsToText(const Str255& path) {
  Str255 output = OutputFileName(path, kTextFileExt);
  AnnounceConversion(path, output);
  TagRecordReader records;
  CheckIo(OpenTagRecordFile(path, records), "OpenTagRecordFile");
  TextFileWriter text;
  // Created before the header is read: a file too short for its header
  // record still leaves an empty text file.
  CheckIo(text.Create(output, &records.file), "CreateTextFile");
  LineWidth width = 0;
  if (IoCode code = ReadTagHeader(records, width); code != IoCode::kOk) {
    StopAfterReadError(text, code, "ReadTagHeader");
  }

  std::uint64_t count = 0;
  Str255 tag;  // one for the whole file: a fresh one per record costs time
  for (;;) {
    bool more = false;
    if (IoCode code = MoreTagRecords(records, more); code != IoCode::kOk) {
      StopAfterReadError(text, code, "MoreTagRecords");
    }
    if (!more) break;
    if (IoCode code = ReadTagRecord(records, tag); code != IoCode::kOk) {
      StopAfterReadError(text, code, "ReadTagRecord");
    }
    CountLine(count);
    CheckIo(text.WriteLine(tag.view()), "WriteTextLine");
  }
  CloseTagRecordFile(records);
  CheckIo(text.Close(), "CloseTextFile");
  ReportLineCount(count);
}
