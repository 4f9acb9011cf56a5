/*
 * Sends text to the printer port byte by byte and turns the returned status into a ready flag and
 * a message. Characters, lines and form feeds all go through PrinterPutChar, which keeps the
 * result in the shared PrinterState. SelectPrinter chooses the port and restarts the page count,
 * so it belongs before the first page.
 */
#include "reports/printer.h"

#include "base/cp437.h"

namespace vlx {

bool PrinterStatusBad(uint8_t status) {
  return (status & (kPrinterTimeOut | kPrinterOutOfPaper)) != 0;
}

// Several bits may be set, and the later test overwrites the earlier message. Time-out with an I/O
// error reports the transmission error; a lack of paper wins over both.
void PrinterStatusText(PrinterState& printer, uint8_t status) {
  printer.PrinterReady = true;
  printer.PrinterMessage.clear();
  if (status & kPrinterTimeOut) {
    printer.PrinterReady = false;
    printer.PrinterMessage = "Drucker meldet sich nicht";
  }
  if ((status & kPrinterIoError) && !(status & kPrinterOutOfPaper)) {
    printer.PrinterReady = false;
    printer.PrinterMessage = "Übertragungsfehler zum Drucker"_cp;
  }
  if (status & kPrinterOutOfPaper) {
    printer.PrinterReady = false;
    printer.PrinterMessage = "Drucker hat kein Papier";
  }
}

void PrinterPutChar(PrinterState& printer, Platform& machine, uint8_t character) {
  const uint8_t status = machine.PrinterSend(printer.PrinterPort, character);
  if (PrinterStatusBad(status)) {
    PrinterStatusText(printer, status);
  } else {
    // The message is left alone, so the wait text set by PrinterEmitLine survives a line that goes
    // through.
    printer.PrinterReady = true;
  }
}

void PrinterPutString(PrinterState& printer, Platform& machine, std::string_view text) {
  for (char c : text) PrinterPutChar(printer, machine, static_cast<uint8_t>(c));
}

void PrinterFlushLine(PrinterState& printer, Platform& machine, OutputChannel& output) {
  // The line holds names from the log and the configuration. A printer
  // takes bytes below the blank and DEL as commands, and only the program
  // itself sends those: the line's end, the form feed of a new page.
  for (char c : output.ReportLine) {
    const uint8_t byte = static_cast<uint8_t>(c);
    // Each control byte becomes exactly one blank, which keeps the columns in place.
    PrinterPutChar(printer, machine, byte < 0x20 || byte == 0x7F ? ' ' : byte);
  }
  PrinterPutChar(printer, machine, 13);
  PrinterPutChar(printer, machine, 10);
  output.ReportLine.clear();
}

void PrinterNewPage(PrinterState& printer, Platform& machine) {
  // The flag saves one form feed only: the first page starts on the sheet already in place, later
  // ones eject it.
  if (printer.FirstPagePending) {
    printer.FirstPagePending = false;
  } else {
    PrinterPutChar(printer, machine, 12);
  }
  printer.PageNumber = static_cast<uint8_t>(printer.PageNumber + 1);
}

void PrinterQueryStatus(PrinterState& printer, Platform& machine) {
  const uint8_t status = machine.PrinterStatus(printer.PrinterPort);
  if (PrinterStatusBad(status)) {
    PrinterStatusText(printer, status);
  } else {
    printer.PrinterMessage = "Drucker initialisiert";
    printer.PrinterReady = true;
  }
}

void SelectPrinter(PrinterState& printer, Platform& machine, OutputChannel& output, uint8_t port) {
  printer.PrinterPort = port;
  PrinterQueryStatus(printer, machine);
  output.ReportLine.clear();
  // PrinterNewPage counts up before the number is printed, so the first page is 1.
  printer.PageNumber = 0;
}

void ClearReportLine(OutputChannel& output) { output.ReportLine.clear(); }

void SuppressNextFormFeed(PrinterState& printer) { printer.FirstPagePending = true; }

}  // namespace vlx
