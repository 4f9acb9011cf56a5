/*
 * Drives the holiday menu with scripted keys and mouse events and compares what it leaves behind:
 * cells on the screen, the status line, the bytes of the holiday file and its backup, and the list
 * in memory. A test puts a file in place, loads it into the shared state, queues input on the
 * scripted machine and then calls the menu. The menu either returns, with its script used up, or
 * runs out of script and throws, which freezes the screen at the point where it wanted input.
 * File, list, pointer position and pending message survive from one run to the next within a test,
 * so the loops over cases reload or clear what the next case depends on.
 */
#include "shell/holidays/holiday_editor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "domain/holidays/holiday_generation.h"
#include "platform/input_parser.h"
#include "platform/scripted_platform.h"
#include "support/menu_results.h"
#include "support/test_support.h"
#include "support/text_bytes.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

// A relative name, so it resolves in the current folder, and the same string is what the status
// messages name.
const char* const kFile = "VLXFEIER.CFG";

// The casts narrow without a range check, so pass values that fit: a day of 256 would wrap to 0,
// which the list uses for an unused entry.
CalendarDate D(int day, int month, int year) {
  return CalendarDate{static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year)};
}

// Lines "DD.MM.1992 ; Tag n" for n consecutive days from 1 January 1992.
std::string DatedLines(int count) {
  std::string out;
  CalendarDate date = D(1, 1, 1992);
  for (int i = 1; i <= count; ++i) {
    // The date is written before it is advanced, so Tag 1 is 1 January. 1992 is a leap year: Tag
    // 60 is 29.02.1992 and Tag 87 is 27.03.1992, a value a later test spells out.
    out += test::Bytes(FormatDateLong(date)) + " ; Tag " + std::to_string(i) + "\r\n";
    NextDay(date);
  }
  return out;
}

// Each test runs the holiday menu as the menu bar does, in a fresh folder,
// with today the 5 March 1992. A run of the menu starts afresh and goes as
// far as its script: a run that ends waiting for input shows the screen it
// waits on.
class HolidayEditorTest : public ::testing::Test {
 protected:
  void SetUp() override { DetectMouse(ui); }

  // Writing and loading together keeps the file and the list in step. Tests that want them to
  // differ change the file after this call.
  void Load(const std::string& bytes) {
    test::WriteFile(kFile, bytes);
    LoadHolidayFile(state);
  }
  // Runs the menu to its end; the script must be used up by then. How the
  // menu was left.
  MenuResult RunMenu() {
    const MenuResult result = HolidayMenu(context);
    // A step left over would mean the menu returned earlier than the script expected, and it would
    // be read by the next run of the same test. A script that is too short fails the other way, by
    // ScriptExhausted escaping from the menu.
    EXPECT_EQ(machine.StepsLeft(), 0u);
    return result;
  }
  // The exception unwinds out of the menu, so nothing after the wait is run: no closing of
  // windows, no clearing of the status line. The next run begins at the menu again, which is why
  // its script has to repeat the item's letter.
  void RunMenuUntilItWaits() { EXPECT_THROW(HolidayMenu(context), ScriptExhausted); }

  std::string Cells(int column, int row, int width) const {
    // Columns count from 1 and the string from 0: Cells(2, 3, 19) takes the characters at index 1
    // to 19 of row 3, the text of the first list cell.
    return machine.RowText(row).substr(static_cast<size_t>(column - 1), static_cast<size_t>(width));
  }
  // The status line from column 3 on, without trailing blanks, as UTF-8.
  std::string StatusText() const {
    std::string text = machine.RowText(kStatusRow).substr(2);
    // On a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased and the result is empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return test::Utf8OfBytes(text, false);
  }
  std::vector<std::string> EntryTexts() const {
    std::vector<std::string> texts;
    for (const HolidayEntry& entry : state.HolidayList) {
      // A day of 0 marks an unused slot. Skipping these makes the size of the result the number of
      // real holidays, whatever the length of the list.
      if (entry.Date.Day != 0) texts.push_back(Utf8OfCp437(entry.Text, false));
    }
    return texts;
  }
  // The page named in the lower frame ("Seite 2/3"), 1 when none is named.
  int ShownPage() const {
    const std::string frame = machine.RowText(23);
    const size_t at = frame.find("Seite ");
    // stoi stops at the slash, so "2/3" gives 2. A list that fits on one page has no such text in
    // its frame.
    return at == std::string::npos ? 1 : std::stoi(frame.substr(at + 6));
  }
  // The entries whose cells show the highlight of the list cursor, by their
  // number in the whole list.
  std::vector<int> HighlightedEntries() const {
    // Collecting all matches rather than the first lets a test show that exactly one cell is
    // highlighted, or none.
    std::vector<int> found;
    const int first = (ShownPage() - 1) * kMaxHolidays;
    for (int entry = 1; entry <= kMaxHolidays; ++entry) {
      // A page has four columns of 20 rows, filled downwards. Entry 20 is at column 2, row 22;
      // entry 21 at column 22, row 3; entry 80 at column 62, row 22. The integer division has to
      // come before the multiplication to give the steps of 20.
      const int column = (entry - 1) / 20 * 20 + 2;
      const int row = (entry - 1) % 20 + 3;
      if (machine.AttributeAt(column, row) == Attribute(ui.Colours.MenuBarText, ui.Colours.MenuBarBack)) {
        // The cell number is local to the page: cell 6 on page 2 is reported as 80 + 6 = 86.
        found.push_back(first + entry);
      }
    }
    return found;
  }

