// The configuration menu and its dialogs, driven by keys on the scripted
// machine: the period as a month or a year, the field dialogs and how they
// move between fields, and the file operations behind the last three items.
#include "shell/config/config_menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/cp437.h"
#include "domain/config/config_file.h"
#include "platform/input_parser.h"
#include "platform/scripted_platform.h"
#include "shell/config/field_dialog.h"
#include "support/menu_results.h"
#include "support/test_support.h"
#include "support/text_bytes.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace vlx {
namespace {

// Enter and Escape as the plain ASCII control codes. Keys without a character, such as the arrows
// and F1 to F10, go into the script through ExtendedKey instead.
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;

// The hot letters of the twelve items, in item order.
constexpr char kMonthKey = 'M';
// A hot letter opens its item at once, without Enter. An Enter that follows in a script therefore
// already belongs to the month menu, the year prompt or the first field of a dialog.
constexpr char kYearKey = 'J';
constexpr char kPeriodKey = 'A';
constexpr char kMasksKey = 'D';
constexpr char kIntervalsKey = 'Z';
constexpr char kDayTariffBeginKey = 'T';
constexpr char kDayTariffEndKey = 'G';
constexpr char kColoursKey = 'F';
constexpr char kFurtherKey = 'W';
constexpr char kDefaultsKey = 'S';
constexpr char kSaveKey = 'K';
constexpr char kReadKey = 'O';

using Keys = std::function<void(ScriptedPlatform&)>;

// Dates are compared as text of the form DD.MM.YYYY, so a failed expectation prints a date that
// can be read.
std::string Date(const CalendarDate& date) { return test::Bytes(FormatDateLong(date)); }

// One run of the menu on the scripted machine, in January 1992, over a
// screen with something on it.
struct MenuSession {
  // The screen starts with known contents so that tests can tell restoring from clearing. "Vorher"
  // covers columns 5 to 10 of row 19, and its last letter lies under the left edge of the hint
  // frame. The second text lies on row 24, the status line, which the menu blanks when it is left.
  MenuSession() {
    machine.SetClock(LocalDateTime{1992, 1, 15, 10, 0, 0});
    DetectMouse(ui);
    FillScreen(ui.Screen, 3);
    WriteAt(ui.Screen, 5, 19, 14, 1, "Vorher"_cp);
    WriteAt(ui.Screen, 3, 24, 15, 4, "Statuszeile vorher"_cp);
  }

  // Runs the menu to its end; the script must be used up by then. How the
  // menu was left last.
  MenuResult Run() {
    // The script must fit the menu exactly. A menu that wants more keys throws ScriptExhausted out
    // of this call and fails the test, and one that ends too early leaves steps over, which the
    // count below reports.
    const MenuResult result = ConfigurationMenu(context);
    EXPECT_EQ(machine.StepsLeft(), 0u);
    return result;
  }
  // Runs the menu until it waits for a key that the script does not have.
  void RunUntilItWaits() { EXPECT_THROW(ConfigurationMenu(context), ScriptExhausted); }

  std::string Row(int row) const { return machine.RowText(row); }
  // The text on a row from a column on.
  std::string At(int column, int row, size_t length) const {
    // Columns count from 1 and string positions from 0, so column 64 is position 63. A length that
    // reaches past the end of the row is cut off there.
    return machine.RowText(row).substr(static_cast<size_t>(column - 1), length);
  }
  std::string ScreenImage() const {
    std::string image;
    // Each row gives 80 character bytes followed by 80 attribute bytes, 160 in all. The comparison
    // of the first 23 rows relies on this layout, and through the attributes it notices changed
    // colours as well as changed text.
    for (int row = 1; row <= 25; ++row) {
      image += machine.RowText(row);
      for (int column = 1; column <= 80; ++column) image += static_cast<char>(machine.AttributeAt(column, row));
    }
    return image;
  }
  bool MenuItemHighlighted(int item) const {
    // Item 1 stands on row 3 and item 12 on row 14. Column 42 is the cell just before the item
    // text, so the test looks at the bar itself and not at a letter that might have a colour of
    // its own.
    return machine.AttributeAt(42, 2 + item) == Attribute(ui.Colours.MenuBarText, ui.Colours.MenuBarBack);
  }
  bool HintShown() const {
    // The texts are converted to code page 437 first, where an umlaut is one byte. Only then does
    // size() equal the number of screen columns to compare; in UTF-8 each "Ä" or "ü" would count
    // twice.
    const std::string first = test::Cp437Bytes("Damit die gemachten Änderungen im Programm gültig werden,");
    const std::string second = test::Cp437Bytes("müssen Sie den Menüpunkt Neu Einlesen im Endemenü wählen");
    return At(12, 19, first.size()) == first && At(12, 20, second.size()) == second;
  }

  // Members are initialised in the order of their declaration. The machine must come before the Ui
  // built on it, and ui, config and files before the context that takes them.
  ScriptedPlatform machine;
  Ui ui{machine};
  Configuration config;
  ConfigFileNames files;
  // Before any reading the months count back from the current one.
  ConfigMenuContext context{ui, config, files, 1992, MonthYear{1, 1992}};
};

class ConfigMenuTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so configuration files written by one test do
  // not reach the next.
  test::TempFolder folder;
};

// ---------------------------------------------------------------------------
// Month and year evaluations

TEST_F(ConfigMenuTest, MonthMenuOffersTheLastTwelveMonths) {
  MenuSession s;
  s.machine.Type(std::string(1, kMonthKey)).ExtendedKey(ext::Down);
  s.RunUntilItWaits();
  // The list starts at the context's last month, January 1992, and the year drops by one right
  // after a January, so the second entry is already December 1991. The names are UTF-8 here and
  // converted before the comparison because of "März".
  const char* months[] = {"Januar 1992",    "Dezember 1991", "November 1991", "Oktober 1991",
                          "September 1991", "August 1991",   "Juli 1991",     "Juni 1991",
                          "Mai 1991",       "April 1991",    "März 1991",     "Februar 1991"};
  for (int i = 1; i <= 12; ++i) {
    const std::string item = test::Cp437Bytes(months[i - 1]);
    // Entry i stands on row 3 + i, so the twelve months fill rows 4 to 15.
    EXPECT_EQ(s.At(64, 3 + i, item.size()), item) << i;
  }
  EXPECT_EQ(s.machine.CharacterAt(62, 3), 0xDA);
  // The status line follows the highlight before anything is chosen: one Down has moved it to
  // December 1991. The text is 38 columns long in code page 437, which is why the cut is 38.
  EXPECT_EQ(s.Row(24).substr(2, 38), test::Cp437Bytes("Auswertung für den Monat Dezember 1991"));
}

// After a reading they count back from the month of the log's latest date,
// whatever today's date.
TEST_F(ConfigMenuTest, MonthMenuCountsBackFromTheLastMonthOfTheLog) {
  MenuSession s;
  // The clock still says January 1992, so a menu that counted from today would fail here.
  s.context.LastMonth = MonthYear{3, 1991};
  s.machine.Type(std::string(1, kMonthKey));
  s.RunUntilItWaits();
  // Byte 0x84 is "ä" in code page 437. Row 4 holds the first entry and row 15 the twelfth, which
  // lies eleven months earlier: March 1991 back to April 1990.
  EXPECT_EQ(s.At(64, 4, 9), "M\x84rz 1991");
  EXPECT_EQ(s.At(64, 15, 10), "April 1990");
  MenuSession chosen;
  chosen.context.LastMonth = MonthYear{3, 1991};
  chosen.machine.Type(std::string(1, kMonthKey)).ExtendedKey(ext::Down).ExtendedKey(ext::Down).Key(kEnter);
  // Two Downs lead from March over February to January 1991. The script ends at the question
  // whether to read again, so the dates checked below must have been stored before that question
  // is answered.
  chosen.RunUntilItWaits();
  EXPECT_EQ(Date(chosen.config.PeriodBegin), "01.01.1991");
  EXPECT_EQ(Date(chosen.config.PeriodEnd), "31.01.1991");
}

