/*
 * Plays the holiday list and the dialog that generates holiday files on a scripted machine, and
 * checks the screen, the file and the state afterwards. Keys are queued first, then the dialog
 * runs: RunDialogUntilItWaits stops where it asks for a key the script no longer has, and
 * RunDialog expects it to return with the script used up. Within a test the file, the state and
 * the screen carry over from one run to the next, so the order of the runs matters.
 */
#include "shell/holidays/holiday_generation_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "domain/holidays/holiday_generation.h"
#include "holiday_test_lines.h"
#include "platform/input_parser.h"
#include "platform/scripted_platform.h"
#include "shell/holidays/holiday_screen.h"
#include "support/test_support.h"
#include "support/text_bytes.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

using test::CrLfLines;
using test::D;
using test::kLines1991;

// --- the list and the dialog on the screen

class HolidayScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { DetectMouse(ui); }

  std::string Cells(int column, int row, int width) const {
    // Columns count from 1 and the characters of the string from 0, hence the minus one.
    return machine.RowText(row).substr(static_cast<size_t>(column - 1), static_cast<size_t>(width));
  }
  // The row from the column on, without its trailing blanks, as UTF-8 for
  // readable failures.
  // Inside the work-area frame the text ends before column 80.
  std::string TextFrom(int column, int row) const {
    const int last = row < kStatusRow ? kScreenColumns - 1 : kScreenColumns;
    std::string text = Cells(column, row, last - column + 1);
    // In a row of blanks nothing is found, and npos + 1 wraps round to 0, so the whole text is
    // erased and the result is empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return test::Utf8OfBytes(text, false);
  }
  // Each run is a visit of its own, with its own backup.
  void RunDialogUntilItWaits(uint16_t currentYear) {
    HolidayFileBackup backup(state.HolidayFileName);
    // The exception cuts the dialog off in the middle of its wait, so its box and prompt are still
    // on the screen for the checks that follow.
    EXPECT_THROW(HolidayGenerationDialog(ui, state, currentYear, backup), ScriptExhausted);
  }
  // The script must bring the dialog to an end by itself, as with Esc. Steps left over would mean
  // that it returned earlier than the test supposes.
  void RunDialog(uint16_t currentYear) {
    HolidayFileBackup backup(state.HolidayFileName);
    HolidayGenerationDialog(ui, state, currentYear, backup);
    EXPECT_EQ(machine.StepsLeft(), 0u);
  }

  test::TempFolder folder;
  // Declared before ui, which is built on it and goes on using it. Members are built in the order
  // of declaration.
  ScriptedPlatform machine;
  Ui ui{machine};
  HolidayState state;
};

TEST_F(HolidayScreenTest, ListShowsFourColumnsOfTwentyCutToTheirWidth) {
  // 79 entries: the last cell empty.
  for (int i = 0; i < kMaxHolidays - 1; ++i) {
    // The first letter changes from entry to entry and the other 37 every twenty entries, that is
    // with each column of the list. An entry drawn in the wrong row or column therefore shows
    // other letters.
    state.HolidayList.Add(HolidayEntry{
        D(1, 1, 1991), Text(1, static_cast<char>('A' + i % 26)) + Text(37, static_cast<char>('a' + i / 20))});
  }
  ShowHolidayList(ui, state, 62);
  const ColourScheme& colours = ui.Colours;
  struct Place {
    int Entry;
    int Column;
    int Row;
    size_t Width;
  };
  // Entry n stands in column 2 + 20 * ((n - 1) / 20) and row 3 + (n - 1) % 20, so entry 62 is at
  // column 62, row 4. The fourth column is only 18 wide because column 80 belongs to the frame.
  const Place places[] = {{1, 2, 3, 19},    {20, 2, 22, 19}, {21, 22, 3, 19}, {41, 42, 3, 19},
                          {60, 42, 22, 19}, {61, 62, 3, 18}, {62, 62, 4, 18}};
  for (const Place& p : places) {
    const Text& text = state.HolidayList[static_cast<size_t>(p.Entry - 1)].Text;
    EXPECT_EQ(Cells(p.Column, p.Row, static_cast<int>(p.Width)), test::Bytes(text.substr(0, p.Width))) << p.Entry;
  }
  EXPECT_EQ(Cells(62, 22, 18), std::string(18, ' ')) << "an empty entry shows blank";
  // The frame and the three dividing lines stay whole.
  for (int row = 3; row <= 22; ++row) {
    // 0xB3 is the upright line of code page 437; 0xDA and 0xD9 below are its upper left and lower
    // right corners. A text one character too wide would overwrite one of the lines.
    for (int column : {1, 21, 41, 61, 80}) EXPECT_EQ(machine.CharacterAt(column, row), 0xB3) << column << "," << row;
  }
  EXPECT_EQ(machine.CharacterAt(1, 2), 0xDA);
  EXPECT_EQ(machine.CharacterAt(80, 23), 0xD9);
  // The highlight covers the cell from its first to its last column, 62 to 79, and leaves the
  // entry above in its normal colour.
  EXPECT_EQ(machine.AttributeAt(62, 4), Attribute(colours.MenuBarText, colours.MenuBarBack));
  EXPECT_EQ(machine.AttributeAt(79, 4), Attribute(colours.MenuBarText, colours.MenuBarBack));
  EXPECT_EQ(machine.AttributeAt(62, 3), Attribute(colours.OutputColour1, colours.OutputBack));
  EXPECT_EQ(machine.AttributeAt(2, 3), Attribute(colours.OutputColour1, colours.OutputBack));
  EXPECT_EQ(machine.AttributeAt(1, 3), Attribute(colours.OutputNormal, colours.OutputBack));
  EXPECT_EQ(TextFrom(2, 23).find("Seite"), std::string::npos) << "one page names none";
}

