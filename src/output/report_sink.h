// Where reports go: the screen, the printer and the output file of the
// program, and the text, CSV, JSON and HTML of the command line. A sink
// takes the rows of each report and shows them its own way. The choice of
// the output makes one sink; everything after it goes through this
// interface and knows no device.
#pragma once

#include "base/text.h"
#include "base/text_encoding.h"
#include "domain/analysis/date_time.h"
#include "domain/reports/report_rows.h"

namespace vlx {

class ReportSink {
 public:
  ReportSink() = default;
  virtual ~ReportSink() = default;
  ReportSink(const ReportSink&) = delete;
  ReportSink& operator=(const ReportSink&) = delete;

  // Shows the report. False when the output was given up: the user ended
  // it (Esc between screen pages, "Ja" to the printer's question), the
  // printer could not be reached, or the stream failed. Nothing more should
  // be shown then; what the user must know has been said, but for a
  // stream, whose failure its writer sees.
  virtual bool Show(const ReportTable& table) = 0;
  // After the last report: closes what the reports began (a JSON document,
  // an HTML page). False when the stream failed.
  virtual bool Finish() { return true; }
};

// What the sinks need besides the rows: the period the figures were read
// with, and the settings that shape the text.
struct SinkContext {
  CalendarDate PeriodBegin;
  CalendarDate PeriodEnd;
  Text Currency;  // code page 437, as configured
  double UnitCost = 0.0;
  TextEncoding Encoding = TextEncoding::Utf8;  // of the text form
  // The text form as the DOS program set its columns, never widened.
  bool Classic = false;
};

}  // namespace vlx
