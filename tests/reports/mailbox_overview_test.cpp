/*
 * Checks the mailbox overview report from recorded calls to finished output: the order of its
 * lines, the masks that pick them, the totals and the screen pages. A test records calls through
 * the fixture, picks file or screen, then runs the report and compares the whole text, or single
 * rows and colours, with lines built here. Calls and settings have to be in place before the
 * report runs. One test goes through the sort menu instead, with keys queued beforehand.
 */
#include "domain/reports/mailbox_overview.h"

#include <gtest/gtest.h>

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

// The columns count from 1 on the 80-column screen, so the text begins with a blank for column 1,
// where the report window has its frame.
const std::string kHeadings = LineWith({{2, "MAILBOX"}, {32, "ANRUFE"}, {41, "ONLINE"}, {50, "KOSTEN IN DM"}});

// The overview in the order of the sort kind.
void RunOverview(const ReportContext& report, const AnalysisTables& tables, OverviewSortKind kind) {
  RunReport(report, tables, ReportKind::Overview, static_cast<size_t>(kind));
}

ClockTime Minutes(uint8_t minutes) { return {0, minutes, 0}; }

// Callers pad the numbers on the left themselves: calls fill columns 32 to 36, online time 38 to
// 46 and cost 50 to 57, so a shorter string would shift the digits out of line.
std::string OverviewLine(const std::string& name, const std::string& calls, const std::string& online,
                         const std::string& cost) {
  return LineWith({{2, name}, {32, calls}, {38, online}, {50, cost}}) + "\r\n";
}

// The expected lines are fixed for the calls of RecordMailboxes at 0.25 per unit; changing a call
// there means changing its line and the totals in the tests.
class MailboxOverviewTest : public test::ReportTest {
 protected:
  // Six mailboxes in table order; "Zeta Box" and "Alpha" are equal in calls,
  // online time and cost, "Leer" has no calls and "box" sorts after "Zeta
  // Box" by its lower-case letter.
  void RecordMailboxes() {
    const CalendarDate day{5, 3, 1992};
    const ClockTime start{10, 0, 0};
    // Calls of one mailbox are spread out so that its line has to add them up: "Zeta Box" has 15 +
    // 25 = 40 minutes and 6 + 10 = 16 units, which cost 4.00.
    record.Call("Zeta Box", day, start, Minutes(15), 6);
    record.Call("Alpha", day, start, Minutes(20), 8);
    record.Call("Mitte", day, start, Minutes(30), 10);
    record.MailboxNumber("Leer");
    record.Call("Privat", day, start, {2, 0, 0}, 10);
    record.Call("Zeta Box", day, start, Minutes(25), 10);
    record.Call("Alpha", day, start, Minutes(20), 8);
    record.Call("Mitte", day, start, Minutes(30), 10);
    record.Call("box", day, start, Minutes(5), 20);
    record.Call("Mitte", day, start, Minutes(30), 10);
    config.UnitCost = 0.25;
  }

  // The line of each mailbox of RecordMailboxes.
  const std::map<std::string, std::string> lines_{
      {"Zeta Box", OverviewLine("Zeta Box", "    2", "    40:00", "    4.00")},
      {"Alpha", OverviewLine("Alpha", "    2", "    40:00", "    4.00")},
      {"Mitte", OverviewLine("Mitte", "    3", "  1:30:00", "    7.50")},
      {"Leer", OverviewLine("Leer", "    0", "        0", "    0.00")},
      {"Privat", OverviewLine("Privat", "    1", "  2:00:00", "    2.50")},
      {"box", OverviewLine("box", "    1", "     5:00", "    5.00")},
  };

  // The names give the expected order. A name without an entry in the map makes at() throw, and
  // the total comes from the caller because it depends on the masks.
  std::string FiledOverview(const std::vector<std::string>& names, const std::string& total) {
    std::string text = FileHeader(kHeadings);
    for (const std::string& name : names) text += lines_.at(name);
    return text + total;
  }
};

