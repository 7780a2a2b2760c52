#include "show/preview.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/platform/console.h"
#include "lib/platform/files.h"
#include "lib/platform/keys.h"
#include "lib/platform/program.h"
#include "lib/platform/random.h"
#include "lib/support/keyboard.h"
#include "lib/support/textfile.h"
#include "lib/support/texthints.h"
#include "show/expand.h"
#include "show/locations.h"

namespace {

// Attribute of the preview's own headings and prompt: yellow on black.
constexpr std::uint8_t kHeadingAttr = 14;
// Attribute of the listings: light grey on black.
constexpr std::uint8_t kListingAttr = 7;

// How a listing of the template ended.
struct Listing {
  // False when the template could not be opened: nothing was listed.
  bool opened = false;
  // A read of the template, or of a tag file while a line was expanded,
  // that failed; that line and the ones after it were not shown.
  IoStatus failure;
};

// Exit code of every ordinary end, a template that cannot be opened
// included: the preview then has nothing to show, which is no error.
constexpr int kExitCode = 0;

constexpr std::string_view kProgramName = "VQ_SHOW";
constexpr std::string_view kUsage = "USAGE: VQ_SHOW.EXE <tagfile>";
constexpr std::string_view kUsageLines[] = {kUsage};

// The preview ends quietly, exit code 0, where the template cannot be
// opened; one line on standard error tells a user who mistyped its name
// why. It follows what the console showed, which is sent first.
void WarnCannotOpen(const Str255& name) {
  ConsoleFlush();
  WriteStandardError(WarningLine(kProgramName, name.view(), "cannot open: " + OpenFailureReason()));
}

// Lists every line of the template through `transform`, which may leave a
// failure in `listing`; the line is then not shown. A read error of the
// template is a failure too: a listing cut short must not pass for the
// whole template.
template <typename Transform>
Listing ListTemplate(const Str255& name, bool blank_line_first, Transform transform) {
  Listing listing;
  LineReader reader;
  if (reader.Open(name) != IoCode::kOk) {
    WarnCannotOpen(name);
    return listing;
  }
  listing.opened = true;
  if (blank_line_first) ConsoleWriteLine();
  while (!reader.AtEnd()) {
    Str255 line = reader.ReadLine();
    if (reader.error() != IoCode::kOk) break;
    Str255 shown = transform(line, listing);
    if (!listing.failure.ok()) break;
    ConsoleWriteLine(shown.view());
  }
  if (listing.failure.ok()) listing.failure = StatusAt(reader.error(), kAtReadTemplate);
  return listing;
}

// Tells on standard error, before anything else, when the template looks
// written for another system than the one it is read as.
void WarnAboutTemplate(const Str255& name) {
  LineReader reader;
  if (reader.Open(name) != IoCode::kOk) return;
  WriteStandardError(HintWarnings(kProgramName, name.view(), reader.FirstBlockHints()));
}

// Lists the template file unchanged.
Listing ShowRawTemplate(const Str255& template_file_name) {
  return ListTemplate(template_file_name, false, [](const Str255& line, Listing&) { return line; });
}

// Lists the template file with every line expanded, all lines sharing one
// expansion context, after an empty line.
Listing ShowExpandedTemplate(const Str255& template_file_name) {
  ExpansionContext context;
  return ListTemplate(template_file_name, true, [&context](const Str255& line, Listing& listing) {
    Str255 expanded = ExpandTemplateLine(line, context);
    listing.failure = context.failure;
    return expanded;
  });
}

}  // namespace

int RunPreview(int argc, char** argv) {
  std::optional<Str255> argument = FirstArgument(argc, argv);
  if (auto exit_code = AnswerOption(argc, argument, kProgramName, kUsageLines)) return *exit_code;
  StartProgram();
  TurnEchoOff();
  if (!argument) {
    ConsoleWriteLine(kUsage);
    return kExitCode;
  }
  const Str255 template_file_name = *argument;
  SeedRandomFromClock();
  WarnAboutTemplate(template_file_name);

  SetTextAttr(kHeadingAttr);
  ConsoleWriteLine("Preview tag utility for Velmo v" VELMO_VERSION);
  ConsoleWriteLine("Showing tagfile BEFORE processing:");
  SetTextAttr(kListingAttr);
  ConsoleWriteLine();
  Listing raw = ShowRawTemplate(template_file_name);
  if (!raw.opened) return kExitCode;
  if (!raw.failure.ok()) return ReportRuntimeError(raw.failure);
  ConsoleWriteLine();

  SetTextAttr(kHeadingAttr);
  ConsoleWrite(" -- Press any key to continue");
  ConsoleFlush();
  WaitKey();
  // The heading is longer than the prompt and covers it completely.
  ConsoleReturnToColumn1();
  ConsoleWriteLine("Showing tagfile AFTER processing:");
  SetTextAttr(kListingAttr);
  Listing expanded = ShowExpandedTemplate(template_file_name);
  if (!expanded.failure.ok()) return ReportRuntimeError(expanded.failure);
  return kExitCode;
}
