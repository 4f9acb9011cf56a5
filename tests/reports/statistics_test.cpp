// The statistics: every part adds up to the mailbox overview's totals, the
// months run without gaps from the first call to the last, and the bars are
// in proportion to the largest row of their part.
#include "domain/reports/statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../bench/big_log.h"
#include "base/cp437.h"
#include "domain/analysis/log_copy.h"
#include "domain/analysis/usage_log_reader.h"
#include "domain/reports/files_by_mailbox.h"
#include "domain/reports/mailbox_overview.h"
#include "domain/reports/report_text.h"
#include "support/fixture_logs.h"
#include "support/report_fixture.h"
#include "support/text_bytes.h"

namespace vlx {
namespace {

using test::ConnectLine;
using test::LogLine;

// The figures a row adds up, as the text form shows them.
struct Figures {
  std::string Calls;
  std::string Online;
  std::string Cost;
  int64_t Units = 0;
};

Figures FiguresOf(const ReportRow& row) {
  Figures figures;
  if (const ReportCell* cell = row.Find(FieldName::Calls)) figures.Calls = test::Bytes(TrimBlanks(CellText(*cell)));
  if (const ReportCell* cell = row.Find(FieldName::Online)) figures.Online = test::Bytes(TrimBlanks(CellText(*cell)));
  if (const ReportCell* cell = row.Find(FieldName::Cost)) {
    figures.Cost = test::Bytes(TrimBlanks(CellText(*cell)));
    figures.Units = cell->Number;
  }
  return figures;
}

ReportRow Total(const ReportTable& table) { return table.Rows.back(); }

int64_t Number(const ReportRow& row, FieldName name) {
  const ReportCell* cell = row.Find(name);
  return cell == nullptr ? 0 : cell->Number;
}

// The rows of one part of the statistics.
std::vector<ReportRow> Part(const ReportTable& table, TextView section) {
  std::vector<ReportRow> rows;
  for (const ReportRow& row : table.Rows) {
    const ReportCell* cell = row.Find(FieldName::Section);
    if (row.Kind == RowKind::Entry && cell != nullptr && cell->Str == section) rows.push_back(row);
  }
  return rows;
}

class StatisticsTest : public test::ReportTest {
 protected:
  // Reads the log as the reader does, writing nothing.
  void Read(const std::string& log) {
    test::WriteFile("VL.USE", log);
    PrepareTables(tables, machine.Memory(), TableSettings{}, true);
    TextFileReader reader;
    ASSERT_TRUE(reader.Open("VL.USE"_cp));
    UsageLogCopy copy;
    ReadingListener silent;
    HolidayState holidays;
    UsageLogReading reading{tables, config, holidays, reader, copy, silent};
    ReadUsageLog(reading);
  }
  ReportTable Statistics() { return StatisticsRows(ReportSource{tables, config, progress}); }

  ReportProgress progress;
};

struct TotalsCase {
  const char* Name;
  std::string (*Log)();
  TextView MailboxExclude;
};

class StatisticsTotalsTest : public StatisticsTest, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(StatisticsTotalsTest, EveryPartAddsUpToTheOverviewsTotals) {
  config.PeriodBegin = CalendarDate{1, 1, 1991};
  config.PeriodEnd = CalendarDate{31, 12, 1999};
  config.UnitCost = 0.23;
  config.MailboxExclude = GetParam().MailboxExclude;
  Read(GetParam().Log());
  ASSERT_GT(tables.CallTotal, 0);
  const ReportTable statistics = Statistics();
  const ReportTable overview = MailboxOverviewRows(ReportSource{tables, config, progress}, OverviewSortKind::Name);

  const Figures total = FiguresOf(Total(statistics));
  const Figures expected = FiguresOf(Total(overview));
  EXPECT_EQ(total.Calls, expected.Calls);
  EXPECT_EQ(total.Online, expected.Online);
  EXPECT_EQ(total.Cost, expected.Cost);
  EXPECT_EQ(total.Units, expected.Units);

  // Each part: its calls and units add up to the total.
  for (const TextView section : {kMonthSection, kWeekdaySection, kHourSection, kTariffSection}) {
    SCOPED_TRACE(section);
    int64_t calls = 0;
    int64_t units = 0;
    for (const ReportRow& row : Part(statistics, section)) {
      calls += Number(row, FieldName::Calls);
      units += Number(row, FieldName::Cost);
    }
    EXPECT_EQ(std::to_string(calls), total.Calls);
    EXPECT_EQ(units, total.Units);
  }