// Entries "n" for n from 1, which show as their number.
void NumberedEntries(HolidayState& state, int count) {
  // The dates are all the same, so only the text tells which entry stands in a cell.
  for (int i = 1; i <= count; ++i) state.HolidayList.Add(HolidayEntry{D(1, 1, 1991), Cp437(std::to_string(i))});
}

TEST_F(HolidayScreenTest, ALongListShowsPageAfterPageAndNamesThePage) {
  NumberedEntries(state, 170);
  // 170 entries at 80 a page fill two pages and leave ten for the third.
  ASSERT_EQ(HolidayPageCount(state), 3);
  struct Case {
    int Page;
    int Highlight;
    TextView First, Sixty, Last;  // the cells of places 1, 61 and 80
    std::string Named;
  };
  // Page p begins with entry 80 * (p - 1) + 1, so page 2 shows 81 in its first place, 141 in its
  // 61st and 160 in its last. Page 3 ends with entry 170, which leaves the 61st and the 80th place
  // blank.
  const Case cases[] = {
      {1, 0, "1"_cp, "61"_cp, "80"_cp, "Seite 1/3"},
      {2, 0, "81"_cp, "141"_cp, "160"_cp, "Seite 2/3"},
      {3, 0, "161"_cp, ""_cp, ""_cp, "Seite 3/3"},
      {0, 0, "1"_cp, "61"_cp, "80"_cp, "Seite 1/3"},  // pages outside are the nearest
      {9, 0, "161"_cp, ""_cp, ""_cp, "Seite 3/3"},
      {0, 163, "161"_cp, ""_cp, ""_cp, "Seite 3/3"},  // ShowHolidayList: the page of the cursor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Page) + "/" + std::to_string(c.Highlight));
    if (c.Highlight != 0)
      ShowHolidayList(ui, state, c.Highlight);
    else
      ShowHolidayPage(ui, state, c.Page, 0);
    EXPECT_EQ(Cells(2, 3, 19), test::Bytes(PadRight(c.First, 19)));
    EXPECT_EQ(Cells(62, 3, 18), test::Bytes(PadRight(c.Sixty, 18)));
    EXPECT_EQ(Cells(62, 22, 18), test::Bytes(PadRight(c.Last, 18)));
    // The name with its two blanks fills columns 68 to 78 of the lower frame line and so ends
    // short of the corner.
    EXPECT_EQ(Cells(68, 23, 11), " " + c.Named + " ");
    EXPECT_EQ(machine.CharacterAt(80, 23), 0xD9) << "the frame's corner stays";
  }
  // Left by the last case: entry 163 is the third on page 3 and therefore stands in row 5.
  EXPECT_EQ(machine.AttributeAt(2, 5), Attribute(ui.Colours.MenuBarText, ui.Colours.MenuBarBack));

  // The classic list is one page, and names none.
  state.Classic = true;
  EXPECT_EQ(HolidayPageCount(state), 1);
  // The list still holds 170 entries, but with Classic set there is no second page to go to, and
  // the first is shown instead.
  ShowHolidayPage(ui, state, 2, 0);
  EXPECT_EQ(Cells(2, 3, 2), "1 ");
  EXPECT_EQ(TextFrom(2, 23).find("Seite"), std::string::npos);
}

