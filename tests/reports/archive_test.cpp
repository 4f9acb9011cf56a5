// A log of ten years, across 2000, well past every classic capacity: read
// whole, every report adds up to the figures written into it; the classic
// tables stop where they always stopped.
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "base/text_file.h"
#include "domain/analysis/log_copy.h"
#include "domain/analysis/tables.h"
#include "domain/analysis/usage_log_reader.h"
#include "domain/config/configuration.h"
#include "domain/holidays/holiday_file.h"
#include "domain/reports/call_list.h"
#include "domain/reports/mailbox_overview.h"
#include "domain/reports/report_rows.h"
#include "domain/reports/statistics.h"
#include "domain/reports/transfer_lists.h"
#include "support/archive_log.h"
#include "support/test_support.h"
#include "support/text_bytes.h"

namespace vlx {
namespace {

// Each test generates a log with known figures, has the fixture's Read write it to disk and read
// it into the tables, then compares the tables and the report rows built from them with those
// figures. Source hands the filled tables to the report builders, so Read has to run first. A stop
// at a limit shows up in two places that the tests check together: the listener keeps the kind of
// limit, and the fixture's stopped flag keeps the outcome of the reading.
class LimitListener : public ReadingListener {
 public:
  void LimitReached(const AnalysisTables& tables) override { limit = tables.LimitHit; }
  TableLimit limit = TableLimit::None;
};

class ArchiveTest : public ::testing::Test {
 protected:
  ArchiveTest() {
    config.DayInterval[1] = 60;
    config.NightInterval[1] = 60;
    config.RealCostMethod = false;
    config.UnitCost = 0.10;
  }

  // The assertion inside ends only this method, not the calling test, so a log that fails to open
  // leaves stopped at false and the test running on. The classic flag picks both the memory budget
  // and the table settings, and the budget is set before the tables are prepared from it.
  void Read(const test::ArchiveLog& archive, bool classic) {
    test::WriteFile("VL.USE", archive.Text);
    memory.SetBudget(classic ? kClassicMemoryBudget : kDefaultMemoryBudget);
    PrepareTables(tables, memory, TableSettings{classic, 0}, true);
    TextFileReader log;
    ASSERT_TRUE(log.Open("VL.USE"_cp));
    UsageLogCopy copy;
    UsageLogReading reading{tables, config, holidays, log, copy, listener};
    ReadUsageLog(reading);
    // The reading is local to this call, so its outcome is copied out for the tests.
    stopped = reading.StoppedByLimit;
  }

  ReportSource Source() { return ReportSource{tables, config, progress}; }

  // Find returns a pointer that is dereferenced unchecked: ask only for fields the row has.
  static int64_t Seconds(const ReportRow& row, FieldName name) { return TimeToSeconds(row.Find(name)->Time); }
  // Cost cells are compared through this as well, in whole units, so no rounding of money enters
  // the checks.
  static int64_t Number(const ReportRow& row, FieldName name) { return row.Find(name)->Number; }

