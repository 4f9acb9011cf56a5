/*
 * Takes a report from its prepared rows to the screen window, the printer or a text file.
 * ShowReport drives the run: it measures the columns, lets StartReportOutput draw window and
 * headings, places the rows with PlaceRow, ends each but the last with NextReportLine and leaves
 * the last to FinishReport. On the screen cells are drawn at once; for printer and file they
 * gather in the shared ReportLine until EmitReportLine sends it. Giving up travels through
 * PrintAborted, so a caller has to stop once a step returns false. An output file has to be opened
 * before the report starts.
 */
#include "reports/output_channel.h"

#include <algorithm>
#include <array>

#include "analysis/date_time.h"
#include "base/cp437.h"
#include "base/version.h"
#include "config/configuration.h"
#include "reports/printer.h"
#include "reports/report_catalog.h"
#include "reports/report_format.h"
#include "reports/report_text.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

// Headings, rule and report rows share the window: rows 5 to 22 hold the 18 lines of a page.
// kScreenLinesPerPage is 23, one past the last row, so these values have to change together.
constexpr int kHeadingRow = 3;
constexpr int kRuleRow = 4;
constexpr int kLastReportRow = 22;
// A shorter title is padded to this width, so "SEITE " begins in column 69 and the page number in
// column 75.
constexpr size_t kTitleWidth = 68;
// The online time of the call list is always brown, whatever the colour
// scheme says.
constexpr uint8_t kBrown = 6;

uint8_t ColourOf(const ColourScheme& colours, CellColour colour) {
  switch (colour) {
    case CellColour::Normal:
      return colours.OutputNormal;
    case CellColour::Colour1:
      return colours.OutputColour1;
    case CellColour::Colour2:
      return colours.OutputColour2;
    case CellColour::Colour3:
      return colours.OutputColour3;
    case CellColour::Colour4:
      return colours.OutputColour4;
    case CellColour::Brown:
      return kBrown;
  }
  // Reached only by a value outside the enumeration, since each named colour returns above.
  return colours.OutputNormal;
}

void WriteHeadings(const ReportContext& report, ColumnHeaderSet set) {
  const ColourScheme& colours = report.Screen.Colours;
  const ColumnLayout& layout = report.Output.Layout;
  const std::span<const ColumnHeading> headings = HeadingsOf(set);
  for (size_t i = 0; i < headings.size(); ++i) {
    Text text = headings[i].Label;
    if (headings[i].WithCurrency) text += report.Config.CurrencySymbol;
    const int column = layout.Place(headings[i].Column);
    if (layout.Widened()) {
      // Inside the window, and clear of the next heading where a name
      // column gave up room.
      if (column > kRightmostColumn) continue;
      // The cut leaves one blank before the next heading: with this one at column 40 and the next
      // at 50, end is 48 and nine characters stay. The lower bound of 0 matters because a negative
      // length cast to size_t would become huge and leave the text uncut.
      int end = kRightmostColumn;
      if (i + 1 < headings.size()) end = std::min(end, layout.Place(headings[i + 1].Column) - 2);
      text.resize(std::min(text.size(), static_cast<size_t>(std::max(end - column + 1, 0))));
    }
    WriteAt(report.Screen.Screen, column, kHeadingRow, colours.OutputNormal, colours.OutputBack, text);
  }
}

// Tells the user, once per report, that the output file cannot be written.
// The report itself goes on.
void TellOutputFileError(const ReportContext& report) {
  OutputChannel& output = report.Output;
  if (output.OutputFileErrorShown) return;
  output.OutputFileErrorShown = true;
  ShowMessageUntilKey(report.Screen, OutputFileErrorText(output.OutputFileName));
}

// Without a writer nothing is written and the failure is told at once. In UTF-8 the line end is a
// separate write, skipped when the text itself failed; WriteLine adds its own.
void WriteOutputFileLine(const ReportContext& report, std::string_view line) {
  TextFileWriter* file = report.Output.ReportOutputFile.get();
  bool written = file != nullptr;
  if (written && report.Output.FileEncoding == TextEncoding::Utf8) {
    // The glyphs the screen shows, a control byte from the data included.
    written = file->Write(Utf8OfCp437(line, false)) && file->Write("\n");
  } else if (written) {
    written = file->WriteLine(line);
  }
  if (!written) TellOutputFileError(report);
}