// Each run of the dialog below starts afresh from the file as it is and
// goes as far as its script: a run that ends waiting for input shows the
// screen it waits on.

TEST_F(HolidayScreenTest, WithoutAFileTheFirstYearIsWrittenWithoutAsking) {
  // The script is empty, so the run ends at the first prompt, before anything can be written.
  RunDialogUntilItWaits(1991);
  EXPECT_EQ(TextFrom(3, 19), "Feiertagsdatei VLXFEIER.CFG wurde nicht gefunden.");
  EXPECT_EQ(TextFrom(3, 21), "Bitte geben Sie das Jahr an, für welches die Feiertagsdatei VLXFEIER.CFG");
  EXPECT_EQ(TextFrom(3, 22), "erzeugt werden soll. Verlassen Sie die Erzeugung mit <ESC>.");
  EXPECT_EQ(Cells(3, 24, 11), "Jahr = 1991");
  EXPECT_EQ(machine.CharacterAt(1, 18), 0xDA) << "the box over the lower part of the list";
  EXPECT_FALSE(test::PathExists("VLXFEIER.CFG"));

  // Enter takes the proposed year; the next pass reports it and proposes 1992.
  machine.Key(kKeyEnter);
  RunDialogUntilItWaits(1991);
  EXPECT_EQ(test::ReadFile("VLXFEIER.CFG"), CrLfLines(kLines1991));
  EXPECT_EQ(TextFrom(3, 19), "Die Feiertage des Jahres 1991 wurden in der Datei VLXFEIER.CFG neu erzeugt.");
  // The report of a year just written has a colour of its own; the plain notice that a file was
  // found uses OutputNormal.
  EXPECT_EQ(machine.AttributeAt(3, 19), Attribute(ui.Colours.OutputColour1, ui.Colours.MenuBack));
  EXPECT_EQ(TextFrom(3, 20), "Es sind 15 Einträge aus dem Jahr 1991 vorhanden.");
  EXPECT_EQ(Cells(3, 24, 11), "Jahr = 1992");
  // The cell is 19 wide and cuts the last letter of "Neujahr". That the entry shows at all means
  // the list was loaded again after the writing.
  EXPECT_EQ(Cells(2, 3, 19), "01.01.1991 ; Neujah") << "the reloaded list";
  EXPECT_FALSE(state.HolidayFileMissing);
}

TEST_F(HolidayScreenTest, AnExistingFileOffersTheChoiceOfNewOrAppend) {
  test::WriteFile("VLXFEIER.CFG", "24.12.1990 ; Heiligabend\r\n");
  RunDialogUntilItWaits(1991);
  EXPECT_EQ(TextFrom(3, 19), "Feiertagsdatei VLXFEIER.CFG wurde gefunden :");
  EXPECT_EQ(machine.AttributeAt(3, 19), Attribute(ui.Colours.OutputNormal, ui.Colours.MenuBack));
  EXPECT_EQ(TextFrom(3, 20), "Es ist ein Eintrag aus dem Jahr 1990 vorhanden.");
  EXPECT_EQ(Cells(2, 3, 19), "24.12.1990 ; Heilig");

  // Enter accepts the year, and since a file exists the menu comes next. The file must stay
  // untouched until a choice is made there.
  machine.Key(kKeyEnter);
  RunDialogUntilItWaits(1991);
  EXPECT_EQ(TextFrom(1, 24), " Neue Datei erzeugen  An bestehende Datei anhängen");
  EXPECT_EQ(test::ReadFile("VLXFEIER.CFG"), "24.12.1990 ; Heiligabend\r\n");
}

TEST_F(HolidayScreenTest, AppendingKeepsTheYearsBefore) {
  test::WriteFile("VLXFEIER.CFG", "24.12.1990 ; Heiligabend\r\n");
  // The first Enter takes 1991. The menu opens on the new file, Right moves to appending, and the
  // second Enter confirms it.
  machine.Key(kKeyEnter).ExtendedKey(ext::Right).Key(kKeyEnter);
  RunDialogUntilItWaits(1991);
  EXPECT_EQ(test::ReadFile("VLXFEIER.CFG"), "24.12.1990 ; Heiligabend\r\n" + CrLfLines(kLines1991));
  EXPECT_EQ(TextFrom(3, 19), "Die Feiertage des Jahres 1991 wurden an die Datei VLXFEIER.CFG angehängt.");
  // One entry from before and the fifteen of 1991.
  EXPECT_EQ(TextFrom(3, 20), "Es sind 16 Einträge aus den Jahren 1990,1991 vorhanden.");
  EXPECT_EQ(Cells(3, 24, 11), "Jahr = 1992");
}

