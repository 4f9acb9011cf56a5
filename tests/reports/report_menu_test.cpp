#include "shell/reports/report_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/cp437.h"
#include "base/text.h"
#include "base/text_encoding.h"
#include "domain/reports/report_catalog.h"
#include "platform/input_parser.h"
#include "support/menu_results.h"
#include "support/report_fixture.h"
#include "support/text_bytes.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

constexpr uint8_t kEsc = 27;
constexpr uint8_t kEnter = 13;

class ReportMenuTest : public test::ReportTest {
 protected:
  ReportMenuTest() {
    record.Call("Alpha", {5, 3, 1992}, {9, 0, 0}, {0, 10, 0}, 4);
    record.Call("Beta", {6, 3, 1992}, {10, 0, 0}, {0, 20, 0}, 8);
    FillScreen(ui.Screen, 3);
    WriteAt(ui.Screen, 10, 12, 14, 1, "Vorher"_cp);
  }

  // Every character and attribute of the screen.
  std::string ScreenImage() const {
    std::string image;
    for (int row = 1; row <= 25; ++row) {
      image += machine.RowText(row);
      for (int column = 1; column <= 80; ++column) image += static_cast<char>(machine.AttributeAt(column, row));
    }
    return image;
  }

  // Runs the menu until it waits for a key that the script does not have.
  void RunUntilItWaits() { EXPECT_THROW(ReportMenu(report, tables), ScriptExhausted); }

  bool ItemHighlighted(int item) const {
    return machine.AttributeAt(2, 2 + item) == Attribute(ui.Colours.MenuBarText, ui.Colours.MenuBarBack);
  }
};

TEST_F(ReportMenuTest, ShowsItsItemsBelowTheMenuBar) {
  RunUntilItWaits();
  EXPECT_EQ(machine.CharacterAt(1, 2), 0xDA);  // the frame's top left corner
  const std::string items[] = {"Alle Anrufe \x10", "Letzten 10 Anrufe", test::Cp437Bytes("Mailboxenübersicht \x10"),
                               "Upload \x10", "Download \x10"};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(machine.RowText(2 + i).substr(2, items[i - 1].size()), items[i - 1]) << i;
  }
  EXPECT_TRUE(ItemHighlighted(1));
  EXPECT_EQ(StatusRow().substr(2, 20), "Ausgabe aller Anrufe");
}

// Every report of the catalogue that the pull-down offers stands at its
// item, marked when it opens a sort menu, with its help line; the
// pull-down holds nothing else.
TEST_F(ReportMenuTest, EveryReportOfThePullDownStandsAtItsItem) {
  int items = 0;
  for (const ReportEntry& entry : ReportCatalog()) {
    if (entry.Menu.Place != ReportMenuPlace::ReportPullDown) continue;
    SCOPED_TRACE(std::string(entry.CommandName));
    ++items;
    ui.Stack.ScreenStackDepth = 0;
    for (int i = 1; i < entry.Menu.Item; ++i) machine.ExtendedKey(ext::Down);
    RunUntilItWaits();
    const std::string row = machine.RowText(2 + entry.Menu.Item);
    const size_t frame = row.find('\xB3', 1);  // the right side of the frame
    ASSERT_NE(frame, std::string::npos);
    const std::string mark = entry.OffersSortChoice() ? " \x10" : "";
    EXPECT_EQ(TrimBlanks(row.substr(2, frame - 2)), test::Cp437Bytes(entry.Menu.Text) + mark);
    EXPECT_TRUE(ItemHighlighted(entry.Menu.Item));
    EXPECT_EQ(TrimBlanks(StatusRow()), test::Cp437Bytes(entry.Menu.HelpLine));
  }
  EXPECT_EQ(machine.CharacterAt(1, 3 + items), 0xC0);  // the frame's bottom left corner
}

