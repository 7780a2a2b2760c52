#include "conv/program.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "conv/conversions.h"
#include "lib/platform/console.h"
#include "lib/platform/program.h"
#include "lib/support/options.h"
#include "tagrec/tagrec.h"

namespace {

// Attribute of the banner: yellow on black.
constexpr std::uint8_t kBannerAttr = 14;
// Attribute of everything after the banner: light grey on black.
constexpr std::uint8_t kMessageAttr = 7;

// Exit code of a finished conversion.
constexpr int kConvertedExitCode = 0;
// Exit code after the usage message.
constexpr int kUsageExitCode = 1;
// Exit code after --help or --version.
constexpr int kOptionExitCode = 0;

constexpr std::string_view kUsageLines[] = {
    "USAGE: VQ_CONV <filename>",
    "",
    "If filename has the extension .VQ_ it will be converted to a",
    "text file, if not it will be converted to a binary .VQ_ file",
};

// Writes the three banner lines in the banner attribute and switches to
// the message attribute.
void WriteBanner() {
  SetTextAttr(kBannerAttr);
  ConsoleWriteLine("Converter utility for Velmo v" VELMO_VERSION
                   ".  Convert randomtag textfiles to");
  ConsoleWriteLine("binary format and vice versa");
  ConsoleWriteLine();
  SetTextAttr(kMessageAttr);
}

// Writes the usage lines that follow the banner when no file is named.
void WriteUsage() {
  for (std::string_view line : kUsageLines) ConsoleWriteLine(line);
}

}  // namespace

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