  // Members are built in this order and destroyed in reverse. ui is constructed from machine, and
  // context from ui and state, so those have to stay above the members that use them.
  test::TempFolder folder;
  ScriptedPlatform machine;
  Ui ui{machine};
  HolidayState state;
  HolidayContext context{ui, state, 1992};
};

// --- the menu

TEST_F(HolidayEditorTest, MenuOffersTwoItemsWhileTheFileIsMissingElseFour) {
  struct Case {
    bool FileThere;
    std::vector<std::string> Items;
  };
  // The case without a file has to come first: the folder starts empty, and the second case leaves
  // a file behind.
  const Case cases[] = {
      {false, {"Automatisch", "Hinzufügen"}},
      {true, {"Automatisch", "Hinzufügen", "Löschen", "Datei Löschen"}},
  };
  for (const Case& c : cases) {
    if (c.FileThere)
      Load(DatedLines(1));
    else
      LoadHolidayFile(state);
    ASSERT_EQ(state.HolidayFileMissing, !c.FileThere);
    RunMenuUntilItWaits();
    const int count = static_cast<int>(c.Items.size());
    for (int i = 0; i < count; ++i) {
      const std::string& item = c.Items[static_cast<size_t>(i)];
      // The width is counted in CP437 bytes, one for each cell. The UTF-8 text would be too long:
      // "Hinzufügen" is 11 bytes there but fills 10 cells.
      EXPECT_EQ(test::Utf8OfBytes(Cells(32, 3 + i, static_cast<int>(Cp437(item).size())), false), item);
    }
    // Items start on row 3, so the lower left corner is on row 5 for two items and on row 7 for
    // four. 0xC0 and 0xDA are the lower and upper left corners in CP437.
    EXPECT_EQ(machine.CharacterAt(30, 3 + count), 0xC0) << "the frame closes below the last item";
    EXPECT_EQ(machine.CharacterAt(30, 2), 0xDA);
    EXPECT_EQ(StatusText(), "Feiertage für ein Jahr automatisch erzeugen");
  }
}

TEST_F(HolidayEditorTest, EscAndSidewaysExitsRunNothing) {
  struct Case {
    const char* Name;
    bool FileThere;
    std::function<void()> Keys;
    // The number is the item the bar stood on when the menu was left, counted from 1. Up from the
    // first item wraps to the last, hence 2 in the case with two items.
    MenuResult Result;
  };
  const Case cases[] = {
      {"Esc, two items", false, [&] { machine.Key(kKeyEsc); }, test::Cancelled(1)},
      {"Esc, four items", true, [&] { machine.ExtendedKey(ext::Down).Key(kKeyEsc); }, test::Cancelled(2)},
      {"Right, two items", false, [&] { machine.ExtendedKey(ext::Right); }, test::RightFrom(1)},
      {"Left, four items", true, [&] { machine.ExtendedKey(ext::Left); }, test::LeftFrom(1)},
      {"Left from the last of two", false, [&] { machine.ExtendedKey(ext::Up).ExtendedKey(ext::Left); },
       test::LeftFrom(2)},
      {"right click on an item", true, [&] { machine.MousePress(2, 33, 3); }, test::Cancelled(1)},
  };
  for (const Case& c : cases) {
    // The cases alternate between present and missing, so the file of the case before has to go
    // first.
    std::remove(kFile);
    if (c.FileThere)
      Load(DatedLines(3));
    else
      LoadHolidayFile(state);
    const std::vector<std::string> entries = EntryTexts();
    // Each row gets its own letter, 'b' on row 1 to 'x' on row 23, so that a row restored in the
    // wrong place or left out differs from the copy taken next.
    for (int row = 1; row <= 23; ++row) WriteAt(ui.Screen, 1, row, 1, 7, Text(80, static_cast<char>('a' + row)));
    const ScreenBuffer before = ui.Screen.Cells;
    // Set beforehand so that the check after the run shows the menu itself resetting it; a flag
    // that started out false would prove nothing.
    ui.WorkAreaChanged = true;
    c.Keys();
    EXPECT_EQ(RunMenu(), c.Result) << c.Name;
    // Rows 1 to 23: the menu itself shows the date on row 25 and the holiday
    // menu clears the status line.
    const size_t workArea = size_t{23} * kScreenColumns * 2;
    // A cell takes two elements of the buffer, hence the factor 2 in the length compared. Colours
    // are compared along with the characters.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + workArea, ui.Screen.Cells.begin()))
        << c.Name << ": the screen under the menu comes back";
    EXPECT_FALSE(ui.WorkAreaChanged) << c.Name;
    EXPECT_EQ(test::PathExists(kFile), c.FileThere) << c.Name;
    EXPECT_EQ(EntryTexts(), entries) << c.Name;
  }
}

// --- adding

