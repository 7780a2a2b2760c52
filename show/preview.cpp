#include "show/preview.h"

#include "lib/keyboard.h"
#include "lib/platform/console.h"
#include "lib/platform/program.h"
#include "lib/platform/random.h"
#include "lib/platform/terminal.h"
#include "lib/textfile.h"
#include "show/expand.h"

namespace {

// Lists every line of the template through `transform`. A template that
// cannot be opened ends the run, with exit code 0: the preview has nothing
// to show, which is no error of the preview. A read error ends the listing
// as if the file ended there, without the line whose reading failed.
template <typename Transform>
void ListTemplate(const Str255& name, bool blank_line_first, Transform transform) {
  LineReader reader;
  if (reader.Open(name) != IoCode::kOk) EndProgram(0);
  if (blank_line_first) ConsoleWriteLine();
  while (!reader.AtEnd()) {
    Str255 line = reader.ReadLine();
    if (reader.error() != IoCode::kOk) break;
    ConsoleWriteLine(transform(line).view());
  }
}

}  // namespace

void ShowRawTemplate(const Str255& template_file_name) {
  ListTemplate(template_file_name, false, [](const Str255& line) { return line; });
}

void ShowExpandedTemplate(const Str255& template_file_name) {
  ExpansionContext context;
  ListTemplate(template_file_name, true, [&context](const Str255& line) {
    return ExpandTemplateLine(line, context);
  });
}

int RunPreview(int argc, char** argv) {
  StartProgram();
  TerminalEchoOff();
  std::optional<Str255> argument = FirstArgument(argc, argv);
  if (!argument) {
    ConsoleWriteLine("USAGE: VQ_SHOW.EXE <tagfile>");
    return 0;
  }
  const Str255 template_file_name = *argument;
  SeedRandomFromClock();

  SetTextAttr(kHeadingAttr);
  ConsoleWriteLine("Preview tag utility for Velmo v0.91");
  ConsoleWriteLine("Showing tagfile BEFORE processing:");
  SetTextAttr(kListingAttr);
  ConsoleWriteLine();
  ShowRawTemplate(template_file_name);
  ConsoleWriteLine();

  SetTextAttr(kHeadingAttr);
  ConsoleWrite(" -- Press any key to continue");
  ConsoleFlush();
  WaitKey();
  // The heading is longer than the prompt and covers it completely.
  ConsoleReturnToColumn1();
  ConsoleWriteLine("Showing tagfile AFTER processing:");
  SetTextAttr(kListingAttr);
  ShowExpandedTemplate(template_file_name);
  return 0;
}