// Expects the headings in ReportLine already: the flush between the two rules sends them and
// empties the line. PrinterNewPage comes first because it raises the page number that the title
// line shows.
void PrinterPageHeader(const ReportContext& report) {
  PrinterState& printer = report.Printer;
  Platform& machine = report.Screen.Machine;
  PrinterNewPage(printer, machine);
  PrinterPutString(printer, machine,
                   PadRight(ProgramTitle(), kTitleWidth) + "SEITE " + DecimalText(printer.PageNumber));
  PrinterEndLine(printer, machine);
  if (printer.Encoding == TextEncoding::Utf8) {
    PrinterPutString(printer, machine, report.Output.ReportName);
    PrinterEndLine(printer, machine);
  }
  const int extra = report.Output.Layout.Extra();
  PrinterPutString(printer, machine, ReportRule(LineStyle::Double, extra));
  PrinterEndLine(printer, machine);
  PrinterFlushLine(printer, machine, report.Output);
  PrinterPutString(printer, machine, ReportRule(LineStyle::Single, extra));
  PrinterEndLine(printer, machine);
}

void FilePageHeader(const ReportContext& report, ColumnHeaderSet set) {
  const OutputChannel& output = report.Output;
  // Only a UTF-8 file gets the report's name; otherwise an empty text is handed on in its place.
  const Text nameLine = output.FileEncoding == TextEncoding::Utf8 ? output.ReportName : Text();
  for (const Text& line : FileHeaderLines(set, report.Config.CurrencySymbol, nameLine, output.Layout)) {
    WriteOutputFileLine(report, line);
  }
}

// Begins a printout on the printer device; false, after saying why, when
// the printer cannot be reached.
bool BeginPrinterOutput(const ReportContext& report) {
  // The other devices have no printout to begin and count as a success, so StartReportOutput can
  // call this for each device.
  if (report.Output.OutputDevice != ReportDevice::Printer) return true;
  const Text fault = BeginPrintout(report.Printer, report.Screen.Machine, report.Output.Encoding);
  if (fault.empty()) return true;
  ShowMessageUntilKey(report.Screen, fault);
  return false;
}

// Ends the printout under way; a command that failed is said.
void EndPrinterOutput(const ReportContext& report, bool cancelled) {
  const Text failure = EndPrintout(report.Printer, report.Screen.Machine, cancelled);
  if (!failure.empty()) ShowMessageUntilKey(report.Screen, failure);
}

// Sends the report line to the printer until the printer takes it or the
// user gives up. A retry sends the whole line again, so that nothing is
// missing from the printout.
void PrinterEmitLine(const ReportContext& report) {
  PrinterState& printer = report.Printer;
  OutputChannel& output = report.Output;
  const Text waitText = PrinterWaitText();
  // PrinterFlushLine empties ReportLine even when the printer refuses it, so a copy is kept for
  // the retry.
  const Text line = output.ReportLine;
  for (;;) {
    // The wait text is drawn only when it is not the current message. The first line shows it and
    // the following ones leave the status line alone; after a fault such as "Drucker hat kein
    // Papier" the message differs again, so a retry that succeeds replaces the question on the
    // screen.
    const bool newlyShown = printer.PrinterMessage != waitText;
    if (newlyShown) printer.PrinterMessage = waitText;
    PrinterFlushLine(printer, report.Screen.Machine, output);
    if (printer.PrinterReady) {
      if (newlyShown) ShowStatus(report.Screen, waitText);
      return;
    }
    // Yes gives the report up, and the callers learn of it through PrintAborted. No puts the saved
    // line back and goes round again, with no limit on the number of tries.
    ShowStatus(report.Screen, printer.PrinterMessage + " : Ausdruck abbrechen ?");
    if (AskYesNo(report.Screen)) {
      output.PrintAborted = true;
      return;
    }
    output.ReportLine = line;
  }
}

}  // namespace

Text ReportNameLine(const ReportDescriptor& descriptor, const Configuration& config, const OutputChannel& output) {
  // Month 0 marks that no figures were read. Both dates then come from the configuration, so the
  // two sources are never mixed in one period.
  const bool read = output.FiguresBegin.Month != 0;
  return ReportNameLine(descriptor, read ? output.FiguresBegin : config.PeriodBegin,
                        read ? output.FiguresEnd : config.PeriodEnd);
}

Text ReportNameLine(const ReportDescriptor& descriptor, const CalendarDate& begin, const CalendarDate& end) {
  return Cp437(ReportTitle(descriptor)) + ", Zeitraum " + FormatDateLong(begin) + " - " + FormatDateLong(end);
}

Text PrinterWaitText() { return "bitte warten ...  Drucker läuft"_cp; }

