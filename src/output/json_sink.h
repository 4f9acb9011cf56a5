// The reports as one JSON document: the program, the period, the currency
// and the price of a unit, then per report its name, sort order and title,
// its rows, its subtotals and its total. Written as dump(2) would write the
// whole, each report as it comes.
#pragma once

#include <cstddef>
#include <ostream>

#include "output/report_sink.h"

namespace vlx {

class JsonSink : public ReportSink {
 public:
  // The document begins at once.
  JsonSink(std::ostream& out, const SinkContext& context);

  bool Show(const ReportTable& table) override;
  // Closes the list of reports and the document.
  bool Finish() override;

 private:
  std::ostream& out_;
  size_t shown_ = 0;
};

}  // namespace vlx