// A change that acts at the next reading offers that reading at once; "Ja"
// ends the menu with the request, "Nein" leaves the hint and goes on.
TEST_F(ConfigMenuTest, AChangeForTheReadingOffersToReadAgainAtOnce) {
  const struct {
    const char* name;
    Keys keys;
    // Whether the question is expected. It depends on an actual change and on the setting: the
    // period left with Esc does not ask, and neither does a changed mask, while a changed period
    // or interval asks even though the dialog is then left with Esc.
    bool asked;
  } cases[] = {
      {"month", [](ScriptedPlatform& m) { m.Type(std::string(1, kMonthKey)).Key(kEnter); }, true},
      {"year", [](ScriptedPlatform& m) { m.Type(std::string(1, kYearKey)).Key(kEnter); }, true},
      {"year left", [](ScriptedPlatform& m) { m.Type(std::string(1, kYearKey)).Key(kEsc); }, false},
      {"period changed",
       [](ScriptedPlatform& m) { m.Type(std::string(1, kPeriodKey)).Type("15031991").Key(kEnter).Key(kEsc); }, true},
      {"period unchanged", [](ScriptedPlatform& m) { m.Type(std::string(1, kPeriodKey)).Key(kEsc); }, false},
      {"intervals changed",
       [](ScriptedPlatform& m) { m.Type(std::string(1, kIntervalsKey)).Type("99").Key(kEnter).Key(kEsc); }, true},
      {"masks", [](ScriptedPlatform& m) { m.Type(std::string(1, kMasksKey)).Type("X").Key(kEnter).Key(kEsc); }, false},
  };
  for (const bool yes : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (yes ? " Ja" : " Nein"));
      MenuSession s;
      c.keys(s.machine);
      // The answer goes into the script only where the question is expected. Where none is
      // expected, a further letter would reach the menu as a hot letter: "J" would open the year
      // evaluation.
      if (c.asked) {
        if (yes) s.machine.Type("J");
        if (!yes) s.machine.Type("N");
      }
      // Both endings are right here. "Ja" ends the menu, and so does a field dialog, while month
      // or year with "Nein" goes back to the menu, which then runs out of keys. The leftover count
      // shows that the script was used up in either case.
      try {
        ConfigurationMenu(s.context);  // the month and year items keep the menu open
      } catch (const ScriptExhausted&) {
      }
      EXPECT_EQ(s.machine.StepsLeft(), 0u);
      EXPECT_EQ(s.context.ReadAgainNow, c.asked && yes);
      if (c.asked && !yes) {
        EXPECT_TRUE(s.HintShown());
      }
    }
  }
}

TEST_F(ConfigMenuTest, ChosenMonthBecomesThePeriodAndTheMenuStaysOpenWithTheHint) {
  MenuSession s;
  // A window of 1980 to 2079 differs from the default of 1950, so a month choice that reset the
  // window would show. December 1991 lies inside it and gives no reason to move it.
  s.config.YearWindowBegin = 1980;
  s.machine.Type(std::string(1, kMonthKey)).ExtendedKey(ext::Down).Key(kEnter).Type("N");
  s.RunUntilItWaits();
  EXPECT_EQ(Date(s.config.PeriodBegin), "01.12.1991");
  EXPECT_EQ(Date(s.config.PeriodEnd), "31.12.1991");
  EXPECT_EQ(s.config.YearWindowBegin, 1980) << "the window is not touched";
  EXPECT_TRUE(s.HintShown());
  // The second hint line starts in column 12, and the 25 characters of "müssen Sie den Menüpunkt "
  // put the "N" of "Neu Einlesen" in column 37. The bold part must begin exactly there, so column
  // 36, the blank before it, still has the normal colour.
  EXPECT_EQ(s.machine.AttributeAt(37, 20), Attribute(s.ui.Colours.HelpBold, s.ui.Colours.HelpBack));
  EXPECT_EQ(s.machine.AttributeAt(36, 20), Attribute(s.ui.Colours.HelpNormal, s.ui.Colours.HelpBack));
  EXPECT_EQ(s.machine.CharacterAt(10, 18), 0xDA);
  EXPECT_EQ(s.machine.CharacterAt(70, 21), 0xD9);
  EXPECT_TRUE(s.MenuItemHighlighted(1));
  EXPECT_EQ(s.At(63, 4, 6), "      ") << "the month menu is gone";
  // The one saved screen left belongs to the configuration menu, which is still open. The month
  // menu has already given back its own.
  EXPECT_EQ(s.ui.Stack.ScreenStackDepth, 1);
}

TEST_F(ConfigMenuTest, MonthMenuLeftWithoutAChoiceChangesNothing) {
  MenuSession s;
  s.machine.Type(std::string(1, kMonthKey)).Key(kEsc);
  s.RunUntilItWaits();
  // These are the limits of a new Configuration, so Esc has stored neither end of the period.
  EXPECT_EQ(Date(s.config.PeriodBegin), "01.01.1950");
  EXPECT_EQ(Date(s.config.PeriodEnd), "31.12.2049");
  EXPECT_FALSE(s.HintShown());
}

TEST_F(ConfigMenuTest, YearEvaluationAsksOnTheStatusLine) {
  MenuSession s;
  s.machine.Type(std::string(1, kYearKey));
  s.RunUntilItWaits();
  EXPECT_EQ(s.Row(24).substr(0, 34), "  bitte Jahreszahl eingeben = 1992");
  // Two blanks and the 28 characters of the prompt put the first digit of the year in column 31.
  // The cursor starts on it, which is why typed digits overwrite the suggested year from the left.
  EXPECT_EQ(s.ui.Screen.CursorColumn, 31);
  EXPECT_EQ(s.ui.Screen.CursorRow, 24);
}

TEST_F(ConfigMenuTest, YearEvaluationTakesOnlyAnAcceptedYearOtherThanZero) {
  const struct {
    const char* name;
    Keys keys;
    const char* begin;
    const char* end;
    // The window is 100 years long and moves just far enough to hold the year. 2092 lies after
    // 2049, so the window becomes 1993 to 2092 (2092 - 99); 1939 lies before 1950, so it starts at
    // 1939. One or two digits are placed inside the window and cannot move it: 49 gives 2049 and
    // 50 gives 1950.
    uint16_t window;  // starting from 1950-2049
  } cases[] = {
      {"Enter", [](ScriptedPlatform& m) { m.Key(kEnter).Type("N"); }, "01.01.1992", "31.12.1992", 1950},
      {"typed", [](ScriptedPlatform& m) { m.Type("2001").Key(kEnter).Type("N"); }, "01.01.2001", "31.12.2001", 1950},
      {"Down, after the window", [](ScriptedPlatform& m) { m.Type("20").ExtendedKey(ext::Down).Type("N"); },
       "01.01.2092", "31.12.2092", 1993},
      {"before the window", [](ScriptedPlatform& m) { m.Type("1939").Key(kEnter).Type("N"); }, "01.01.1939",
       "31.12.1939", 1939},
      // One or two digits are read through the window.
      {"one digit", [](ScriptedPlatform& m) { m.ExtendedKey(ext::End).Type("5").Key(kEnter).Type("N"); }, "01.01.2005",
       "31.12.2005", 1950},
      {"99", [](ScriptedPlatform& m) { m.ExtendedKey(ext::End).Type("99").Key(kEnter).Type("N"); }, "01.01.1999",
       "31.12.1999", 1950},
      {"49", [](ScriptedPlatform& m) { m.ExtendedKey(ext::End).Type("49").Key(kEnter).Type("N"); }, "01.01.2049",
       "31.12.2049", 1950},
      {"50", [](ScriptedPlatform& m) { m.ExtendedKey(ext::End).Type("50").Key(kEnter).Type("N"); }, "01.01.1950",
       "31.12.1950", 1950},
      {"Esc", [](ScriptedPlatform& m) { m.Type("2001").Key(kEsc); }, "01.01.1950", "31.12.2049", 1950},
      {"Up", [](ScriptedPlatform& m) { m.Type("2001").ExtendedKey(ext::Up); }, "01.01.1950", "31.12.2049", 1950},
      {"F1", [](ScriptedPlatform& m) { m.Type("2001").ExtendedKey(ext::F1); }, "01.01.1950", "31.12.2049", 1950},
      {"empty", [](ScriptedPlatform& m) { m.ExtendedKey(ext::End).Key(kEnter); }, "01.01.1950", "31.12.2049", 1950},
      {"zero", [](ScriptedPlatform& m) { m.Type("0000").Key(kEnter); }, "01.01.1950", "31.12.2049", 1950},
      {"no number", [](ScriptedPlatform& m) { m.Type("1.5 ").Key(kEnter); }, "01.01.1950", "31.12.2049", 1950},
  };
  // "20" typed over the suggested 1992 leaves "2092", while End empties the field first, so "5"
  // stands alone. "1.5 " has a blank at its end to cover the last digit of 1992. Cases that take
  // no year have no "N" in their keys, because no question follows them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MenuSession s;
    s.machine.Type(std::string(1, kYearKey));
    c.keys(s.machine);
    s.RunUntilItWaits();
    const std::string moved = "Zweistellige Jahreszahlen jetzt im Fenster";
    // 1950 is the starting value, so the message about the window must appear exactly when the
    // expected window differs from it.
    EXPECT_EQ(s.Row(24).find(moved) != std::string::npos, c.window != 1950) << s.Row(24);
    s.machine.Key(kEsc);  // leaves the menu, which stayed open
    // The first call was broken off by the exception, so this one opens the menu anew over the
    // same configuration, and the Esc closes it. The values checked below have thus outlived both
    // calls.
    s.Run();
    EXPECT_EQ(Date(s.config.PeriodBegin), c.begin);
    EXPECT_EQ(Date(s.config.PeriodEnd), c.end);
    EXPECT_EQ(s.config.YearWindowBegin, c.window);
    EXPECT_FALSE(s.ui.WorkAreaChanged);
  }
}

