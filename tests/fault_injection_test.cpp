// Every file and terminal call of a run failed in turn. For each scenario a
// good run is made first and its calls counted; then the program runs once
// for every call of every kind, that call failing with each error of its
// kind, and every run must end as the manual pages say for that call: by
// exiting, with the good run's ending or with the runtime error that names
// the failed step, the input unchanged, the output absent or a leading part
// of the good run's, and the terminal restored. What each run ended in is
// kept in docs/fault-injection.md, checked against it here; run
// `VELMO_WRITE_FAULT_TABLE=1 <build>/test_bin/fault_tests` to write it anew.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "testing/disk_state.h"
#include "testing/models.h"
#include "testing/temp_dir.h"
#include "tests/fault_run.h"
#include "tests/fault_table.h"

namespace {

// The kinds of call that are failed, in the order of the tables, each with
// the errors it fails with: what a full disk, a broken disk, a hung-up
// terminal, a process out of handles or rights, and a signal give.
const std::vector<std::pair<std::string, std::vector<int>>> kPlan = {
    {"open", {EMFILE, EACCES}}, {"read", {EIO, EINTR}}, {"write", {ENOSPC, EIO, EINTR}},
    {"close", {EIO}},           {"lseek", {EIO}},       {"fstat", {EIO}},
    {"ftruncate", {EIO}},       {"stat", {EACCES}},     {"tcgetattr", {EIO}},
    {"tcsetattr", {EIO}},       {"tcflush", {EIO}},     {"ioctl", {EIO}},
    {"poll", {EINTR, ENOMEM}},
};

// The code of a failed open follows its error: no handle left, or access
// denied.
constexpr int kOpenCode = -1;

int CodeOf(int code, int error) {
  if (code != kOpenCode) return code;
  return error == EMFILE ? 4 : 5;
}

// How a run whose call failed must end.
enum class Ending {
  kSame,         // as a good run, in every byte: the failure is made up for
  kUnharmed,     // as a good run, but what the console shows may differ
  kFails,        // with the runtime error of one of `failures`
  kOptionFails,  // with exit code 1 and a message on standard error
};

struct Failure {
  int code;  // or kOpenCode
  std::string step;
};

// What failing a call of `kind` on `object` must end in. "*" is any kind;
// an object without "#" is every open of that name.
struct Rule {
  std::string kind;
  std::string object;
  Ending ending;
  std::vector<Failure> failures = {};
};

Rule Same(std::string kind, std::string object) { return {kind, object, Ending::kSame}; }
Rule Unharmed(std::string kind, std::string object) { return {kind, object, Ending::kUnharmed}; }
Rule Fails(std::string kind, std::string object, std::vector<Failure> failures) {
  return {kind, object, Ending::kFails, failures};
}

struct Scenario {
  std::string name;
  Launch run;
  std::function<void(const TempDir&)> files;
  int exit_code = 0;   // of a good run
  std::string output;  // the file it writes; empty for none
  std::vector<Rule> rules;
};

// ---------------------------------------------------------------------------
// The scenarios

const std::vector<std::string> kTags = {"tag one", "tag 2", "three"};
const std::string kPrompt = " -- Press any key to continue";

// A failed write of the console loses what it held and nothing else; a
// console that cannot be opened is standard output; a terminal whose mode
// or size cannot be read or set is used as it is.
std::vector<Rule> ConsoleRules() {
  return {Unharmed("*", "terminal"), Unharmed("write", "stdout"), Unharmed("write", "stderr")};
}

// Adds the rules of the file a conversion writes and of the console.
std::vector<Rule> WithOutputRules(std::vector<Rule> rules, const std::string& output,
                                  const std::string& create, const std::string& write,
                                  const std::string& close) {
  const std::vector<Rule> more = {
      Fails("open", output, {{kOpenCode, create}}),
      Fails("fstat", output, {{5, create}}),
      Fails("write", output, {{101, write}, {101, close}}),
      Fails("close", output, {{101, close}}),
  };
  rules.insert(rules.end(), more.begin(), more.end());
  for (const Rule& rule : ConsoleRules()) rules.push_back(rule);
  return rules;
}

std::vector<Rule> TextToRecordsRules() {
  return WithOutputRules(
      {
          Fails("open", "FUN.TXT", {{kOpenCode, "OpenTextFile"}}),
          // Looked at when it is opened, and when the output is made, to
          // keep the output from being the input.
          Fails("fstat", "FUN.TXT", {{5, "OpenTextFile"}, {5, "CreateTagRecordFile"}}),
          Fails("read", "FUN.TXT", {{100, "ReadTextLine"}}),
          Fails("lseek", "FUN.TXT", {{100, "RewindTextFile"}}),
          Same("close", "FUN.TXT"),  // only read: nothing is lost
      },
      "FUN.VQ_", "CreateTagRecordFile", "WriteTagRecord", "CloseTagRecordFile");
}

std::vector<Rule> RecordsToTextRules() {
  return WithOutputRules(
      {
          Fails("open", "FUN.VQ_", {{kOpenCode, "OpenTagRecordFile"}}),
          Fails("fstat", "FUN.VQ_",
                {{5, "OpenTagRecordFile"}, {5, "CreateTextFile"}, {100, "MoreTagRecords"}}),
          Fails("read", "FUN.VQ_", {{100, "ReadTagHeader"}, {100, "ReadTagRecord"}}),
          Same("close", "FUN.VQ_"),
      },
      "FUN.TXT", "CreateTextFile", "WriteTextLine", "CloseTextFile");
}

std::vector<Rule> PreviewRules() {
  std::vector<Rule> rules = {
      // The first open only looks for signs of another system's text.
      Same("open", "t.tpl#1"), Same("fstat", "t.tpl#1"), Same("read", "t.tpl#1"),
      // A template that cannot be opened ends the preview with exit code 0.
      Unharmed("open", "t.tpl"), Unharmed("fstat", "t.tpl"),
      Fails("read", "t.tpl", {{100, "ReadTemplate"}}), Same("close", "t.tpl"),
      // A tag file the directory search does not find gives blanks.
      Unharmed("stat", "fox.txt"), Unharmed("stat", "one.VQ_"),
      Fails("open", "fox.txt", {{kOpenCode, "PickFromTextFile"}}),
      Fails("fstat", "fox.txt", {{5, "PickFromTextFile"}}),
      Fails("read", "fox.txt", {{100, "PickFromTextFile"}}),
      Fails("lseek", "fox.txt", {{100, "PickFromTextFile"}}), Same("close", "fox.txt"),
      Fails("open", "one.VQ_", {{kOpenCode, "OpenTagRecordFile"}}),
      Fails("fstat", "one.VQ_", {{5, "OpenTagRecordFile"}, {100, "CountTagRecords"}}),
      Fails("read", "one.VQ_", {{100, "ReadTagHeader"}, {100, "ReadTagRecord"}}),
      Fails("lseek", "one.VQ_", {{100, "SeekTagRecord"}}), Same("close", "one.VQ_")};
  for (const Rule& rule : ConsoleRules()) rules.push_back(rule);
  return rules;
}

Launch LaunchOf(std::string program, std::vector<std::string> args, bool terminal, int rows = 25,
                std::string key_prompt = "") {
  Launch launch;
  launch.program = std::move(program);
  launch.args = std::move(args);
  launch.terminal = terminal;
  launch.rows = rows;
  launch.key_prompt = std::move(key_prompt);
  return launch;
}

void TextFile(const TempDir& dir) { dir.Write("FUN.TXT", model::TextFile(kTags)); }
void TextFileAndOldOutput(const TempDir& dir) {
  TextFile(dir);
  dir.Write("FUN.VQ_", "old\r\n");
}
void RecordFile(const TempDir& dir) { dir.Write("FUN.VQ_", model::RecordFile(kTags)); }
void Template(const TempDir& dir) {
  dir.Write("t.tpl", "Dear @FN@,\r\n[@RW10fox.txt@]\r\n[@RR10@]\r\n<@RW00one.VQ_@>\r\n");
  dir.Write("fox.txt", "The quick brown fox\r\n");
  dir.Write("one.VQ_", model::RecordFile({"the only tag"}));
}
void Nothing(const TempDir&) {}

Scenario Conversion(std::string name, std::string input, bool terminal) {
  const bool to_records = input == "FUN.TXT";
  return {name,
          LaunchOf("VQ_CONV", {input}, terminal),
          to_records ? TextFile : RecordFile,
          0,
          to_records ? "FUN.VQ_" : "FUN.TXT",
          to_records ? TextToRecordsRules() : RecordsToTextRules()};
}

Scenario Preview(std::string name, bool terminal) {
  return {name,          LaunchOf("VQ_SHOW", {"t.tpl"}, terminal, 25, kPrompt), Template, 0, "",
          PreviewRules()};
}

Scenario SiteInfo(std::string name, int rows) {
  return {name, LaunchOf("SITEINFO", {}, true, rows), Nothing, 0, "", ConsoleRules()};
}

Scenario Help(std::string program) {
  return {program + " --help",
          LaunchOf(program, {"--help"}, false),
          Nothing,
          0,
          "",
          {{"write", "stdout", Ending::kOptionFails}}};
}

// ---------------------------------------------------------------------------
// The checks

// A good run: its calls, counted by kind, and the disk before and after.
struct Baseline {
  FaultRun run;
  DiskState before;
};

bool Matches(const Rule& rule, const std::string& kind, const std::string& object) {
  if (rule.kind != "*" && rule.kind != kind) return false;
  if (rule.object == object) return true;
  return rule.object.find('#') == std::string::npos && object.starts_with(rule.object + "#");
}

const Rule* RuleFor(const Scenario& s, const std::string& kind, const std::string& object) {
  for (const Rule& rule : s.rules) {
    if (Matches(rule, kind, object)) return &rule;
  }
  return nullptr;
}

std::string LastLine(const std::string& text) {
  if (text.empty()) return "";
  const std::size_t start = text.rfind('\n', text.size() - 2);
  return text.substr(start == std::string::npos ? 0 : start + 1);
}

// The step that the runtime error line names; empty without one.
std::string StepOf(const FaultRun& run) {
  const std::string line = LastLine(run.output);
  int code = 0;
  char step[64] = "";
  if (std::sscanf(line.c_str(), "Runtime error %d at %63[A-Za-z].", &code, step) != 2) return "";
  return step;
}

std::string ErrorLine(int code, const std::string& step) {
  char line[96];
  std::snprintf(line, sizeof line, "Runtime error %03d at %s.\n", code, step.c_str());
  return line;
}

std::string Bytes(const DiskState& disk, const std::string& name) {
  auto entry = disk.find(name);
  return entry == disk.end() ? "" : entry->second.substr(std::string("file ").size());
}

// What is left of the output file: absent, empty, whole or a leading part.
// True when an output file that was there before the run is as it was.
bool OldOutputKept(const Scenario& s, const Baseline& good, const FaultRun& run) {
  auto old = good.before.find(s.output);
  auto now = run.disk.find(s.output);
  return old != good.before.end() && now != run.disk.end() && old->second == now->second;
}

std::string OutputLeft(const Scenario& s, const Baseline& good, const FaultRun& run) {
  if (s.output.empty()) return "";
  if (!run.disk.contains(s.output)) return "absent";
  if (OldOutputKept(s, good, run)) return "the old one";
  const std::string left = Bytes(run.disk, s.output);
  const std::string whole = Bytes(good.run.disk, s.output);
  if (left == whole) return "whole";
  if (left.empty()) return "empty";
  return "first " + std::to_string(left.size()) + " of " + std::to_string(whole.size()) + " bytes";
}

Outcome OutcomeOf(const Scenario& s, const Baseline& good, const FaultRun& run) {
  const bool same_console =
      s.run.terminal ? run.terminal == good.run.terminal : run.output == good.run.output;
  return {run.exit_code, StepOf(run), same_console, OutputLeft(s, good, run)};
}

// The input as it was, and of the output nothing, a leading part of what a
// good run writes, or an old output of that name untouched.
void ExpectFilesKept(const Scenario& s, const Baseline& good, const FaultRun& run,
                     const std::string& what) {
  DiskState kept = run.disk;
  DiskState before = good.before;
  if (!s.output.empty() && kept.contains(s.output)) {
    const std::string left = Bytes(run.disk, s.output);
    EXPECT_TRUE(OldOutputKept(s, good, run) || Bytes(good.run.disk, s.output).starts_with(left))
        << what << ": " << s.output << " is no leading part of a good run's";
    kept.erase(s.output);
    before.erase(s.output);
  }
  EXPECT_TRUE(kept == before) << what << ": the input changed\n" << Describe(kept);
}

void ExpectSame(const Baseline& good, const FaultRun& run, const std::string& what) {
  EXPECT_EQ(run.exit_code, good.run.exit_code) << what;
  EXPECT_EQ(run.output, good.run.output) << what;
  EXPECT_EQ(run.errors, good.run.errors) << what;
  EXPECT_TRUE(run.terminal == good.run.terminal) << what << ": the terminal got other bytes";
  EXPECT_TRUE(run.disk == good.run.disk) << what << "\n" << Describe(run.disk);
  EXPECT_EQ(run.pending_input, 0) << what << ": typed bytes left for the shell";
}

void ExpectUnharmed(const Baseline& good, const FaultRun& run, const std::string& what) {
  EXPECT_EQ(run.exit_code, good.run.exit_code) << what;
  EXPECT_TRUE(run.disk == good.run.disk) << what << "\n" << Describe(run.disk);
  // No runtime error that a good run does not report.
  if (run.output.find("Runtime error") != std::string::npos) {
    EXPECT_EQ(LastLine(run.output), LastLine(good.run.output)) << what;
  }
}

void ExpectFails(const Scenario& s, const Baseline& good, const FaultRun& run, const Rule& rule,
                 int error, const std::string& what) {
  bool named = false;
  for (const Failure& f : rule.failures) {
    const int code = CodeOf(f.code, error);
    named = named || (run.exit_code == code && LastLine(run.output) == ErrorLine(code, f.step));
  }
  EXPECT_TRUE(named) << what << ": exit code " << run.exit_code << ", standard output\n"
                     << run.output;
  EXPECT_EQ(run.output.find("Runtime error"), run.output.rfind("Runtime error")) << what;
  ExpectFilesKept(s, good, run, what);
}

void ExpectOptionFails(const Baseline& good, const FaultRun& run, const std::string& what) {
  EXPECT_EQ(run.exit_code, 1) << what;
  EXPECT_NE(run.errors, "") << what << ": the failure is told on standard error";
  EXPECT_TRUE(good.run.output.starts_with(run.output)) << what;
}

// Echo, line mode and colours back as they were, unless the very call that
// would have put them back was the one that failed.
void ExpectTerminalRestored(const Scenario& s, const FaultRun& run, const std::string& what) {
  if (!s.run.terminal) return;
  if (!LastOfItsKindFailed(run, "tcsetattr", "terminal")) {
    EXPECT_TRUE(run.echo && run.canonical) << what << ": the terminal's mode is not restored";
  }
  if (!LastOfItsKindFailed(run, "write", "terminal")) {
    EXPECT_TRUE(run.colours_reset) << what << ": the terminal's colours are not reset";
  }
}

void ExpectEnding(const Scenario& s, const Baseline& good, const FaultRun& run, const Rule& rule,
                  int error, const std::string& what) {
  ASSERT_NE(run.exit_code, -1) << what << ": the program hung";
  ASSERT_LT(run.exit_code, 128) << what << ": a signal ended the program";
  ExpectTerminalRestored(s, run, what);
  // A call interrupted by a signal is made again.
  const Ending ending = error == EINTR ? Ending::kSame : rule.ending;
  switch (ending) {
    case Ending::kSame:
      return ExpectSame(good, run, what);
    case Ending::kUnharmed:
      return ExpectUnharmed(good, run, what);
    case Ending::kFails:
      return ExpectFails(s, good, run, rule, error, what);
    case Ending::kOptionFails:
      return ExpectOptionFails(good, run, what);
  }
}

// ---------------------------------------------------------------------------
// The sweep

std::string TablesFile() { return std::string(VELMO_SOURCE_DIR) + "/docs/fault-injection.md"; }

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The calls a good run makes, by kind: "open 3, read 4, ...".
std::string CallCounts(const FaultRun& run, std::map<std::string, int>& counts) {
  for (const LoggedCall& call : run.calls) ++counts[call.kind];
  std::string text;
  for (const auto& [kind, errors] : kPlan) {
    if (counts[kind] == 0) continue;
    text += (text.empty() ? "" : ", ") + ("`" + kind + "` ") + std::to_string(counts[kind]);
  }
  return text;
}

// Compares the scenario's section of the tables' file with `text`, or puts
// it there when asked to.
void ExpectSection(const Scenario& s, const std::string& text) {
  const std::string file = ReadFile(TablesFile());
  if (std::getenv("VELMO_WRITE_FAULT_TABLE") != nullptr) {
    std::ofstream(TablesFile(), std::ios::binary) << WithSection(file, s.name, text);
    return;
  }
  EXPECT_EQ(SectionOf(file, s.name), text)
      << TablesFile() << " does not tell how " << s.name
      << " ends; if the change is meant, write it anew with "
         "VELMO_WRITE_FAULT_TABLE=1 <build>/test_bin/fault_tests";
}

Baseline GoodRun(const Scenario& s) {
  Baseline good;
  TempDir dir;
  s.files(dir);
  good.before = Snapshot(dir);
  good.run = RunUnderFault(s.run, dir, nullptr);
  return good;
}

// Runs the scenario with `fault`, checks how it ended and notes that.
void FailOneCall(const Scenario& s, const Baseline& good, const Fault& fault, OutcomeTable& table) {
  const std::string what = s.name + ", " + fault.kind + " " + std::to_string(fault.nth) +
                           " failing with " + strerrorname_np(fault.error);
  TempDir dir;
  s.files(dir);
  const FaultRun run = RunUnderFault(s.run, dir, &fault);
  const LoggedCall* failed = InjectedCall(run);
  ASSERT_NE(failed, nullptr) << what << ": the call was not made; runs differ";
  const Rule* rule = RuleFor(s, fault.kind, failed->object);
  ASSERT_NE(rule, nullptr) << what << ": no rule for " << fault.kind << " on " << failed->object;
  ExpectEnding(s, good, run, *rule, fault.error, what + " on " + failed->object);
  table.Add(fault.kind, fault.nth, failed->object, fault.error, OutcomeOf(s, good, run));
}

// A good run, then one run for every call it made and every error of the
// call's kind, that call failing; the outcomes go to the scenario's table.
void Sweep(const Scenario& s) {
  const Baseline good = GoodRun(s);
  ASSERT_EQ(good.run.exit_code, s.exit_code) << s.name << ": a good run\n" << good.run.output;
  ExpectTerminalRestored(s, good.run, s.name + ": a good run");
  std::map<std::string, int> counts;
  const std::string count_text = CallCounts(good.run, counts);
  OutcomeTable table;
  std::vector<std::string> kinds;
  for (const auto& [kind, errors] : kPlan) {
    kinds.push_back(kind);
    for (int nth = 1; nth <= counts[kind]; ++nth) {
      for (int error : errors) FailOneCall(s, good, {kind, nth, error}, table);
    }
  }
  ExpectSection(s, "### " + s.name + "\n\nCalls of a good run: " + count_text + ".\n\n" +
                       table.Markdown(kinds, !s.output.empty()));
}

TEST(FaultInjectionTest, TextToRecordsOnATerminal) {
  Sweep(Conversion("VQ_CONV FUN.TXT on a terminal", "FUN.TXT", true));
}

TEST(FaultInjectionTest, TextToRecordsWithoutATerminal) {
  Sweep(Conversion("VQ_CONV FUN.TXT without a terminal", "FUN.TXT", false));
}

TEST(FaultInjectionTest, TextToRecordsOverAnOldOutput) {
  Scenario s = Conversion("VQ_CONV FUN.TXT over an old FUN.VQ_, on a terminal", "FUN.TXT", true);
  s.files = TextFileAndOldOutput;
  s.rules.insert(s.rules.begin(), Fails("ftruncate", "FUN.VQ_", {{5, "CreateTagRecordFile"}}));
  Sweep(s);
}

TEST(FaultInjectionTest, RecordsToTextOnATerminal) {
  Sweep(Conversion("VQ_CONV FUN.VQ_ on a terminal", "FUN.VQ_", true));
}

TEST(FaultInjectionTest, MissingInput) {
  Scenario s{"VQ_CONV NONE.TXT, a missing file, on a terminal",
             LaunchOf("VQ_CONV", {"NONE.TXT"}, true),
             Nothing,
             2,
             "",
             ConsoleRules()};
  s.rules.push_back(Fails("open", "NONE.TXT", {{kOpenCode, "OpenTextFile"}}));
  Sweep(s);
}

TEST(FaultInjectionTest, PreviewOnATerminal) {
  Sweep(Preview("VQ_SHOW t.tpl on a terminal", true));
}

TEST(FaultInjectionTest, PreviewWithoutATerminal) {
  Sweep(Preview("VQ_SHOW t.tpl without a terminal", false));
}

TEST(FaultInjectionTest, SiteInfoOnALargeTerminal) { Sweep(SiteInfo("SITEINFO on 80x50", 50)); }

TEST(FaultInjectionTest, SiteInfoOnASmallTerminal) { Sweep(SiteInfo("SITEINFO on 80x25", 25)); }

TEST(FaultInjectionTest, HelpOfVqShow) { Sweep(Help("VQ_SHOW")); }

TEST(FaultInjectionTest, HelpOfVqConv) { Sweep(Help("VQ_CONV")); }

TEST(FaultInjectionTest, HelpOfSiteInfo) { Sweep(Help("SITEINFO")); }

}  // namespace
