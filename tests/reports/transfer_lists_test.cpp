#include "domain/reports/transfer_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "domain/config/configuration.h"
#include "platform/scripted_platform.h"
#include "shell/reports/printer.h"
#include "shell/reports/report_menu.h"
#include "shell/reports/screen_pages.h"
#include "support/menu_results.h"
#include "support/report_fixture.h"
#include "support/test_support.h"
#include "support/text_bytes.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

// The place of a sort kind among the orders of the lists.
size_t Place(TransferListSortKind kind) { return static_cast<size_t>(kind); }

// A report line as filed: the part up to column 45 (file name, mailbox or a
// label) padded with blanks, then the columns from 46 on (date, size, time,
// cost), each field followed by the blank that placing it leaves.
std::string Line(const std::string& upToColumn45, const std::string& fromColumn46) {
  return upToColumn45 + std::string(45 - upToColumn45.size(), ' ') + fromColumn46;
}

// The column headings of both lists.
const std::string kHeadings = Line(" DATEINAME    MAILBOX", " DATUM       KB   ONLINE   KOSTEN ");

std::string FiledList(const std::vector<std::string>& lines) {
  std::string text = test::FileHeader(kHeadings);
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class TransferListsTest : public test::ReportTest {
 protected:
  void SetUp() override {
    UseFile();
    AddMailbox("MAUS KA");
    AddMailbox("Fido Box");
    AddMailbox("Zeus");
  }

  uint16_t AddMailbox(const std::string& name) { return record.MailboxNumber(name); }

  // Files received and sent, recorded as the reader records them, by the
  // number of the mailbox.
  void Receive(uint16_t mailbox, const std::string& file, CalendarDate date, ClockTime time, int32_t sizeK,
               uint32_t units) {
    record.Reception(test::Bytes(tables.Mailbox(mailbox).Name), file, sizeK, date, time, units);
  }

  void Send(uint16_t mailbox, const std::string& file, CalendarDate date, ClockTime time, int32_t sizeK,
            uint32_t units) {
    record.Sending(test::Bytes(tables.Mailbox(mailbox).Name), file, sizeK, date, time, units);
  }

  // Five receptions: one name twice with equal size, time and units, two
  // equal sizes and two equal unit counts elsewhere.
  void FillDownloads() {
    Receive(1, "GAME.ZIP", {3, 5, 1992}, {0, 2, 10}, 120, 4);
    Receive(2, "ARC.LZH", {4, 5, 1992}, {0, 5, 0}, 300, 10);
    Receive(1, "NEWS.TXT", {4, 5, 1992}, {0, 0, 40}, 500, 10);
    Receive(3, "GAME.ZIP", {6, 5, 1992}, {0, 2, 10}, 120, 4);
    Receive(2, "BILD.GIF", {7, 5, 1992}, {1, 2, 3}, 300, 40);
  }

  // Four names sent: one once, one to three mailboxes, one once with the
  // size and time of the first, and a large one whose second sending took
  // no time, which ends its time sum.
  void FillUploads() {
    Send(2, "READ.ME", {6, 5, 1992}, {0, 0, 20}, 3, 2);
    Send(1, "TOOL.ZIP", {5, 5, 1992}, {0, 3, 0}, 200, 6);
    Send(2, "TOOL.ZIP", {6, 5, 1992}, {0, 2, 30}, 200, 5);
    Send(3, "TOOL.ZIP", {7, 5, 1992}, {0, 4, 0}, 200, 80);
    Send(3, "NOTE.TXT", {11, 5, 1992}, {0, 0, 20}, 3, 1);
    Send(1, "BIG.LZH", {8, 5, 1992}, {0, 1, 0}, 40000, 2);
    Send(3, "BIG.LZH", {9, 5, 1992}, {0, 0, 0}, 40000, 0);
    Send(2, "BIG.LZH", {10, 5, 1992}, {1, 0, 0}, 40000, 65600);
  }

  std::string Filed() const { return OutputFileText(); }
};

// The lines of the download list of FillDownloads, by entry number.
const std::vector<std::string> kDownloadLines = {
    "",
    Line(" GAME.ZIP     MAUS KA", "03.05.92    120     2:10     0.92 "),
    Line(" ARC.LZH      Fido Box", "04.05.92    300     5:00     2.30 "),
    Line(" NEWS.TXT     MAUS KA", "04.05.92    500       40     2.30 "),
    Line(" GAME.ZIP     Zeus", "06.05.92    120     2:10     0.92 "),
    Line(" BILD.GIF     Fido Box", "07.05.92    300  1:02:03     9.20 "),
};

// The lines of the upload list of FillUploads, by record number.
const std::vector<std::vector<std::string>> kUploadLines = {
    {},
    {Line(" READ.ME      Fido Box", "06.05.92      3       20     0.46 ")},
    {Line(" TOOL.ZIP     MAUS KA", "05.05.92    200     3:00     1.38 "),
     Line("              Fido Box", "06.05.92    200     2:30     1.15 "),
     Line("              Zeus", "07.05.92    200     4:00    18.40 "),
     Line("              SUMME", "                    9:30    20.93 ")},
    {Line(" NOTE.TXT     Zeus", "11.05.92      3       20     0.23 ")},
    {Line(" BIG.LZH      MAUS KA", "08.05.92  40000     1:00     0.46 "),
     Line("              Zeus", "09.05.92  40000        0     0.00 "),
     Line("              Fido Box", "10.05.92  40000  1:00:00 15088.00 "),
     Line("              SUMME", "                    1:00 15088.46 ")},
};

// The filed download list of the entries in this order, and its total.
std::string DownloadList(const std::vector<int>& entries, const std::string& total) {
  std::vector<std::string> lines;
  lines.reserve(entries.size() + 1);
  for (int e : entries) lines.push_back(kDownloadLines[e]);
  lines.push_back(total);
  return FiledList(lines);
}

// The filed upload list of the records in this order, and its total.
std::string UploadList(const std::vector<int>& records, const std::string& total) {
  std::vector<std::string> lines;
  for (int u : records) lines.insert(lines.end(), kUploadLines[u].begin(), kUploadLines[u].end());
  lines.push_back(total);
  return FiledList(lines);
}

TEST_F(TransferListsTest, DownloadListInEverySortOrder) {
  FillDownloads();
  const std::string total = Line(" SUMME", "           1340  1:12:03    15.64 ");
  struct Case {
    const char* Key;
    std::vector<int> Entries;
  };
  // Equal keys end up in the order the exchanges leave them: the two
  // receptions of GAME.ZIP change places when sorted by name, size, time
  // or cost.
  const Case cases[] = {
      {"U", {1, 2, 3, 4, 5}}, {"N", {2, 5, 4, 1, 3}}, {"G", {3, 2, 5, 4, 1}},
      {"Z", {5, 2, 4, 1, 3}}, {"K", {5, 3, 2, 4, 1}},
  };
  for (const Case& c : cases) {
    machine.Type(c.Key);
    EXPECT_EQ(OpenReport(report, tables, ReportKind::DownloadList).Exit, MenuExit::Chosen) << "key " << c.Key;
    EXPECT_EQ(Filed(), DownloadList(c.Entries, total)) << "key " << c.Key;
    EXPECT_EQ(machine.StepsLeft(), 0u);
    EXPECT_TRUE(ui.WorkAreaChanged);
  }
}

TEST_F(TransferListsTest, UploadListInEverySortOrder) {
  FillUploads();
  // Sizes count once per sending, and the sums keep their true values
  // beyond 65535.
  const std::string total = Line(" GESAMTSUMME", "         120606  1:11:10 15110.08 ");
  struct Case {
    const char* Key;
    std::vector<int> Records;
  };
  // By size, NOTE.TXT and READ.ME (3 KB each) change places; by time,
  // BIG.LZH counts only the minute before its sending without time; by
  // cost, every unit of its sendings counts.
  const Case cases[] = {
      {"U", {1, 2, 3, 4}}, {"N", {4, 3, 1, 2}}, {"G", {4, 2, 3, 1}}, {"Z", {2, 4, 3, 1}}, {"K", {4, 2, 1, 3}},
  };
  for (const Case& c : cases) {
    machine.Type(c.Key);
    EXPECT_EQ(OpenReport(report, tables, ReportKind::UploadList).Exit, MenuExit::Chosen) << "key " << c.Key;
    EXPECT_EQ(Filed(), UploadList(c.Records, total)) << "key " << c.Key;
    EXPECT_EQ(machine.StepsLeft(), 0u);
    EXPECT_TRUE(ui.WorkAreaChanged);
  }
}

TEST_F(TransferListsTest, FileMasksSelectTheLinesAndTheTotals) {
  FillDownloads();
  FillUploads();
  struct Case {
    TextView Include;
    TextView Exclude;
    std::vector<int> Entries;
    std::string Total;
  };
  // Sorted by name.
  const Case downloads[] = {
      {"*.Z*"_cp, ""_cp, {4, 1}, Line(" SUMME", "            240     4:20     1.84 ")},
      {"*.*"_cp, "news.*"_cp, {2, 5, 4, 1}, Line(" SUMME", "            840  1:11:23    13.34 ")},
      {""_cp, ""_cp, {}, Line(" SUMME", "              0        0     0.00 ")},
  };
  for (const Case& c : downloads) {
    config.DownloadInclude = c.Include;
    config.DownloadExclude = c.Exclude;
    // The mailbox masks do not apply to these lists.
    config.MailboxInclude = "Fido"_cp;
    RunReport(report, tables, ReportKind::DownloadList, Place(TransferListSortKind::Name));
    EXPECT_EQ(Filed(), DownloadList(c.Entries, c.Total)) << c.Include << " / " << c.Exclude;
  }
  // Sorted by time.
  const Case uploads[] = {
      {"*.*"_cp, "*.zip"_cp, {4, 3, 1}, Line(" GESAMTSUMME", "         120006  1:01:40 15089.15 ")},
      {"*.T*"_cp, ""_cp, {3}, Line(" GESAMTSUMME", "              3       20     0.23 ")},
      {""_cp, ""_cp, {}, Line(" GESAMTSUMME", "              0        0     0.00 ")},
  };
  for (const Case& c : uploads) {
    config.UploadInclude = c.Include;
    config.UploadExclude = c.Exclude;
    RunReport(report, tables, ReportKind::UploadList, Place(TransferListSortKind::Zeit));
    EXPECT_EQ(Filed(), UploadList(c.Entries, c.Total)) << c.Include << " / " << c.Exclude;
  }
}

TEST_F(TransferListsTest, SortMenusDropFromTheirMenuItems) {
  struct Case {
    ReportKind Report;
    int FrameColumn;
  };
  // The frames hang below the bar items "Download" and "Upload"; each item
  // text stands after one blank inside the frame.
  const Case cases[] = {{ReportKind::DownloadList, 12}, {ReportKind::UploadList, 22}};
  const std::vector<std::string> items = {"Unsortiert", "Name", test::Cp437Bytes("Größe"), "Zeit", "Kosten"};
  for (const Case& c : cases) {
    ScriptedPlatform m;
    Ui u{m};
    OutputChannel o;
    ReportContext r{u, o, printer, config};
    // The menu waits for a key: the script has none.
    EXPECT_THROW(OpenReport(r, tables, c.Report), ScriptExhausted);
    EXPECT_EQ(m.CharacterAt(c.FrameColumn, 2), 0xDA);  // "┌"
    for (size_t i = 0; i < items.size(); ++i) {
      const int row = 3 + static_cast<int>(i);
      EXPECT_EQ(m.RowText(row).substr(c.FrameColumn + 1, items[i].size()), items[i]) << row;
    }
    EXPECT_EQ(m.RowText(kStatusRow).substr(2, 35), "Die Ausgabe erfolgt ohne Sortierung");
  }
}

TEST_F(TransferListsTest, LeavingASortMenuWithoutAChoiceRunsNoList) {
  FillDownloads();
  FillUploads();
  // The sort menu tells how it was left: the menu bar follows a sideways
  // move.
  const struct {
    uint8_t Key;
    MenuResult Result;
  } cases[] = {{kKeyEsc, test::Cancelled(1)}, {ext::Left, test::LeftFrom(1)}, {ext::Right, test::RightFrom(1)}};
  for (const auto& c : cases) {
    for (const ReportKind list : {ReportKind::DownloadList, ReportKind::UploadList}) {
      if (c.Key == kKeyEsc) {
        machine.Key(c.Key);
      } else {
        machine.ExtendedKey(c.Key);
      }
      EXPECT_EQ(OpenReport(report, tables, list), c.Result) << int(c.Key);
      EXPECT_FALSE(test::PathExists("VLX.DAT")) << int(c.Key);
      EXPECT_EQ(machine.StepsLeft(), 0u);
    }
  }
}

TEST_F(TransferListsTest, ScreenListWaitsAfterEachPage) {
  UseScreen();
  // One file sent 20 times: 18 sendings fill the first page.
  for (uint8_t j = 1; j <= 20; ++j) {
    Send(static_cast<uint16_t>((j - 1) % 3 + 1), "LONG.ARC", {j, 6, 1992}, {0, 1, 0}, 10, 3);
  }
  const std::string names[] = {"MAUS KA", "Fido Box", "Zeus"};
  const auto sending = [&](int j) {
    const std::string date = (j < 10 ? "0" : "") + std::to_string(j) + ".06.92";
    const std::string left = j == 1 ? " LONG.ARC     " : std::string(14, ' ');
    return Line(left + names[(j - 1) % 3], date + "     10     1:00     0.69 ");
  };
  // What the report window shows on a row: the line without its first
  // column, up to column 79.
  const auto window = [&](int row) { return machine.RowText(row).substr(1, 78); };
  const auto shown = [](const std::string& line) { return line.substr(1) + std::string(79 - line.size(), ' '); };

  // First page: the list stops and waits for a key.
  machine.Type("U");
  EXPECT_THROW(OpenReport(report, tables, ReportKind::UploadList), ScriptExhausted);
  EXPECT_EQ(window(3), shown(kHeadings));
  for (int j = 1; j <= 18; ++j) EXPECT_EQ(window(4 + j), shown(sending(j))) << j;
  EXPECT_EQ(TrimBlanks(machine.RowText(kStatusRow)), test::Bytes(PageWaitText()));
  const ColourScheme& colours = ui.Colours;
  const auto colourAt = [&](int column, int row) { return machine.AttributeAt(column, row) & 0x0F; };
  EXPECT_EQ(colourAt(2, 5), colours.OutputColour3);
  EXPECT_EQ(colourAt(15, 5), colours.OutputColour2);
  EXPECT_EQ(colourAt(46, 5), colours.OutputColour2);
  EXPECT_EQ(colourAt(60, 5), colours.OutputColour4);
  EXPECT_EQ(colourAt(68, 5), colours.OutputNormal);
  EXPECT_EQ(colourAt(78, 5), colours.OutputNormal);
  EXPECT_EQ(machine.AttributeAt(40, 5) >> 4, colours.OutputBack);

  // With a key the second page follows on a cleared window, the file name
  // not repeated; the list stays on the screen.
  ScriptedPlatform second;
  Ui secondUi{second};
  ReportContext secondReport{secondUi, output, printer, config};
  second.Type("U").Type(" ").Type(" ");  // the last page waits too
  OpenReport(secondReport, tables, ReportKind::UploadList);
  EXPECT_EQ(second.StepsLeft(), 0u);
  const auto secondWindow = [&](int row) { return second.RowText(row).substr(1, 78); };
  EXPECT_EQ(secondWindow(5), shown(sending(19)));
  EXPECT_EQ(secondWindow(6), shown(sending(20)));
  EXPECT_EQ(secondWindow(7), shown(Line("              SUMME", "                   20:00    13.80 ")));
  EXPECT_EQ(secondWindow(8), shown(Line(" GESAMTSUMME", "            200    20:00    13.80 ")));
  for (int row = 9; row <= 22; ++row) EXPECT_EQ(secondWindow(row), std::string(78, ' ')) << row;
  EXPECT_EQ(TrimBlanks(second.RowText(kStatusRow)), "");
  for (int column : {15, 68, 78}) {
    EXPECT_EQ(second.AttributeAt(column, 7) & 0x0F, colours.OutputColour1) << column;
  }
  for (int column : {2, 60, 68, 78}) {
    EXPECT_EQ(second.AttributeAt(column, 8) & 0x0F, colours.OutputColour1) << column;
  }
}

TEST_F(TransferListsTest, PrintedListStartsASecondPageAtLine61) {
  UsePrinter();
  // Two files sent 30 times each: 60 sendings and two subtotals.
  for (uint8_t j = 1; j <= 30; ++j) Send(1, "A.ZIP", {j, 7, 1992}, {0, 0, 30}, 1, 1);
  for (uint8_t j = 1; j <= 30; ++j) Send(2, "B.ZIP", {j, 8, 1992}, {0, 0, 30}, 2, 1);
  RunReport(report, tables, ReportKind::UploadList, Place(TransferListSortKind::Unsortiert));

  const std::string printed = machine.PrinterOutput();
  const std::string page2 = test::PrinterHeader(2, true, kHeadings) +
                            Line("              Fido Box", "30.08.92      2       30     0.23 ") + "\r\n" +
                            Line("              SUMME", "                   15:00     6.90 ") + "\r\n" +
                            Line(" GESAMTSUMME", "             90    30:00    13.80 ") + "\r\n";
  ASSERT_GE(printed.size(), page2.size());
  EXPECT_EQ(printed.substr(printed.size() - page2.size()), page2);
  EXPECT_EQ(printed.find('\f'), printed.size() - page2.size());
  EXPECT_EQ(printed.find(test::PrinterHeader(1, false, kHeadings)), 0u);
}

}  // namespace
}  // namespace vlx
