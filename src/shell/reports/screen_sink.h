// The screen as a sink: the framed report window with the column headings,
// the rows in the colours of the scheme, pages of 18 rows with a wait
// between them (PgUp and Home show the pages seen again, Esc ends the
// report), and a wait on the last page of a report of more than one. A
// report whose figures outgrow their columns stays inside the window.
#pragma once

#include "base/text.h"
#include "domain/reports/column_layout.h"
#include "output/report_sink.h"
#include "ui/ui.h"

namespace vlx {

// The rows of the report window that the report's rows take.
constexpr int kFirstReportRow = 5;
constexpr int kLastReportRow = 22;

class ScreenSink : public ReportSink {
 public:
  // currency: for the headings that name it; classic: the columns as they
  // are set, never widened.
  ScreenSink(Ui& ui, TextView currency, bool classic);

  // False when Esc ended the report between two pages.
  bool Show(const ReportTable& table) override;

 private:
  void DrawWindow();
  void WriteHeadings(ColumnHeaderSet set, const ColumnLayout& layout);
  void PlaceRow(const ReportRow& row, int screenRow, const ColumnLayout& layout);
  void ClearRows();

  Ui& ui_;
  Text currency_;
  bool classic_;
};

}  // namespace vlx