Text OutputFileErrorText(std::string_view fileName) {
  const std::string_view before = "Ausgabedatei ";
  const std::string_view after = " kann nicht geschrieben werden !";
  // The fixed parts take 13 and 32 of the 76 characters, which leaves 31 for the name. A name of
  // 40 characters is cut to "..." and its last 28, so the message is exactly 76 long.
  const size_t room = kStatusMessageMax - before.size() - after.size();
  Text name(fileName);
  // A long name keeps its end, where the file's own name stands.
  if (name.size() > room) name = "..." + name.substr(name.size() - (room - 3));
  return Text(before) + name + Text(after);
}

void OpenReportWindow(const ReportContext& report) {
  Ui& ui = report.Screen;
  if (report.Output.OutputDevice == ReportDevice::Screen) {
    const uint8_t fore = ui.Colours.OutputNormal;
    const uint8_t back = ui.Colours.OutputBack;
    ClearStatus(ui);
    DrawWorkAreaFrame(ui.Screen, fore, back);
    // The rule covers columns 2 to 79 only; the two edge columns belong to the frame and get their
    // junctions below.
    DrawHLine(ui.Screen, 2, kScreenColumns - 1, kRuleRow, fore, back, LineStyle::Single);
    // The rule joins the frame: a junction opening right at the left edge,
    // opening left at the right edge.
    PutCell(ui.Screen, 1, kRuleRow, BoxPiece(kJunctionRight, LineStyle::Single, LineStyle::Single), fore, back);
    PutCell(ui.Screen, kScreenColumns, kRuleRow, BoxPiece(kJunctionLeft, LineStyle::Single, LineStyle::Single), fore,
            back);
    // The frame's top line may have held the period (24 rows).
    ShowPeriod(ui);
  }
  // Clears what an earlier report left behind, on each device. StartReportOutput therefore calls
  // this before any step that may set the flag.
  report.Output.PrintAborted = false;
}

void ShowColumnHeaders(const ReportContext& report, ColumnHeaderSet set) {
  switch (report.Output.OutputDevice) {
    case ReportDevice::Screen:
      WriteHeadings(report, set);
      break;
    case ReportDevice::Printer:
      // The headings have to be in the report line before the page header starts, because
      // PrinterPageHeader sends whatever stands there.
      report.Output.ReportLine = HeadingLine(set, report.Config.CurrencySymbol, report.Output.Layout);
      PrinterPageHeader(report);
      break;
    case ReportDevice::File:
      FilePageHeader(report, set);
      break;
  }
}

void EmitReportLine(const ReportContext& report) {
  OutputChannel& output = report.Output;
  // After the call the flag speaks for this line alone, so an abort has to be acted on before the
  // next line is emitted.
  output.PrintAborted = false;
  switch (output.OutputDevice) {
    case ReportDevice::Printer:
      PrinterEmitLine(report);
      break;
    case ReportDevice::File:
      WriteOutputFileLine(report, output.ReportLine);
      // Writing to the file leaves the line as it was. Without the clear, the next row would be
      // placed over the remains of this one; on the printer PrinterFlushLine does the emptying.
      output.ReportLine.clear();
      break;
    case ReportDevice::Screen:
      break;
  }
}

void NewPage(const ReportContext& report, ColumnHeaderSet set, uint16_t& lineCounter) {
  // The counter is set back before the wait, so it stands at the first report row even when the
  // user ends the report there.
  lineCounter = kFirstReportRow;
  if (report.Output.OutputDevice == ReportDevice::Printer) {
    ShowColumnHeaders(report, set);
  } else {
    NextScreenPage(report);
  }
}

void NextScreenPage(const ReportContext& report) {
  Ui& ui = report.Screen;
  // Esc ends the report as the printer's abort does; the page stays.
  if (WaitBetweenPages(ui, report.Output.Pages) == PageStep::EndReport) {
    report.Output.PrintAborted = true;
    return;
  }
  ClearStatus(ui);
  // Only the inside of the frame is cleared, so frame, headings and rule need no redrawing on a
  // new page.
  ClearArea(ui.Screen, 2, kFirstReportRow, 79, kLastReportRow, ui.Colours.OutputBack);
}

