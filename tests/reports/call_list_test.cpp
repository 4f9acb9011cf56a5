#include "domain/reports/call_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/input_parser.h"
#include "shell/reports/report_menu.h"
#include "support/report_fixture.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

using test::FileHeader;
using test::LineWith;
using test::PrinterHeader;

const std::string kHeadings =
    LineWith({{2, "ANRUF"}, {9, "MAILBOX"}, {39, "DATUM"}, {49, "UHRZEIT"}, {61, "ONLINE"}, {70, "KOSTEN DM"}});

std::string CallLine(const std::string& number, const std::string& name, const std::string& date,
                     const std::string& start, const std::string& online, const std::string& cost) {
  return LineWith({{2, number}, {8, name}, {39, date}, {49, start}, {59, online}, {70, cost}}) + "\r\n";
}

std::string TotalLine(const std::string& online, const std::string& cost) {
  return LineWith({{3, "SUMME"}, {59, online}, {70, cost}}) + "\r\n";
}

// The list of all calls or of the last ten, and the place of a sort kind
// among its orders.
ReportKind CallList(bool all) { return all ? ReportKind::AllCalls : ReportKind::LastCalls; }
size_t Place(CallSortKind kind) { return static_cast<size_t>(kind); }

std::string CallNumber(int k) {
  char number[16];
  std::snprintf(number, sizeof number, "%5d", k);
  return number;
}

// A call of the generated log below: number k, k minutes online, k units
// at 0.25 each.
std::string GeneratedCallLine(int k, const std::string& name) {
  char online[16];
  char cost[16];
  std::snprintf(online, sizeof online, "%6d:00", k);
  std::snprintf(cost, sizeof cost, "%8.2f", k * 0.25);
  return CallLine(CallNumber(k), name, "01.04.92", "10:30:00", online, cost);
}

class CallListTest : public test::ReportTest {
 protected:
  CallListTest() { config.UnitCost = 0.25; }

  // Six calls; calls 2 and 4 are equal in online time and cost, call 6 in
  // cost too, and call 3 belongs to a mailbox that the exclude mask leaves
  // out.
  void RecordCalls() {
    record.Call("Zeta Box", {5, 3, 1992}, {8, 15, 0}, {0, 10, 0}, 4);
    record.Call("Alpha", {5, 3, 1992}, {9, 0, 30}, {0, 25, 10}, 12);
    record.Call("Privat", {6, 3, 1992}, {20, 0, 0}, {1, 0, 0}, 30);
    record.Call("Zeta Box", {7, 3, 1992}, {10, 0, 0}, {0, 25, 10}, 12);
    record.Call("Alpha", {8, 3, 1992}, {23, 59, 59}, {0, 0, 45}, 1);
    record.Call("Zeta Box", {31, 12, 1999}, {0, 0, 0}, {2, 0, 0}, 12);
    config.MailboxExclude = "PRIV*"_cp;
  }

  const std::map<int, std::string> lines_{
      {1, CallLine("    1", "Zeta Box", "05.03.92", "08:15:00", "    10:00", "    1.00")},
      {2, CallLine("    2", "Alpha", "05.03.92", "09:00:30", "    25:10", "    3.00")},
      {4, CallLine("    4", "Zeta Box", "07.03.92", "10:00:00", "    25:10", "    3.00")},
      {5, CallLine("    5", "Alpha", "08.03.92", "23:59:59", "       45", "    0.25")},
      {6, CallLine("    6", "Zeta Box", "31.12.99", "00:00:00", "  2:00:00", "    3.00")},
  };

  // n calls (at most 59) of k minutes and k units each, alternating between
  // "Nord" (odd numbers) and "Sued" (even numbers).
  void RecordGeneratedCalls(int n) {
    for (int k = 1; k <= n; ++k) {
      record.Call(k % 2 == 1 ? "Nord" : "Sued", {1, 4, 1992}, {10, 30, 0}, {0, static_cast<uint8_t>(k), 0},
                  static_cast<uint32_t>(k));
    }
  }
};