// Every report of the catalogue, wherever its item stands: one with a
// choice opens a sort menu of its orders, each with its help line, and
// runs in the order chosen; one without runs at once.
TEST_F(ReportMenuTest, EveryReportOffersItsOrdersAndRunsInTheOneChosen) {
  UseFile();
  output.Encoding = TextEncoding::Utf8;  // the file names the report and its order
  for (const ReportEntry& entry : ReportCatalog()) {
    SCOPED_TRACE(std::string(entry.CommandName));
    if (!entry.OffersSortChoice()) {
      EXPECT_EQ(OpenReport(report, tables, entry.Kind), test::Chosen(1));
      EXPECT_NE(OutputFileText().find(std::string(entry.Name) + ", Zeitraum"), std::string::npos);
      continue;
    }
    for (size_t place = 0; place < entry.Sorts.size(); ++place) {
      SCOPED_TRACE(std::string(entry.Sorts[place].CommandName));
      // A screen of its own for each look at the menu.
      ScriptedPlatform menuMachine;
      Ui menuUi{menuMachine};
      const ReportContext menuReport{menuUi, output, printer, config};
      for (size_t i = 0; i < place; ++i) menuMachine.ExtendedKey(ext::Down);
      EXPECT_THROW(OpenReport(menuReport, tables, entry.Kind), ScriptExhausted);
      // The orders one below the other, the highlighted one's help line.
      const std::string first = test::Cp437Bytes(entry.Sorts[0].Label);
      int row = 1;
      while (row < 25 && menuMachine.RowText(row).find(first) == std::string::npos) ++row;
      const size_t column = menuMachine.RowText(row).find(first);
      ASSERT_NE(column, std::string::npos);
      for (size_t i = 0; i < entry.Sorts.size(); ++i) {
        const std::string label = test::Cp437Bytes(entry.Sorts[i].Label);
        EXPECT_EQ(menuMachine.RowText(row + static_cast<int>(i)).substr(column, label.size()), label);
      }
      EXPECT_EQ(TrimBlanks(menuMachine.RowText(kStatusRow)), test::Cp437Bytes(entry.Sorts[place].HelpLine));

      for (size_t i = 0; i < place; ++i) machine.ExtendedKey(ext::Down);
      machine.Key(kEnter);
      EXPECT_EQ(OpenReport(report, tables, entry.Kind), test::Chosen(static_cast<int>(place) + 1));
      const std::string order = place == 0 ? "unsortiert" : "sortiert nach " + std::string(entry.Sorts[place].Label);
      EXPECT_NE(OutputFileText().find(std::string(entry.Name) + ", " + order + ", Zeitraum"), std::string::npos);
    }
  }
}

TEST_F(ReportMenuTest, EscAndSidewaysMovesRestoreTheScreen) {
  UseScreen();
  struct Case {
    const char* name;
    std::function<void(ScriptedPlatform&)> keys;
    MenuResult result;
  };
  const Case cases[] = {
      {"Esc", [](ScriptedPlatform& m) { m.Key(kEsc); }, test::Cancelled(1)},
      {"Right", [](ScriptedPlatform& m) { m.ExtendedKey(ext::Right); }, test::RightFrom(1)},
      {"Left", [](ScriptedPlatform& m) { m.ExtendedKey(ext::Left); }, test::LeftFrom(1)},
      {"Right from 3",
       [](ScriptedPlatform& m) { m.ExtendedKey(ext::Down).ExtendedKey(ext::Down).ExtendedKey(ext::Right); },
       test::RightFrom(3)},
      // A sort menu left without a choice shows the report menu again; a
      // sideways move out of it, too, leaves only the sort menu.
      {"sort menu, Esc", [](ScriptedPlatform& m) { m.Key(kEnter).Key(kEsc).Key(kEsc); }, test::Cancelled(1)},
      {"sort menu, Left", [](ScriptedPlatform& m) { m.Type("m").ExtendedKey(ext::Left).Key(kEsc); },
       test::Cancelled(3)},
  };
  const std::string before = ScreenImage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.keys(machine);
    EXPECT_EQ(ReportMenu(report, tables), c.result);
    EXPECT_EQ(ScreenImage(), before);
    EXPECT_EQ(ui.Stack.ScreenStackDepth, 0);
    EXPECT_FALSE(ui.WorkAreaChanged);
    EXPECT_EQ(machine.StepsLeft(), 0u);
  }
}

