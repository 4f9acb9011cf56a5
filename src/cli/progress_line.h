// A line on standard error that tells how far a long run of the command
// line has got: "vlx: lese VL.USE ... 42 %". It appears only on a terminal
// and only once the run has taken longer than a second, is redrawn in
// place after a CR and is wiped (CR, blanks, CR) when the work ends, before
// anything else is said on standard error. A pipe or a file never sees it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "base/text_file.h"
#include "domain/reports/report_rows.h"

namespace vlx {

class ProgressLine {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // How long the run goes on before the line appears.
  static constexpr std::chrono::milliseconds kDelay{1000};
  // How often at most it is redrawn once it shows.
  static constexpr std::chrono::milliseconds kRedrawInterval{100};
  // The longest text of the work; longer ones keep their end.
  static constexpr size_t kWhatColumns = 50;

  // terminal: err is a terminal; without one the line never shows. The
  // second of patience begins now.
  ProgressLine(std::ostream& err, bool terminal, Clock clock = std::chrono::steady_clock::now);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // The work now going on, e.g. "lese VL.USE"; shown at the next update.
  void Begin(std::string_view what);
  // done of total: the percentage (none while total is 0).
  void Update(uint64_t done, uint64_t total);
  // A number that counts up, e.g. the pass of a sort.
  void Count(uint64_t n);
  // The work has ended: a line shown is wiped.
  void End();
  bool Visible() const { return visible_; }

 private:
  void Show(const std::string& detail);

  std::ostream& err_;
  bool terminal_;
  Clock clock_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point drawn_;
  std::string what_;
  std::string shown_;  // the text on the terminal, while visible_
  bool visible_ = false;
};

// True when err is the program's standard error and that is a terminal; a
// test's string stream never is.
bool StandardErrorIsTerminal(const std::ostream& err);

// The reading of the usage logs on a progress line: the bytes read of all
// logs together. The reader counts those of the file it has open; a new
// file is told by its identity or by a count that went down.
class LogReadingProgress {
 public:
  // Looks at the reader once in this many lines.
  static constexpr unsigned kLinesPerLook = 256;

  LogReadingProgress(ProgressLine& line, const TextFileReader& reader, const std::vector<Text>& logs);
  // A line of the logs has been read.
  void LineDone() {
    if (++lines_ % kLinesPerLook == 0) Look();
  }

 private:
  void Look();

  ProgressLine& line_;
  const TextFileReader& reader_;
  std::vector<Text> logs_;
  std::vector<uint64_t> sizes_;
  uint64_t total_ = 0;
  uint64_t before_ = 0;  // bytes of the logs before the current one
  size_t current_ = 0;
  ReadRecord last_;
  uint64_t lines_ = 0;
};

// The preparation of the reports on a progress line: the counter of each
// pass of a sort.
class ReportProgressLine : public ReportProgress {
 public:
  explicit ReportProgressLine(ProgressLine& line) : line_(line) {}
  void PleaseWait() override { line_.Count(0); }
  void Counter(uint16_t pass) override { line_.Count(pass); }

 private:
  ProgressLine& line_;
};

}  // namespace vlx