TEST_F(MailboxOverviewTest, EverySortKindListsTheMailboxesInItsOrder) {
  RecordMailboxes();
  config.MailboxExclude = "priv*"_cp;
  UseFile();
  struct Case {
    OverviewSortKind kind;
    std::vector<std::string> names;
  };
  // "Privat" takes part in every sort, though it is not listed; equal keys
  // end where the exchanges leave them ("Alpha" before "Zeta Box" by calls,
  // after it by time and cost).
  const Case cases[] = {
      {OverviewSortKind::Unsortiert, {"Zeta Box", "Alpha", "Mitte", "Leer", "box"}},
      {OverviewSortKind::Name, {"Alpha", "Leer", "Mitte", "Zeta Box", "box"}},
      {OverviewSortKind::Anrufe, {"Mitte", "Alpha", "Zeta Box", "box", "Leer"}},
      {OverviewSortKind::Zeit, {"Mitte", "Zeta Box", "Alpha", "box", "Leer"}},
      {OverviewSortKind::Kosten, {"Mitte", "box", "Zeta Box", "Alpha", "Leer"}},
  };
  // Without "Privat" the total is 2 + 2 + 3 + 0 + 1 = 8 calls, 175 minutes and 82 units, or 20.50;
  // an excluded mailbox must not count here either.
  const std::string total = OverviewLine("SUMME", "    8", "  2:55:00", "   20.50");
  for (const Case& c : cases) {
    RunOverview(report, tables, c.kind);
    // The expected text holds a single report, so nothing of the run before may remain in the
    // file.
    EXPECT_EQ(OutputFileText(), FiledOverview(c.names, total)) << "sort kind " << int(c.kind);
    EXPECT_TRUE(ui.WorkAreaChanged);
    // Cleared so that the next run has to set it itself.
    ui.WorkAreaChanged = false;
  }
}

TEST_F(MailboxOverviewTest, MasksChooseTheMailboxesListedAndCounted) {
  RecordMailboxes();
  UseFile();
  struct Case {
    TextView include;
    TextView exclude;
    std::vector<std::string> names;
    std::string total;
  };
  // Masks ignore letter case, and "ZETABOX" finds "Zeta Box" despite the blank. An empty include
  // mask lists nothing, while an empty exclude mask drops nothing. "?E*" drops "Zeta Box" and
  // "Leer" by their second letter.
  const Case cases[] = {
      {"*"_cp,
       ""_cp,
       {"Zeta Box", "Alpha", "Mitte", "Leer", "Privat", "box"},
       OverviewLine("SUMME", "    9", "  4:55:00", "   23.00")},
      {"a*"_cp, ""_cp, {"Alpha"}, OverviewLine("SUMME", "    2", "    40:00", "    4.00")},
      {"*"_cp, "?E*"_cp, {"Alpha", "Mitte", "Privat", "box"}, OverviewLine("SUMME", "    7", "  4:15:00", "   19.00")},
      {""_cp, ""_cp, {}, OverviewLine("SUMME", "    0", "        0", "    0.00")},
      {"ZETABOX"_cp, ""_cp, {"Zeta Box"}, OverviewLine("SUMME", "    2", "    40:00", "    4.00")},
  };
  for (const Case& c : cases) {
    config.MailboxInclude = c.include;
    config.MailboxExclude = c.exclude;
    RunOverview(report, tables, OverviewSortKind::Unsortiert);
    EXPECT_EQ(OutputFileText(), FiledOverview(c.names, c.total))
        << "include \"" << c.include << "\", exclude \"" << c.exclude << "\"";
  }
}

TEST_F(MailboxOverviewTest, WithoutMailboxesOnlyTheTotalIsFiled) {
  UseFile();
  RunOverview(report, tables, OverviewSortKind::Kosten);
  EXPECT_EQ(OutputFileText(), FiledOverview({}, OverviewLine("SUMME", "    0", "        0", "    0.00")));
}

TEST_F(MailboxOverviewTest, TotalsKeepTheirTrueValue) {
  // More units than 32 bits hold, and more than 255 hours online.
  for (int i = 0; i < 3; ++i) record.Call("Gross", {1, 1, 1992}, {0, 0, 0}, {100, 0, 0}, 2000000000);
  config.UnitCost = 0.01;
  UseFile();
  RunOverview(report, tables, OverviewSortKind::Unsortiert);
  EXPECT_EQ(OutputFileText(), FileHeader(kHeadings) + OverviewLine("Gross", "    3", "300:00:00", "60000000.00") +
                                  OverviewLine("SUMME", "    3", "300:00:00", "60000000.00"));
}