TEST_F(HolidayScreenTest, ANewFileAfterAnAppendedYearHoldsOnlyTheNewYear) {
  test::WriteFile("VLXFEIER.CFG", "24.12.1990 ; Heiligabend\r\n");
  // 1991 appended; 1992, the proposed year, as a new file; then Esc.
  machine.Key(kKeyEnter).ExtendedKey(ext::Right).Key(kKeyEnter);
  // The menu opens on the new file again although appending was chosen the time before, so the
  // second Enter here replaces everything written so far.
  machine.Key(kKeyEnter).Key(kKeyEnter).Key(kKeyEsc);
  RunDialog(1991);
  std::string expected;
  for (const Text& line : HolidayLines(1992)) expected += test::Bytes(line) + "\r\n";
  EXPECT_EQ(test::ReadFile("VLXFEIER.CFG"), expected) << "the 15 lines of 1992 alone";
  // Left with Esc: the list of what was written stays, the dialog's box goes.
  EXPECT_EQ(TextFrom(1, 19).find("Feiertage des Jahres"), std::string::npos);
  EXPECT_EQ(TextFrom(2, 3).substr(0, 19), "01.01.1992 ; Neujah");
  EXPECT_EQ(state.HolidayList[0].Text, "01.01.1992 ; Neujahr"_cp);
  EXPECT_TRUE(IsHoliday(state, D(20, 4, 1992))) << "Easter Monday 1992";
  EXPECT_FALSE(IsHoliday(state, D(1, 4, 1991))) << "1991 is gone";
}

TEST_F(HolidayScreenTest, YearAfterYearIsAppendedBeyondFiveYearsAndEightyEntries) {
  std::string before;
  // Ten years of fifteen lines give 150 entries, already beyond the 80 of a classic list and
  // beyond five years.
  for (int year = 1995; year <= 2004; ++year) {
    for (const Text& line : HolidayLines(static_cast<uint16_t>(year))) before += test::Bytes(line) + "\r\n";
  }
  test::WriteFile("VLXFEIER.CFG", before);
  // 2005, the proposed year, appended; then Esc.
  machine.Key(kKeyEnter).ExtendedKey(ext::Right).Key(kKeyEnter).Key(kKeyEsc);
  RunDialog(2005);
  std::string appended;
  for (const Text& line : HolidayLines(2005)) appended += test::Bytes(line) + "\r\n";
  EXPECT_EQ(test::ReadFile("VLXFEIER.CFG"), before + appended);
  EXPECT_EQ(state.HolidayList.size(), 165u);
  EXPECT_EQ(state.HolidayList.back().Text, "31.12.2005 ; Silvester"_cp);
  EXPECT_TRUE(IsHoliday(state, D(26, 12, 2005)));
  // The list stays on its last page, with the year just written.
  // Entry 161, the eleventh of 2005 after 150 of the ten years before.
  EXPECT_EQ(Cells(2, 3, 19), test::Bytes(HolidayLines(2005)[10].substr(0, 19)));
  // 165 entries need three pages, and the third holds the last five.
  EXPECT_EQ(Cells(68, 23, 11), " Seite 3/3 ");

  // The classic list stops at 80 entries.
  state.Classic = true;
  // The dialog reads the file when it starts, so setting Classic is enough to cut the list from
  // 165 entries to 80; no key is pressed and nothing is written.
  RunDialogUntilItWaits(2006);
  EXPECT_EQ(TextFrom(3, 20), "In der Datei sind zu viele Einträge vorhanden.");
  EXPECT_EQ(state.HolidayList.size(), 80u);
}

TEST_F(HolidayScreenTest, EscInTheChoiceMenuLeavesWithoutWriting) {
  const std::string before = "24.12.1990 ; Heiligabend\r\n";
  test::WriteFile("VLXFEIER.CFG", before);
  // A single Esc has to end the whole dialog. If it only led back to the year, the script would
  // run out and the run would fail.
  machine.Key(kKeyEnter).Key(kKeyEsc);
  RunDialog(1991);
  EXPECT_EQ(test::ReadFile("VLXFEIER.CFG"), before);
}

