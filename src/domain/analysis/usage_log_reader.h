// Reads Veltrano's usage log line by line into the tables: calls with their
// date, start, online time and units; files received and sent with their
// size, transfer time and units. Writes a copy of the log in which Connect
// lines carry their tariff zone and corrected online times are added. It
// draws nothing and asks nobody itself: a listener hears and answers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/text_file.h"
#include "domain/analysis/current_call.h"
#include "domain/analysis/line_events.h"
#include "domain/analysis/log_copy.h"
#include "domain/analysis/reading_listener.h"
#include "domain/analysis/tables.h"
#include "domain/config/configuration.h"
#include "domain/holidays/holiday_file.h"

namespace vlx {

struct UsageLogReading {
  UsageLogReading(AnalysisTables& tables, const Configuration& config, const HolidayState& holidays,
                  TextFileReader& log, UsageLogCopy& copy, ReadingListener& listener)
      : Tables(tables), Config(config), Holidays(holidays), Log(log), Copy(copy), Listener(listener) {}

  AnalysisTables& Tables;
  const Configuration& Config;
  const HolidayState& Holidays;
  TextFileReader& Log;        // open for reading
  UsageLogCopy& Copy;         // the corrected copy; its scratch may be missing
  ReadingListener& Listener;  // answers the questions, hears the progress
  // Logs read after Log, in this order, as if they went on in it: one
  // that cannot be opened ends the reading as a read error does.
  std::vector<Text> FurtherLogs;
  CorrectionState Corrections;  // what was corrected
  // What the reading leaves for the write-back:
  ReadRecord Read;              // what was read of the log
  bool CopyComplete = false;    // the copy holds the whole log
  bool StoppedByLimit = false;  // a full table ended the reading
};

// The whole reading of the log into the tables, with the copy written on
// the way; the tables also keep the period it was read with and the latest
// date of the log. On return the log is closed; the copy stays for the
// write-back.
void ReadUsageLog(UsageLogReading& reading);

// A call of more than two hours is put to the listener; its answer corrects
// the call and, on request, goes into the copy as an Offline and an End
// line before the line that closed the call.
void CheckLongCall(CurrentCallState& call, ReadingListener& listener, TextFileWriter& copy,
                   CorrectionState& corrections);

// The date of a log line (columns 10 to 17), its two-digit year read in the
// year window that begins in yearWindow.
CalendarDate LogLineDate(std::string_view line, uint16_t yearWindow);
// The time of day of a log line (columns 1 to 8).
ClockTime LogLineTime(std::string_view line);

}  // namespace vlx
