// Figures of years of calls keep every digit and a blank on either side:
// a column that a value outgrows widens for the whole report, in the text
// form and on the screen (where the name column gives up the room), while
// the classic form keeps the columns as they were set.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "domain/reports/column_layout.h"
#include "domain/reports/report_catalog.h"
#include "domain/reports/report_format.h"
#include "domain/reports/report_text.h"
#include "domain/reports/statistics.h"
#include "output/terminal_text.h"
#include "platform/input_parser.h"
#include "shell/reports/output_channel.h"
#include "shell/reports/screen_sink.h"
#include "support/report_fixture.h"
#include "support/text_bytes.h"

namespace vlx {
namespace {

constexpr char kLongName[] = "Mailbox mit einem langen Namen";  // 30 characters

// The text lines of a report: the header, then one per row.
std::vector<std::string> TextLines(const ReportTable& table, bool classic) {
  std::vector<std::string> lines;
  WriteReportFileLines(table, "DM"_cp, ""_cp, classic, [&](const Text& line) { lines.push_back(test::Bytes(line)); });
  return lines;
}

// The figures of a row as the text form writes them, left to right.
std::vector<std::string> FiguresOf(const ReportRow& row) {
  std::vector<const ReportCell*> cells;
  for (const ReportCell& cell : row.Cells) {
    if (cell.Column != 0 && IsFigure(cell)) cells.push_back(&cell);
  }
  std::stable_sort(cells.begin(), cells.end(),
                   [](const ReportCell* a, const ReportCell* b) { return a->Column < b->Column; });
  std::vector<std::string> figures;
  figures.reserve(cells.size());
  for (const ReportCell* cell : cells) figures.push_back(test::Bytes(TrimBlanks(CellText(*cell))));
  return figures;
}

// Each figure whole, in its order, a blank or the line's end on both sides.
void ExpectFiguresApart(const std::string& line, const ReportRow& row) {
  size_t from = 0;
  for (const std::string& figure : FiguresOf(row)) {
    size_t at = from;
    for (;; ++at) {
      at = line.find(figure, at);
      if (at == std::string::npos) break;
      const bool blankBefore = at == 0 || line[at - 1] == ' ';
      const bool blankAfter = at + figure.size() == line.size() || line[at + figure.size()] == ' ';
      if (blankBefore && blankAfter) break;
    }
    ASSERT_NE(at, std::string::npos) << "\"" << figure << "\" in \"" << line << "\"";
    from = at + figure.size();
  }
}

class WideColumnsTest : public test::ReportTest {
 protected:
  // Years of calls in few records: each call and transfer as large as a
  // record holds, a 30-character mailbox name, and a short one.
  void FillYears() {
    const CalendarDate day{15, 3, 1995};
    for (int i = 0; i < 2; ++i) {
      record.Call(kLongName, day, {10, 0, 0}, {40000, 0, 0}, 4000000000u);
      record.Reception(kLongName, "ARCHIV.ZIP", 5000000, day, {9000, 0, 0}, 2000000000u);
      record.Sending(kLongName, "BILDER.ZIP", 7000000, day, {9000, 0, 0}, 2000000000u);
    }
    record.Call("Box", day, {11, 0, 0}, {0, 5, 0}, 3);
  }

  ReportTable Build(ReportKind kind) { return BuildReport(ReportSource{tables, config, silent}, kind, 0); }

