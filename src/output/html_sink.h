// The reports as one self-contained HTML page in UTF-8, without scripts or
// other files: a header with the period, the currency and the price of a
// unit, each report as a table (entries, subtotals, total; the statistics'
// parts as header rows), and before the statistics SVG bar charts of the
// cost per month, the calls per hour and the cost per mailbox.
#pragma once

#include <ostream>

#include "output/report_sink.h"

namespace vlx {

class HtmlSink : public ReportSink {
 public:
  // The page begins at once. mailboxCosts holds the overview's rows by
  // cost for the chart of the cost per mailbox; it may be null when no
  // statistics is among the reports, and must last as long as the sink.
  HtmlSink(std::ostream& out, const SinkContext& context, const ReportTable* mailboxCosts);

  bool Show(const ReportTable& table) override;
  // Closes the page.
  bool Finish() override;

 private:
  std::ostream& out_;
  SinkContext context_;
  const ReportTable* mailboxCosts_;
};

}  // namespace vlx