TEST_F(CallListTest, EveryListHasItsOrderAndLeavesOutMaskedMailboxes) {
  RecordCalls();
  UseFile();
  struct Case {
    bool all;
    CallSortKind kind;
    std::vector<int> calls;
  };
  // Call 3 takes part in the sorts without being listed. Calls 2 and 4 of
  // equal time change their order, those of equal cost keep it.
  const Case cases[] = {
      {true, CallSortKind::Unsortiert, {1, 2, 4, 5, 6}},
      {true, CallSortKind::Zeit, {6, 4, 2, 1, 5}},
      {true, CallSortKind::Kosten, {2, 4, 6, 1, 5}},
      // Fewer than ten calls: the last ten are all of them, never sorted.
      {false, CallSortKind::Unsortiert, {1, 2, 4, 5, 6}},
      {false, CallSortKind::Kosten, {1, 2, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    RunReport(report, tables, CallList(c.all), Place(c.kind));
    std::string expected = FileHeader(kHeadings);
    for (int k : c.calls) expected += lines_.at(k);
    expected += TotalLine("  3:01:05", "   10.25");
    EXPECT_EQ(OutputFileText(), expected) << "all " << c.all << ", sort kind " << int(c.kind);
    EXPECT_TRUE(ui.WorkAreaChanged);
    ui.WorkAreaChanged = false;
  }
}

TEST_F(CallListTest, WithoutCallsBothListsFileOnlyTheTotal) {
  UseFile();
  for (bool all : {true, false}) {
    RunReport(report, tables, CallList(all), Place(CallSortKind::Zeit));
    EXPECT_EQ(OutputFileText(), FileHeader(kHeadings) + TotalLine("        0", "    0.00")) << all;
  }
}

TEST_F(CallListTest, LastTenOfTwentyFiveCallsAreTheCallsSixteenToTwentyFive) {
  RecordGeneratedCalls(25);
  UseFile();
  OpenReport(report, tables, ReportKind::LastCalls);
  std::string expected = FileHeader(kHeadings);
  for (int k = 16; k <= 25; ++k) expected += GeneratedCallLine(k, k % 2 == 1 ? "Nord" : "Sued");
  expected += TotalLine("  3:25:00", "   51.25");
  EXPECT_EQ(OutputFileText(), expected);

  // The mask applies after the ten are chosen: five of them remain.
  config.MailboxExclude = "sued"_cp;
  OpenReport(report, tables, ReportKind::LastCalls);
  expected = FileHeader(kHeadings);
  for (int k = 17; k <= 25; k += 2) expected += GeneratedCallLine(k, "Nord");
  expected += TotalLine("  1:45:00", "   26.25");
  EXPECT_EQ(OutputFileText(), expected);
}

TEST_F(CallListTest, SortMenuRunsTheChosenOrderOnly) {
  RecordCalls();
  UseFile();
  machine.Key(27);
  OpenReport(report, tables, ReportKind::AllCalls);
  machine.ExtendedKey(ext::Left);
  OpenReport(report, tables, ReportKind::AllCalls);
  EXPECT_FALSE(test::PathExists("VLX.DAT"));
  EXPECT_FALSE(ui.WorkAreaChanged);

  machine.Type("z");  // "Zeit"
  OpenReport(report, tables, ReportKind::AllCalls);
  std::string expected = FileHeader(kHeadings);
  for (int k : {6, 4, 2, 1, 5}) expected += lines_.at(k);
  EXPECT_EQ(OutputFileText(), expected + TotalLine("  3:01:05", "   10.25"));
}

TEST_F(CallListTest, ScreenLinesHaveTheirColours) {
  RecordCalls();
  UseScreen();
  RunReport(report, tables, CallList(true), Place(CallSortKind::Unsortiert));
  const ColourScheme& c = ui.Colours;
  const uint8_t back = c.OutputBack;
  EXPECT_EQ(
      WindowRow(5),
      LineWith(
          {{1, "    1"}, {7, "Zeta Box"}, {38, "05.03.92"}, {48, "08:15:00"}, {58, "    10:00"}, {69, "    1.00"}}) +
          " ");
  struct Field {
    int column;
    uint8_t fore;
  };
  // Number, name, date, start, online time (always brown) and cost.
  const Field fields[] = {
      {6, c.OutputNormal}, {8, c.OutputColour2}, {46, c.OutputColour4}, {56, c.OutputColour4}, {67, 6},
      {77, c.OutputNormal}};
  for (const Field& f : fields) {
    EXPECT_EQ(machine.AttributeAt(f.column, 5), Attribute(f.fore, back)) << f.column;
  }
  // The total after the five listed calls, all in the sum colour.
  EXPECT_EQ(WindowRow(10), LineWith({{2, "SUMME"}, {58, "  3:01:05"}, {69, "   10.25"}}) + " ");
  for (int column : {3, 67, 77}) {
    EXPECT_EQ(machine.AttributeAt(column, 10), Attribute(c.OutputColour1, back)) << column;
  }
  EXPECT_EQ(WindowRow(11), std::string(78, ' '));
}

TEST_F(CallListTest, SixtyFirstCallStartsTheSecondPrintedPage) {
  for (int k = 1; k <= 61; ++k) record.Call("Nord", {1, 4, 1992}, {10, 30, 0}, {0, 1, 0}, 1);
  UsePrinter();
  RunReport(report, tables, CallList(true), Place(CallSortKind::Kosten));
  auto line = [](int k) { return CallLine(CallNumber(k), "Nord", "01.04.92", "10:30:00", "     1:00", "    0.25"); };
  // Equal costs all round: the sort leaves the log order.
  std::string expected = PrinterHeader(1, false, kHeadings);
  for (int k = 1; k <= 60; ++k) expected += line(k);
  expected += PrinterHeader(2, true, kHeadings) + line(61) + TotalLine("  1:01:00", "   15.25");
  EXPECT_EQ(machine.PrinterOutput(), expected);
}

TEST_F(CallListTest, PrintingAbortedEndsTheListWithoutItsTotal) {
  RecordCalls();
  UsePrinter();
  // The printer takes the page header, then reports a time-out.
  const std::string header = PrinterHeader(1, false, kHeadings);
  size_t taken = 0;
  machine.SetPrinterResponder([&](uint8_t, int byte) -> uint8_t {
    if (byte < 0 || taken < header.size()) {
      taken += byte >= 0;
      return kPrinterReadyStatus;
    }
    return kPrinterTimeOut;
  });
  machine.Type("j");  // "Ja" to the abort question, once
  RunReport(report, tables, CallList(true), Place(CallSortKind::Unsortiert));
  EXPECT_EQ(machine.PrinterOutput(), header);
  ASSERT_EQ(machine.PrinterJobs().size(), 1u);
  EXPECT_TRUE(machine.PrinterJobs()[0].Cancelled);
  EXPECT_EQ(StatusRow(), std::string(80, ' '));
  EXPECT_EQ(machine.StepsLeft(), 0u);
}

}  // namespace
}  // namespace vlx
