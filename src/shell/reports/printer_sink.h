// The printer as a sink: each report a printout of pages of 60 lines, each
// page under the program's title with the page number, the line naming the
// report (in UTF-8 only), the rules and the column headings. A printer that
// stops taking a line asks whether to give the printout up; "Nein" sends
// the whole line again.
#pragma once

#include <string_view>

#include "domain/reports/report_text.h"
#include "output/report_sink.h"
#include "shell/reports/printer.h"
#include "ui/ui.h"

namespace vlx {

class PrinterSink : public ReportSink {
 public:
  // The context's encoding is the one chosen for report files, which a
  // printer file takes.
  PrinterSink(Ui& ui, PrinterState& printer, const SinkContext& context);

  // False when the printer could not be reached or the user gave the
  // printout up.
  bool Show(const ReportTable& table) override;

 private:
  void SendPageHeader(const ReportLines& lines, TextView nameLine);
  // Sends a line of the report until the printer takes it; false when the
  // user gives the printout up instead.
  bool SendRowLine(TextView line);
  // Ends the printout; a printing command that failed is said.
  void EndJob(bool cancelled);

  Ui& ui_;
  PrinterState& printer_;
  SinkContext context_;
};

}  // namespace vlx