TEST_F(HolidayScreenTest, YearsThatEndTheDialogWithoutWriting) {
  struct Case {
    const char* Name;
    std::function<void()> Keys;
  };
  // The field opens with the proposed 1991. End empties it; the other inputs are typed four
  // characters long, with blanks where needed, so that no digit of the proposal stays behind.
  const Case cases[] = {
      {"Esc", [&] { machine.Key(kKeyEsc); }},
      {"zero", [&] { machine.Type("0   ").Key(kKeyEnter); }},
      {"field cleared", [&] { machine.ExtendedKey(ext::End).Key(kKeyEnter); }},
      {"blanks", [&] { machine.Type("    ").Key(kKeyEnter); }},
      {"no number", [&] { machine.Type("19.5").Key(kKeyEnter); }},
      {"a lone minus", [&] { machine.Type("-   ").Key(kKeyEnter); }},
  };
  for (const Case& c : cases) {
    // Gives the screen a known content before each case, so that the comparison below shows any
    // cell the dialog fails to put back.
    FillScreen(ui.Screen, 0x17);
    const ScreenBuffer before = ui.Screen.Cells;
    c.Keys();
    RunDialog(1991);
    EXPECT_FALSE(test::PathExists("VLXFEIER.CFG")) << c.Name;
    EXPECT_TRUE(ui.Screen.Cells == before) << c.Name << ": the screen is as it was";
  }
}

TEST_F(HolidayScreenTest, OneOrTwoDigitsNameAYearOfTheWindow) {
  struct Case {
    const char* typed;
    uint16_t window;
    const char* firstLine;
  };
  // The year is completed as in the file: from 1950 on, 5 is 2005 and 49 is 2049, while from 2000
  // on, 91 is 2091. Four digits are taken as typed.
  const Case cases[] = {
      {"91", 1950, "01.01.1991 ; Neujahr"}, {"5", 1950, "01.01.2005 ; Neujahr"},
      {"49", 1950, "01.01.2049 ; Neujahr"}, {"50", 1950, "01.01.1950 ; Neujahr"},
      {"91", 2000, "01.01.2091 ; Neujahr"}, {"1991", 2000, "01.01.1991 ; Neujahr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " / " + std::to_string(c.window));
    // With the file of the case before still there, Enter would lead to the menu and the Esc after
    // it would leave without writing. On the first pass there is nothing to remove, which is no
    // error.
    std::filesystem::remove("VLXFEIER.CFG");
    state.YearWindowBegin = c.window;
    // End comes first because one or two typed digits would leave the rest of the proposed 1992 in
    // the field. Esc answers the prompt for the next year once the file is written.
    machine.ExtendedKey(ext::End).Type(c.typed).Key(kKeyEnter).Key(kKeyEsc);
    RunDialog(1992);
    EXPECT_EQ(test::ReadFile("VLXFEIER.CFG").substr(0, 20), c.firstLine);
  }
}

TEST_F(HolidayScreenTest, YearsOutsideTheCalendarRangeAreRefusedAndAskedAgain) {
  for (const char* year : {"1582", "2200", "-5  ", "9999"}) {
    machine.Type(year).Key(kKeyEnter);
    // Stops while the message waits for a key, which is the only moment it can be read from the
    // screen.
    RunDialogUntilItWaits(1991);
    EXPECT_NE(TextFrom(1, 24).find("Das Jahr muss zwischen 1583 und 2199 liegen."), std::string::npos) << year;
    EXPECT_FALSE(test::PathExists("VLXFEIER.CFG")) << year;
    // After a key the year is asked for again, as it was typed.
    machine.Type(year).Key(kKeyEnter).Key(kKeySpace);
    RunDialogUntilItWaits(1991);
    // The refused input comes back with its blanks, as in "-5  ", and not the proposed 1991.
    EXPECT_EQ(Cells(3, 24, 11), "Jahr = " + std::string(year)) << year;
  }
  // The edges of the range are taken.
  machine.Type("1583").Key(kKeyEnter);
  machine.Type("2199").Key(kKeyEnter).ExtendedKey(ext::Right).Key(kKeyEnter).Key(kKeyEsc);
  RunDialog(1991);
  const std::string file = test::ReadFile("VLXFEIER.CFG");
  EXPECT_EQ(file.substr(0, 22), "01.01.1583 ; Neujahr\r\n");
  EXPECT_NE(file.find("31.12.2199 ; Silvester\r\n"), std::string::npos);
  EXPECT_EQ(TextFrom(1, 21).find("Bitte geben Sie das Jahr an"), std::string::npos) << "no box left behind";
}

}  // namespace
}  // namespace vlx