TEST_F(HolidayEditorTest, AddingToAnEmptyListCreatesTheFileAndBringsBackAllItems) {
  LoadHolidayFile(state);
  machine.Type("H");
  RunMenuUntilItWaits();
  EXPECT_EQ(StatusText(), "Feiertag = 05.03.1992  Hilfstext =");
  // The text begins at column 3 and "Feiertag = " is 11 characters long, so column 14 is the first
  // digit of the date: the dialog opens in the date field.
  EXPECT_EQ(machine.Screen().CursorColumn, 14);

  // The run before was abandoned in the date field, so the letter of the item is needed again. The
  // digits are typed over the preset date and the dots are not typed.
  machine.Type("H").Type("24121991").Key(kKeyEnter).Type("Heiligabend").Key(kKeyEnter);
  RunMenuUntilItWaits();
  EXPECT_EQ(test::ReadFile(kFile), "24.12.1991 ; Heiligabend\r\n");
  EXPECT_EQ(EntryTexts(), std::vector<std::string>{"24.12.1991 ; Heiligabend"});
  EXPECT_TRUE(IsHoliday(state, D(24, 12, 1991)));
  EXPECT_FALSE(state.HolidayFileMissing);
  // A list cell shows 19 characters: 10 for the date, 3 for the separator and 6 of the help text.
  EXPECT_EQ(Cells(2, 3, 19), "24.12.1991 ; Heilig") << "the list shows the new entry";
  EXPECT_EQ(StatusText(), "Feiertag = 05.03.1992  Hilfstext =") << "ready for the next one";

  RunMenuUntilItWaits();
  // Row 6 holds the fourth item, which appears only while the file exists. Finding it shows that
  // the menu picked up the new file without a reload.
  EXPECT_EQ(test::Utf8OfBytes(Cells(32, 6, 13), false), "Datei Löschen");
}

TEST_F(HolidayEditorTest, FieldsAreLeftAndEnteredByTheEditorsResult) {
  struct Case {
    const char* Name;
    std::function<void()> Keys;
    std::string Added;  // the line appended, empty for none
  };
  // The preset date is 05.03.1992 and typing replaces digits from the left. In the case that goes
  // back with Up, "2412" changes day and month and keeps the year 1992, and the "AB" typed earlier
  // is still in the help field when Enter returns there.
  const Case cases[] = {
      {"Enter in the help field stores", [&] { machine.Type("24121991").Key(kKeyEnter).Type("Test").Key(kKeyEnter); },
       "24.12.1991 ; Test"},
      {"Up in the date field keeps the date field",
       [&] { machine.ExtendedKey(ext::Up).Type("24121991").Key(kKeyEnter).Type("X").Key(kKeyEnter); },
       "24.12.1991 ; X"},
      {"Up in the help field goes back to the date",
       [&] { machine.Key(kKeyEnter).Type("AB").ExtendedKey(ext::Up).Type("2412").Key(kKeyEnter).Key(kKeyEnter); },
       "24.12.1992 ; AB"},
      {"Down moves on like Enter", [&] { machine.ExtendedKey(ext::Down).Type("X").ExtendedKey(ext::Down); },
       "05.03.1992 ; X"},
      {"an empty help text", [&] { machine.Key(kKeyEnter).Key(kKeyEnter); }, "05.03.1992 ; "},
      {"Esc in the date field", [&] { machine.Type("2412").Key(kKeyEsc); }, ""},
      {"Esc in the help field", [&] { machine.Key(kKeyEnter).Type("AB").Key(kKeyEsc); }, ""},
  };
  for (const Case& c : cases) {
    const std::string before = "01.01.1992 ; Neujahr\r\n";
    Load(before);
    machine.Type("H");
    c.Keys();
    // A stored holiday opens the dialog for another one, so one more Esc is needed to reach the
    // end of the menu. The cases that add nothing have already ended the dialog with their own
    // Esc.
    if (!c.Added.empty()) machine.Key(kKeyEsc);  // leaves the next holiday
    RunMenu();
    // The new line goes behind what the file held, and a dialog left with Esc has to leave the
    // file byte for byte the same.
    const std::string added = c.Added.empty() ? "" : c.Added + "\r\n";
    EXPECT_EQ(test::ReadFile(kFile), before + added) << c.Name;
    EXPECT_EQ(EntryTexts().size(), c.Added.empty() ? 1u : 2u) << c.Name;
    EXPECT_TRUE(ui.WorkAreaChanged) << c.Name;
    EXPECT_EQ(StatusText(), "") << c.Name;
  }
}

TEST_F(HolidayEditorTest, AnInvalidDateIsRefusedAndEndsTheDialog) {
  struct Case {
    const char* Name;
    std::function<void()> Keys;
  };
  // End empties the date field. Typing "0101" after it gives a day and a month with no year, which
  // is refused like the impossible 31 February.
  const Case cases[] = {
      {"31 February", [&] { machine.Type("31021992"); }},
      {"an emptied field", [&] { machine.ExtendedKey(ext::End); }},
      {"a year left blank", [&] { machine.ExtendedKey(ext::End).Type("0101"); }},
  };
  for (const Case& c : cases) {
    Load("01.01.1992 ; Neujahr\r\n");
    machine.Type("H");
    c.Keys();
    // The script fills in the help field too, and the run still ends on the message: the date is
    // judged after both fields are done, not when its own field is left.
    machine.Key(kKeyEnter).Type("Hilfe").Key(kKeyEnter);
    RunMenuUntilItWaits();
    EXPECT_EQ(StatusText(), "Dies ist kein gültiges Datum") << c.Name << ": shown until a key";
    EXPECT_EQ(test::ReadFile(kFile), "01.01.1992 ; Neujahr\r\n") << c.Name;
    EXPECT_EQ(EntryTexts().size(), 1u) << c.Name;
  }
}

