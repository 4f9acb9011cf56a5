#include "shell/reports/printer.h"

#include "base/cp437.h"
#include "base/text.h"
#include "ui/status_line.h"

namespace vlx {

bool PrinterStatusBad(uint8_t status) { return (status & (kPrinterTimeOut | kPrinterOutOfPaper)) != 0; }

void PrinterStatusText(PrinterState& printer, uint8_t status) {
  printer.PrinterReady = true;
  printer.PrinterMessage.clear();
  if (status & kPrinterTimeOut) {
    printer.PrinterReady = false;
    printer.PrinterMessage = "Drucker meldet sich nicht"_cp;
  }
  if ((status & kPrinterIoError) && !(status & kPrinterOutOfPaper)) {
    printer.PrinterReady = false;
    printer.PrinterMessage = "Übertragungsfehler zum Drucker"_cp;
  }
  if (status & kPrinterOutOfPaper) {
    printer.PrinterReady = false;
    printer.PrinterMessage = "Drucker hat kein Papier"_cp;
  }
}

void PrinterPutChar(PrinterState& printer, Platform& machine, uint8_t character) {
  const uint8_t status = machine.PrinterSend(printer.PrinterPort, character);
  if (PrinterStatusBad(status)) {
    PrinterStatusText(printer, status);
  } else {
    printer.PrinterReady = true;
  }
}

void PrinterPutString(PrinterState& printer, Platform& machine, TextView text) {
  if (printer.Encoding == TextEncoding::Cp437) {
    for (char c : text) PrinterPutChar(printer, machine, static_cast<uint8_t>(c));
    return;
  }
  for (char c : Utf8OfCp437(text, false)) PrinterPutChar(printer, machine, static_cast<uint8_t>(c));
}

namespace {

// Ends a line: CR LF in code page 437, LF in UTF-8.
void PrinterEndLine(PrinterState& printer, Platform& machine) {
  if (printer.Encoding == TextEncoding::Cp437) PrinterPutChar(printer, machine, 13);
  PrinterPutChar(printer, machine, 10);
}

}  // namespace

void PrinterSendLine(PrinterState& printer, Platform& machine, TextView line) {
  // The line holds names from the log and the configuration. A printer
  // takes bytes below the blank and DEL as commands, and only the program
  // itself sends those: the line's end, the form feed of a new page.
  Text printable(line);
  for (char& c : printable) {
    const uint8_t byte = static_cast<uint8_t>(c);
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  PrinterPutString(printer, machine, printable);
  PrinterEndLine(printer, machine);
}

void PrinterNewPage(PrinterState& printer, Platform& machine) {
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
    printer.PrinterMessage = "Drucker initialisiert"_cp;
    printer.PrinterReady = true;
  }
}

void SelectPrinter(PrinterState& printer, Platform& machine, uint8_t port) {
  printer.PrinterPort = port;
  PrinterQueryStatus(printer, machine);
  printer.PageNumber = 0;
}

void SuppressNextFormFeed(PrinterState& printer) { printer.FirstPagePending = true; }

Text BeginPrintout(PrinterState& printer, Platform& machine, TextEncoding chosen) {
  if (printer.JobOpen) EndPrintout(printer, machine, false);
  const PrinterJobStart start = machine.PrinterBeginJob(printer.PrinterPort);
  if (start.Fault != PrinterFault::None) return PrinterFaultText(start);
  printer.JobOpen = true;
  // A printer device has its own character set; a command is a Unix tool.
  printer.Encoding = start.Kind == PrinterKind::Device    ? TextEncoding::Cp437
                     : start.Kind == PrinterKind::Command ? TextEncoding::Utf8
                                                          : chosen;
  if (start.Kind == PrinterKind::Command) {
    printer.PageNumber = 0;
    printer.FirstPagePending = true;
  }
  return {};
}

Text EndPrintout(PrinterState& printer, Platform& machine, bool cancelled) {
  if (!printer.JobOpen) return {};
  printer.JobOpen = false;
  const PrinterJobEnd end = machine.PrinterEndJob(printer.PrinterPort, cancelled);
  return end.Failed ? PrinterCommandFailureText(end) : Text();
}

namespace {

// The longest message: a status line's width.
constexpr auto kMessageMax = static_cast<size_t>(kStatusTextWidth);

// A name from the command line in a message: in code page 437, and when it
// is too long, its end (where a path names the printer).
Text NameWithin(std::string_view utf8Name, size_t room) { return NameEndWithin(Cp437(utf8Name), room); }

Text Within(TextView before, std::string_view utf8Name, TextView after) {
  const size_t fixed = before.size() + after.size();
  const size_t room = kMessageMax > fixed + 3 ? kMessageMax - fixed : 3;
  return before + NameWithin(utf8Name, room) + after;
}

// The first line of what a command wrote that says something, as one line
// of code page 437 without control bytes.
Text FirstOutputLine(std::string_view output) {
  size_t from = 0;
  while (from < output.size()) {
    size_t end = output.find('\n', from);
    if (end == std::string_view::npos) end = output.size();
    Text line = Cp437(output.substr(from, end - from));
    for (char& c : line) {
      const uint8_t byte = static_cast<uint8_t>(c);
      if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    Text trimmed(TrimBlanks(line));
    if (!trimmed.empty()) return trimmed;
    from = end + 1;
  }
  return {};
}

}  // namespace

Text PrinterFaultText(const PrinterJobStart& start) {
  switch (start.Fault) {
    case PrinterFault::Missing:
      return Within("Drucker meldet sich nicht: "_cp, start.Name, " gibt es nicht"_cp);
    case PrinterFault::NoPermission:
      return Within("Drucker meldet sich nicht: keine Berechtigung für "_cp, start.Name, ""_cp);
    case PrinterFault::CannotOpen:
      return Within("Drucker meldet sich nicht: "_cp, start.Name, " kann nicht geöffnet werden"_cp);
    case PrinterFault::CannotStart:
      return Within("Druckbefehl kann nicht gestartet werden: "_cp, start.Name, ""_cp);
    case PrinterFault::None:
      break;
  }
  return {};
}

Text PrinterCommandFailureText(const PrinterJobEnd& end) {
  Text text;
  if (end.TimedOut) {
    text = "Druckbefehl endete nicht und wurde abgebrochen"_cp;
  } else if (end.Signal != 0) {
    text = "Druckbefehl durch Signal "_cp + DecimalText(end.Signal) + " beendet"_cp;
  } else {
    text = "Druckbefehl fehlgeschlagen (Status "_cp + DecimalText(end.ExitStatus) + ")"_cp;
  }
  const Text said = FirstOutputLine(end.Output);
  if (!said.empty()) text += ": "_cp + said;
  if (text.size() > kMessageMax) text.resize(kMessageMax);
  return text;
}

Text PrinterWaitText() { return "bitte warten ...  Drucker läuft"_cp; }

}  // namespace vlx
