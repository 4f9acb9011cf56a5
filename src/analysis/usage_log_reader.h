// Reads Veltrano's usage log line by line into the tables: calls with their
// date, start, online time and units; files received and sent with their
// size, transfer time and units. Writes a copy of the log in which Connect
// lines carry their tariff zone and corrected online times are added.
#pragma once

#include <string>
#include <string_view>

#include "analysis/corrections.h"
#include "analysis/tables.h"
#include "base/text_file.h"
#include "config/configuration.h"
#include "holidays/holiday_file.h"
#include "ui/ui.h"

namespace vlx {

// Lines are analysed by their first 255 characters and copied whole.
constexpr size_t kAnalysedLineLength = kLineLimit;

struct UsageLogReading {
  Ui& Screen;
  AnalysisTables& Tables;
  const Configuration& Config;
  const HolidayState& Holidays;
  TextFileReader& Log;  // open for reading
  UsageLogCopy& Copy;   // the corrected copy; its scratch may be missing
  CorrectionState Corrections;
};

// The whole reading, with the write-back at its end. On return the log is
// closed and the copy of it erased.
void ReadUsageLog(UsageLogReading& reading);

// The date of a log line (columns 10 to 17) with the century added.
CalendarDate LogLineDate(std::string_view line, uint16_t century);
// The time of day of a log line (columns 1 to 8).
ClockTime LogLineTime(std::string_view line);

}  // namespace vlx
