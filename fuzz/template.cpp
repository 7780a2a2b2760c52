// Fuzzes the expansion of template lines: the macros, the random tags drawn
// from tag files of every kind (good, empty, header-only, damaged, a
// folder), and the failures that end a preview. A model of the template
// language predicts every expanded line; it replays the draws through the
// same random source, so only the number and range of the draws are
// assumed, never the generator.
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support.h"
#include "lib/base/io_status.h"
#include "lib/base/str.h"
#include "lib/platform/clock.h"
#include "lib/platform/random.h"
#include "show/expand.h"
#include "testing/models.h"
#include "testing/open_files.h"

namespace {

using namespace std::string_literals;

// What drawing from a name must give: a failure, or a tag out of `tags`
// (none: the empty tag, without a draw).
struct Draw {
  IoStatus failure;
  std::vector<std::string> tags;
};

struct TagFile {
  std::string name;
  std::string bytes;
  bool folder = false;
};

// The tag files of the scratch folder, written once.
const std::vector<TagFile>& TagFiles() {
  static const std::vector<TagFile> files = [] {
    std::string long_line;
    for (int i = 0; i < 40; ++i) long_line += "word" + std::to_string(i) + " ";
    const std::vector<std::string> text_tags = {
        "The quick brown fox jumps over the lazy dog",
        "  blanks around   ",
        "",
        "a",
        long_line,
        "tab\there and a line feed\ninside",
        "high \x81\x94\xFF and zero \0 bytes"s,
        "supercalifragilisticexpialidocious is a long word",
    };
    const std::vector<std::string> record_tags = {
        "Tag one", "", "a much longer tag than the others", "x y", "    "};
    std::vector<TagFile> list = {
        {"tags.txt", model::TextFile(text_tags)},
        {"one.txt", "the only tag\r\n"},
        {"lf.txt", "line feeds\nonly\nmake one line\n"},
        {"crz.txt", "first\r\nsecond\r\x1Athird\r\n"},
        {"bare.txt", "no line end at all"},
        {"empty.txt", ""},
        {"tags.VQ_", model::RecordFile(33, record_tags)},
        {"lower.vq_", model::RecordFile(5, {"abcdefgh", "ab", "abcd"})},
        {"head.VQ_", model::RecordFile(12, {})},
        {"zero.VQ_", model::RecordFile(0, {"a", "b", "c"})},
        {"part.VQ_", model::RecordFile(4, {"wxyz", "q"}) + "\x02xy"},
        {"odd.VQ_",
         "\x03\0\0\0\x07"
         "abc\x02xy\0"s},
        {"cut.VQ_",
         "\x32"
         "only ten!"s},
        {"empty.VQ_", ""},
        {"notes.vq_.txt", "the name decides\r\n"},
        {"folder", "", true},
        {"folder.VQ_", "", true},
    };
    for (const TagFile& file : list) {
      if (file.folder) {
        mkdir(ScratchPath(file.name).c_str(), 0755);
      } else {
        WriteFileBytes(ScratchPath(file.name), file.bytes);
      }
    }
    return list;
  }();
  return files;
}

// What a draw from the file `file` gives.
Draw DrawFromFile(const TagFile& file, bool record) {
  Draw draw;
  if (file.folder) {
    draw.failure = {IoCode::kAccessDenied, record ? "OpenTagRecordFile" : "PickFromTextFile"};
  } else if (!record) {
    draw.tags = model::TextLines(file.bytes);
  } else if (!model::RecordTags(file.bytes, draw.tags)) {
    draw.failure = {IoCode::kReadFault, "ReadTagHeader"};
  }
  return draw;
}

// What a draw from the tag file named `name` gives: a name that names no
// entry gives the empty tag; a name with wildcards that match an entry
// "exists" for the directory search, but opens no file.
Draw DrawFromName(const std::string& name) {
  const bool record = model::IsRecordFileName(name);
  if (name == "." || name == "..") return DrawFromFile({name, "", true}, record);
  for (const TagFile& file : TagFiles()) {
    if (file.name == name) return DrawFromFile(file, record);
  }
  Draw draw;
  if (name.find_first_of("*?") == std::string::npos || name.find('\0') != std::string::npos) {
    return draw;
  }
  const std::string pattern = name == "*.*" ? "*" : name;
  for (const TagFile& file : TagFiles()) {
    if (fnmatch(pattern.c_str(), file.name.c_str(), 0) == 0) {
      draw.failure = {IoCode::kFileNotFound, record ? "OpenTagRecordFile" : "PickFromTextFile"};
      break;
    }
  }
  return draw;
}

LocalTime g_now;
LocalTime FixedNow() { return g_now; }

constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The template language, as a user reads it in the manual.
class TemplateModel {
 public:
  std::string Expand(std::string_view line, IoStatus& failure) {
    std::string out;
    std::size_t p = 0;  // counts from 0 here
    while (p < line.size()) {
      if (line[p] != '@') {
        out += line[p++];
        continue;
      }
      if (p + 1 < line.size() && line[p + 1] == '@') {
        out += '@';
        p += 2;
        continue;
      }
      const std::string_view code = line.substr(p + 1, 4);
      const std::size_t at = p;
      p += 5;  // "@" and the code, unless the macro takes another length
      if (code.size() < 2) continue;
      std::string key;
      for (char c : code.substr(0, 2))
        key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
      const std::uint8_t width = model::StrToByte(code.substr(2));
      if (key == "RW") {
        const std::size_t start = std::min(at + 5, line.size());
        const std::size_t end = std::min(line.find('@', start), line.size());
        const std::string name(line.substr(start, end - start));
        p = end + 1;
        Draw draw = DrawFromName(name);
        if (!draw.failure.ok()) {
          failure = draw.failure;
          return out;
        }
        remainder_.clear();
        if (!draw.tags.empty()) remainder_ = draw.tags[RandomBelow(draw.tags.size())];
        out += Piece(width);
      } else if (key == "RR") {
        p = at + 6;
        out += Piece(width);
      } else if (key == "TC" || key == "DC" || key == "TR" || key == "DR") {
        std::string result;
        if (key == "TC") result = std::to_string(g_now.hour) + ":" + std::to_string(g_now.minute);
        if (key == "DC") {
          std::string year = std::to_string(g_now.year);
          result = std::string(kDayNames[g_now.day_of_week]) + " " + TwoDigits(g_now.day) + "." +
                   TwoDigits(g_now.month) + "." + (year.size() > 2 ? year.substr(2, 2) : "");
        }
        if (key == "TR") result = "hh:mm";
        if (key == "DR") result = "Dayname dd.mm.yy";
        p = at + result.size();
        out += result;
      } else if (key == "WN" || key == "FN") {
        p = at + 4;
        out += key == "WN" ? "First Last" : "First";
      }
    }
    return out.substr(0, 255);
  }

