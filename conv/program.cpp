#include "conv/program.h"

#include <optional>

#include "conv/conversions.h"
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

void WriteUsage() {
  ConsoleWriteLine("USAGE: VQ_CONV <filename>");
  ConsoleWriteLine();
  ConsoleWriteLine("If filename has the extension .VQ_ it will be converted to a");
  ConsoleWriteLine("text file, if not it will be converted to a binary .VQ_ file");
}

int RunConverter(int argc, char** argv) {
  StartProgram();
  WriteBanner();
  std::optional<Str255> argument = FirstArgument(argc, argv);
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
