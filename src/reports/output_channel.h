// The output channel that every report goes through, whatever the device:
// the report window and the wait between screen pages, the page header on
// printer and file, the column headings, the report output file, and the
// abort of printing. Report files are written in UTF-8 with LF and a line
// naming the report under the title, or in code page 437 with CR LF as the
// DOS program wrote them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "analysis/date_time.h"
#include "base/text.h"
#include "base/text_encoding.h"
#include "base/text_file.h"
#include "platform/text_screen.h"
#include "reports/column_layout.h"
#include "reports/report_rows.h"
#include "reports/screen_pages.h"
#include "ui/screen.h"

namespace vlx {

struct Ui;
struct PrinterState;
struct Configuration;
struct AnalysisTables;

// Where the reports go.
enum class ReportDevice : uint8_t { Printer, Screen, File };

constexpr size_t kReportLineMax = kLineLimit;
// The longest message that still fits the status line beside its margins.
constexpr size_t kStatusMessageMax = 76;

// Page lengths per device. A report's line counter starts at the first
// report row and a new page begins when it reaches the page length: 18
// lines on a screen page, 60 below the header on a printed page, and a
// file never gets a second page.
constexpr uint16_t kScreenLinesPerPage = 23;
constexpr uint16_t kPrinterLinesPerPage = 65;
constexpr uint16_t kFileLinesPerPage = 65535;
constexpr uint16_t kFirstReportRow = 5;

struct OutputChannel {
  ReportDevice OutputDevice = ReportDevice::Screen;
  uint16_t LinesPerPage = kScreenLinesPerPage;
  Text OutputFileName = "VLX.DAT";
  bool OutputFileOpen = false;
  bool AppendToOutputFile = true;
  Text ReportLine;
  bool PrintAborted = false;
  // The report output file; present while OutputFileOpen is set (a file
  // that could not be opened is present but not open).
  std::unique_ptr<TextFileWriter> ReportOutputFile;
  // Set once a failure of the output file has been told to the user, so
  // that it is told once per report and not for every line.
  bool OutputFileErrorShown = false;
  // How new report files and printouts that do not go to a printer device
  // are written (--encoding). A file appended to keeps its own encoding.
  TextEncoding Encoding = TextEncoding::Utf8;
  // The encoding of the open output file.
  TextEncoding FileEncoding = TextEncoding::Utf8;
  // The line under the title for the report under way (code page 437).
  Text ReportName;
  // The screen pages of the report under way that the user has seen.
  ScreenPages Pages;
  // The columns of the report under way (on the screen within its 80
  // columns); the set ones outside a report.
  ColumnLayout Layout;
  // The period the figures were read with, named under the title; while
  // nothing was read (Month 0) the configured one.
  CalendarDate FiguresBegin;
  CalendarDate FiguresEnd;
};

// What the channel operations work with: the state they read and write,
// held by reference, so that a context can be made where it is needed.
struct ReportContext {
  Ui& Screen;
  OutputChannel& Output;
  PrinterState& Printer;
  const Configuration& Config;
};

// The text shown while lines go to the printer.
Text PrinterWaitText();
// The message that tells that the output file cannot be written.
Text OutputFileErrorText(std::string_view fileName);

// "Mailboxenübersicht, sortiert nach Kosten, Zeitraum 01.01.1991 -
// 31.12.1991" (code page 437): the name, the sort order when there is one,
// and the period the figures were read with (the configured one while
// nothing was read).
Text ReportNameLine(const ReportDescriptor& descriptor, const Configuration& config, const OutputChannel& output);
// The same line for the period given.
Text ReportNameLine(const ReportDescriptor& descriptor, const CalendarDate& begin, const CalendarDate& end);

// Screen: clears the status line and draws the framed report window with
// the rule under the heading row. Every device: clears PrintAborted.
void OpenReportWindow(const ReportContext& report);
// Writes the headings of the set on row 3 (screen) or into the report line
// (printer, file) and then the page header.
void ShowColumnHeaders(const ReportContext& report, ColumnHeaderSet set);
// Ends the current report line: printer (with the abort question when the
// printer fails), file, or nothing more on the screen.
void EmitReportLine(const ReportContext& report);
// The line counter starts again at the first report row; the printer gets
// a new page with its header, the screen waits for a key and is cleared.
void NewPage(const ReportContext& report, ColumnHeaderSet set, uint16_t& lineCounter);
// Waits for a key, then clears the report rows; the headings stay.
void NextScreenPage(const ReportContext& report);
// File device only, when no file is open: appends to the output file or
// creates it anew. A new or empty file takes the chosen encoding, a file
// appended to keeps its own (code page 437 when it is no valid UTF-8).
void OpenOutputFile(const ReportContext& report);
// File device only, when a file is open: closes it.
void CloseOutputFile(const ReportContext& report);

// The steps every report takes around its lines.
// Draws the window and the headings; on the printer a printout begins
// first. False when printing was aborted, or when the printer could not be
// reached (said on the status line until a key is pressed).
bool StartReportOutput(const ReportContext& report, ColumnHeaderSet set, const ReportDescriptor& descriptor);
// After a line has been placed: emits it, counts it and starts a new page
// when the page is full. False when printing was aborted (the status line
// is then cleared, the printout is given up and the report must end at
// once).
bool NextReportLine(const ReportContext& report, ColumnHeaderSet set, uint16_t& lineCounter);
// After the total line has been placed: emits it and closes the output
// file or ends the printout (a printing command that failed is said on the
// status line until a key is pressed); the status line is cleared. False
// when printing was aborted.
bool FinishReport(const ReportContext& report);

// The whole report on the device: the window and headings, the rows with
// their pages, the end. The rows are gone through twice, once to measure
// the columns and once to show them; a screen page seen before is drawn
// again from its rows. False when printing was aborted or the printer
// could not be reached.
bool ShowReport(const ReportContext& report, const ReportTable& table);

// The report of the catalogue, sorted by the choice at the place, on the
// chosen device: the output file opened when it goes to a file, the rows
// prepared with the screen's wait message and sort counter, then shown.
void ShowCatalogReport(const ReportContext& report, const AnalysisTables& tables, ReportKind kind, size_t sortPlace);
// Places the fields of the row at the report row (the line counter), in
// their colours; a rule row draws its rule.
void PlaceRow(const ReportContext& report, const ReportRow& row, uint16_t lineCounter);

// Writes the text into the report: on the screen at its place, for the
// printer and the file into the report line at the column.
void ReportWriteAt(TextScreen& screen, OutputChannel& output, int column, int row, uint8_t fore, uint8_t back,
                   std::string_view text);
// A horizontal line of the style, on the screen or into the report line.
void ReportHLine(TextScreen& screen, OutputChannel& output, int fromColumn, int toColumn, int row, uint8_t fore,
                 uint8_t back, LineStyle style);

}  // namespace vlx
