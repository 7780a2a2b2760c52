// Fuzzes both conversions of the converter, byte for byte against models of
// the two file formats and of the converter's messages: good and damaged
// files, an input in another folder, an output name taken by a folder or
// by the input itself, a missing input, and outputs that outgrow a file
// size limit, each failure with its code, its step and the partial output.
//
// The conversions write their messages to the console. A fuzz target must
// write nothing to the terminal it was started from, so the process gives
// up its controlling terminal first; the console then is standard output,
// as for any run without a terminal, and standard output is pointed at a
// file in memory that each input reads back. libFuzzer reports on standard
// error, which stays where it was.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "conv/conversions.h"
#include "fuzz/support.h"
#include "lib/base/io_status.h"
#include "lib/base/str.h"
#include "lib/platform/console.h"
#include "lib/platform/posix/console_posix.h"
#include "testing/models.h"
#include "testing/open_files.h"

namespace {

constexpr std::uint64_t kBlock = 64 * 1024;  // both writers write in blocks of this size

[[noreturn]] void Quit(const char* message) {
  std::fprintf(stderr, "fuzz_conv: %s\n", message);
  std::exit(1);
}

// Leaves the controlling terminal, so that opening the console cannot reach
// it. Only a session leader would take its whole session along, so one
// stops here and asks to be started otherwise.
void LeaveTerminal() {
  int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) return;  // no terminal: nothing to leave
  const bool left = getsid(0) != getpid() && ioctl(tty, TIOCNOTTY) == 0;
  close(tty);
  if (!left || open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC) >= 0) {
    Quit("cannot leave the controlling terminal; run it from a shell or under setsid");
  }
}

void CaptureConsole() {
  LeaveTerminal();
  const int memory = memfd_create("console", MFD_CLOEXEC);
  if (memory < 0 || dup2(memory, STDOUT_FILENO) < 0) Quit("cannot point standard output at memory");
  close(memory);
  OpenConsole();
  if (ConsoleIsScreen()) Quit("the console is a terminal");
}