void OpenOutputFile(const ReportContext& report) {
  OutputChannel& output = report.Output;
  // Each report (and each choice of the file) may tell of a failure again.
  output.OutputFileErrorShown = false;
  if (output.OutputDevice != ReportDevice::File || output.OutputFileOpen) return;
  if (!output.ReportOutputFile) output.ReportOutputFile = std::make_unique<TextFileWriter>();
  TextFileWriter& file = *output.ReportOutputFile;
  // Both conditions are needed to append. A missing file is created, and an existing one is
  // created anew when appending is switched off.
  const bool append = FileExists(output.OutputFileName) && output.AppendToOutputFile;
  // A file appended to stays in one encoding; an empty one, or one of
  // plain ASCII without a line end, tells nothing and takes the choice.
  output.FileEncoding = append ? EncodingOfFile(output.OutputFileName).value_or(output.Encoding) : output.Encoding;
  const bool opened = append ? file.Append(output.OutputFileName) : file.Create(output.OutputFileName);
  // Set even when opening failed: the report goes on, and further calls return early instead of
  // trying again until CloseOutputFile clears the flag.
  output.OutputFileOpen = true;
  if (!opened) TellOutputFileError(report);
}

void CloseOutputFile(const ReportContext& report) {
  OutputChannel& output = report.Output;
  if (output.OutputDevice != ReportDevice::File || !output.OutputFileOpen) return;
  // Only a file that was open can fail here: the data still buffered did
  // not reach the disk.
  TextFileWriter* file = output.ReportOutputFile.get();
  const bool wasOpen = file != nullptr && file->IsOpen();
  if (wasOpen && !file->Close()) TellOutputFileError(report);
  // Cleared after a failed close as well, so that the next report opens its file afresh.
  output.OutputFileOpen = false;
}

bool StartReportOutput(const ReportContext& report, ColumnHeaderSet set, const ReportDescriptor& descriptor) {
  OpenReportWindow(report);
  ForgetPages(report.Output.Pages);
  // The name has to be ready before the headings are shown, because the page headers of printer
  // and file take it from ReportName.
  report.Output.ReportName = ReportNameLine(descriptor, report.Config, report.Output);
  if (!BeginPrinterOutput(report)) {
    report.Output.PrintAborted = true;
    ClearStatus(report.Screen);
    return false;
  }
  ShowColumnHeaders(report, set);
  return !report.Output.PrintAborted;
}

// The counter names the row just filled. On the screen it runs from 5 and reaches 23 after 18
// lines, on the printer 65 after 60, and NewPage then sets it back to 5. PrintAborted is tested
// after both steps because either can set it: the printer's question while emitting, or Esc in the
// wait between pages.
bool NextReportLine(const ReportContext& report, ColumnHeaderSet set, uint16_t& lineCounter) {
  EmitReportLine(report);
  if (!report.Output.PrintAborted) {
    ++lineCounter;
    if (lineCounter == report.Output.LinesPerPage) NewPage(report, set, lineCounter);
  }
  if (report.Output.PrintAborted) {
    EndPrinterOutput(report, true);
    ForgetPages(report.Output.Pages);
    ClearStatus(report.Screen);
    return false;
  }
  return true;
}

bool FinishReport(const ReportContext& report) {
  EmitReportLine(report);
  if (report.Output.PrintAborted) {
    EndPrinterOutput(report, true);
    ClearStatus(report.Screen);
    return false;
  }
  const OutputChannel& output = report.Output;
  // Noted before CloseOutputFile, which closes the file and clears OutputFileOpen. The message
  // below also needs OutputFileErrorShown to be unset, so a failure in any line or in the close
  // itself suppresses it.
  const bool toFile = output.OutputDevice == ReportDevice::File && output.OutputFileOpen &&
                      output.ReportOutputFile != nullptr && output.ReportOutputFile->IsOpen();
  CloseOutputFile(report);
  if (toFile && !output.OutputFileErrorShown) {
    PostStatusMessage(report.Screen, "Bericht an " + output.OutputFileName + " angehängt."_cp);
  }
  EndPrinterOutput(report, false);
  // A report of more than one page waits on its last one too, so that the
  // pages before can be seen again.
  if (report.Output.OutputDevice == ReportDevice::Screen) WaitOnLastPage(report.Screen, report.Output.Pages);
  ClearStatus(report.Screen);
  return true;
}