TEST_F(HolidayEditorTest, TheEightiethHolidayIsTheLastOfTheClassicList) {
  state.Classic = true;
  // One short of the limit, so that the holiday added next is number 80 and the message replaces
  // the dialog for a further one.
  Load(DatedLines(79));
  machine.Type("H").Type("24121992").Key(kKeyEnter).Type("Letzter").Key(kKeyEnter);
  RunMenuUntilItWaits();
  EXPECT_EQ(StatusText(), "Die maximale Anzahl von Einträgen ist erreicht");
  EXPECT_EQ(test::ReadFile(kFile), DatedLines(79) + "24.12.1992 ; Letzter\r\n");
  EXPECT_EQ(EntryTexts().size(), 80u);
  EXPECT_EQ(EntryTexts().back(), "24.12.1992 ; Letzter");
  // Cell 80 is the last of the fourth column, at column 62, row 22. 18 characters are compared
  // here, so the text stops at "Letzt".
  EXPECT_EQ(Cells(62, 22, 18), "24.12.1992 ; Letzt");

  // The key that ends the message ends the dialog too.
  machine.Type("H").Key(kKeySpace);
  // With the list already full the message comes in place of the date field, so the single space
  // is enough to get back out of the menu.
  RunMenu();
  EXPECT_EQ(StatusText(), "");
  EXPECT_EQ(test::ReadFile(kFile), DatedLines(79) + "24.12.1992 ; Letzter\r\n");
}

TEST_F(HolidayEditorTest, BeyondTheClassicListHolidaysAreAddedOnANewPage) {
  // The same full list, but without Classic set: entry 81 is accepted and opens page 2.
  Load(DatedLines(80));
  machine.Type("H").Type("24121992").Key(kKeyEnter).Type("Dazu").Key(kKeyEnter);
  RunMenuUntilItWaits();
  EXPECT_EQ(StatusText(), "Feiertag = 05.03.1992  Hilfstext =") << "ready for the next one";
  EXPECT_EQ(test::ReadFile(kFile), DatedLines(80) + "24.12.1992 ; Dazu\r\n");
  EXPECT_EQ(EntryTexts().size(), 81u);
  EXPECT_TRUE(IsHoliday(state, D(24, 12, 1992)));
  // The two blanks at the end matter: they show that the longer or older text of page 1 in this
  // cell has been overwritten.
  EXPECT_EQ(Cells(2, 3, 19), "24.12.1992 ; Dazu  ") << "the page of the new holiday";
  EXPECT_EQ(Cells(68, 23, 11), " Seite 2/2 ");
}

TEST_F(HolidayEditorTest, ALongHelpTextGoesWholeIntoTheFile) {
  Load("01.01.1992 ; Neujahr\r\n");
  const std::string help = "Tag der offenen Tuer im Amt";  // 27 characters
  machine.Type("H").Type("24121992").Key(kKeyEnter).Type(help).Key(kKeyEnter).Key(kKeyEsc);
  RunMenu();
  const std::string line = "24.12.1992 ; " + help;
  ASSERT_EQ(line.size(), 40u);
  EXPECT_EQ(test::ReadFile(kFile), "01.01.1992 ; Neujahr\r\n" + line + "\r\n");
  // The list keeps 38 characters of a line and the file all 40, so this entry ends in "im A".
  // Index 1 is the entry after Neujahr.
  EXPECT_EQ(state.HolidayList[1].Text, test::TextOf(line.substr(0, 38)));
}

// --- deleting

TEST_F(HolidayEditorTest, DeletingAHolidayKeepsEveryOtherLineOfTheFileWhole) {
  const std::string longLine =
      test::Cp437Bytes("24.12.1992 ; Heiligabend, mit einem Hilfstext weit über achtunddreißig Zeichen");
  // The lines that stay are the awkward ones: one without a date, which is not in the list, one
  // longer than the list can hold, and a last one that ends in a bare line feed.
  Load(
      "01.01.1992 ; Neujahr\r\n"
      "Kommentarzeile ohne Datum\r\n" +
      longLine + "\r\n31.12.1992 ; Silvester\n");
  machine.Type("L").Key(kKeyEnter);
  RunMenuUntilItWaits();
  EXPECT_EQ(StatusText(), "Feiertag : 01.01.1992 ; Neujahr wurde gelöscht");
  // The bare line feed comes back as a carriage return and line feed, while the text of the lines
  // is unchanged. The long line in particular must come from the file and not from its shortened
  // entry in the list.
  EXPECT_EQ(test::ReadFile(kFile), "Kommentarzeile ohne Datum\r\n" + longLine + "\r\n31.12.1992 ; Silvester\r\n");
  EXPECT_FALSE(test::PathExists("$vlxhelp.fei")) << "no scratch copy is left behind";
  EXPECT_EQ(EntryTexts(),
            (std::vector<std::string>{test::Utf8OfBytes(longLine.substr(0, 38), false), "31.12.1992 ; Silvester"}));
  EXPECT_FALSE(IsHoliday(state, D(1, 1, 1992))) << "the tariff sees it at once";
  EXPECT_TRUE(IsHoliday(state, D(31, 12, 1992)));
  EXPECT_EQ(HighlightedEntries(), std::vector<int>{1}) << "the cursor stays, on the entry that followed";
  EXPECT_EQ(Cells(2, 3, 19), longLine.substr(0, 19));
  EXPECT_FALSE(state.HolidayFileMissing);
}

