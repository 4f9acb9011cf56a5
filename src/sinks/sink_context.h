// What every sink of the command-line reports needs besides the rows: the
// period the figures were read with and the settings that shape the text.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>

#include "analysis/date_time.h"
#include "base/text.h"
#include "base/text_encoding.h"
#include "reports/report_rows.h"

namespace vlx {

struct SinkContext {
  CalendarDate PeriodBegin;
  CalendarDate PeriodEnd;
  Text Currency;  // code page 437, as configured
  double UnitCost = 0.0;
  TextEncoding Encoding = TextEncoding::Utf8;  // of the text form
  // The text form as the DOS program set its columns, never widened.
  bool Classic = false;
};

// What the reports wrote, for a terminal: every byte below the blank and
// DEL becomes a blank, but for the line ends the forms write themselves
// (LF, and CR directly before LF). Names from the log may hold control
// bytes (an escape sequence retitles the window or hides what follows);
// the text form in code page 437 passes them as the DOS file has them, the
// UTF-8 forms show them as glyphs. None of the forms writes a form feed.
std::string ShownOnTerminal(std::string_view output);

// The same as the reports are written: what goes into the buffer reaches
// out as ShownOnTerminal shows it, without the whole output being held.
// Finish (or the end of the buffer) passes on what is still held.
class TerminalTextBuffer : public std::streambuf {
 public:
  explicit TerminalTextBuffer(std::ostream& out) : out_(out) {}
  ~TerminalTextBuffer() override { Finish(); }
  void Finish();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;

 private:
  std::ostream& out_;
  bool carriageReturn_ = false;  // a CR that waits for the byte after it
};

// The reports as the output file holds them, one after the other: UTF-8
// with LF and the name line under the title, or code page 437 with CR LF
// as the DOS program wrote them. Written line by line as the rows come.
void WriteTextReports(std::ostream& out, std::span<const ReportTable> tables, const SinkContext& context);

// RFC 4180 CSV in UTF-8 with CR LF: a header row of column names and one
// row per entry; several reports are each preceded by "# NAME:SORT" and
// separated by an empty line. A text that a spreadsheet would run as a
// formula ("=...", "+...", "-...", "@...") has an apostrophe before it.
void WriteCsvReports(std::ostream& out, std::span<const ReportTable> tables, const SinkContext& context);

// One JSON document: the period, currency and unit cost, and per report
// its rows, subtotals and total.
void WriteJsonReports(std::ostream& out, std::span<const ReportTable> tables, const SinkContext& context);

// One self-contained HTML page in UTF-8, without scripts or other files: a
// header with the period, the currency and the price of a unit, each report
// as a table (entries, subtotals, total; the statistics' parts as header
// rows), and before the statistics SVG bar charts of the cost per month,
// the calls per hour and the cost per mailbox. mailboxCosts holds the
// overview's rows by cost for that last chart; it may be null when no
// statistics is among the tables.
void WriteHtmlReports(std::ostream& out, std::span<const ReportTable> tables, const SinkContext& context,
                      const ReportTable* mailboxCosts);

}  // namespace vlx
