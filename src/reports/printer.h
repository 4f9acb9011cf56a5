// The printer port: characters, texts and report lines sent one byte at a
// time, page starts with form feeds, and the status byte turned into a
// ready flag and a German message. Each printout is a job of the port: a
// printer device gets code page 437 with CR LF, a command UTF-8 with LF,
// a file the encoding chosen for report files.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/text.h"
#include "base/text_encoding.h"
#include "platform/platform.h"
#include "reports/output_channel.h"

namespace vlx {

struct PrinterState {
  uint8_t PrinterPort = 0;
  bool PrinterReady = false;
  Text PrinterMessage;
  uint8_t PageNumber = 0;
  bool FirstPagePending = false;
  // The printout under way: whether one is, and how its text is written.
  bool JobOpen = false;
  TextEncoding Encoding = TextEncoding::Cp437;
};

// A status is bad when the printer timed out or is out of paper.
bool PrinterStatusBad(uint8_t status);

void PrinterStatusText(PrinterState& printer, uint8_t status);
void PrinterPutChar(PrinterState& printer, Platform& machine, uint8_t character);
// Sends a text of the program (code page 437) in the printout's encoding.
void PrinterPutString(PrinterState& printer, Platform& machine, std::string_view text);
// Ends a line: CR LF in code page 437, LF in UTF-8.
void PrinterEndLine(PrinterState& printer, Platform& machine);
// Sends the report line and its line end, and empties the line. Control
// bytes in the line (below the blank, and DEL) go out as blanks.
void PrinterFlushLine(PrinterState& printer, Platform& machine, OutputChannel& output);
void PrinterNewPage(PrinterState& printer, Platform& machine);
void PrinterQueryStatus(PrinterState& printer, Platform& machine);
void SelectPrinter(PrinterState& printer, Platform& machine, OutputChannel& output, uint8_t port);
void ClearReportLine(OutputChannel& output);
void SuppressNextFormFeed(PrinterState& printer);

// Begins a printout; a file gets the encoding chosen for report files. A command's printout is a
// job of its own: no form feed before its first page, pages counted from 1.
// Empty, or the message why the printout cannot begin.
Text BeginPrintout(PrinterState& printer, Platform& machine, TextEncoding chosen);
// Ends the printout under way, if any; cancelled when the user gave it up.
// Empty, or the message of a command that failed.
Text EndPrintout(PrinterState& printer, Platform& machine, bool cancelled);
// The messages (code page 437, at most a status line's width).
Text PrinterFaultText(const PrinterJobStart& start);
Text PrinterCommandFailureText(const PrinterJobEnd& end);

}  // namespace vlx