TEST_F(ConfigMenuTest, YearEvaluationAsksWhetherToReadAgain) {
  MenuSession s;
  s.machine.Type(std::string(1, kYearKey)).Key(kEnter);
  s.RunUntilItWaits();
  // The hint is already on the screen while the question still waits for its answer.
  EXPECT_TRUE(s.HintShown());
  EXPECT_EQ(s.Row(24).substr(2, 20), "Jetzt neu einlesen ?");
}

// ---------------------------------------------------------------------------
// The menu itself

TEST_F(ConfigMenuTest, ShowsItsItemsUnderTheBarItem) {
  MenuSession s;
  // A name other than the default shows that the status line takes it from the file names in the
  // context.
  s.files.ConfigFileName = "MEIN.CFG"_cp;
  // Ten Downs lead from item 1 to item 11, the one whose status text names the file.
  for (int i = 0; i < 10; ++i) s.machine.ExtendedKey(ext::Down);
  s.RunUntilItWaits();
  // Byte 0x10 is the right-pointing triangle of code page 437. It marks the one item that opens a
  // further menu.
  const std::string items[] = {"Monatsauswertung \x10",
                               "Jahresauswertung",
                               "Auswertungszeitraum",
                               "Dateimasken",
                               "Zeittakt",
                               "Tagestarif Beginn",
                               "Tagestarif Ende",
                               "Farbwahl",
                               "weitere Parameter",
                               "Standardwerte setzen",
                               "Konfiguration abspeichern",
                               "Konfiguration einlesen"};
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(s.At(43, 2 + i, items[i - 1].size()), items[i - 1]) << i;
  EXPECT_EQ(s.machine.CharacterAt(41, 2), 0xDA);
  EXPECT_TRUE(s.MenuItemHighlighted(11));
  // The whole row is compared: 2 blanks, 44 characters of text and 34 blanks make 80. Remains of a
  // longer text that stood there before would be found.
  EXPECT_EQ(s.Row(24), "  Abspeichern der Konfigurationsdatei MEIN.CFG" + std::string(34, ' '));
}

