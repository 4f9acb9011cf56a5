// What the tests of the reports share: tables filled the way the usage-log
// reader fills them, reports of lines a test names itself, a report context
// on the scripted machine with the three output devices, and the printed
// and filed page headers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/analysis/tables.h"
#include "domain/config/configuration.h"
#include "domain/reports/report_rows.h"
#include "platform/scripted_platform.h"
#include "shell/reports/output_channel.h"
#include "shell/reports/printer.h"
#include "support/test_support.h"
#include "ui/ui.h"

namespace vlx::test {

// Records calls, receptions and sendings into the tables as the reader
// does, through the same additions: a mailbox takes the next free record on
// its first call or transfer, a call goes into its mailbox's calls and the
// call list, a reception into the next download entry, a sending into the
// record of its file name. The tables have their full number of records.
class TableRecorder {
 public:
  explicit TableRecorder(AnalysisTables& tables);

  // The record of the mailbox, taken now if it has none yet.
  EntryNumber MailboxNumber(std::string_view name);
  // Returns the call number (the call's position in the log).
  EntryNumber Call(std::string_view mailbox, const CalendarDate& date, const ClockTime& start,
                   const ClockTime& duration, uint32_t units);
  // Returns the download entry number.
  EntryNumber Reception(std::string_view mailbox, std::string_view fileName, int32_t sizeK, const CalendarDate& date,
                        const ClockTime& time, uint32_t units);
  // Returns the upload record number.
  EntryNumber Sending(std::string_view mailbox, std::string_view fileName, int32_t sizeK, const CalendarDate& date,
                      const ClockTime& time, uint32_t units);

 private:
  AnalysisTables& tables_;
  MemoryBudget memory_;
};

// A mailbox overview, sorted by cost, of the texts given: each a row with
// the text at column 2 in the first report colour, the last one the total
// in the normal colour.
ReportTable TextReport(const std::vector<std::string>& lines);

// A line as printed or filed: each text placed at its column with blanks
// in between; a text that lengthens the line leaves one blank behind it.
std::string LineWith(const std::vector<std::pair<int, std::string>>& fields);

// The header a report file starts with, with the line of column headings.
std::string FileHeader(const std::string& headings);
// The header of a printed page; every page but the first of the program's
// first report starts with a form feed.
std::string PrinterHeader(int page, bool formFeed, const std::string& headings);

// A report context on the scripted machine, tables to fill, and a fresh
// working folder for the output file.
class ReportTest : public ::testing::Test {
 protected:
  // Screen, printer (chosen anew, ready) or the file "VLX.DAT", recreated,
  // in code page 437.
  void UseScreen();
  void UsePrinter();
  void UseFile();
  std::string OutputFileText() const;
  // The text inside the report window on a row (columns 2 to 79).
  std::string WindowRow(int row) const;
  std::string StatusRow() const;

  TempFolder folder;
  ScriptedPlatform machine;
  Ui ui{machine};
  OutputChannel output;
  PrinterState printer;
  Configuration config;
  ReportContext report{ui, output, printer, config};
  AnalysisTables tables;
  TableRecorder record{tables};
};

}  // namespace vlx::test
