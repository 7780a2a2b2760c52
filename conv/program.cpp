#include "conv/program.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "conv/conversions.h"
#include "lib/platform/console.h"
#include "lib/platform/program.h"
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
  if (auto exit_code = AnswerOption(argc, argument, kProgramName, kUsageLines)) return *exit_code;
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