  const std::string& remainder() const { return remainder_; }

 private:
  std::string Piece(std::uint8_t width) {
    std::string piece;
    if (width == 0) {
      piece = remainder_;
      remainder_.clear();
    } else {
      std::string rest;
      model::WordWrap(remainder_, width, true, piece, rest);
      remainder_ = rest;
    }
    return piece;
  }

  std::string remainder_;
};

struct Expansion {
  std::vector<std::string> lines;
  IoStatus failure;
  std::string remainder;
};

// Expands the lines as a preview does, all sharing one context, until a
// failure ends it. No expansion may leave a file open.
Expansion ExpandAll(const std::vector<std::string>& lines, std::uint64_t seed) {
  SeedRandom(seed);
  Expansion result;
  ExpansionContext context;
  for (const std::string& line : lines) {
    const OpenFilesWatch open_files;
    Str255 expanded = ExpandTemplateLine(Str255(line), context);
    FUZZ_CHECK(open_files.LeftOpen().empty(),
               "files stayed open after expanding " + Quoted(line) + ":\n" + open_files.LeftOpen());
    result.lines.push_back(expanded.str());
    if (!context.failure.ok()) {
      result.failure = context.failure;
      break;
    }
  }
  result.remainder = context.TagRemainder.str();
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchDir(argc, argv);
  TagFiles();
  SetClockSource(FixedNow);
  return 0;
}

// The input: two bytes of seed, four of clock, then template lines, each
// ended by a carriage return as in a template file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  const std::uint64_t seed = input.Word();
  g_now.hour = input.Byte() % 24;
  g_now.minute = input.Byte() % 60;
  const std::uint8_t day = input.Byte();
  g_now.day = 1 + day % 31;
  g_now.day_of_week = day % 7;
  const std::uint8_t month = input.Byte();
  g_now.month = 1 + month % 12;
  g_now.year = 1980 + month % 120;

  std::vector<std::string> lines;
  std::string_view text = input.Rest();
  while (!text.empty()) {
    std::size_t end = text.find('\r');
    lines.emplace_back(text.substr(0, std::min<std::size_t>(end, 255)));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  // Names stay inside the scratch folder.
  for (const std::string& line : lines) {
    if (line.find('/') != std::string::npos) return -1;
  }

  const Expansion first = ExpandAll(lines, seed);
  const Expansion again = ExpandAll(lines, seed);
  FUZZ_CHECK(first.lines == again.lines && first.failure == again.failure &&
                 first.remainder == again.remainder,
             "the same template and seed expanded differently");

  SeedRandom(seed);
  TemplateModel expected;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    IoStatus failure;
    const std::string line = expected.Expand(lines[i], failure);
    if (!failure.ok()) {
      FUZZ_CHECK(i + 1 == first.lines.size() && first.failure == failure,
                 "line " + std::to_string(i + 1) + " " + Quoted(lines[i]) + ": expected failure " +
                     Describe(failure) + ", got " + Describe(first.failure) + " after " +
                     std::to_string(first.lines.size()) + " lines");
      return 0;
    }
    const bool failed_here = !first.failure.ok() && i + 1 == first.lines.size();
    FUZZ_CHECK(i < first.lines.size() && !failed_here,
               "line " + std::to_string(i + 1) + " " + Quoted(lines[i]) + ": unexpected failure " +
                   Describe(first.failure));
    FUZZ_CHECK(first.lines[i] == line, "line " + std::to_string(i + 1) + " " + Quoted(lines[i]) +
                                           "\n  expected " + Quoted(line) + "\n  actual   " +
                                           Quoted(first.lines[i]));
  }
  FUZZ_CHECK(first.failure.ok(), "unexpected failure " + Describe(first.failure));
  FUZZ_CHECK(first.remainder == expected.remainder(), "tag remainder: expected " +
                                                          Quoted(expected.remainder()) +
                                                          ", actual " + Quoted(first.remainder));
  return 0;
}