TEST_F(MailboxOverviewTest, TheNineteenthMailboxStartsTheSecondScreenPage) {
  for (int i = 1; i <= 19; ++i) {
    record.Call("Box " + std::to_string(i), {1, 1, 1992}, {9, 0, 0}, Minutes(static_cast<uint8_t>(i)), 4);
  }
  config.UnitCost = 0.25;
  UseScreen();
  const uint8_t back = ui.Colours.OutputBack;
  // Page one: eighteen mailboxes on rows 5 to 22, then the wait.
  EXPECT_THROW(RunOverview(report, tables, OverviewSortKind::Unsortiert), ScriptExhausted);
  // The window row lacks the frame column, so the leading blank of the headings is cut off and the
  // rest filled up to 78 characters.
  EXPECT_EQ(WindowRow(3), kHeadings.substr(1) + std::string(78 - kHeadings.size() + 1, ' '));
  EXPECT_EQ(WindowRow(5).substr(0, 5), "Box 1");
  EXPECT_EQ(WindowRow(22),
            LineWith({{1, "Box 18"}, {31, "    1"}, {37, "    18:00"}, {49, "    1.00"}}) + std::string(78 - 57, ' '));
  EXPECT_NE(StatusRow().find("Weiter mit beliebiger Taste"), std::string::npos);
  // The colours of a line.
  EXPECT_EQ(machine.AttributeAt(2, 22), Attribute(ui.Colours.OutputColour2, back));
  EXPECT_EQ(machine.AttributeAt(36, 22), Attribute(ui.Colours.OutputColour3, back));
  EXPECT_EQ(machine.AttributeAt(46, 22), Attribute(ui.Colours.OutputNormal, back));
  EXPECT_EQ(machine.AttributeAt(57, 22), Attribute(ui.Colours.OutputNormal, back));

  // Page two after a key: the last mailbox and the total, the rest cleared;
  // the last page waits too.
  machine.Key(' ').Key(' ');
  RunOverview(report, tables, OverviewSortKind::Unsortiert);
  EXPECT_EQ(WindowRow(5).substr(0, 6), "Box 19");
  // The total covers both pages: 1 + 2 + ... + 19 = 190 minutes, or 3:10:00, and 19 calls of 4
  // units at 0.25 make 19.00.
  EXPECT_EQ(WindowRow(6),
            LineWith({{1, "SUMME"}, {31, "   19"}, {37, "  3:10:00"}, {49, "   19.00"}}) + std::string(78 - 57, ' '));
  for (int column : {2, 36, 46, 57}) {
    EXPECT_EQ(machine.AttributeAt(column, 6), Attribute(ui.Colours.OutputColour1, back)) << column;
  }
  for (int row = 7; row <= 22; ++row) EXPECT_EQ(WindowRow(row), std::string(78, ' ')) << row;
  EXPECT_EQ(WindowRow(3).substr(0, 7), "MAILBOX");
  EXPECT_EQ(StatusRow(), std::string(80, ' '));
}

TEST_F(MailboxOverviewTest, SortMenuRunsTheChosenOrderOnly) {
  RecordMailboxes();
  UseFile();
  // Esc, and leaving sideways, run nothing.
  machine.Key(27);
  OpenReport(report, tables, ReportKind::Overview);
  machine.ExtendedKey(ext::Right);
  OpenReport(report, tables, ReportKind::Overview);
  // Any run would have created the output file, so its absence shows that neither way out of the
  // menu started one.
  EXPECT_FALSE(test::PathExists("VLX.DAT"));
  EXPECT_FALSE(ui.WorkAreaChanged);

  // Down twice and Enter: "Anrufe".
  machine.ExtendedKey(ext::Down).ExtendedKey(ext::Down).Key(13);
  OpenReport(report, tables, ReportKind::Overview);
  const std::string total = OverviewLine("SUMME", "    9", "  4:55:00", "   23.00");
  // No mailbox is excluded here, so "Privat" is listed with its one call, ahead of "box", which
  // has one as well.
  EXPECT_EQ(OutputFileText(), FiledOverview({"Mitte", "Alpha", "Zeta Box", "Privat", "box", "Leer"}, total));
}

}  // namespace
}  // namespace vlx
