/*
 * Gathers, for each kind of call and each count at which it was failed, the object it worked on
 * and each distinct outcome with the errors that led to it, then writes them as a Markdown table.
 * Add fills a map keyed by kind, then by nth, so rows come out by rising nth; Markdown walks the
 * kinds it is given and merges neighbouring entries that compare equal into one range. SectionOf
 * and WithSection read and replace the text between a scenario's start mark and the first end mark
 * after it, so each scenario keeps its own table in one shared file.
 */
#include "tests/fault_table.h"

#include <algorithm>
#include <cstring>

namespace {

std::string ErrorName(int error) {
  // A number the function has no name for gives null, and the number itself is shown instead.
  const char* name = strerrorname_np(error);
  return name != nullptr ? name : std::to_string(error);
}

std::string ErrorNames(const std::vector<int>& errors) {
  std::string names;
  // Each name after the first is preceded by ", "; an empty list gives an empty string.
  for (int error : errors) names += (names.empty() ? "" : ", ") + ErrorName(error);
  return names;
}

// The cells that an outcome fills, after those of the call and the error.
std::string Cells(const Outcome& outcome, bool with_output) {
  // The leading space and closing bar fit the row, which ends in "|" before these cells.
  std::string cells = " " + std::to_string(outcome.exit_code) + " | " + outcome.step + " | " +
                      (outcome.same_console ? "as ever" : "differs") + " |";
  if (with_output) cells += " " + outcome.output + " |";
  return cells;
}

std::string Calls(const std::string& kind, int first, int last) {
  std::string range = std::to_string(first);
  // First 3 and last 5 give "`read` 3-5"; a single call, first equal to last, gives "`read` 3".
  if (last != first) range += "-" + std::to_string(last);
  return "`" + kind + "` " + range;
}

std::string StartMark(const std::string& name) { return "<!-- scenario: " + name + " -->\n"; }

constexpr char kEndMark[] = "<!-- end of scenario -->\n";

}  // namespace

void OutcomeTable::Add(const std::string& kind, int nth, const std::string& object, int error,
                       const Outcome& outcome) {
  // The entry is made on first sight; a later Add for the same kind and nth overwrites the object
  // with its own.
  Failed& failed = calls_[kind][nth];
  failed.object = object;
  // Outcomes are compared as whole values, so an error joins an ending only when exit code, step,
  // console and output all match; endings keep the order they first appeared in.
  auto same = std::find_if(failed.endings.begin(), failed.endings.end(),
                           [&](const auto& ending) { return ending.first == outcome; });
  if (same == failed.endings.end()) {
    failed.endings.push_back({outcome, {error}});
  } else {
    same->second.push_back(error);
  }
}

std::string OutcomeTable::Markdown(const std::vector<std::string>& kinds, bool with_output) const {
  std::string table = "| call | on | error | exit | runtime error at | console |";
  table += with_output ? " output file |\n" : "\n";
  table += with_output ? "|---|---|---|---|---|---|---|\n" : "|---|---|---|---|---|---|\n";
  for (const std::string& kind : kinds) {
    auto of_kind = calls_.find(kind);
    if (of_kind == calls_.end()) continue;
    const auto& by_nth = of_kind->second;
    for (auto first = by_nth.begin(); first != by_nth.end();) {
      // Calls in a row that end alike share their rows.
      auto last = first;
      while (std::next(last) != by_nth.end() && std::next(last)->second == first->second) ++last;
      for (const auto& [outcome, errors] : first->second.endings) {
        table += "| " + Calls(kind, first->first, last->first) + " | " + first->second.object +
                 " | " + ErrorNames(errors) + " |" + Cells(outcome, with_output) + "\n";
      }
      // The next group starts after the last call merged into this one.
      first = std::next(last);
    }
  }
  return table;
}

std::string SectionOf(const std::string& file, const std::string& name) {
  const std::size_t start = file.find(StartMark(name));
  if (start == std::string::npos) return "";
  // The section's text lies after the start mark and before the end mark, neither included; a
  // start mark without an end mark after it gives an empty string.
  const std::size_t from = start + StartMark(name).size();
  const std::size_t end = file.find(kEndMark, from);
  return end == std::string::npos ? "" : file.substr(from, end - from);
}

std::string WithSection(const std::string& file, const std::string& name, const std::string& text) {
  const std::string section = StartMark(name) + text + kEndMark;
  const std::size_t start = file.find(StartMark(name));
  // When the start mark is absent, npos is carried on so that the section is appended.
  const std::size_t end = start == std::string::npos ? start : file.find(kEndMark, start);
  if (end == std::string::npos) return file + "\n" + section;
  // Everything before the start mark and after the end mark is kept as it was.
  return file.substr(0, start) + section + file.substr(end + std::strlen(kEndMark));
}