TEST_F(HolidayEditorTest, TheLineOfTheEntryIsFoundAmongEqualAndChangedLines) {
  // Both entries made from this text are equal in the list, since the A or B that differs lies
  // beyond character 38. Their order is all that tells them apart.
  const std::string same = "01.01.1992 ; Neujahr, ein Hilfstext von mehr als";  // the first 38 alike
  struct Case {
    const char* Name;
    std::string Loaded;
    std::string OnDisk;  // the file when the entry is deleted
    int Entry;
    std::string Left;
  };
  const Case cases[] = {
      {"the second of two lines alike", same + " A\r\n" + same + " B\r\n", same + " A\r\n" + same + " B\r\n", 2,
       same + " A\r\n"},
      {"the first of two lines alike", same + " A\r\n" + same + " B\r\n", same + " A\r\n" + same + " B\r\n", 1,
       same + " B\r\n"},
      {"a line put in front meanwhile", "01.01.1992 ; Neujahr\r\n", "01.05.1992 ; 1.Mai\r\n01.01.1992 ; Neujahr\r\n", 1,
       "01.05.1992 ; 1.Mai\r\n"},
      {"the line gone meanwhile", "01.01.1992 ; Neujahr\r\n", "01.05.1992 ; 1.Mai\r\n", 1, "01.05.1992 ; 1.Mai\r\n"},
      {"a line with a two-digit year", "01.01.92 ; Neujahr\r\n31.12.1992 ; Silvester\r\n",
       "01.01.92 ; Neujahr\r\n31.12.1992 ; Silvester\r\n", 1, "31.12.1992 ; Silvester\r\n"},
  };
  for (const Case& c : cases) {
    Load(c.Loaded);
    // Replaces the file behind the back of the loaded list, as another program would between
    // loading and deleting.
    test::WriteFile(kFile, c.OnDisk);
    machine.Type("L");
    // The cursor starts on entry 1, so entry n takes n - 1 steps down.
    for (int i = 1; i < c.Entry; ++i) machine.ExtendedKey(ext::Down);
    machine.Key(kKeyEnter).Key(kKeyEsc);
    RunMenu();
    EXPECT_EQ(test::ReadFile(kFile), c.Left) << c.Name;
  }
}

TEST_F(HolidayEditorTest, AFileRemovedFromOutsideIsNotWrittenAnew) {
  Load(DatedLines(3));
  // The list still holds three entries and the state still says that the file is there, so the
  // menu offers deletion. Rewriting the file from the list would bring it back.
  std::remove(kFile);
  machine.Type("L").Key(kKeyEnter).Key(kKeyEsc);
  RunMenu();
  EXPECT_FALSE(test::PathExists(kFile));
}

TEST_F(HolidayEditorTest, CursorMovesAroundTheFourColumns) {
  struct Case {
    const char* Name;
    std::function<void()> Keys;
    int Cursor;
  };
  const auto down = [&](int times) {
    for (int i = 0; i < times; ++i) machine.ExtendedKey(ext::Down);
  };
  // The cursor runs over all 80 cells although three are filled. Left and Right move by 20 and
  // wrap: 5 - 20 gives 65, and 80 + 20 gives 20. The four mouse cases have to keep their order,
  // because each moves the pointer on from where the one before left it.
  const Case cases[] = {
      {"start", [] {}, 1},
      {"Up from 1", [&] { machine.ExtendedKey(ext::Up); }, 80},
      {"Down from 80", [&] { machine.ExtendedKey(ext::Up).ExtendedKey(ext::Down); }, 1},
      {"Down from 20", [&] { down(20); }, 21},
      {"Left from 5",
       [&] {
         down(4);
         machine.ExtendedKey(ext::Left);
       },
       65},
      {"Right from 5",
       [&] {
         down(4);
         machine.ExtendedKey(ext::Right);
       },
       25},
      {"Right from 65",
       [&] {
         down(4);
         machine.ExtendedKey(ext::Left).ExtendedKey(ext::Right);
       },
       5},
      {"Left from 25",
       [&] {
         down(4);
         machine.ExtendedKey(ext::Right).ExtendedKey(ext::Left);
       },
       5},
      {"Right from 80", [&] { machine.ExtendedKey(ext::Up).ExtendedKey(ext::Right); }, 20},
      {"other keys", [&] { machine.Type("x ").ExtendedKey(ext::Home).ExtendedKey(ext::PgDn); }, 1},
      // One cell of movement from where the case before left the pointer.
      {"mouse down", [&] { machine.MouseMoveTo(40, 10).MouseMoveTo(40, 11); }, 2},
      {"mouse up", [&] { machine.MouseMoveTo(40, 10); }, 80},
      {"mouse right", [&] { machine.MouseMoveTo(41, 10); }, 21},
      {"mouse left", [&] { machine.MouseMoveTo(40, 10); }, 61},
  };
  Load(DatedLines(3));
  for (const Case& c : cases) {
    // Entering the list again puts the cursor back on cell 1, so the positions of the cases do not
    // build on one another.
    machine.Type("L");
    c.Keys();
    RunMenuUntilItWaits();
    EXPECT_EQ(HighlightedEntries(), std::vector<int>{c.Cursor}) << c.Name;
    EXPECT_EQ(StatusText(), "Bewegen mit <CURSOR>, Löschen mit <ENTER>, Verlassen mit <ESC>") << c.Name;
  }
  EXPECT_EQ(test::ReadFile(kFile), DatedLines(3)) << "moving deletes nothing";
}

