// State of the output channel that reports go through: the device, the page
// length, the output file and the report line being assembled for printer
// and file.
#pragma once

#include <cstdint>

#include "base/text.h"

namespace vlx {

enum OutputDeviceCode : uint8_t {
  kOutputPrinter = 0,
  kOutputScreen = 1,
  kOutputFile = 2,
};

constexpr size_t kReportLineMax = 255;

struct OutputChannel {
  uint8_t OutputDevice = kOutputScreen;
  uint16_t LinesPerPage = 23;
  Text OutputFileName = "VLX.DAT";
  bool OutputFileOpen = false;
  bool AppendToOutputFile = true;
  Text ReportLine;
  bool PrintAborted = false;
  bool WorkAreaChanged = false;
};

}  // namespace vlx
