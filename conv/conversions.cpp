#include "conv/conversions.h"

#include <cstdint>
#include <string>

#include "conv/locations.h"
#include "conv/textwriter.h"
#include "lib/platform/console.h"
#include "lib/platform/program.h"
#include "lib/support/fileutil.h"
#include "lib/support/textfile.h"
#include "lib/support/texthints.h"
#include "tagrec/tagrec.h"

namespace {

// A dot on the "Please wait" line stands for this many lines.
constexpr std::uint64_t kLinesPerDot = 100;

// Counts a converted line and puts a dot on the "Please wait" line for each
// full hundred. The dot is flushed at once, so the user sees it move.
void CountLine(std::uint64_t& count) {
  ++count;
  if (count % kLinesPerDot == 0) {
    ConsoleWrite(".");
    ConsoleFlush();
  }
}

// Ends the "Please wait" line and reports how many lines were converted.
void ReportLineCount(std::uint64_t count) {
  ConsoleWriteLine();
  ConsoleWriteLine(std::to_string(count) + " lines converted");
}

// Tells on standard error, in a line of its own below the banner, when the
// text looks written for another system than the one it is read as.
void WarnAboutText(const Str255& path, const TextHints& hints) {
  const std::string warnings = HintWarnings(kProgramName, path.view(), hints);
  if (warnings.empty()) return;
  ConsoleFlush();
  WriteStandardError(warnings);
}

void AnnounceConversion(const Str255& path, const Str255& output) {
  ConsoleWriteLine("Converting " + path.str() + " to " + output.str());
  ConsoleWrite("Please wait");
  ConsoleFlush();
}

// The second pass over the text: one record per line. The records written
// before a failure reach the file when the writer goes.
IoStatus WriteRecords(LineReader& text, TagRecordWriter& records, std::uint64_t& count) {
  while (!text.AtEnd()) {
    BufferedLine line = text.ReadLineView();
    if (text.error() != IoCode::kOk) break;
    CountLine(count);
    if (IoCode code = records.WriteTagRecord(line); code != IoCode::kOk) {
      return {code, kAtWriteTagRecord};
    }
  }
  return StatusAt(text.error(), kAtReadTextLine);
}

// One line of text per record, until the end of the records. The lines
// written before a failure reach the file when the writer goes.
IoStatus WriteLines(TagRecordReader& records, TextFileWriter& text, std::uint64_t& count) {
  Str255 tag;  // one for the whole file: a fresh one per record costs time
  for (;;) {
    bool more = false;
    if (IoCode code = records.MoreTagRecords(more); code != IoCode::kOk) {
      return {code, kAtMoreTagRecords};
    }
    if (!more) return {};
    if (IoCode code = records.ReadTagRecord(tag); code != IoCode::kOk) {
      return {code, kAtReadTagRecord};
    }
    CountLine(count);
    if (IoCode code = text.WriteLine(tag.view()); code != IoCode::kOk) {
      return {code, kAtWriteTextLine};
    }
  }
}

}  // namespace

Str255 OutputFileName(const Str255& path, std::string_view ext) {
  Str255 name = ExtractName(path);
  name += ext;
  return name;
}

IoStatus ConvertTextToRecords(const Str255& path) {
  LineReader text;
  if (IoCode code = text.Open(path); code != IoCode::kOk) {
    return {code, kAtOpenTextFile};
  }
  WarnAboutText(path, text.FirstBlockHints());
  ConsoleWrite("Searching for the longest line in " + path.str() + ": ");
  ConsoleFlush();
  // At most 255: longer lines are read as their first 255 bytes.
  const auto width = static_cast<LineWidth>(text.LongestLine());
  if (IoCode code = text.error(); code != IoCode::kOk) {
    return {code, kAtReadTextLine};
  }
  ConsoleWriteLine(std::to_string(width));

  const Str255 output = OutputFileName(path, kTagRecordFileExt);
  AnnounceConversion(path, output);
  if (IoCode code = text.Rewind(); code != IoCode::kOk) {
    return {code, kAtRewindTextFile};
  }
  TagRecordWriter records;
  // The output is created only now, and never over the input itself.
  if (IoCode code = records.CreateTagRecordFile(output, width, &text.file()); code != IoCode::kOk) {
    return {code, kAtCreateTagRecordFile};
  }
  std::uint64_t count = 0;
  if (IoStatus status = WriteRecords(text, records, count); !status.ok()) {
    return status;
  }
  text.Close();
  if (IoCode code = records.CloseTagRecordFile(); code != IoCode::kOk) {
    return {code, kAtCloseTagRecordFile};
  }
  ReportLineCount(count);
  return {};
}

IoStatus ConvertRecordsToText(const Str255& path) {
  const Str255 output = OutputFileName(path, kTextFileExt);
  AnnounceConversion(path, output);
  TagRecordReader records;
  if (IoCode code = records.OpenTagRecordFile(path); code != IoCode::kOk) {
    return {code, kAtOpenTagRecordFile};
  }
  TextFileWriter text;
  // Created before the header is read: a file too short for its header
  // record still leaves an empty text file.
  if (IoCode code = text.Create(output, &records.file()); code != IoCode::kOk) {
    return {code, kAtCreateTextFile};
  }
  LineWidth width = 0;
  if (IoCode code = records.ReadTagHeader(width); code != IoCode::kOk) {
    return {code, kAtReadTagHeader};
  }
  std::uint64_t count = 0;
  if (IoStatus status = WriteLines(records, text, count); !status.ok()) {
    return status;
  }
  records.CloseTagRecordFile();
  if (IoCode code = text.Close(); code != IoCode::kOk) {
    return {code, kAtCloseTextFile};
  }
  ReportLineCount(count);
  return {};
}
