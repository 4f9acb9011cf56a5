#include "reports/output_channel.h"

#include <algorithm>
#include <array>

#include "analysis/date_time.h"
#include "base/cp437.h"
#include "config/configuration.h"
#include "reports/printer.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

constexpr int kHeadingRow = 3;
constexpr int kRuleRow = 4;
constexpr int kLastReportRow = 22;
constexpr size_t kRuleWidth = 78;
constexpr size_t kTitleWidth = 68;
constexpr uint8_t kDoubleRule = 0xCD;  // "═"
constexpr uint8_t kSingleRule = 0xC4;  // "─"
constexpr uint8_t kRuleJoinLeft = 0xC3;   // "├"
constexpr uint8_t kRuleJoinRight = 0xB4;  // "┤"

struct Heading {
  int Column;
  const char* Text;
  bool WithCurrency;
};

constexpr std::array<Heading, 6> kCallListHeadings{{
    {2, "ANRUF", false}, {9, "MAILBOX", false}, {39, "DATUM", false},
    {49, "UHRZEIT", false}, {61, "ONLINE", false}, {70, "KOSTEN ", true},
}};
constexpr std::array<Heading, 4> kOverviewHeadings{{
    {2, "MAILBOX", false}, {32, "ANRUFE", false}, {41, "ONLINE", false}, {50, "KOSTEN IN ", true},
}};
constexpr std::array<Heading, 6> kTransferListHeadings{{
    {2, "DATEINAME", false}, {15, "MAILBOX", false}, {47, "DATUM", false},
    {59, "KB", false}, {64, "ONLINE", false}, {73, "KOSTEN", false},
}};
constexpr std::array<Heading, 6> kTransfersByMailboxHeadings{{
    {2, "MAILBOX", false}, {33, "DATEINAME", false}, {47, "DATUM", false},
    {59, "KB", false}, {64, "ONLINE", false}, {73, "KOSTEN", false},
}};

template <size_t N>
void WriteHeadings(const ReportContext& report, const std::array<Heading, N>& headings) {
  const ColourScheme& colours = report.Screen.Colours;
  for (const Heading& heading : headings) {
    Text text = heading.Text;
    if (heading.WithCurrency) text += report.Config.CurrencySymbol;
    ReportWriteAt(report.Screen.Screen, report.Output, heading.Column, kHeadingRow,
                  colours.OutputNormal, colours.OutputBack, text);
  }
}

Text Rule(uint8_t character) { return Text(kRuleWidth, static_cast<char>(character)); }

// Tells the user, once per report, that the output file cannot be written.
// The report itself goes on.
void TellOutputFileError(const ReportContext& report) {
  OutputChannel& output = report.Output;
  if (output.OutputFileErrorShown) return;
  output.OutputFileErrorShown = true;
  ShowMessageUntilKey(report.Screen, OutputFileErrorText(output.OutputFileName));
}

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
  PrinterPutString(printer, machine, Rule(kDoubleRule));
  PrinterEndLine(printer, machine);
  PrinterFlushLine(printer, machine, report.Output);
  PrinterPutString(printer, machine, Rule(kSingleRule));
  PrinterEndLine(printer, machine);
}

void FilePageHeader(const ReportContext& report) {
  WriteOutputFileLine(report, "");
  WriteOutputFileLine(report, ProgramTitle());
  if (report.Output.FileEncoding == TextEncoding::Utf8) WriteOutputFileLine(report, report.Output.ReportName);
  WriteOutputFileLine(report, Rule(kDoubleRule));
  EmitReportLine(report);
  if (report.Output.PrintAborted) return;
  WriteOutputFileLine(report, Rule(kSingleRule));
}

// Begins a printout on the printer device; false, after saying why, when
// the printer cannot be reached.
bool BeginPrinterOutput(const ReportContext& report) {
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
  const Text line = output.ReportLine;
  for (;;) {
    const bool newlyShown = printer.PrinterMessage != waitText;
    if (newlyShown) printer.PrinterMessage = waitText;
    PrinterFlushLine(printer, report.Screen.Machine, output);
    if (printer.PrinterReady) {
      if (newlyShown) ShowStatus(report.Screen, waitText);
      return;
    }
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
  std::string line = descriptor.Name;
  if (!descriptor.SortOrder.empty()) line += ", " + descriptor.SortOrder;
  Text text = Cp437(line);
  const bool read = output.FiguresBegin.Month != 0;
  const CalendarDate& begin = read ? output.FiguresBegin : config.PeriodBegin;
  const CalendarDate& end = read ? output.FiguresEnd : config.PeriodEnd;
  text += ", Zeitraum " + FormatDateLong(begin) + " - " + FormatDateLong(end);
  return text;
}

Text PrinterWaitText() { return "bitte warten ...  Drucker läuft"_cp; }

Text OutputFileErrorText(std::string_view fileName) {
  const std::string_view before = "Ausgabedatei ";
  const std::string_view after = " kann nicht geschrieben werden !";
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
    DrawHLine(ui.Screen, 2, 79, kRuleRow, fore, back, LineStyle::Single);
    PutCell(ui.Screen, 1, kRuleRow, kRuleJoinLeft, fore, back);
    PutCell(ui.Screen, 80, kRuleRow, kRuleJoinRight, fore, back);
  }
  report.Output.PrintAborted = false;
}