TEST_F(ReportMenuTest, CancelledSortMenuHighlightsTheItemThatOpenedIt) {
  struct Case {
    std::function<void(ScriptedPlatform&)> keys;
    int item;
  };
  const Case cases[] = {
      {[](ScriptedPlatform& m) { m.Key(kEnter).Key(kEsc); }, 1},
      {[](ScriptedPlatform& m) { m.Type("m").Key(kEsc); }, 3},
      {[](ScriptedPlatform& m) { m.Type("u").ExtendedKey(ext::Left); }, 4},
      {[](ScriptedPlatform& m) { m.Type("d").Key(kEsc); }, 5},
  };
  for (const Case& c : cases) {
    ui.Stack.ScreenStackDepth = 0;
    c.keys(machine);
    RunUntilItWaits();
    for (int item = 1; item <= 5; ++item) EXPECT_EQ(ItemHighlighted(item), item == c.item) << c.item;
  }
}

TEST_F(ReportMenuTest, SortMenusOpenAtTheirRows) {
  struct Case {
    std::function<void(ScriptedPlatform&)> keys;
    int frameRow;
    int items;
  };
  const Case cases[] = {
      {[](ScriptedPlatform& m) { m.Key(kEnter); }, 3, 3},
      {[](ScriptedPlatform& m) { m.Type("m"); }, 5, 5},
      {[](ScriptedPlatform& m) { m.Type("u"); }, 6, 4},
      {[](ScriptedPlatform& m) { m.Type("d"); }, 7, 4},
  };
  for (const Case& c : cases) {
    ui.Stack.ScreenStackDepth = 0;
    c.keys(machine);
    RunUntilItWaits();
    EXPECT_EQ(machine.CharacterAt(24, c.frameRow), 0xDA) << c.frameRow;
    EXPECT_EQ(machine.CharacterAt(24, c.frameRow + c.items + 1), 0xC0) << c.frameRow;
    EXPECT_EQ(machine.RowText(c.frameRow + 1).substr(25, 10), "Unsortiert") << c.frameRow;
    EXPECT_EQ(StatusRow().substr(2, 35), "Die Ausgabe erfolgt ohne Sortierung") << c.frameRow;
  }
}

TEST_F(ReportMenuTest, ReportOnTheScreenStaysAndEndsTheMenu) {
  UseScreen();
  machine.Type("l");  // "Letzten 10 Anrufe"
  EXPECT_EQ(ReportMenu(report, tables), test::Chosen(2));
  EXPECT_EQ(machine.RowText(3).substr(1, 5), "ANRUF");
  EXPECT_EQ(machine.RowText(5).substr(1, 12), "    1 Alpha ");
  EXPECT_EQ(machine.RowText(7).substr(2, 5), "SUMME");
  EXPECT_EQ(ui.Stack.ScreenStackDepth, 0);
  EXPECT_TRUE(ui.WorkAreaChanged);
}

TEST_F(ReportMenuTest, ReportToPrinterOrFileEndsTheMenuAndRestoresTheScreen) {
  for (bool printer : {true, false}) {
    if (printer) {
      UsePrinter();
    } else {
      UseFile();
    }
    const std::string before = ScreenImage();
    // "Alle Anrufe", then "Zeit" in the sort menu.
    machine.Key(kEnter).Type("z");
    ReportMenu(report, tables);
    EXPECT_EQ(ScreenImage(), before) << printer;
    EXPECT_EQ(ui.Stack.ScreenStackDepth, 0);
    EXPECT_TRUE(ui.WorkAreaChanged);
    const std::string written = printer ? machine.PrinterOutput() : OutputFileText();
    // Beta's longer call comes first.
    const size_t beta = written.find("    2 Beta");
    EXPECT_NE(beta, std::string::npos) << printer;
    EXPECT_LT(beta, written.find("    1 Alpha")) << printer;
  }
}

TEST_F(ReportMenuTest, MailboxOverviewRunsFromTheMenu) {
  UseFile();
  // "Mailboxenübersicht", then "Kosten".
  machine.Type("m").Type("k");
  ReportMenu(report, tables);
  const std::string written = OutputFileText();
  EXPECT_NE(written.find("KOSTEN IN DM"), std::string::npos);
  EXPECT_LT(written.find(" Beta "), written.find(" Alpha "));
}

}  // namespace
}  // namespace vlx
