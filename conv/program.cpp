#include "conv/program.h"

#include <optional>
#include <string>
#include <string_view>

#include "conv/conversions.h"
#include "lib/support/options.h"
#include "lib/platform/console.h"
#include "lib/platform/program.h"
#include "tagrec/tagrec.h"

void WriteBanner() {
  SetTextAttr(kBannerAttr);
  ConsoleWriteLine("Converter utility for Velmo v0.91.  Convert randomtag textfiles to");
  ConsoleWriteLine("binary format and vice versa");
  ConsoleWriteLine();
  SetTextAttr(kMessageAttr);
}

namespace {

constexpr std::string_view kUsageLines[] = {
    "USAGE: VQ_CONV <filename>",
    "",
    "If filename has the extension .VQ_ it will be converted to a",
    "text file, if not it will be converted to a binary .VQ_ file",
};

}  // namespace

void WriteUsage() {
  for (std::string_view line : kUsageLines) ConsoleWriteLine(line);
}

int RunConverter(int argc, char** argv) {
  std::optional<Str255> argument = FirstArgument(argc, argv);
  if (auto answer = AnswerToOption(argc, argument, kProgramName, kUsageLines)) {
    WriteStandardOutput(*answer);
    return kOptionExitCode;
  }
  StartProgram();
  WriteBanner();
  if (!argument) {
    WriteUsage();
    return kUsageExitCode;
  }
  IoStatus status = IsTagRecordFileName(*argument) ? ConvertRecordsToText(*argument)
                                                   : ConvertTextToRecords(*argument);
  if (!status.ok()) return ReportRuntimeError(status);
  ConsoleWriteLine();
  ConsoleWriteLine("Finished");
  return kConvertedExitCode;
}