void ShowColumnHeaders(const ReportContext& report, ColumnHeaderSet set) {
  switch (set) {
    case ColumnHeaderSet::CallList:
      WriteHeadings(report, kCallListHeadings);
      break;
    case ColumnHeaderSet::MailboxOverview:
      WriteHeadings(report, kOverviewHeadings);
      break;
    case ColumnHeaderSet::DownloadList:
    case ColumnHeaderSet::UploadList:
      WriteHeadings(report, kTransferListHeadings);
      break;
    case ColumnHeaderSet::FilesSent:
    case ColumnHeaderSet::FilesReceived:
      WriteHeadings(report, kTransfersByMailboxHeadings);
      break;
  }
  PrintPageHeader(report);
}

void PrintPageHeader(const ReportContext& report) {
  switch (report.Output.OutputDevice) {
    case ReportDevice::Printer:
      PrinterPageHeader(report);
      break;
    case ReportDevice::File:
      FilePageHeader(report);
      break;
    case ReportDevice::Screen:
      break;
  }
}

void EmitReportLine(const ReportContext& report) {
  OutputChannel& output = report.Output;
  output.PrintAborted = false;
  switch (output.OutputDevice) {
    case ReportDevice::Printer:
      PrinterEmitLine(report);
      break;
    case ReportDevice::File:
      WriteOutputFileLine(report, output.ReportLine);
      output.ReportLine.clear();
      break;
    case ReportDevice::Screen:
      break;
  }
}

void NewPage(const ReportContext& report, ColumnHeaderSet set, uint16_t& lineCounter) {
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
  ClearArea(ui.Screen, 2, kFirstReportRow, 79, kLastReportRow, ui.Colours.OutputBack);
}

void OpenOutputFile(const ReportContext& report) {
  OutputChannel& output = report.Output;
  // Each report (and each choice of the file) may tell of a failure again.
  output.OutputFileErrorShown = false;
  if (output.OutputDevice != ReportDevice::File || output.OutputFileOpen) return;
  if (!output.ReportOutputFile) output.ReportOutputFile = std::make_unique<TextFileWriter>();
  TextFileWriter& file = *output.ReportOutputFile;
  const bool append = FileExists(output.OutputFileName) && output.AppendToOutputFile;
  // A file appended to stays in one encoding; an empty one, or one of
  // plain ASCII without a line end, tells nothing and takes the choice.
  output.FileEncoding = append ? EncodingOfFile(output.OutputFileName).value_or(output.Encoding) : output.Encoding;
  const bool opened = append ? file.Append(output.OutputFileName) : file.Create(output.OutputFileName);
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
  output.OutputFileOpen = false;
}

bool StartReportOutput(const ReportContext& report, ColumnHeaderSet set, const ReportDescriptor& descriptor) {
  OpenReportWindow(report);
  ReleasePages(report.Screen, report.Output.Pages);
  report.Output.ReportName = ReportNameLine(descriptor, report.Config, report.Output);
  if (!BeginPrinterOutput(report)) {
    report.Output.PrintAborted = true;
    ClearStatus(report.Screen);
    return false;
  }
  ShowColumnHeaders(report, set);
  return !report.Output.PrintAborted;
}

bool NextReportLine(const ReportContext& report, ColumnHeaderSet set, uint16_t& lineCounter) {
  EmitReportLine(report);
  if (!report.Output.PrintAborted) {
    ++lineCounter;
    if (lineCounter == report.Output.LinesPerPage) NewPage(report, set, lineCounter);
  }
  if (report.Output.PrintAborted) {
    EndPrinterOutput(report, true);
    ReleasePages(report.Screen, report.Output.Pages);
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

void ReportWriteAt(TextScreen& screen, OutputChannel& output, int column, int row, uint8_t fore,
                   uint8_t back, std::string_view text) {
  if (output.OutputDevice == ReportDevice::Screen) {
    WriteAt(screen, column, row, fore, back, text);
    return;
  }
  if (column < 1) return;
  const size_t end = static_cast<size_t>(column) + text.size();  // length the line must reach
  Text& line = output.ReportLine;
  if (line.size() < end) line.resize(end, ' ');
  line.replace(static_cast<size_t>(column) - 1, text.size(), text);
  if (line.size() > kReportLineMax) line.resize(kReportLineMax);
}

void ReportHLine(TextScreen& screen, OutputChannel& output, int fromColumn, int toColumn, int row,
                 uint8_t fore, uint8_t back, LineStyle style) {
  if (output.OutputDevice == ReportDevice::Screen) {
    DrawHLine(screen, fromColumn, toColumn, row, fore, back, style);
    return;
  }
  toColumn = std::min<int>(toColumn, kReportLineMax);
  Text& line = output.ReportLine;
  if (toColumn > 0 && line.size() < static_cast<size_t>(toColumn)) line.resize(toColumn, ' ');
  for (int c = std::max(fromColumn, 1); c <= toColumn; ++c) {
    line[c - 1] = static_cast<char>(HorizontalPiece(style));
  }
}

}  // namespace vlx
