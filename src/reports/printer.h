// The printer port: characters, texts and report lines sent one byte at a
// time, page starts with form feeds, and the status byte turned into a
// ready flag and a German message.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/text.h"
#include "platform/platform.h"
#include "reports/output_channel.h"

namespace vlx {

struct PrinterState {
  uint8_t PrinterPort = 0;
  bool PrinterReady = false;
  Text PrinterMessage;
  uint8_t PageNumber = 0;
  bool FirstPagePending = false;
};

// A status is bad when the printer timed out or is out of paper.
bool PrinterStatusBad(uint8_t status);

void PrinterStatusText(PrinterState& printer, uint8_t status);
void PrinterPutChar(PrinterState& printer, Platform& machine, uint8_t character);
void PrinterPutString(PrinterState& printer, Platform& machine, std::string_view text);
// Sends the report line and CR LF, and empties the line. Control bytes in
// the line (below the blank, and DEL) go out as blanks.
void PrinterFlushLine(PrinterState& printer, Platform& machine, OutputChannel& output);
void PrinterNewPage(PrinterState& printer, Platform& machine);
void PrinterQueryStatus(PrinterState& printer, Platform& machine);
void SelectPrinter(PrinterState& printer, Platform& machine, OutputChannel& output, uint8_t port);
void ClearReportLine(OutputChannel& output);
void SuppressNextFormFeed(PrinterState& printer);

}  // namespace vlx