  // Members are destroyed in reverse order, so the folder outlives everything else and the memory
  // budget outlives the tables prepared with it.
  test::TempFolder folder;
  MemoryBudget memory;
  Configuration config;
  HolidayState holidays;
  AnalysisTables tables;
  LimitListener listener;
  ReportProgress progress;
  bool stopped = false;
};

TEST_F(ArchiveTest, TenYearsPastEveryClassicCapacityAreReadWholeAndAddUp) {
  // 24,000 calls of 150 mailboxes from 1998 to 2007: one mailbox with
  // 8,000 calls, a packet sent 24,000 times, 3,429 names sent, 6,000 files
  // received.
  const test::ArchiveLog archive = test::MakeArchiveLog(24000, 150, 1998, 10);
  const test::ArchiveFigures& f = archive.Figures;
  Read(archive, false);
  ASSERT_FALSE(stopped);
  EXPECT_EQ(listener.limit, TableLimit::None);
  EXPECT_EQ(tables.CallTotal, f.Calls);
  EXPECT_EQ(tables.MailboxesUsed, f.CallsOfMailbox.size());
  EXPECT_EQ(tables.CallsOutsidePeriod, 0u);
  EXPECT_EQ(tables.LinesNotUnderstood, 0u);

  // The overview: every mailbox's calls, and the totals.
  const ReportTable overview = MailboxOverviewRows(Source(), OverviewSortKind::Anrufe);
  ASSERT_EQ(overview.Rows.size(), f.CallsOfMailbox.size() + 1);
  // The last row is the total and is left out: with 150 mailboxes there are 151 rows, and i runs
  // from 0 to 149.
  for (size_t i = 0; i + 1 < overview.Rows.size(); ++i) {
    const ReportRow row = overview.Rows[i];
    const std::string name = test::Bytes(TrimBlanks(row.Find(FieldName::Mailbox)->Str));
    EXPECT_EQ(Number(row, FieldName::Calls), f.CallsOfMailbox.at(name)) << name;
  }
  const ReportRow total = overview.Rows.back();
  EXPECT_EQ(Number(total, FieldName::Calls), f.Calls);
  EXPECT_EQ(Seconds(total, FieldName::Online), f.OnlineSeconds);
  EXPECT_EQ(Number(total, FieldName::Cost), f.CallUnits);

  // Every call in its true year, across 2000.
  const ReportTable calls = CallListRows(Source(), true, CallSortKind::Unsortiert);
  ASSERT_EQ(calls.Rows.size(), static_cast<size_t>(f.Calls) + 1);
  EXPECT_EQ(calls.Rows[0].Find(FieldName::Date)->Date.Year, f.FirstYear);
  // The last row is the total, so the last call stands at size minus 2, here index 23,999 of
  // 24,001 rows.
  EXPECT_EQ(calls.Rows[calls.Rows.size() - 2].Find(FieldName::Date)->Date.Year, f.LastYear);
  EXPECT_EQ(Number(calls.Rows.back(), FieldName::Cost), f.CallUnits);

  // The files: the packet's subtotal, all sendings, all receptions.
  const ReportTable uploads = UploadListRows(Source(), TransferListSortKind::Unsortiert);
  int64_t packetRows = 0;
  for (const ReportRow& row : uploads.Rows) {
    if (row.Kind == RowKind::Subtotal) {
      EXPECT_EQ(Seconds(row, FieldName::Online), f.PacketSeconds);
      EXPECT_EQ(Number(row, FieldName::Cost), f.PacketUnits);
    } else if (row.Kind == RowKind::Entry && TrimBlanks(row.Find(FieldName::FileName)->Str) == "MAIL.PKT"_cp) {
      ++packetRows;
    }
  }
  EXPECT_EQ(packetRows, f.PacketSendings);
  const int64_t otherSendings = f.FileSendings - f.PacketSendings;
  // Each sending other than the packet counts 5 seconds and one unit; ten of them would add 50
  // seconds and 10 units.
  EXPECT_EQ(Seconds(uploads.Rows.back(), FieldName::Online), f.PacketSeconds + 5 * otherSendings);
  EXPECT_EQ(Number(uploads.Rows.back(), FieldName::Cost), f.PacketUnits + otherSendings);
  // This counts distinct file names, so the repeated packet adds one entry however often it is
  // sent.
  EXPECT_EQ(tables.UploadsUsed, f.FileNames);
  const ReportTable downloads = DownloadListRows(Source(), TransferListSortKind::Groesse);
  EXPECT_EQ(downloads.Rows.size(), static_cast<size_t>(f.Receptions) + 1);
  EXPECT_EQ(Number(downloads.Rows.back(), FieldName::SizeK), f.ReceivedKb);

  // The statistics: a row for every month of the ten years.
  const ReportTable statistics = StatisticsRows(Source());
  int months = 0;
  for (const ReportRow& row : statistics.Rows) {
    const ReportCell* section = row.Find(FieldName::Section);
    // A row may lack the section cell, so the pointer is tested before its text is read.
    if (row.Kind == RowKind::Entry && section != nullptr && section->Str == "monat"_cp) ++months;
  }
  EXPECT_EQ(months, 120);
  EXPECT_EQ(Number(statistics.Rows.back(), FieldName::Calls), f.Calls);
}

TEST_F(ArchiveTest, LongListsSortInTheirOrderAndKeepTheLogOrderOfEqualKeys) {
  const test::ArchiveLog archive = test::MakeArchiveLog(12000, 120, 1999, 2);
  Read(archive, false);
  const ReportTable byTime = CallListRows(Source(), true, CallSortKind::Zeit);
  ASSERT_EQ(byTime.Rows.size(), 12001u);
  // Neighbours are compared from the second row on, stopping before the total: of 12,001 rows, i
  // runs from 1 to 11,999.
  for (size_t i = 1; i + 1 < byTime.Rows.size(); ++i) {
    const ReportRow before = byTime.Rows[i - 1];
    const ReportRow row = byTime.Rows[i];
    ASSERT_GE(Seconds(before, FieldName::Online), Seconds(row, FieldName::Online)) << i;
    if (Seconds(before, FieldName::Online) == Seconds(row, FieldName::Online)) {
      // Longer calls come first; among equal times the call numbers must rise strictly, which
      // shows that the sort is stable.
      ASSERT_LT(Number(before, FieldName::Number), Number(row, FieldName::Number)) << i;
    }
  }
}

TEST_F(ArchiveTest, TheClassicTablesStopAtTheThirtyFirstSendingOfTheSameFile) {
  const test::ArchiveLog archive = test::MakeArchiveLog(24000, 150, 1998, 10);
  Read(archive, true);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(listener.limit, TableLimit::ClassicTable);
  EXPECT_EQ(tables.Statistics.MaxSameUploads, kMaxSendingsPerFile);
  // The call of the 31st sending is not recorded; the 30 before it are.
  EXPECT_EQ(tables.CallTotal, 30u);
  // The expected value is the fixed capacity, not a figure of the archive, unlike the check of
  // MailboxesUsed in the first test.
  EXPECT_EQ(tables.MailboxCount, kMaxMailboxRecords);
}

}  // namespace
}  // namespace vlx