bool ShowReport(const ReportContext& report, const ReportTable& table) {
  OutputChannel& output = report.Output;
  const bool screen = output.OutputDevice == ReportDevice::Screen;
  const ColumnLayout layout = ColumnLayout::Measure(table, report.Config.Classic);
  // Set before StartReportOutput, since the headings are already placed by this layout.
  output.Layout = screen ? layout.OnScreen(table.Set, report.Config.CurrencySymbol) : layout;
  // The layout and the drawing of pages belong to this report alone.
  struct EndOfReport {
    OutputChannel& Output;
    ~EndOfReport() {
      Output.Layout = ColumnLayout();
      Output.Pages.Redraw = nullptr;
    }
  } end{output};
  if (!StartReportOutput(report, table.Set, table.Descriptor)) return false;
  // A page length of 5 or less would leave no rows: the subtraction would give zero or wrap round,
  // and the remainder below would divide by zero.
  if (screen && output.LinesPerPage > kFirstReportRow) {
    const size_t rowsPerPage = output.LinesPerPage - kFirstReportRow;
    // Pages count from 0. With 18 rows a page and 40 rows in all, page 1 reads rows 18 to 35 and
    // places them on screen rows 5 to 22; page 2 stops at row 39.
    output.Pages.Redraw = [&report, &table, rowsPerPage](size_t page) {
      Ui& ui = report.Screen;
      ClearArea(ui.Screen, 2, kFirstReportRow, 79, kLastReportRow, ui.Colours.OutputBack);
      const size_t last = std::min(table.Rows.size(), (page + 1) * rowsPerPage);
      ReportRow row;
      for (size_t i = page * rowsPerPage; i < last; ++i) {
        table.Rows.Read(i, row);
        PlaceRow(report, row, static_cast<uint16_t>(kFirstReportRow + i % rowsPerPage));
      }
    };
  }
  uint16_t lineCounter = kFirstReportRow;
  ReportRow row;
  for (size_t i = 0; i < table.Rows.size(); ++i) {
    table.Rows.Read(i, row);
    PlaceRow(report, row, lineCounter);
    // The last row is left to FinishReport, so a full last page starts no empty one. With 18 rows
    // the last is placed on row 22 and the report ends; with 19 the page changes after the
    // eighteenth.
    if (i + 1 == table.Rows.size()) break;
    if (!NextReportLine(report, table.Set, lineCounter)) return false;
  }
  return FinishReport(report);
}

void ShowCatalogReport(const ReportContext& report, const AnalysisTables& tables, ReportKind kind, size_t sortPlace) {
  OpenOutputFile(report);
  ScreenProgress progress(report.Screen);
  // The table built here lives until ShowReport returns, as long as the redrawing of pages refers
  // to it. The result can be dropped because an aborted report has already ended its printout and
  // cleared the status line.
  ShowReport(report, BuildReport(ReportSource{tables, report.Config, progress}, kind, sortPlace));
}

void PlaceRow(const ReportContext& report, const ReportRow& row, uint16_t lineCounter) {
  const ColourScheme& colours = report.Screen.Colours;
  const ColumnLayout& layout = report.Output.Layout;
  const bool screen = report.Output.OutputDevice == ReportDevice::Screen;
  if (row.Kind == RowKind::Rule) {
    // Off the screen the rule grows by the width the columns gained; on the screen it keeps its
    // set length and stays in the window.
    ReportHLine(report.Screen.Screen, report.Output, kRuleFromColumn, kRuleToColumn + (screen ? 0 : layout.Extra()),
                lineCounter, colours.OutputColour1, colours.OutputBack, LineStyle::Single);
    return;
  }
  ForEachPlacedCellAt(row, layout, [&](const ReportCell& cell, int column, std::string_view text) {
    // On the screen a widened report stays inside the window.
    if (screen && layout.Widened()) {
      // A cell that begins right of the window is left out, and one that begins in its rightmost
      // column keeps a single character. A layout that is not widened is not cut.
      if (column > kRightmostColumn) return;
      const int room = kRightmostColumn - column + 1;
      text = text.substr(0, static_cast<size_t>(room));
    }
    ReportWriteAt(report.Screen.Screen, report.Output, column, lineCounter, ColourOf(colours, cell.Colour),
                  colours.OutputBack, text);
  });
}

// Off the screen the row and the colours are ignored: there is one pending line, so the cells of a
// row have to be placed before EmitReportLine sends it.
void ReportWriteAt(TextScreen& screen, OutputChannel& output, int column, int row, uint8_t fore, uint8_t back,
                   std::string_view text) {
  if (output.OutputDevice == ReportDevice::Screen) {
    WriteAt(screen, column, row, fore, back, text);
    return;
  }
  PlaceInLine(output.ReportLine, column, text);
}

void ReportHLine(TextScreen& screen, OutputChannel& output, int fromColumn, int toColumn, int row, uint8_t fore,
                 uint8_t back, LineStyle style) {
  if (output.OutputDevice == ReportDevice::Screen) {
    DrawHLine(screen, fromColumn, toColumn, row, fore, back, style);
    return;
  }
  RuleInLine(output.ReportLine, fromColumn, toColumn, style);
}

}  // namespace vlx
