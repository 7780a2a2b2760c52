#ifndef TESTS_FAULT_TABLE_H_
#define TESTS_FAULT_TABLE_H_

// The outcome of every failed call of a scenario as a Markdown table, and
// the file of such tables (docs/fault-injection.md), one section for each
// scenario.

#include <map>
#include <string>
#include <utility>
#include <vector>

/// How a run with one failed call ended, as the table tells it.
struct Outcome {
  int exit_code = 0;
  std::string step;          // what the runtime error line names; empty without one
  bool same_console = true;  // the console showed what a good run shows
  std::string output;        // what is left of the output file; empty for none
  bool operator==(const Outcome&) const = default;
};

/// The outcomes of one scenario, gathered call by call.
class OutcomeTable {
 public:
  /// Notes that failing the `nth` call of `kind`, made on `object`, with
  /// the error number `error`, ended in `outcome`.
  void Add(const std::string& kind, int nth, const std::string& object, int error,
           const Outcome& outcome);

  /// The table: one row for each run of calls of a kind on one object, in
  /// `kinds` order, whose errors end alike; errors that end alike share a
  /// row. `with_output` adds the column of the output file.
  std::string Markdown(const std::vector<std::string>& kinds, bool with_output) const;

 private:
  struct Failed {
    std::string object;
    // Each distinct outcome with the errors that gave it.
    std::vector<std::pair<Outcome, std::vector<int>>> endings;
    bool operator==(const Failed&) const = default;
  };
  std::map<std::string, std::map<int, Failed>> calls_;  // kind, nth
};

/// The text of the section `name` of a file of tables; empty when it has
/// none.
std::string SectionOf(const std::string& file, const std::string& name);

/// The file with the section `name` holding `text`, put in place of the old
/// one, or added at the end.
std::string WithSection(const std::string& file, const std::string& name, const std::string& text);

#endif  // TESTS_FAULT_TABLE_H_
