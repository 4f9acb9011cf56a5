// The printer port: characters, texts and lines sent one byte at a time,
// page starts with form feeds, and the status byte turned into a ready
// flag and a German message. Each printout is a job of the port: a printer
// device gets code page 437 with CR LF, a command UTF-8 with LF, a file the
// encoding chosen for report files. The state lasts from printout to
// printout: the page numbers run on until the printer is chosen again.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/text.h"
#include "base/text_encoding.h"
#include "platform/platform.h"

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
void PrinterPutString(PrinterState& printer, Platform& machine, TextView text);
// Sends a line of a printout and its line end. Control bytes in the line
// (below the blank, and DEL) go out as blanks.
void PrinterSendLine(PrinterState& printer, Platform& machine, TextView line);
void PrinterNewPage(PrinterState& printer, Platform& machine);
void PrinterQueryStatus(PrinterState& printer, Platform& machine);
// The printer chosen: its status asked, its pages counted anew.
void SelectPrinter(PrinterState& printer, Platform& machine, uint8_t port);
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
// The text shown while lines go to the printer.
Text PrinterWaitText();

}  // namespace vlx