// The cells of a longer list follow one another page after page: the
// columns of the next page after the last column of a page.
TEST_F(HolidayEditorTest, CursorMovesThroughThePagesOfALongList) {
  struct Case {
    const char* Name;
    std::function<void()> Keys;
    int Cursor;
    const char* Page;
  };
  const auto keys = [&](uint8_t key, int times) {
    for (int i = 0; i < times; ++i) machine.ExtendedKey(key);
  };
  // 170 entries take three pages, so the cursor runs over 240 cells, filled or not. Steps of 1 and
  // 20 wrap around the whole: 1 - 20 gives 221. PgUp and PgDn move by 80 and stop at the ends: a
  // third PgDn stays on 161.
  const Case cases[] = {
      {"start", [] {}, 1, "Seite 1/3"},
      {"PgDn", [&] { keys(ext::PgDn, 1); }, 81, "Seite 2/3"},
      {"PgDn twice", [&] { keys(ext::PgDn, 2); }, 161, "Seite 3/3"},
      {"PgDn on the last page", [&] { keys(ext::PgDn, 3); }, 161, "Seite 3/3"},
      {"PgUp on the first page", [&] { keys(ext::PgUp, 1); }, 1, "Seite 1/3"},
      {"PgDn, Down, PgUp",
       [&] {
         keys(ext::PgDn, 1);
         keys(ext::Down, 1);
         keys(ext::PgUp, 1);
       },
       2, "Seite 1/3"},
      {"Down past the last cell of a page", [&] { keys(ext::Down, 80); }, 81, "Seite 2/3"},
      {"Up back to the page before",
       [&] {
         keys(ext::PgDn, 1);
         keys(ext::Up, 1);
       },
       80, "Seite 1/3"},
      {"Right past the last column", [&] { keys(ext::Right, 4); }, 81, "Seite 2/3"},
      {"Left from the first column", [&] { keys(ext::Left, 1); }, 221, "Seite 3/3"},
      {"Up from 1", [&] { keys(ext::Up, 1); }, 240, "Seite 3/3"},
      {"Down from the last cell",
       [&] {
         keys(ext::Up, 1);
         keys(ext::Down, 1);
       },
       1, "Seite 1/3"},
  };
  Load(DatedLines(170));
  for (const Case& c : cases) {
    machine.Type("L");
    c.Keys();
    RunMenuUntilItWaits();
    EXPECT_EQ(HighlightedEntries(), std::vector<int>{c.Cursor}) << c.Name;
    EXPECT_EQ(Cells(68, 23, 11), " " + std::string(c.Page) + " ") << c.Name;
  }
  EXPECT_EQ(test::ReadFile(kFile), DatedLines(170)) << "moving deletes nothing";
}

TEST_F(HolidayEditorTest, AnEntryOfALaterPageIsDeleted) {
  const std::string lines = DatedLines(170);
  Load(lines);
  // Entry 86: PgDn to 81, five down.
  machine.Type("L").ExtendedKey(ext::PgDn);
  for (int i = 0; i < 5; ++i) machine.ExtendedKey(ext::Down);
  machine.Key(kKeyEnter);
  RunMenuUntilItWaits();
  // The search finds the separator, and the date with its blank takes the 11 characters before it.
  // The line end in the search text ties the match to the end of the line.
  const size_t begin = lines.find("; Tag 86\r\n") - 11;
  // The line is taken with its line feed, so that cutting it out of the text leaves the exact file
  // expected after the deletion.
  const std::string line86 = lines.substr(begin, lines.find('\n', begin) + 1 - begin);
  EXPECT_EQ(test::ReadFile(kFile), lines.substr(0, begin) + lines.substr(begin + line86.size()));
  EXPECT_EQ(StatusText(), "Feiertag : " + line86.substr(0, line86.size() - 2) + " wurde gelöscht");
  EXPECT_EQ(EntryTexts().size(), 169u);
  // Each date stands on one line of this file, so with the line gone the day is no holiday any
  // more.
  EXPECT_FALSE(IsHoliday(state, ParseDateLong(TextView::OfBytes(line86).substr(0, 10))));
  EXPECT_EQ(HighlightedEntries(), std::vector<int>{86}) << "the cursor stays, on the entry that followed";
  // Entry 87 has moved up into cell 6 of page 2, at column 2, row 3 + 5 = 8.
  EXPECT_EQ(Cells(2, 8, 19), "27.03.1992 ; Tag 87");
}

TEST_F(HolidayEditorTest, DeletingTheOnlyEntryOfTheLastPageShowsThePageBefore) {
  Load(DatedLines(161));
  // Two PgDn lead to entry 161, alone on page 3. Once it is deleted there are two pages, and a
  // cursor left at 161 would be outside the list.
  machine.Type("L").ExtendedKey(ext::PgDn).ExtendedKey(ext::PgDn).Key(kKeyEnter);
  RunMenuUntilItWaits();
  EXPECT_EQ(test::ReadFile(kFile), DatedLines(160));
  EXPECT_EQ(HighlightedEntries(), std::vector<int>{160}) << "the last cell of the list that is left";
  EXPECT_EQ(Cells(68, 23, 11), " Seite 2/2 ");
  const std::string left = DatedLines(160);
  EXPECT_EQ(Cells(62, 22, 18), left.substr(left.rfind('\n', left.size() - 2) + 1, 18));
}

TEST_F(HolidayEditorTest, EnterDeletesTheEntryUnderTheCursor) {
  Load(DatedLines(4));
  machine.Type("L").ExtendedKey(ext::Down).ExtendedKey(ext::Down).Key(kKeyEnter);
  RunMenuUntilItWaits();
  EXPECT_EQ(test::ReadFile(kFile), "01.01.1992 ; Tag 1\r\n02.01.1992 ; Tag 2\r\n04.01.1992 ; Tag 4\r\n");
  EXPECT_EQ(HighlightedEntries(), std::vector<int>{3});
  EXPECT_EQ(Cells(2, 5, 19), "04.01.1992 ; Tag 4 ");
  // The cell of the former fourth entry has to be blanked, or the entry that moved up would be
  // seen twice.
  EXPECT_EQ(Cells(2, 6, 19), std::string(19, ' '));
  EXPECT_EQ(StatusText(), "Feiertag : 03.01.1992 ; Tag 3 wurde gelöscht");
}

