// The reports as RFC 4180 CSV in UTF-8 with CR LF: a header row of column
// names and one row per entry. Several reports are each preceded by "#
// NAME:SORT" and separated by an empty line. A text that a spreadsheet
// would run as a formula ("=...", "+...", "-...", "@...") has an apostrophe
// before it.
#pragma once

#include <cstddef>
#include <ostream>

#include "output/report_sink.h"

namespace vlx {

class CsvSink : public ReportSink {
 public:
  // named: each report is preceded by its name line (when several are
  // written).
  CsvSink(std::ostream& out, bool named);

  bool Show(const ReportTable& table) override;

 private:
  std::ostream& out_;
  bool named_;
  size_t shown_ = 0;
};

}  // namespace vlx