  ReportProgress silent;
};

constexpr ReportKind kEveryReport[] = {
    ReportKind::Overview,   ReportKind::AllCalls,     ReportKind::FilesSent,  ReportKind::FilesReceived,
    ReportKind::UploadList, ReportKind::DownloadList, ReportKind::Statistics,
};

TEST_F(WideColumnsTest, EveryReportKeepsEveryDigitWithABlankBetween) {
  FillYears();
  for (const ReportKind kind : kEveryReport) {
    SCOPED_TRACE(std::string(ReportCommandName(kind)));
    const ReportTable table = Build(kind);
    const std::vector<std::string> lines = TextLines(table, false);
    ASSERT_EQ(lines.size(), table.Rows.size() + 5);
    for (size_t i = 0; i < table.Rows.size(); ++i) ExpectFiguresApart(lines[i + 5], table.Rows[i]);
    // The rules reach as far as the widened lines.
    size_t longest = 0;
    for (size_t i = 5; i < lines.size(); ++i) longest = std::max(longest, TrimBlanks(lines[i]).size() + 1);
    EXPECT_GE(lines[2].size() + 1, longest);
    EXPECT_EQ(lines[2].size(), lines[4].size());
  }
}

TEST_F(WideColumnsTest, TheClassicFormKeepsItsColumnsAndTheirOverlaps) {
  FillYears();
  for (const ReportKind kind : kEveryReport) {
    SCOPED_TRACE(std::string(ReportCommandName(kind)));
    const ReportTable table = Build(kind);
    const std::vector<std::string> lines = TextLines(table, true);
    EXPECT_EQ(lines[4], test::Bytes(ReportRule(RuleStyle::Single)));
    EXPECT_EQ(lines[3], test::Bytes(HeadingLine(table.Set, "DM"_cp)));
    for (size_t i = 0; i < table.Rows.size(); ++i) EXPECT_EQ(lines[i + 5], test::Bytes(RowLine(table.Rows[i]))) << i;
  }
  // The call list's total runs on into its cost as it always did.
  const std::vector<std::string> calls = TextLines(Build(ReportKind::AllCalls), true);
  EXPECT_NE(calls.back().find("80000:05:001840000000.69"), std::string::npos) << calls.back();
}

// The month of 360 calls, 711 hours and 174260 units (40079.80 DM): the
// calls no longer run into the hours, the units into the cost; the
// headings move with their columns.
TEST_F(WideColumnsTest, AMonthOfTheStatisticsStandsApartAndItsHeadingsMoveAlong) {
  for (int i = 0; i < 360; ++i) {
    const ClockTime duration = i < 355 ? ClockTime{2, 0, 0} : ClockTime{0, 12, 0};
    record.Call("Box", {static_cast<uint8_t>(1 + i % 28), 1, 1991}, {10, 0, 0}, duration, i < 359 ? 484 : 504);
  }
  const ReportTable table = Build(ReportKind::Statistics);
  const std::vector<std::string> classic = TextLines(table, true);
  const std::vector<std::string> lines = TextLines(table, false);
  EXPECT_EQ(classic[6].substr(0, 42), " 01.1991      360711:00:00  17426040079.80");
  EXPECT_EQ(classic[3].substr(0, 43), " ZEITRAUM  ANRUFE   ONLINE   EINH.  KOSTEN ");
  EXPECT_EQ(lines[6].substr(0, 44), " 01.1991      360 711:00:00  174260 40079.80");
  EXPECT_EQ(lines[3].substr(0, 44), " ZEITRAUM  ANRUFE    ONLINE   EINH.   KOSTEN");
}

// On the screen the lines stay inside the window: the long name gives up
// the room and ends in the mark, the figures keep their digits.
TEST_F(WideColumnsTest, OnTheScreenTheNameGivesUpTheRoomWithAMark) {
  FillYears();
  for (const ReportKind kind : {ReportKind::AllCalls, ReportKind::DownloadList, ReportKind::FilesSent}) {
    SCOPED_TRACE(std::string(ReportCommandName(kind)));
    UseScreen();
    const ReportTable table = Build(kind);
    ASSERT_LE(table.Rows.size(), 18u);
    machine.Key(' ');
    EXPECT_TRUE(MakeSink(report)->Show(table));
    bool cut = false;
    for (size_t i = 0; i < table.Rows.size(); ++i) {
      const std::string row = WindowRow(static_cast<int>(kFirstReportRow + i));
      ExpectFiguresApart(row, table.Rows[i]);
      cut = cut || (row.find("Mailbox mit einem") != std::string::npos && row.find(kCutMark) != std::string::npos);
      EXPECT_EQ(row.find(kLongName), std::string::npos) << row;
    }
    EXPECT_TRUE(cut);
    // The frame beside the headings and the rows stays.
    for (int row = 3; row < static_cast<int>(kFirstReportRow + table.Rows.size()); ++row) {
      if (row != 4) {
        EXPECT_EQ(machine.RowText(row).back(), '\xB3') << row;
      }
    }
  }
}

// A screen page seen before is drawn again from its rows: PgUp shows the
// first page as it was, and no page is kept in memory.
TEST_F(WideColumnsTest, AnEarlierScreenPageIsDrawnAgainFromItsRows) {
  for (int i = 0; i < 40; ++i) record.Call("Box " + std::to_string(i), {2, 1, 1991}, {10, 0, 0}, {0, 1, 0}, 1);
  const ReportTable table = Build(ReportKind::Overview);
  UseScreen();
  EXPECT_THROW(MakeSink(report)->Show(table), ScriptExhausted);
  std::vector<std::string> firstPage;
  for (int row = kFirstReportRow; row <= kLastReportRow; ++row) firstPage.push_back(WindowRow(row));
  ASSERT_NE(firstPage.front(), std::string(78, ' '));

  UseScreen();
  const uint32_t free = machine.Memory().Free();
  machine.Key(' ').ExtendedKey(ext::PgUp);
  EXPECT_THROW(MakeSink(report)->Show(table), ScriptExhausted);
  EXPECT_EQ(machine.Memory().Free(), free);
  for (int row = kFirstReportRow; row <= kLastReportRow; ++row) {
    EXPECT_EQ(WindowRow(row), firstPage[static_cast<size_t>(row - kFirstReportRow)]) << row;
  }
}

// A wide value anywhere in a long report, in its first row, its middle or
// its last, widens its column alike.
TEST(LongReportTest, AWideValueAnywhereWidensItsColumn) {
  constexpr size_t kRows = 120000;
  std::vector<ColumnLayout::Insertion> first;
  for (const size_t wideAt : {size_t{0}, kRows / 2, kRows - 1}) {
    SCOPED_TRACE(wideAt);
    ReportTable table;
    table.Rows.SetMaker([wideAt](uint64_t k, ReportRow& row) {
      row.Cells.push_back(CountCell(FieldName::Number, 2, CellColour::Normal, k == wideAt ? 123456789 : 7));
      row.Cells.push_back(TextCell(FieldName::Mailbox, 8, CellColour::Colour2, "Box"_cp));
    });
    for (size_t k = 0; k < kRows; ++k) table.Rows.PushMade(k);
    const ColumnLayout layout = ColumnLayout::Measure(table, false);
    ASSERT_TRUE(layout.Widened());
    EXPECT_EQ(RowLine(table.Rows[wideAt], layout).substr(0, 14), " 123456789 Box"_cp);
    if (first.empty()) first = layout.Insertions();
    ASSERT_EQ(layout.Insertions().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(layout.Insertions()[i].Column, first[i].Column);
      EXPECT_EQ(layout.Insertions()[i].Places, first[i].Places);
    }
  }
}

// What reaches a terminal is what ShownOnTerminal makes of the whole, however
// the writing is cut into pieces (a CR before an LF of the next piece too).
TEST(TerminalTextBufferTest, ShowsWhatShownOnTerminalShows) {
  const std::string cases[] = {"a\r\nb\n", "x\ry\x1b[2J\n", "end\r", "\r\r\n\x7f\t", ""};
  for (const std::string& text : cases) {
    for (size_t piece = 1; piece <= 3; ++piece) {
      std::ostringstream out;
      {
        TerminalTextBuffer buffer(out);
        std::ostream terminal(&buffer);
        for (size_t at = 0; at < text.size(); at += piece) terminal << text.substr(at, piece);
      }
      EXPECT_EQ(out.str(), ShownOnTerminal(text)) << piece;
    }
  }
}

}  // namespace
}  // namespace vlx