TEST_F(ConfigMenuTest, EscAndSidewaysMovesRestoreTheScreenAndClearTheStatusLine) {
  const struct {
    const char* name;
    Keys keys;
    // The result carries the item that was highlighted last as well as the way the menu was left.
    // In the year cases this is item 2, as the hot letter moves the highlight there.
    MenuResult result;
  } cases[] = {
      {"Esc", [](ScriptedPlatform& m) { m.Key(kEsc); }, test::Cancelled(1)},
      {"Right", [](ScriptedPlatform& m) { m.ExtendedKey(ext::Right); }, test::RightFrom(1)},
      {"Left from 2", [](ScriptedPlatform& m) { m.ExtendedKey(ext::Down).ExtendedKey(ext::Left); }, test::LeftFrom(2)},
      // The year evaluation keeps the menu open, its item highlighted.
      {"year, then Esc", [](ScriptedPlatform& m) { m.Type("J").Key(kEnter).Type("N").Key(kEsc); }, test::Cancelled(2)},
      {"year, then Right", [](ScriptedPlatform& m) { m.Type("J").Key(kEnter).Type("N").ExtendedKey(ext::Right); },
       test::RightFrom(2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MenuSession s;
    // Taken before the menu runs, and after the constructor has put its texts on the screen. In
    // the year cases the hint box has been drawn as well, so the comparison also proves that it is
    // gone again.
    const std::string before = s.ScreenImage();
    c.keys(s.machine);
    EXPECT_EQ(s.Run(), c.result);
    EXPECT_EQ(s.ui.Stack.ScreenStackDepth, 0);
    EXPECT_FALSE(s.ui.WorkAreaChanged);
    // The status line is not restored but blanked: the text put there by the constructor must be
    // gone.
    EXPECT_EQ(s.Row(24), std::string(80, ' '));
    // Above the status line the screen is as it was.
    const size_t rowBytes = 160;
    EXPECT_EQ(s.ScreenImage().substr(0, 23 * rowBytes), before.substr(0, 23 * rowBytes));
  }
}

// ---------------------------------------------------------------------------
// The field dialogs

TEST(NextDialogFieldTest, MovesByTheEditResult) {
  // A positive result is added to the current field, and function key n counts n + 1: F1 gives 2,
  // so field 1 leads to 3, and F10 gives 11, so field 1 leads to 12. Up goes back one but not
  // below 1, and Esc gives 0, which ends the dialog. The function does not know the number of
  // fields: 15 with F9 gives 25, and the dialog has to see that this lies beyond its last field.
  const struct {
    int current;
    EditResult result;
    int next;
  } cases[] = {
      {1, kEditAccepted, 2},
      {5, kEditAccepted, 6},
      {20, kEditAccepted, 21},  // Enter, Down
      {1, kEditPrevious, 1},
      {2, kEditPrevious, 1},
      {12, kEditPrevious, 11},  // Up
      {1, 2, 3},
      {1, 10, 11},
      {1, 11, 12},  // F1, F9, F10
      {15, 10, 25},
      {6, 2, 8},
      {1, kEditCancelled, 0},
      {7, kEditCancelled, 0},  // Esc
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextDialogField(c.current, c.result), c.next) << c.current << " " << c.result;
  }
}

TEST_F(ConfigMenuTest, IntervalDialogLaysOutItsTwentyFields) {
  MenuSession s;
  s.machine.Type(std::string(1, kIntervalsKey));
  s.RunUntilItWaits();
  const ColourScheme& colours = s.ui.Colours;
  EXPECT_EQ(s.machine.CharacterAt(1, 2), 0xDA);
  EXPECT_EQ(s.machine.CharacterAt(80, 2), 0xBF);
  EXPECT_EQ(s.machine.CharacterAt(1, 23), 0xC0);
  EXPECT_EQ(s.machine.CharacterAt(80, 23), 0xD9);
  EXPECT_EQ(s.machine.AttributeAt(1, 2), Attribute(colours.OutputColour2, colours.OutputBack));
  // The divider runs through all twenty rows, because this dialog fills the frame: ten night
  // intervals on rows 3 to 12 and ten day intervals on rows 13 to 22.
  for (int row = 3; row <= 22; ++row) EXPECT_EQ(s.machine.CharacterAt(40, row), 0xB3) << row;
  // The three bytes E2 94 82 are the UTF-8 form of the vertical line, which becomes 0xB3. The row
  // is complete: frame in column 1, label from 3, divider in 40, value from 42 and frame in 80.
  EXPECT_EQ(s.Row(3), test::Cp437Bytes("\xE2\x94\x82 Länge (sek) für Nachttarif Zone 0    \xE2\x94\x82 720.000") +
                          std::string(31, ' ') + test::Cp437Bytes("\xE2\x94\x82"));
  EXPECT_EQ(s.At(3, 4, 37), test::Cp437Bytes("Länge (sek) für Nachttarif Zone 1    "));
  // Values are set flush right in seven places with three decimals, as in " 38.571". The rest of
  // the 37 columns up to the frame is blank.
  EXPECT_EQ(s.At(42, 4, 37), "120.000" + std::string(30, ' '));
  EXPECT_EQ(s.At(42, 5, 7), " 38.571");
  EXPECT_EQ(s.At(42, 11, 7), "  4.420");
  EXPECT_EQ(s.At(3, 13, 33), test::Cp437Bytes("Länge (sek) für Tagestarif Zone 0"));
  EXPECT_EQ(s.At(42, 13, 7), "480.000");
  EXPECT_EQ(s.At(3, 22, 33), test::Cp437Bytes("Länge (sek) für Tagestarif Zone 9"));
  EXPECT_EQ(s.machine.AttributeAt(3, 4), Attribute(colours.OutputColour1, colours.OutputBack));
  EXPECT_EQ(s.machine.AttributeAt(42, 4), Attribute(colours.OutputColour2, colours.OutputBack));
  // The first field is being edited, in the input colours.
  EXPECT_EQ(s.machine.AttributeAt(42, 3), Attribute(colours.InputFore, colours.InputBack));
  EXPECT_EQ(s.ui.Screen.CursorColumn, 42);
  EXPECT_EQ(s.ui.Screen.CursorRow, 3);
}

TEST_F(ConfigMenuTest, DialogMovesBetweenFieldsByTheKeyThatEndsAnEdit) {
  const struct {
    const char* name;
    char item;
    Keys keys;
    // Field n stands on row n + 2. Enter and then F1 go from field 1 to 2 and on to 4, which is
    // row 6; F10 and then Up go to field 12 and back to 11, which is row 13.
    int fieldRow;  // the row edited now
  } cases[] = {
      {"Up in the first field", kIntervalsKey, [](ScriptedPlatform& m) { m.ExtendedKey(ext::Up); }, 3},
      {"Enter, Down, Up", kIntervalsKey,
       [](ScriptedPlatform& m) { m.Key(kEnter).ExtendedKey(ext::Down).ExtendedKey(ext::Up); }, 4},
      {"F9 in the first field", kDayTariffBeginKey, [](ScriptedPlatform& m) { m.ExtendedKey(ext::F9); }, 13},
      {"F1 moves two on", kDayTariffEndKey, [](ScriptedPlatform& m) { m.Key(kEnter).ExtendedKey(ext::F1); }, 6},
      {"F10 and Up", kIntervalsKey, [](ScriptedPlatform& m) { m.ExtendedKey(ext::F10).ExtendedKey(ext::Up); }, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MenuSession s;
    s.machine.Type(std::string(1, c.item));
    c.keys(s.machine);
    s.RunUntilItWaits();
    EXPECT_EQ(s.ui.Screen.CursorRow, c.fieldRow);
    EXPECT_EQ(s.ui.Screen.CursorColumn, 42);
  }
}

TEST_F(ConfigMenuTest, DialogEndsBeyondTheLastFieldOrOnEscAndTheMenuEndsWithIt) {
  const struct {
    const char* name;
    char item;
    // The dialog ends the menu, whose result names the item as chosen, even when the dialog itself
    // was left with Esc.
    int itemNumber;
    Keys keys;
  } cases[] = {
      {"Enter through all fields", kMasksKey, 4,
       [](ScriptedPlatform& m) {
         // Six masks need six Enters: the sixth leads to field 7, which does not exist. F6 in the
         // first of six fields does the same in one step (1 + 7 = 8), and the case with F10, F7,
         // F10 goes over fields 12 and 20 to 31 of twenty.
         for (int i = 0; i < 6; ++i) m.Key(kEnter);
       }},
      {"Esc in the first field", kIntervalsKey, 5, [](ScriptedPlatform& m) { m.Key(kEsc); }},
      {"F6 in the first of six", kFurtherKey, 9, [](ScriptedPlatform& m) { m.ExtendedKey(ext::F6); }},
      {"function keys beyond the last field", kDayTariffEndKey, 7,
       [](ScriptedPlatform& m) { m.ExtendedKey(ext::F10).ExtendedKey(ext::F7).ExtendedKey(ext::F10); }},
      {"right click", kMasksKey, 4, [](ScriptedPlatform& m) { m.MousePress(2, 50, 3); }},
      // The colour dialog, too, leaves the work area cleared.
      {"colour dialog left with Esc", kColoursKey, 8, [](ScriptedPlatform& m) { m.Key(kEsc); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MenuSession s;
    s.machine.Type(std::string(1, c.item));
    c.keys(s.machine);
    EXPECT_EQ(s.Run(), test::Chosen(c.itemNumber));
    // This is what sets the dialogs apart from the month and year items, which leave the flag
    // false and put the old screen back.
    EXPECT_TRUE(s.ui.WorkAreaChanged);
    EXPECT_EQ(s.ui.Stack.ScreenStackDepth, 0);
    // The work area is left empty and framed; no hint after these dialogs.
    EXPECT_EQ(s.machine.CharacterAt(1, 2), 0xDA);
    EXPECT_EQ(s.machine.CharacterAt(80, 23), 0xD9);
    // Columns 2 to 79 are the inside of the frame. Column 40 is among them, so the divider of the
    // dialog must be gone as well.
    for (int row = 3; row <= 22; ++row) EXPECT_EQ(s.At(2, row, 78), std::string(78, ' ')) << row;
    EXPECT_EQ(s.machine.AttributeAt(40, 12), Attribute(0, s.ui.Colours.OutputBack));
  }
}

TEST_F(ConfigMenuTest, PeriodDialogTakesExistingDatesAndMovesTheWindowOnlyForOnesOutside) {
  const struct {
    const char* name;
    Keys keys;
    const char* begin;
    const char* end;
    // The window moves only for a date outside it, and the other date stays as it is: a begin in
    // 1920 gives 1920 to 2019 although the end remains in 2049. An end in 2060 gives 1961 to 2060.
    uint16_t window;  // starting from 1950-2049
  } cases[] = {
      {"end in the next century", [](ScriptedPlatform& m) { m.Key(kEnter).Type("31122001").Key(kEnter).Type("N"); },
       "01.01.1950", "31.12.2001", 1950},
      {"begin only, then Esc", [](ScriptedPlatform& m) { m.Type("15031991").Key(kEnter).Key(kEsc).Type("N"); },
       "15.03.1991", "31.12.2049", 1950},
      {"across the turn of 2000",
       [](ScriptedPlatform& m) { m.Type("01121999").Key(kEnter).Type("31012000").Key(kEnter).Type("N"); }, "01.12.1999",
       "31.01.2000", 1950},
      {"a begin before the window", [](ScriptedPlatform& m) { m.Type("01011920").Key(kEnter).Key(kEsc).Type("N"); },
       "01.01.1920", "31.12.2049", 1920},
      {"an end after the window", [](ScriptedPlatform& m) { m.Key(kEnter).Type("31122060").Key(kEnter).Type("N"); },
       "01.01.1950", "31.12.2060", 1961},
      {"a date that does not exist", [](ScriptedPlatform& m) { m.Type("31021992").Key(kEnter).Key(kEsc); },
       "01.01.1950", "31.12.2049", 1950},
      {"an emptied field", [](ScriptedPlatform& m) { m.ExtendedKey(ext::End).Key(kEnter).Key(kEsc); }, "01.01.1950",
       "31.12.2049", 1950},
      {"typed and left with Esc", [](ScriptedPlatform& m) { m.Type("01012005").Key(kEsc); }, "01.01.1950", "31.12.2049",
       1950},
      {"Up stays in the first field",
       [](ScriptedPlatform& m) { m.Type("02021992").ExtendedKey(ext::Up).Type("03").Key(kEnter).Key(kEsc).Type("N"); },
       "03.02.1992", "31.12.2049", 1950},
  };
  // Dates are typed as eight digits without the dots, which the field keeps in place. In the last
  // case Up takes 02.02.1992 but stays in field 1, and "03" then overwrites only the day. An "N"
  // stands in the keys where a date was really changed, as only then is the question asked.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MenuSession s;
    s.machine.Type(std::string(1, kPeriodKey));
    c.keys(s.machine);
    // A period dialog ends the menu, unlike the month and year items, so the script can be run to
    // its end here.
    s.Run();
    EXPECT_EQ(Date(s.config.PeriodBegin), c.begin);
    EXPECT_EQ(Date(s.config.PeriodEnd), c.end);
    EXPECT_EQ(s.config.YearWindowBegin, c.window);
    // The status line tells when the window moved.
    const std::string moved = "Zweistellige Jahreszahlen jetzt im Fenster " + std::to_string(c.window) + " bis " +
                              std::to_string(c.window + 99) + ".";
    EXPECT_EQ(s.Row(24).find(moved) != std::string::npos, c.window != 1950) << s.Row(24);
    // The hint stays over the cleared work area, also after Esc.
    EXPECT_TRUE(s.HintShown());
    EXPECT_EQ(s.ui.Stack.ScreenStackDepth, 0);
  }
}

TEST_F(ConfigMenuTest, PeriodDialogShowsBothDatesInTheirFrame) {
  MenuSession s;
  // Day and month differ so that exchanging them would show as 06.05.2003.
  s.config.PeriodEnd = CalendarDate{5, 6, 2003};
  s.machine.Type(std::string(1, kPeriodKey));
  s.RunUntilItWaits();
  EXPECT_EQ(s.At(3, 3, 21), "Beginn der Auswertung");
  EXPECT_EQ(s.At(42, 3, 10), "01.01.1950");
  EXPECT_EQ(s.At(3, 4, 19), "Ende der Auswertung");
  EXPECT_EQ(s.At(42, 4, 10), "05.06.2003");
  // The frame closes right below the second field, on row 5, and is not drawn down to row 23 as
  // for twenty fields.
  EXPECT_EQ(s.machine.CharacterAt(1, 5), 0xC0);
  EXPECT_EQ(s.machine.CharacterAt(40, 4), 0xB3);
  EXPECT_EQ(s.machine.CharacterAt(40, 5), 0xC4) << "the divider ends above the frame";
  EXPECT_EQ(s.At(2, 6, 78), std::string(78, ' '));
}

TEST_F(ConfigMenuTest, MasksAreStoredAsTyped) {
  MenuSession s;
  // A mask can hold 40 characters, but its field takes only 37. Stepping over the field must
  // therefore not write the shorter text back, or the last three characters would be lost.
  const Text wildcards(40, '?');
  s.config.UploadInclude = wildcards;
  s.machine.Type(std::string(1, kMasksKey));
  s.machine.ExtendedKey(ext::End).Type("*.zip").Key(kEnter);                    // in capitals
  s.machine.Type(std::string(37, '*')).Key(kEnter);                             // a full field
  s.machine.Key(kEnter);                                                        // stepped over: all 40 stay
  // Shift-F1 enters "*" and also moves on to the next field. No Enter may follow it: the End and
  // Enter below already empty the fifth mask, and another key here would shift the rest of the
  // script by one field.
  s.machine.ExtendedKey(ext::ShiftF1);                                          // "*"
  s.machine.ExtendedKey(ext::End).Key(kEnter);                                  // emptied
  s.machine.ExtendedKey(ext::End).Type(test::Cp437Bytes("Bär ä")).Key(kEnter);  // free text
  s.Run();
  // The file masks are turned into capitals, while the mailbox mask below keeps its small letters.
  EXPECT_EQ(s.config.DownloadInclude, "*.ZIP"_cp);
  EXPECT_EQ(s.config.DownloadExclude, Text(37, '*'));
  EXPECT_EQ(s.config.UploadInclude, wildcards);
  EXPECT_EQ(s.config.UploadExclude, "*"_cp);
  EXPECT_EQ(s.config.MailboxInclude, ""_cp);
  EXPECT_EQ(s.config.MailboxExclude, "Bär ä"_cp);
}

TEST_F(ConfigMenuTest, MaskLeftWithEscKeepsAllItsCharactersAndTheChangesBefore) {
  MenuSession s;
  const Text wildcards = "*?"_cp + Text(38, '*');
  s.config.DownloadExclude = wildcards;
  s.machine.Type(std::string(1, kMasksKey)).ExtendedKey(ext::End).Type("A*").Key(kEnter);
  // Esc drops the text of the current field only. The first mask was taken with its Enter and
  // stays changed.
  s.machine.Type("B").Key(kEsc);
  s.Run();
  EXPECT_EQ(s.config.DownloadInclude, "A*"_cp);
  EXPECT_EQ(s.config.DownloadExclude, wildcards);
}

TEST_F(ConfigMenuTest, IntervalsAndHoursAreStoredOnlyWhenTheyReadAsNumbers) {
  MenuSession s;
  s.machine.Type(std::string(1, kIntervalsKey));
  // The script walks through the fields in order, each line ending with the key that leaves its
  // field. F9 in field 7 leads to 17, and since T0 is field 11, that is T6.
  s.machine.ExtendedKey(ext::End).Type("  90.5").Key(kEnter);  // N0
  s.machine.ExtendedKey(ext::End).Key(kEnter);                 // N1 emptied: 0
  s.machine.ExtendedKey(ext::End).Type("1-2").Key(kEnter);     // N2 no number
  s.machine.ExtendedKey(ext::End).Type("-").Key(kEnter);       // N3 no number
  s.machine.ExtendedKey(ext::End).Type(".").Key(kEnter);       // N4 no number
  s.machine.Key(kEnter);                                       // N5 as shown
  s.machine.ExtendedKey(ext::F9);                              // N6 as shown, on to T6
  s.machine.ExtendedKey(ext::End).Type("9999999").Key(kEsc);   // T6 not taken
  s.machine.Type("N");                                         // not read again now
  s.Run();
  EXPECT_EQ(s.config.NightInterval[0], 90.5);
  // An empty field counts as zero, while text that is no number, such as "1-2", "-" or ".", leaves
  // the old value. The two must not be confused: N1 becomes 0 and N2 stays at 38.571.
  EXPECT_EQ(s.config.NightInterval[1], 0);
  EXPECT_EQ(s.config.NightInterval[2], 38.571);
  EXPECT_EQ(s.config.NightInterval[3], 38.571);
  EXPECT_EQ(s.config.NightInterval[4], 24);
  EXPECT_EQ(s.config.NightInterval[5], 16);
  EXPECT_EQ(s.config.NightInterval[6], 16);
  EXPECT_EQ(s.config.DayInterval[6], 12);

  MenuSession hours;
  hours.machine.Type(std::string(1, kDayTariffBeginKey));
  // The hours follow the same rules but must be whole numbers, so "1." is refused and zone 2 keeps
  // its 8. F7 in field 5 leads to 13, the third field of the second window, which is zone 2.
  hours.machine.Type("7").Key(kEnter);                         // overwrites the 8
  hours.machine.ExtendedKey(ext::End).Type("-5").Key(kEnter);  // no range check
  hours.machine.ExtendedKey(ext::End).Type("1.").Key(kEnter);  // no integer
  hours.machine.ExtendedKey(ext::End).Key(kEnter);             // emptied: 0
  hours.machine.ExtendedKey(ext::F7);                          // on to the second window, zone 2
  // F10 leaves the dialog here (13 + 11 = 24 of twenty fields) and, unlike Esc, still takes the 99
  // just typed.
  hours.machine.Type("99").ExtendedKey(ext::F10);              // beyond the last field
  hours.machine.Type("N");
  hours.Run();
  EXPECT_EQ(hours.config.DayTariff1Begin[0], 7);
  EXPECT_EQ(hours.config.DayTariff1Begin[1], -5);
  EXPECT_EQ(hours.config.DayTariff1Begin[2], 8);
  EXPECT_EQ(hours.config.DayTariff1Begin[3], 0);
  EXPECT_EQ(hours.config.DayTariff2Begin[2], 99);

  MenuSession ends;
  ends.machine.Type(std::string(1, kDayTariffEndKey));
  // Six Enters lead to field 7, which is zone 6. After its Enter the dialog stands in field 8, and
  // F8 leads to 17, zone 6 of the second window.
  for (int i = 0; i < 6; ++i) ends.machine.Key(kEnter);
  ends.machine.ExtendedKey(ext::End).Type("25").Key(kEnter);  // zone 6: an hour beyond the day
  ends.machine.ExtendedKey(ext::F8);                          // on to the second window, zone 6
  ends.machine.Type("21").Key(kEsc);
  ends.machine.Type("N");
  ends.Run();
  // Zone 5 was only stepped over and guards against storing into the neighbouring zone. The 21
  // typed before Esc must not arrive, so the second window of zone 6 stays at 0.
  EXPECT_EQ(ends.config.DayTariff1End[5], 18);
  EXPECT_EQ(ends.config.DayTariff1End[6], 25);
  EXPECT_EQ(ends.config.DayTariff2End[6], 0);
}

TEST_F(ConfigMenuTest, FurtherParametersShowTheirValues) {
  MenuSession s;
  // Classic decides the label of the mailbox limit: with it the text names the range 1 to 100,
  // without it "0=beliebig".
  s.config.Classic = true;
  s.config.MaxMailboxes = 100;
  s.machine.Type(std::string(1, kFurtherKey));
  s.RunUntilItWaits();
  const std::pair<const char*, const char*> rows[] = {
      {"Name der USE-Datei von VELTRANO", "VL.USE"},
      {"Währungssymbol", "DM"},
      {"Kosten pro Einheit", "  0.230"},
      {"Trennzeichen für Tarifzoneneingabe", ":"},
      {"Kostenberechnung (1=normal,2=reell)", "2"},
      {"Maximalzahl Mailboxen (0=auto,1-100)", "100"},
  };
  for (int i = 0; i < 6; ++i) {
    const std::string label = test::Cp437Bytes(rows[i].first);
    EXPECT_EQ(s.At(3, 3 + i, label.size()), label);
    // The blank added to the expected value proves that it ends there; "100" would otherwise also
    // match the start of a longer number.
    EXPECT_EQ(s.At(42, 3 + i, std::strlen(rows[i].second) + 1), std::string(rows[i].second) + " ");
  }
}

TEST_F(ConfigMenuTest, FurtherParametersAreTakenAsTyped) {
  MenuSession s;
  s.config.Classic = true;
  s.machine.Type(std::string(1, kFurtherKey));
  // A path typed here is stored in capitals and otherwise as it stands. Reading a configuration
  // file differs: there a path that ends in a backslash gets VL.USE added.
  s.machine.ExtendedKey(ext::End).Type("c:\\vt\\log").Key(kEnter);  // no completion
  s.machine.ExtendedKey(ext::End).Type("EUR").Key(kEnter);          // three characters fit
  s.machine.ExtendedKey(ext::End).Type("0.12").Key(kEnter);
  s.machine.Type("#").Key(kEnter);
  s.machine.ExtendedKey(ext::End).Type("1").Key(kEnter);
  s.machine.ExtendedKey(ext::End).Type("-1").Key(kEnter);
  s.machine.Type("N");
  s.Run();
  EXPECT_EQ(s.config.UsageLogName, "C:\\VT\\LOG"_cp);
  EXPECT_EQ(s.config.CurrencySymbol, "EUR"_cp);
  EXPECT_EQ(s.config.UnitCost, 0.12);
  EXPECT_EQ(s.config.ZoneSeparator, "#"_cp);
  EXPECT_FALSE(s.config.RealCostMethod);
  EXPECT_EQ(s.config.MaxMailboxes, 255) << "the low 8 bits of -1";
}

TEST_F(ConfigMenuTest, TheGrowingTablesTakeTheMailboxLimitWhole) {
  {
    // Classic is left at its default here, which is what the different label and the wider limit
    // below depend on.
    MenuSession s;
    s.machine.Type(std::string(1, kFurtherKey));
    s.RunUntilItWaits();
    const std::string label = "Maximalzahl Mailboxen (0=beliebig)";
    EXPECT_EQ(s.At(3, 8, label.size()), label);
  }
  // 300 would come out as 44 if only its low 8 bits were kept, so it proves that the limit is
  // stored whole. -1 becomes 0, no limit, where the classic program keeps 255. Each std::pair
  // deduces const char* for its text, so the two have the same type although the texts differ in
  // length.
  for (const auto& [typed, kept] : {std::pair{"300", 300u}, std::pair{"-1", 0u}}) {
    MenuSession s;
    s.machine.Type(std::string(1, kFurtherKey));
    s.machine.ExtendedKey(ext::End).Type("c:\\vt\\log").Key(kEnter);
    s.machine.ExtendedKey(ext::End).Type("EUR").Key(kEnter);
    s.machine.ExtendedKey(ext::End).Type("0.12").Key(kEnter);
    s.machine.Type("#").Key(kEnter);
    s.machine.ExtendedKey(ext::End).Type("1").Key(kEnter);
    s.machine.ExtendedKey(ext::End).Type(typed).Key(kEnter);
    s.machine.Type("N");
    s.Run();
    EXPECT_EQ(s.config.MaxMailboxes, kept) << typed;
  }
}

TEST_F(ConfigMenuTest, CostMethodOneIsNormalAndEveryOtherNumberReal) {
  const struct {
    const char* typed;  // nullptr: the field emptied
    // For the numbers and the empty field, the start is the opposite of the expected value, so a
    // field that stored nothing would fail. "-" is no number and must leave the method as it was.
    bool startsReal;
    bool real;
  } cases[] = {
      {"1", true, false},     {"0", false, true},  {"2", false, true},  {"3", false, true},
      {nullptr, false, true}, {"-", false, false}, {" 1", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "empty");
    MenuSession s;
    s.config.RealCostMethod = c.startsReal;
    // The limit starts at 7 and is emptied to 0 further down. This change alone brings the
    // question, so the "N" is used up even in the case of "-", where the cost method does not
    // change.
    s.config.MaxMailboxes = 7;
    // F3 in field 1 leads to field 5 (1 + 4), the cost method, without touching the currency or
    // the unit cost.
    s.machine.Type(std::string(1, kFurtherKey)).ExtendedKey(ext::F3);  // to field 5
    s.machine.ExtendedKey(ext::End);
    if (c.typed) s.machine.Type(c.typed);
    s.machine.Key(kEnter).ExtendedKey(ext::End).Key(kEnter);  // limit emptied: automatic
    s.machine.Type("N");
    s.Run();
    EXPECT_EQ(s.config.RealCostMethod, c.real);
    EXPECT_EQ(s.config.MaxMailboxes, 0);
  }
}

TEST_F(ConfigMenuTest, EveryFieldTakesAnyKeysWithoutHarm) {
  // Every key a keyboard can send into every field of every dialog, then on.
  std::string printable;
  // All 224 codes from the blank to 255, which in code page 437 include the umlauts and the frame
  // characters.
  for (int c = 32; c <= 255; ++c) printable += static_cast<char>(c);
  // These keys act within a field. None of them may end the edit, or the count of fields below
  // would not hold.
  const uint8_t commands[] = {ext::Home, ext::Del, ext::Ins, ext::Left, ext::Right, ext::PgUp, ext::PgDn};
  const char items[] = {kPeriodKey, kMasksKey, kIntervalsKey, kDayTariffBeginKey, kDayTariffEndKey, kFurtherKey};
  for (char item : items) {
    SCOPED_TRACE(item);
    MenuSession s;
    s.machine.Type(std::string(1, item));
    // Twenty rounds suit the largest dialogs. Shorter ones end sooner and leave keys over, which
    // is why this test does not use Run with its check of the remaining steps.
    for (int field = 0; field < 20; ++field) {
      s.machine.Type(printable).Key(8).Key(8);
      for (uint8_t command : commands) s.machine.ExtendedKey(command);
      // Position 16 of the list is character 48, so these ten are the digits 0 to 9. Whatever a
      // field made of the earlier keys, it gets some digits before Enter leaves it.
      s.machine.Type(printable.substr(16, 10)).Key(kEnter);
    }
    s.machine.Type("N");  // the offer to read again, where a setting changed
    try {
      ConfigurationMenu(s.context);
    } catch (const ScriptExhausted&) {
      // Running out of keys is the real failure here: after twenty rounds the dialog, or the
      // question after it, would still be waiting.
      ADD_FAILURE() << "the dialog did not end";
    }
    EXPECT_EQ(s.ui.Stack.ScreenStackDepth, 0);
    EXPECT_TRUE(s.ui.WorkAreaChanged);
    const Configuration& c = s.config;
    for (const Text* mask : {&c.DownloadInclude, &c.DownloadExclude, &c.UploadInclude, &c.UploadExclude,
                             &c.MailboxInclude, &c.MailboxExclude, &c.UsageLogName}) {
      // 40 is the limit of the stored text, not of the field on the screen, which shows 37
      // characters of a mask.
      EXPECT_LE(mask->size(), 40u);
    }
    EXPECT_LE(c.CurrencySymbol.size(), kCurrencySymbolMax);
    EXPECT_LE(c.ZoneSeparator.size(), 1u);
    // What the dialogs stored can be saved and read back.
    test::WriteFile("VLX.CFG", "");
    // The file was emptied just before, so nothing saved for the previous item can stand in for a
    // value now missing. A failed save stops the test, as reading back would then say nothing.
    ASSERT_EQ(SaveConfiguration(c, s.ui.Colours, false, s.files), FileStatus::Done);
    // Starts with the default values, so a key that was not saved comes back as a default and
    // differs from what the dialog stored.
    Configuration back;
    ColourScheme colours;
    ReadConfiguration(back, colours, false, s.files);
    EXPECT_EQ(back.DownloadInclude, c.DownloadInclude);
    EXPECT_EQ(back.UploadExclude, c.UploadExclude);
    EXPECT_EQ(back.CurrencySymbol, c.CurrencySymbol);
    EXPECT_EQ(back.MaxMailboxes, c.MaxMailboxes);
    EXPECT_EQ(back.DayTariff2End, c.DayTariff2End);
  }
}

// ---------------------------------------------------------------------------
// Defaults, save and read

TEST_F(ConfigMenuTest, StandardwerteSetsTheDefaultsAndKeepsTheMenuOpen) {
  for (bool monochrome : {false, true}) {
    SCOPED_TRACE(monochrome);
    MenuSession s;
    // The default colours depend on the kind of display, so both are tried.
    s.ui.MonochromeDisplay = monochrome;
    // The values set from here on differ from the defaults on purpose; a setting that the item
    // forgot would keep its odd value and be found below.
    s.config.UnitCost = 1.5;
    s.config.YearWindowBegin = 2000;
    s.config.PeriodEnd = CalendarDate{1, 2, 2003};
    s.config.MailboxExclude = "X*"_cp;
    s.config.DayTariff1End[6] = 3;
    s.config.RealCostMethod = false;
    s.ui.Colours.MenuBack = 5;
    s.ui.Colours.StatusBack = 6;
    s.machine.Type(std::string(1, kDefaultsKey));
    s.RunUntilItWaits();
    const Configuration defaults;
    EXPECT_EQ(s.config.UnitCost, defaults.UnitCost);
    EXPECT_EQ(s.config.YearWindowBegin, 1950);
    EXPECT_EQ(Date(s.config.PeriodEnd), "31.12.2049");
    EXPECT_EQ(s.config.MailboxExclude, ""_cp);
    EXPECT_EQ(s.config.DayTariff1End, defaults.DayTariff1End);
    EXPECT_TRUE(s.config.RealCostMethod);
    const ColourScheme expected = DefaultColourScheme(monochrome);
    // memcmp covers the whole scheme at once, so a colour added later is compared too. It also
    // compares padding bytes, so a member that brought padding into ColourScheme could make equal
    // schemes look different.
    EXPECT_EQ(std::memcmp(&s.ui.Colours, &expected, sizeof expected), 0);
    // The menu is drawn again, in the default colours, on its item 10.
    EXPECT_TRUE(s.MenuItemHighlighted(10));
    EXPECT_EQ(s.machine.AttributeAt(41, 2), Attribute(expected.MenuText, expected.MenuBack));
    // The status line shows the text of the item and not the question whether to read again,
    // although the period has changed.
    EXPECT_EQ(s.Row(24).substr(2, 42), test::Cp437Bytes("Standardwerte für die Konfiguration setzen"));
    EXPECT_FALSE(s.ui.WorkAreaChanged);
  }
}

TEST_F(ConfigMenuTest, KonfigurationEinlesenReadsTheFileOverTheCurrentValues) {
  // The file tests how freely settings may be written: a comment line, a key in small letters and
  // blanks around the equals sign. The year 92 is read through the window as 1992. FCMH and FMMH
  // give the menu background two different values, so the 5 checked below shows which colour set
  // was used.
  test::WriteFile("EIGEN.CFG", "; eigene\r\nE=1.5\r\nSD=01.03.92\r\nfcmh = 5\r\nFMMH=6\r\nD=C:\\VT\\\r\n");
  MenuSession s;
  s.files.ConfigFileName = "EIGEN.CFG"_cp;
  s.config.CurrencySymbol = "EU"_cp;
  s.machine.Type(std::string(1, kReadKey));
  s.RunUntilItWaits();
  EXPECT_EQ(s.config.UnitCost, 1.5);
  EXPECT_EQ(Date(s.config.PeriodBegin), "01.03.1992");
  // The file gives only a folder, ending in a backslash, and reading completes it with the usual
  // file name.
  EXPECT_EQ(s.config.UsageLogName, "C:\\VT\\VL.USE"_cp);
  EXPECT_EQ(s.config.CurrencySymbol, "EU"_cp) << "a key the file lacks keeps its value";
  EXPECT_EQ(s.ui.Colours.MenuBack, 5) << "the colour set of the display in use";
  EXPECT_TRUE(s.MenuItemHighlighted(12));
  // The corner of the frame shows the colour just read, so the menu has been drawn again after the
  // reading.
  EXPECT_EQ(s.machine.AttributeAt(41, 2), Attribute(s.ui.Colours.MenuText, 5));
  EXPECT_EQ(s.Row(24).substr(2, 42), "Einlesen der Konfigurationsdatei EIGEN.CFG");
}

// A configuration file as a user keeps it: comments, blank lines, a line
// the program does not know, the settings in an order of the user's own,
// the colours of the other display.
const char* const kUserFile =
    "; Veltrano Analyse\r\n"
    "\r\n"
    "D=VL.USE\r\n"
    "E=0.25     ; Einheit\r\n"
    "Z=:\r\n"
    "B=2\r\n"
    "JH=19\r\n"
    "SD=01.01.91 ; Beginn\r\n"
    "ED=31.12.92\r\n"
    "FARBE=rot\r\n"
    "MDE=*.ZIP ; x\r\n"
    "MDA=\r\n"
    "MUE=*.*\r\n"
    "MUA=\r\n"
    "MME=*\r\n"
    "MMA=\r\n"
    ";\r\n"
    "; Zeittakte\r\n"
    "N0=720.000\r\nN1=120.000\r\nN2= 38.571\r\nN3= 38.571\r\nN4= 24.000\r\n"
    "N5= 16.000\r\nN6= 16.000\r\nN7= 10.667\r\nN8=  4.420\r\nN9=  0.000\r\n"
    "T0=480.000\r\nT1= 60.000\r\nT2= 18.000\r\nT3= 15.000\r\nT4= 18.000\r\n"
    "T5= 12.000\r\nT6= 12.000\r\nT7= 10.667\r\nT8=  4.420\r\nT9=  0.000\r\n"
    "FMMH=0\r\nFMMV=7\r\nFMMF=15\r\nFMAH=7\r\nFMAV=0\r\nFMAF=15\r\nFMFH=0\r\n"
    "FMFV=7\r\nFMFF=15\r\nFMLH=7\r\nFMLV=0\r\nFMSH=0\r\nFMSV=7\r\nFMEH=1\r\n"
    "FMEV=7\r\nFMH=0\r\nFMV0=7\r\nFMV1=15\r\nFMV2=7\r\nFMV3=7\r\nFMV4=7\r\n"
    "FCMH=2\r\nFCMV=15\r\nFCMF=14\r\nFCAH=1\r\nFCAV=14\r\nFCAF=14\r\nFCFH=4\r\n"
    "FCFV=15\r\nFCFF=14\r\nFCLH=2\r\nFCLV=15\r\nFCSH=4\r\nFCSV=15\r\nFCEH=1\r\n"
    "FCEV=7\r\nFCH=7\r\nFCV0=15\r\nFCV1=14\r\nFCV2=4\r\nFCV3=1\r\nFCV4=2\r\n"
    "UB10=8\r\nUB11=8\r\nUB12=8\r\nUB13=8\r\nUB14=8\r\nUB15=8\r\nUB16=8\r\nUB17=8\r\nUB18=8\r\nUB19=8\r\n"
    "UB20=0\r\nUB21=0\r\nUB22=0\r\nUB23=0\r\nUB24=0\r\nUB25=0\r\nUB26=0\r\nUB27=0\r\nUB28=0\r\nUB29=0\r\n"
    "UE10=18\r\nUE11=18\r\nUE12=18\r\nUE13=18\r\nUE14=18\r\nUE15=18\r\nUE16=20\r\nUE17=18\r\nUE18=18\r\nUE19=18\r\n"
    "UE20=0\r\nUE21=0\r\nUE22=0\r\nUE23=0\r\nUE24=0\r\nUE25=0\r\nUE26=0\r\nUE27=0\r\nUE28=0\r\nUE29=0\r\n"
    "; Ende\r\n";

// The file with lines replaced, each given whole.
std::string WithLines(std::string text, const std::vector<std::pair<std::string, std::string>>& changes) {
  for (const auto& [from, to] : changes) {
    // The line breaks on both sides make sure that a whole line matches: "MMA=" is not found in
    // "MMA=Test*", nor "B=2" inside a longer line. The very first line of the text has no break
    // before it and cannot be replaced this way.
    const size_t at = text.find("\r\n" + from + "\r\n");
    EXPECT_NE(at, std::string::npos) << from;
    // The position is that of the line break before the match, so 2 is added to keep it. A line
    // that is not found has already been reported and is left out, since replacing at npos would
    // throw.
    if (at != std::string::npos) text.replace(at + 2, from.size(), to);
  }
  return text;
}

TEST_F(ConfigMenuTest, SaveWritesTheDialogsChangesIntoTheUsersFile) {
  test::WriteFile("VLX.CFG", kUserFile);
  MenuSession s;
  // The dialogs must start from the values of the file, or the save would also write defaults over
  // lines that nobody changed.
  ReadConfiguration(s.config, s.ui.Colours, false, s.files);
  // The masks: download include and, after it, the mailbox exclude.
  s.machine.Type(std::string(1, kMasksKey)).ExtendedKey(ext::End).Type("*.arj").ExtendedKey(ext::F4);
  s.machine.Type("Test*").Key(kEnter);
  s.Run();
  // The period, into the next century.
  s.machine.Type(std::string(1, kPeriodKey)).Type("01022000").Key(kEnter).Type("29022000").Key(kEnter).Type("N");
  ConfigurationMenu(s.context);
  // Currency, cost and cost method.
  s.machine.Type(std::string(1, kFurtherKey)).Key(kEnter).ExtendedKey(ext::End).Type("EU").Key(kEnter);
  s.machine.ExtendedKey(ext::End).Type("0.12").Key(kEnter).Key(kEnter).Type("1").Key(kEnter).Key(kEsc).Type("N");
  ConfigurationMenu(s.context);
  // N0, then on to T0.
  s.machine.Type(std::string(1, kIntervalsKey)).Type("60").ExtendedKey(ext::F9);
  s.machine.ExtendedKey(ext::End).Type("4.5").Key(kEnter).Key(kEsc).Type("N");
  ConfigurationMenu(s.context);
  // The end of the first window of zone 6, then of the second.
  s.machine.Type(std::string(1, kDayTariffEndKey)).ExtendedKey(ext::F5).ExtendedKey(ext::End).Type("17");
  s.machine.ExtendedKey(ext::Up).ExtendedKey(ext::F10).ExtendedKey(ext::End).Type("22").Key(kEnter).Key(kEsc).Type("N");
  ConfigurationMenu(s.context);
  // The colour of the menus, as the colour dialog would leave it.
  s.ui.Colours.MenuBack = 3;
  // Save, then leave the menu.
  s.machine.Type(std::string(1, kSaveKey)).Key(kEsc);
  s.Run();

  // A changed number keeps the comment after it in its column: "E=0.25" with five blanks and "E=
  // 0.12" with four both put the semicolon in the same place. Dates are written with two digits
  // for the year, as the user's file has them.
  const std::string expected = WithLines(kUserFile,
                                         {
                                             {"E=0.25     ; Einheit", "E= 0.12    ; Einheit"},
                                             // 2000 lies in the window 1950-2049: JH stays.
                                             {"SD=01.01.91 ; Beginn", "SD=01.02.00 ; Beginn"},
                                             {"ED=31.12.92", "ED=29.02.00"},
                                             {"MDE=*.ZIP ; x", "MDE=*.ARJ ; x"},
                                             {"MMA=", "MMA=Test*"},
                                             {"N0=720.000", "N0=600.000"},
                                             {"T0=480.000", "T0=  4.500"},
                                             {"FCMH=2", "FCMH=3"},
                                             {"UE16=20", "UE16=17"},
                                             {"UE26=0", "UE26=22"},
                                             {"B=2", "B=1"},
                                         }) +
                               "AM=0\r\nW=EU\r\n";
  // The keys the file lacks are appended in key order; every other line
  // keeps its place, the monochrome colours included.
  EXPECT_EQ(test::ReadFile("VLX.CFG"), expected);
  // The backup holds the file as it was before the save, byte for byte.
  EXPECT_EQ(test::ReadFile("VLX.BAK"), kUserFile);
}

// After a save the menu stays open and its status line tells how the save
// went, until the next key.
TEST_F(ConfigMenuTest, SaveTellsOnTheStatusLineHowItWent) {
  struct Case {
    const char* Name;
    std::function<void()> Prepare;
    const char* MessageUtf8;
  };
  // Three outcomes of a save: written, refused because the file is read-only, and failed because
  // the name belongs to a folder. In each of them the menu must go on.
  const Case cases[] = {
      {"written", [] { test::WriteFile("VLX.CFG", kUserFile); }, "Konfiguration in VLX.CFG gespeichert."},
      {"read-only",
       [] {
         test::WriteFile("VLX.CFG", kUserFile);
         // By default permissions() replaces the old rights, so naming only the two read rights
         // takes away the right to write.
         std::filesystem::permissions("VLX.CFG",
                                      std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
       },
       "Die Konfigurationsdatei ist schreibgeschützt und bleibt unverändert."},
      {"a folder", [] { std::filesystem::create_directory("VLX.CFG"); },
       "Fehler: Die Konfigurationsdatei ist keine normale Datei."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Hides the fixture's folder. The cases make VLX.CFG a file, a read-only file and a directory
    // in turn, so each needs a folder of its own.
    test::TempFolder folder;
    c.Prepare();
    MenuSession s;
    s.machine.Type(std::string(1, kSaveKey));
    s.RunUntilItWaits();
    const Text message = Cp437(c.MessageUtf8);
    // With the message starting in column s, there are s - 1 blanks before it and 81 - s - size
    // after it, 80 columns in all. The 37 characters of the first message thus leave 44 - s blanks
    // at the end. Comparing the whole row shows that nothing of the item's own status text
    // remains.
    EXPECT_EQ(s.Row(24), std::string(StatusCentredColumn(message) - 1, ' ') + test::Bytes(message) +
                             std::string(81 - StatusCentredColumn(message) - message.size(), ' '));
    EXPECT_TRUE(s.MenuItemHighlighted(11)) << "the menu is open again on its item";
  }
}

}  // namespace
}  // namespace vlx
