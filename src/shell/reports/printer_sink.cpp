#include "shell/reports/printer_sink.h"

#include "ui/input.h"
#include "ui/menu.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

// The lines of a report on one printed page, below its header.
constexpr size_t kRowsPerPage = 60;

}  // namespace

PrinterSink::PrinterSink(Ui& ui, PrinterState& printer, const SinkContext& context)
    : ui_(ui), printer_(printer), context_(context) {}

bool PrinterSink::Show(const ReportTable& table) {
  const Text fault = BeginPrintout(printer_, ui_.Machine, context_.Encoding);
  if (!fault.empty()) {
    ShowMessageUntilKey(ui_, fault);
    ClearStatus(ui_);
    return false;
  }
  // Measured once the printer is there: a long report is not gone through
  // for a printer that cannot take it.
  ReportLines lines(table, context_.Currency, context_.Classic);
  // The printout's own encoding decides: a printer device keeps code page
  // 437 and the DOS form.
  const Text nameLine = printer_.Encoding == TextEncoding::Utf8
                            ? ReportNameLine(table.Descriptor, context_.PeriodBegin, context_.PeriodEnd)
                            : Text();
  SendPageHeader(lines, nameLine);
  ReportRow row;
  for (size_t i = 0; i < table.Rows.size(); ++i) {
    if (i > 0 && i % kRowsPerPage == 0) SendPageHeader(lines, nameLine);
    table.Rows.Read(i, row);
    if (!SendRowLine(lines.Row(row))) {
      EndJob(true);
      ClearStatus(ui_);
      return false;
    }
  }
  EndJob(false);
  ClearStatus(ui_);
  return true;
}

void PrinterSink::SendPageHeader(const ReportLines& lines, TextView nameLine) {
  PrinterNewPage(printer_, ui_.Machine);
  for (const Text& line : lines.PageHeader(printer_.PageNumber, nameLine)) {
    PrinterSendLine(printer_, ui_.Machine, line);
  }
}

bool PrinterSink::SendRowLine(TextView line) {
  const Text waitText = PrinterWaitText();
  for (;;) {
    // The wait text shows once per choice of the printer, with its first
    // line.
    const bool newlyShown = printer_.PrinterMessage != waitText;
    if (newlyShown) printer_.PrinterMessage = waitText;
    PrinterSendLine(printer_, ui_.Machine, line);
    if (printer_.PrinterReady) {
      if (newlyShown) ShowStatus(ui_, waitText);
      return true;
    }
    ShowStatus(ui_, printer_.PrinterMessage + " : Ausdruck abbrechen ?"_cp);
    if (AskYesNo(ui_)) return false;
  }
}

void PrinterSink::EndJob(bool cancelled) {
  const Text failure = EndPrintout(printer_, ui_.Machine, cancelled);
  if (!failure.empty()) ShowMessageUntilKey(ui_, failure);
}

}  // namespace vlx