TEST_F(HolidayEditorTest, TheMouseMovesDeletesAndLeaves) {
  Load(DatedLines(3));
  machine.Type("L").MouseMoveTo(40, 10).MouseMoveTo(40, 11);
  // The left button deletes the entry under the list cursor, here entry 2, whatever cell the
  // pointer is over: column 40, row 11 lies in the second column of the list. The right button
  // below leaves the list.
  machine.MousePress(1, 40, 11).MouseRelease(1, 40, 11);
  machine.MousePress(2, 40, 11);
  RunMenu();
  EXPECT_EQ(test::ReadFile(kFile), "01.01.1992 ; Tag 1\r\n03.01.1992 ; Tag 3\r\n");
  EXPECT_TRUE(HighlightedEntries().empty()) << "leaving shows the list without the cursor";
  EXPECT_EQ(Cells(2, 4, 19), "03.01.1992 ; Tag 3 ");
  EXPECT_TRUE(ui.WorkAreaChanged);
}

TEST_F(HolidayEditorTest, EnterOnAnEmptyCellDoesNothing) {
  struct Case {
    const char* Name;
    std::string File;
    std::function<void()> Keys;
  };
  // Up leads to cell 80 and Right to cell 21, both empty with two entries. A file without a valid
  // line still counts as present, so the list can be opened with nothing in it.
  const Case cases[] = {
      {"after the last entry", DatedLines(2), [&] { machine.ExtendedKey(ext::Up); }},
      {"in another column", DatedLines(2), [&] { machine.ExtendedKey(ext::Right); }},
      {"a file without a valid line", "Kommentar\r\n", [] {}},
  };
  for (const Case& c : cases) {
    Load(c.File);
    const std::vector<std::string> entries = EntryTexts();
    machine.Type("L");
    c.Keys();
    // The second Enter shows that the first one neither left the list nor put up a message that
    // waits for a key.
    machine.Key(kKeyEnter).Key(kKeyEnter);
    RunMenuUntilItWaits();
    EXPECT_EQ(test::ReadFile(kFile), c.File) << c.Name;
    EXPECT_EQ(EntryTexts(), entries) << c.Name;
    EXPECT_FALSE(state.HolidayFileMissing) << c.Name;
    EXPECT_EQ(StatusText(), "Bewegen mit <CURSOR>, Löschen mit <ENTER>, Verlassen mit <ESC>") << c.Name;
  }
}

// --- deleting the file

TEST_F(HolidayEditorTest, DeletingTheFileEmptiesTheListAndLeavesTwoItems) {
  Load(DatedLines(3));
  machine.Type("D");
  RunMenuUntilItWaits();
  EXPECT_FALSE(test::PathExists(kFile));
  EXPECT_EQ(StatusText(), "Feiertagsdatei VLXFEIER.CFG wurde gelöscht") << "shown until a key";
  EXPECT_TRUE(state.HolidayFileMissing);
  EXPECT_TRUE(EntryTexts().empty());
  EXPECT_FALSE(IsHoliday(state, D(1, 1, 1992)));
  EXPECT_EQ(Cells(2, 3, 19), std::string(19, ' '));

  // The first run has deleted the file, so it is put back to see what the key after the message
  // does.
  Load(DatedLines(3));
  machine.Type("D").Key(kKeySpace);
  RunMenu();
  EXPECT_EQ(StatusText(), "");
  RunMenuUntilItWaits();
  // Row 5 is the lower edge of a menu with two items; with four it would be on row 7.
  EXPECT_EQ(machine.CharacterAt(30, 5), 0xC0) << "two items";
}

// --- the backup of the holiday file

const char* const kBackup = "VLXFEIER.FBK";

// The file of the holidays of 1991 and 1992, as generated.
std::string Holidays1991And1992() {
  // Built from the same generator the menu draws on, in file form with line ends, so it can be
  // compared byte for byte with the backup.
  std::string bytes;
  for (const uint16_t year : {1991, 1992}) {
    for (const Text& line : HolidayLines(year)) bytes += test::Bytes(line) + "\r\n";
  }
  return bytes;
}