// What the console showed since the last call.
std::string TakeConsoleOutput() {
  ConsoleFlush();
  std::string shown;
  char buffer[4096];
  for (off_t at = 0;;) {
    ssize_t n = pread(STDOUT_FILENO, buffer, sizeof buffer, at);
    if (n <= 0) break;
    shown.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
  if (ftruncate(STDOUT_FILENO, 0) != 0 || lseek(STDOUT_FILENO, 0, SEEK_SET) != 0) {
    Quit("cannot empty the console's file");
  }
  return shown;
}

// What a conversion must do: its outcome, its messages, and the bytes of
// its output (none when there must be no output file).
struct Expected {
  IoStatus status;
  std::string console;
  bool has_output = true;
  std::string output;
};

// Where a writer that writes `units` (bytes of each line or record, in
// order, after `head` bytes) in blocks fails under `limit`: the unit whose
// bytes fill the block that crosses the limit (1 counts from the first), 0
// when that block is only written at the close, and -1 without failure.
std::int64_t FailingUnit(std::uint64_t head, const std::vector<std::uint64_t>& units,
                         std::uint64_t limit) {
  std::uint64_t total = head;
  for (std::uint64_t unit : units) total += unit;
  if (limit == 0 || total <= limit) return -1;
  const std::uint64_t lost_block_end = (limit / kBlock + 1) * kBlock;
  std::uint64_t done = head;
  for (std::size_t i = 0; i < units.size(); ++i) {
    done += units[i];
    if (done >= lost_block_end) return static_cast<std::int64_t>(i + 1);
  }
  return 0;
}

std::string Dots(std::uint64_t lines) { return std::string(lines / 100, '.'); }

std::string Converted(std::uint64_t lines) {
  return "\n" + std::to_string(lines) + " lines converted\n";
}

// The text to records conversion of `content` at `path` into `output`.
Expected TextToRecords(const std::string& path, const std::string& output, bool input_exists,
                       bool output_blocked, const std::string& content, std::uint64_t limit) {
  Expected e;
  if (!input_exists) {
    e.status = {path.starts_with("gone/") ? IoCode::kPathNotFound : IoCode::kFileNotFound,
                "OpenTextFile"};
    e.has_output = false;
    return e;
  }
  const std::vector<std::string> lines = model::TextLines(content);
  const std::size_t width = model::LongestLine(lines);
  e.console = "Searching for the longest line in " + path + ": " + std::to_string(width) +
              "\nConverting " + path + " to " + output + "\nPlease wait";
  if (output_blocked) {
    e.status = {IoCode::kAccessDenied, "CreateTagRecordFile"};
    e.has_output = false;
    return e;
  }
  const std::string records = model::RecordFile(width, lines);
  const std::vector<std::uint64_t> units(lines.size(), width + 1);
  const std::int64_t failing = FailingUnit(width + 1, units, limit);
  e.output = records.substr(0, failing < 0 ? records.size() : limit);
  if (failing < 0) {
    e.console += Dots(lines.size()) + Converted(lines.size());
  } else if (failing > 0) {
    e.console += Dots(static_cast<std::uint64_t>(failing));
    e.status = {IoCode::kWriteFault, "WriteTagRecord"};
  } else {
    e.console += Dots(lines.size());
    e.status = {IoCode::kWriteFault, "CloseTagRecordFile"};
  }
  return e;
}

// The records to text conversion of `content` at `path` into `output`.
Expected RecordsToText(const std::string& path, const std::string& output, bool input_exists,
                       bool output_blocked, const std::string& content, std::uint64_t limit) {
  Expected e;
  e.console = "Converting " + path + " to " + output + "\nPlease wait";
  if (!input_exists) {
    e.status = {path.starts_with("gone/") ? IoCode::kPathNotFound : IoCode::kFileNotFound,
                "OpenTagRecordFile"};
    e.has_output = false;
    return e;
  }
  if (output_blocked) {
    e.status = {IoCode::kAccessDenied, "CreateTextFile"};
    e.has_output = false;
    return e;
  }
  std::vector<std::string> tags;
  if (!model::RecordTags(content, tags)) {
    e.status = {IoCode::kReadFault, "ReadTagHeader"};
    return e;  // an empty output
  }
  const std::size_t record = std::size_t{static_cast<unsigned char>(content[0])} + 1;
  const bool cut = content.size() % record != 0;
  const std::string text = model::TextFile(tags);
  std::vector<std::uint64_t> units;  // each line and its CR LF
  for (const std::string& tag : tags) units.push_back(tag.size() + 2);
  const std::int64_t failing = FailingUnit(0, units, limit);
  e.output = failing < 0 ? text : text.substr(0, limit);
  if (failing > 0) {
    e.console += Dots(static_cast<std::uint64_t>(failing));
    e.status = {IoCode::kWriteFault, "WriteTextLine"};
  } else if (cut) {
    // The lines before the cut record reach the file all the same.
    e.console += Dots(tags.size());
    e.status = {IoCode::kReadFault, "ReadTagRecord"};
  } else if (failing == 0) {
    e.console += Dots(tags.size());
    e.status = {IoCode::kWriteFault, "CloseTextFile"};
  } else {
    e.console += Dots(tags.size()) + Converted(tags.size());
  }
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchDir(argc, argv);
  CaptureConsole();
  return 0;
}

// The input: a byte of flags (bit 0 the direction, bits 1-2 where the files
// are, bit 3 a file size limit, bits 4-6 how often the content repeats,
// bit 7 a variant of the placement), a byte for the limit, then the
// content of the input file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A write past the file size limit fails rather than ending the process.
  static const bool ignored = (std::signal(SIGXFSZ, SIG_IGN), true);
  (void)ignored;
  ByteReader input(data, size);
  const std::uint8_t flags = input.Byte();
  const std::uint8_t limit_choice = input.Byte();
  const std::string_view piece = input.Rest();
  std::string content;
  for (int i = 0; i < 1 << ((flags >> 4) & 7); ++i) content += piece;

  const bool to_text = flags & 1;
  const int placement = (flags >> 1) & 3;
  const bool variant = flags & 0x80;
  // Placement 0: in the current folder (missing with the variant); 1: in a
  // folder "sub" (the variant: in a folder that does not exist); 2: the
  // output's name is a folder; 3: the output is the input, by its name or
  // (the variant) through a link.
  std::string folder = placement == 1 ? (variant ? "gone/" : "sub/") : "";
  std::string input_name = to_text ? "in.VQ_" : "in.txt";
  const std::string output = to_text ? "in.TXT" : "in.VQ_";
  if (placement == 3 && !variant) input_name = output;
  const std::string path = folder + input_name;
  const bool input_exists = !((placement == 0 || placement == 1) && variant);
  const bool output_blocked = placement == 2 || placement == 3;

  // A fresh folder: the input, and what stands in the output's way.
  TakeConsoleOutput();
  EmptyFolder(ScratchDir());
  mkdir("sub", 0700);
  if (input_exists) WriteFileBytes(path, content);
  if (placement == 2) mkdir(output.c_str(), 0700);
  if (placement == 3 && variant) {
    FUZZ_CHECK(link(path.c_str(), output.c_str()) == 0, "cannot link the input to " + output);
  }

  // Under a limit of 64 KiB and more, which leaves room for libFuzzer's own
  // files should a check fail.
  const std::uint64_t limit = (flags & 8) ? kBlock + std::uint64_t{limit_choice} * 1024 : 0;
  const Expected expected =
      to_text ? RecordsToText(path, output, input_exists, output_blocked, content, limit)
              : TextToRecords(path, output, input_exists, output_blocked, content, limit);

  const OpenFilesWatch open_files;
  IoStatus status;
  {
    FileSizeLimit file_size_limit(limit);
    status = to_text ? ConvertRecordsToText(Str255(path)) : ConvertTextToRecords(Str255(path));
  }
  FUZZ_CHECK(open_files.LeftOpen().empty(), "files stayed open:\n" + open_files.LeftOpen());

  const std::string what = (to_text ? "records to text of " : "text to records of ") + path + " (" +
                           std::to_string(content.size()) + " bytes, limit " +
                           std::to_string(limit) + ")";
  FUZZ_CHECK(status == expected.status,
             what + ": " + Describe(status) + ", expected " + Describe(expected.status));
  const std::string console = TakeConsoleOutput();
  FUZZ_CHECK(console == expected.console, what + ": console\n  expected " +
                                              Quoted(expected.console) + "\n  actual   " +
                                              Quoted(console));

  std::string bytes;
  if (input_exists) {
    FUZZ_CHECK(ReadFileBytes(path, bytes) && bytes == content, what + ": the input changed");
  }
  struct stat info {};
  const bool output_is_file = stat(output.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  if (placement == 3) {  // the output is the input, which stays as it was
    FUZZ_CHECK(ReadFileBytes(output, bytes) && bytes == content, what + ": the input changed");
    return 0;
  }
  if (!expected.has_output) {
    FUZZ_CHECK(!output_is_file, what + ": an output was made");
    return 0;
  }
  FUZZ_CHECK(output_is_file && ReadFileBytes(output, bytes), what + ": no output " + output);
  FUZZ_CHECK(bytes == expected.output, what + ": output\n" + Difference(expected.output, bytes));
  if (!folder.empty()) {
    FUZZ_CHECK(stat((folder + output).c_str(), &info) != 0, what + ": output beside the input");
  }
  return 0;
}