  // The files of the months are those of the files-by-mailbox reports.
  int64_t kbReceived = 0;
  int64_t kbSent = 0;
  for (const ReportRow& row : Part(statistics, kMonthSection)) {
    kbReceived += Number(row, FieldName::KbReceived);
    kbSent += Number(row, FieldName::KbSent);
  }
  const ReportSource source{tables, config, progress};
  const int64_t receivedTotal =
      Number(Total(ReceivedFilesRows(source, MailboxTransferSortKind::Unsortiert)), FieldName::SizeK);
  const int64_t sentTotal = Number(Total(SentFilesRows(source, MailboxTransferSortKind::Unsortiert)), FieldName::SizeK);
  EXPECT_EQ(kbReceived, receivedTotal);
  EXPECT_EQ(kbSent, sentTotal);
  EXPECT_EQ(Number(Total(statistics), FieldName::KbReceived), receivedTotal);
  EXPECT_EQ(Number(Total(statistics), FieldName::KbSent), sentTotal);
}

std::string FullLog() { return bench::BigUsageLog(kMaxCalls); }

INSTANTIATE_TEST_SUITE_P(Logs, StatisticsTotalsTest,
                         ::testing::Values(TotalsCase{"EndToEnd", test::EndToEndLog, ""_cp},
                                           TotalsCase{"EndToEndWithoutAlpha", test::EndToEndLog, "ALPHA*"_cp},
                                           TotalsCase{"FullTables", FullLog, ""_cp},
                                           TotalsCase{"FullTablesMasked", FullLog, "MAILBOX NUMMER 0*"_cp}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A call in November 1991 and one in February 1992: December and January
// stand between them with nothing and no bar; the largest month fills the
// bar's width.
TEST_F(StatisticsTest, MonthsRunAcrossTheYearWithoutGaps) {
  config.PeriodBegin = CalendarDate{1, 1, 1991};
  config.PeriodEnd = CalendarDate{31, 12, 1992};
  const auto call = [](const char* date, const char* connected, const char* offline) {
    return LogLine((std::string("10:00:00 ") + date).c_str(), "Online") +
           ConnectLine((std::string(connected) + " " + date).c_str(), "ZETA BOX:1") +
           LogLine((std::string(offline) + " " + date).c_str(), "Offline");
  };
  Read(call("11-05-91", "10:00:05", "10:10:05") + call(" 2-04-92", "10:00:05", "10:02:05"));
  const ReportTable statistics = Statistics();
  const std::vector<ReportRow> months = Part(statistics, kMonthSection);
  std::vector<std::string> labels;
  std::vector<std::string> bars;
  for (const ReportRow& row : months) {
    labels.push_back(test::Bytes(row.Find(FieldName::PeriodKey)->Str));
    const ReportCell* bar = row.Find(FieldName::Bar);
    bars.push_back(bar == nullptr ? "" : Utf8OfCp437(bar->Str, false));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"1991-11", "1991-12", "1992-01", "1992-02"}));
  std::string fullWidth;
  for (int i = 0; i < kStatisticsBarWidth; ++i) fullWidth += "█";
  EXPECT_EQ(bars[0], fullWidth);
  EXPECT_EQ(bars[1], "");
  EXPECT_EQ(bars[2], "");
  EXPECT_FALSE(bars[3].empty());
  EXPECT_EQ(Number(months[1], FieldName::Calls), 0);
  EXPECT_EQ(months[0].Find(FieldName::Label)->Str, "11.1991"_cp);
}

// Calls whose date or hour is impossible are counted in a row "ungültig"
// of the parts that need a date or an hour, so the totals still hold.
TEST_F(StatisticsTest, ImpossibleDatesAndHoursHaveARowOfTheirOwn) {
  record.Call("ZETA BOX", CalendarDate{2, 3, 1992}, ClockTime{10, 0, 0}, ClockTime{0, 5, 0}, 4);
  record.Call("ZETA BOX", CalendarDate{30, 2, 1992}, ClockTime{25, 0, 0}, ClockTime{0, 1, 0}, 2);
  const ReportTable statistics = Statistics();
  for (const TextView section : {kMonthSection, kWeekdaySection, kHourSection}) {
    SCOPED_TRACE(section);
    const std::vector<ReportRow> rows = Part(statistics, section);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().Find(FieldName::Label)->Str, Text("ungültig"_cp));
    EXPECT_EQ(Number(rows.back(), FieldName::Calls), 1);
    EXPECT_EQ(Number(rows.back(), FieldName::Cost), 2);
  }
  EXPECT_EQ(Number(Total(statistics), FieldName::Calls), 2);
}

TEST(CostBarTest, TheLargestFillsTheWidthAndOthersAreInProportion) {
  const struct {
    uint64_t Units;
    uint64_t Largest;
    int Full;
    bool Half;
  } cases[] = {
      {0, 10, 0, false},                                              // no cost, no bar
      {0, 0, 0, false},                                               // nothing at all
      {10, 10, 10, false},                                            // the largest fills the width
      {5, 10, 5, false},      {1, 20, 0, true},                       // half a character
      {3, 20, 1, true},       {19, 20, 9, true}, {1, 1000, 0, true},  // too small for half a character: still shown
      {999, 1000, 10, false},                                         // rounds to the full width
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Units) + " of " + std::to_string(c.Largest));
    Text expected(static_cast<size_t>(c.Full), '\xDB');
    if (c.Half) expected += '\xDD';
    EXPECT_EQ(CostBar(c.Units, c.Largest, 10), expected);
  }
}

}  // namespace
}  // namespace vlx