// Every action that changes the file keeps what it held before the visit
// in the backup: once, before the first change, so that the second change
// of the same visit leaves the backup alone. An earlier backup is
// replaced. The status line names the backup (shown again on the menu bar).
TEST_F(HolidayEditorTest, EveryChangeOfAVisitKeepsTheFileAsItWasBeforeTheVisit) {
  struct Case {
    const char* Name;
    std::function<void()> Keys;  // two changes where the action allows it
    bool FileLeft;
  };
  // Two changes tell a copy made once from one made at every change: the second copy would hold
  // the result of the first change. In the deleting case the second Enter takes the entry that
  // moved up under the cursor. Deleting the file leaves nothing for a second change.
  const Case cases[] = {
      {"a new file, twice",
       [&] {
         // 1993 as a new file ("Neue Datei erzeugen"), then 1994 the same way.
         machine.Type("A").Type("1993").Key(kKeyEnter).Key(kKeyEnter);
         machine.Key(kKeyEnter).Key(kKeyEnter).Key(kKeyEsc);
       },
       true},
      {"a year appended, then a new file",
       [&] {
         machine.Type("A").Type("1993").Key(kKeyEnter).ExtendedKey(ext::Right).Key(kKeyEnter);
         machine.Key(kKeyEnter).Key(kKeyEnter).Key(kKeyEsc);
       },
       true},
      {"two holidays deleted", [&] { machine.Type("L").Key(kKeyEnter).Key(kKeyEnter).Key(kKeyEsc); }, true},
      {"two holidays added",
       [&] {
         machine.Type("H").Type("05031992").Key(kKeyEnter).Type("Eins").Key(kKeyEnter);
         machine.Type("06031992").Key(kKeyEnter).Type("Zwei").Key(kKeyEnter).Key(kKeyEsc);
       },
       true},
      {"the file deleted", [&] { machine.Type("D").Key(kKeySpace); }, false},
  };
  for (const Case& c : cases) {
    const std::string before = Holidays1991And1992();
    ASSERT_EQ(before.size(), 850u) << "the 30 holidays of 1991 and 1992";
    // Puts an older backup in the way, so that finding the new contents shows it was replaced,
    // also after the case before left the right bytes there.
    test::WriteFile(kBackup, test::Cp437Bytes("01.01.1980 ; eine ältere Sicherung\r\n"));
    Load(before);
    c.Keys();
    RunMenu();
    EXPECT_EQ(test::PathExists(kFile), c.FileLeft) << c.Name;
    if (c.FileLeft) {
      EXPECT_NE(test::ReadFile(kFile), before) << c.Name << ": the file was changed";
    }
    EXPECT_EQ(test::ReadFile(kBackup), before) << c.Name;
    EXPECT_EQ(Utf8OfCp437(ui.PendingMessage, false), "Sicherungskopie der Feiertagsdatei: VLXFEIER.FBK") << c.Name;
    // The message outlives the menu. Cleared here, it can be found in the next case only if that
    // run sets it again.
    ui.PendingMessage.clear();
  }
}

TEST_F(HolidayEditorTest, EachVisitKeepsTheFileAsItFoundIt) {
  Load(DatedLines(3));
  machine.Type("L").Key(kKeyEnter).Key(kKeyEsc);
  RunMenu();
  EXPECT_EQ(test::ReadFile(kBackup), DatedLines(3));
  // Read between the two visits, because this state of the file is what the second backup has to
  // hold.
  const std::string afterFirst = test::ReadFile(kFile);
  machine.Type("L").Key(kKeyEnter).Key(kKeyEsc);
  RunMenu();
  EXPECT_EQ(test::ReadFile(kBackup), afterFirst) << "the second visit starts from the file the first one left";
}

TEST_F(HolidayEditorTest, AVisitThatFindsNoFileKeepsTheEarlierBackup) {
  // The file was deleted in an earlier visit; this one generates a year
  // (without asking, there is no file), then replaces it by another: the
  // backup still holds the deleted file.
  const std::string earlier = DatedLines(3);
  test::WriteFile(kBackup, earlier);
  LoadHolidayFile(state);
  ASSERT_TRUE(state.HolidayFileMissing);
  // Without a file the year is generated straight away, and the dialog then proposes 1994. The
  // Enter keys that follow accept it and confirm the new file, which replaces one made during this
  // same visit.
  machine.Type("A").Type("1993").Key(kKeyEnter);
  machine.Key(kKeyEnter).Key(kKeyEnter).Key(kKeyEsc);
  RunMenu();
  std::string lines1994;
  for (const Text& line : HolidayLines(1994)) lines1994 += test::Bytes(line) + "\r\n";
  EXPECT_EQ(test::ReadFile(kFile), lines1994);
  // What the visit replaced was its own work and not something it had found, so the deleted file
  // in the backup remains the one worth keeping.
  EXPECT_EQ(test::ReadFile(kBackup), earlier);
  EXPECT_EQ(ui.PendingMessage, ""_cp);

  // The next visit finds the file and keeps it before it deletes a holiday.
  machine.Type("L").Key(kKeyEnter).Key(kKeyEsc);
  RunMenu();
  EXPECT_EQ(test::ReadFile(kBackup), lines1994);
}

TEST_F(HolidayEditorTest, WithoutABackupTheFileStaysAsItIs) {
  // A folder under the backup's name: no copy can be put there.
  ASSERT_EQ(::mkdir(kBackup, 0755), 0);
  struct Case {
    const char* Name;
    std::function<void()> Keys;
  };
  // The scripts also show where a failed backup leads: deleting from the list needs an Esc to get
  // out, while the other three end the menu without a further key.
  const Case cases[] = {
      {"a new file", [&] { machine.Type("A").Type("1993").Key(kKeyEnter).Key(kKeyEnter); }},
      {"a holiday deleted", [&] { machine.Type("L").Key(kKeyEnter).Key(kKeyEsc); }},
      {"a holiday added", [&] { machine.Type("H").Type("05031992").Key(kKeyEnter).Key(kKeyEnter); }},
      {"the file deleted", [&] { machine.Type("D"); }},
  };
  for (const Case& c : cases) {
    Load(DatedLines(3));
    c.Keys();
    RunMenu();
    // The copy comes before the change, so a copy that fails has to stop the change altogether and
    // leave the three lines in place.
    EXPECT_EQ(test::ReadFile(kFile), DatedLines(3)) << c.Name;
    EXPECT_EQ(Utf8OfCp437(ui.PendingMessage, false), "Fehler: Keine Sicherungskopie der Feiertagsdatei möglich.")
        << c.Name;
    ui.PendingMessage.clear();
  }
}

}  // namespace
}  // namespace vlx
