/*
 * Plays scripted keys and mouse steps to the colour selection dialog and then reads the screen
 * cells and colour values it leaves behind. A test queues its steps on a Session first and runs
 * the dialog afterwards, either until the script is empty or until the dialog returns. The machine
 * keeps its last screen when a run is broken off, so a state in the middle of a change can be
 * checked too. Changed colours are compared over the whole ColourScheme, so that a change to a
 * neighbouring slot also fails.
 */
#include "ui/colour_dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/text.h"
#include "platform/input_parser.h"
#include "platform/scripted_platform.h"
#include "support/text_bytes.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace vlx {
namespace {

using Slots = std::array<uint8_t, 21>;
// SlotsOf copies the scheme byte for byte into 21 elements. A field added to or taken from
// ColourScheme stops the build here until the array length follows.
static_assert(sizeof(ColourScheme) == sizeof(Slots));

// An array can be compared and printed by EXPECT_EQ as it is, so one check covers all 21 bytes.
Slots SlotsOf(const ColourScheme& colours) {
  Slots slots;
  std::memcpy(slots.data(), &colours, sizeof slots);
  return slots;
}

uint8_t BackOf(uint8_t attribute) { return static_cast<uint8_t>(attribute >> 4); }

// Where each point's sample starts, numbered from 1.
struct Place {
  int Column;
  int Row;
};
// Entry 0 is a filler, so that a point number serves directly as the index.
const std::array<Place, 15> kSamplePlaces = {{{0, 0},
                                              {56, 3},
                                              {55, 3},
                                              {16, 3},
                                              {15, 3},
                                              {5, 6},
                                              {5, 7},
                                              {5, 8},
                                              {5, 9},
                                              {5, 10},
                                              {42, 7},
                                              {42, 8},
                                              {4, 15},
                                              {4, 18},
                                              {4, 21}}};

// Draws the main menu bar on row 1 as the main menu shows it while its
// item "Konfiguration" is open.
void DrawMainMenuBar(Ui& ui) { RunMenu(ui, MainMenuBar().Highlight(kBarConfiguration).ShowOnly()); }

// One run of the dialog on a scripted machine with a mouse, in the colour
// defaults with distinct colours where the defaults share one, so that a
// sample drawn from the wrong slot shows.
struct Session {
  // The values set here belong to the starting state: a test that compares schemes has to take its
  // copy after construction.
  Session() {
    DetectMouse(ui);
    InitMouse(ui);
    ColourScheme& c = ui.Colours;
    c.MenuBarText = 11;
    c.MenuBarHotKey = 13;
    c.HelpNormal = 10;
    c.HelpBold = 12;
    c.HelpBack = 5;
    c.LastLineFore = 0;
    c.LastLineBack = 3;
    c.InputFore = 6;
  }

  Session& Press(uint8_t extendedCode, int times = 1) {
    for (int i = 0; i < times; ++i) machine.ExtendedKey(extendedCode);
    return *this;
  }
  // For plain keys such as Enter and Esc. Cursor and page keys go through Press, because the
  // dialog tells the two kinds apart even where their codes are equal.
  Session& Key(uint8_t code) {
    machine.Key(code);
    return *this;
  }
  // Moves from point 1 down to the point.
  Session& GoToPoint(int point) { return Press(ext::Down, point - 1); }

  // Runs the dialog on the script and stops it where it waits for more.
  void RunUntilItWaits() { EXPECT_THROW(ColourSelectionDialog(ui), ScriptExhausted); }
  // Runs the dialog to its end: the script must leave it.
  void RunToEnd() {
    // A failing ASSERT leaves only this helper, not the calling test. The count below shows that
    // the dialog did not return before it had used the whole script.
    ASSERT_NO_THROW(ColourSelectionDialog(ui));
    EXPECT_EQ(machine.StepsLeft(), 0u);
  }

  // The points whose sample shows the mark (a background of 8 or more).
  std::vector<int> MarkedPoints() const {
    // Reads the marks from the screen of the last run. A point whose own colour already has a
    // background of 8 or more is listed as well, marked or not.
    std::vector<int> marked;
    for (int p = 1; p <= 14; ++p) {
      if (BackOf(machine.AttributeAt(kSamplePlaces[p].Column, kSamplePlaces[p].Row)) >= 8) marked.push_back(p);
    }
    return marked;
  }

  // The conversion to CP437 makes each byte one cell: "Ä" has two bytes in UTF-8 but takes one
  // column.
  void ExpectText(int column, int row, const std::string& utf8, uint8_t attribute) const {
    const std::string text = test::Cp437Bytes(utf8);
    for (size_t i = 0; i < text.size(); ++i) {
      const int c = column + static_cast<int>(i);
      EXPECT_EQ(machine.CharacterAt(c, row), static_cast<uint8_t>(text[i])) << "at " << c << "," << row;
      EXPECT_EQ(machine.AttributeAt(c, row), attribute) << "at " << c << "," << row;
    }
  }

  // Must stay declared before ui: members are initialised in this order, and ui is constructed
  // from machine.
  ScriptedPlatform machine;
  Ui ui{machine};
};

TEST(ColourDialogTest, LayoutShowsEverySampleFrameAndListWithPointOneMarked) {
  Session s;
  s.RunUntilItWaits();
  struct Expected {
    int Column, Row;
    std::string Text;
    uint8_t Attribute;
  };
  // In both lists the row is 14 plus the colour number: braun, 6, stands on row 20 and the
  // background grün, 2, on row 16. The foreground list puts 8 to 15 in a second column at 45, so
  // weiss, 15, is on row 14 + 7 = 21. A marked sample has 8 added to its background.
  const Expected expected[] = {
      // work area, output and help window samples, the three sample boxes
      {1, 2, "┌─", Attribute(15, 7)},
      {79, 23, "─┘", Attribute(15, 7)},
      {3, 5, "╔Ausgabefenster═", Attribute(15, 7)},
      {38, 11, "╝", Attribute(15, 7)},
      {40, 5, "╔Hilfsfenster═", Attribute(10, 5)},
      {78, 11, "╝", Attribute(10, 5)},
      {3, 14, "╔═════════════════╗", Attribute(15, 7)},
      {3, 19, "╚═════════════════╝", Attribute(15, 7)},
      {3, 22, "╚═════════════════╝", Attribute(15, 7)},
      // the menu sample row and the samples, point 1 marked
      {3, 3, "            ", Attribute(0, 2)},
      {66, 3, "             ", Attribute(0, 2)},
      {56, 3, "enüauswahl", Attribute(15, 2 + 8)},
      {55, 3, "M", Attribute(14, 2)},
      {16, 3, "enüauswahl", Attribute(11, 1)},
      {15, 3, "M", Attribute(13, 1)},
      {5, 6, "             Normal             ", Attribute(15, 7)},
      {5, 7, "            Farbe  1            ", Attribute(14, 7)},
      {5, 8, "            Farbe  2            ", Attribute(4, 7)},
      {5, 9, "            Farbe  3            ", Attribute(1, 7)},
      {5, 10, "            Farbe  4            ", Attribute(2, 7)},
      {42, 7, "                Normal             ", Attribute(10, 5)},
      {42, 8, "                 Fett              ", Attribute(12, 5)},
      {4, 15, "   Eingabetext   ", Attribute(6, 1)},
      {4, 18, "   Statuszeile   ", Attribute(15, 4)},
      {4, 21, "  letzte Zeile   ", Attribute(0, 3)},
      // the foreground list: grey on grey would not show, so it is blue
      {30, 13, "┌Vordergrundfarben─", Attribute(15, 7)},
      {31, 14, "  schwarz     ", Attribute(0, 7)},
      {31, 20, "  braun       ", Attribute(6, 7)},
      {31, 21, "  hellgrau    ", Attribute(1, 7)},
      {45, 14, "  dunkelgrau  ", Attribute(8, 7)},
      {45, 20, "  gelb        ", Attribute(14, 7)},
      {45, 21, "► weiss      ◄", Attribute(15, 7)},
      {59, 22, "┘", Attribute(15, 7)},
      // the background list, with the menu background marked
      {63, 13, "┌Hintergrundfrb┐", Attribute(15, 7)},
      {64, 14, "  schwarz     ", Attribute(15, 0)},
      {64, 16, "► grün       ◄", Attribute(15, 2)},
      {64, 21, "  hellgrau    ", Attribute(15, 7)},
      {63, 22, "└──────────────┘", Attribute(15, 7)},
      // status and bottom lines
      {3, 24, "einzelne Punkte: <CURSOR UP/DOWN> , Ändern: <ENTER> , Ende: <ESC>", Attribute(15, 4)},
      {13, 25, "Veltrano Analyse V0.69", Attribute(0, 3)},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.Text);
    s.ExpectText(e.Column, e.Row, e.Text, e.Attribute);
  }
  EXPECT_EQ(s.MarkedPoints(), std::vector<int>{1});
}

TEST(ColourDialogTest, CursorKeysChooseThePoint) {
  struct Case {
    const char* Name;
    std::vector<uint8_t> Keys;  // extended codes
    int Marked;
  };
  // The parentheses in the fourth case make 14 copies of one key; braces would make a list of two
  // values. From point 1, 13 steps reach point 14 and the last one wraps to 1.
  const Case cases[] = {
      {"up from the first goes to the last", {ext::Up}, 14},
      {"down", {ext::Down, ext::Down}, 3},
      {"down and up", {ext::Down, ext::Up}, 1},
      {"down from the last goes to the first", std::vector<uint8_t>(14, ext::Down), 1},
      {"other keys change nothing", {ext::PgDn, ext::Left, ext::Right, ext::Home}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Session s;
    const ColourScheme before = s.ui.Colours;
    for (uint8_t key : c.Keys) s.Press(key);
    s.RunUntilItWaits();
    EXPECT_EQ(s.MarkedPoints(), std::vector<int>{c.Marked});
    EXPECT_EQ(SlotsOf(s.ui.Colours), SlotsOf(before));
  }
}

// P and H have the codes of cursor down and up. Taken for cursor keys, "PPH" would go 1, 2, 3, 2
// and leave the mark on point 2.
TEST(ColourDialogTest, PlainLettersWithTheCodesOfCursorKeysDoNotMove) {
  Session s;
  s.machine.Type("PPHx");
  s.RunUntilItWaits();
  EXPECT_EQ(s.MarkedPoints(), std::vector<int>{1});
}

TEST(ColourDialogTest, MovingTheMarkRestoresTheListsAndMarksTheNewColours) {
  Session s;
  s.Press(ext::Down);  // point 2: menu hot letter, yellow on green
  s.RunUntilItWaits();
  // Both points lie on green, so the background entry keeps its arrows while those of the
  // foreground list move from 15 to 14. The sample of point 1 must lose its 8 again.
  s.ExpectText(45, 21, "  weiss       ", Attribute(15, 7));
  s.ExpectText(45, 20, "► gelb       ◄", Attribute(14, 7));
  s.ExpectText(64, 16, "► grün       ◄", Attribute(15, 2));
  s.ExpectText(56, 3, "enüauswahl", Attribute(15, 2));
  s.ExpectText(55, 3, "M", Attribute(14, 2 + 8));
}

TEST(ColourDialogTest, KeysChangeTheColoursOfThePointWithinTheirRanges) {
  // Slot is a pointer to member, so one loop can set and check whichever colour a point controls.
  // Before may lie outside the range that the keys run through.
  struct Case {
    const char* Name;
    int Point;
    uint8_t ColourScheme::*Slot;
    uint8_t Before;
    std::vector<uint8_t> Keys;
    uint8_t After;
  };
  // A foreground runs through 0 to 15 and a background through 0 to 7, wrapping at both ends.
  // Larger start values are brought back: a background of 12 counts down to 11 but goes to 0 when
  // counted up, and 99 counted down lands on 7.
  const Case cases[] = {
      {"down on 15 gives 0", 1, &ColourScheme::MenuText, 15, {ext::Down}, 0},
      {"down counts up", 6, &ColourScheme::OutputColour1, 3, {ext::Down, ext::Down}, 5},
      {"up on 0 gives 15", 14, &ColourScheme::LastLineFore, 0, {ext::Up}, 15},
      {"up counts down", 12, &ColourScheme::InputFore, 6, {ext::Up}, 5},
      {"page up on 0 gives 7", 13, &ColourScheme::StatusBack, 0, {ext::PgUp}, 7},
      {"page down on 7 gives 0", 10, &ColourScheme::HelpBack, 7, {ext::PgDn}, 0},
      {"page down counts up", 4, &ColourScheme::MenuBarBack, 1, {ext::PgDn, ext::PgDn}, 3},
      {"a blinking background goes to 0", 11, &ColourScheme::HelpBack, 12, {ext::PgDn}, 0},
      {"a blinking background counts down", 11, &ColourScheme::HelpBack, 12, {ext::PgUp}, 11},
      {"a foreground beyond 15 goes round", 5, &ColourScheme::OutputNormal, 200, {ext::Down}, 0},
      {"a foreground beyond 15 goes back", 5, &ColourScheme::OutputNormal, 200, {ext::Up}, 15},
      {"a background beyond 15 goes back", 9, &ColourScheme::OutputBack, 99, {ext::PgUp}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Session s;
    s.ui.Colours.*c.Slot = c.Before;
    // Copied after the start value is set, so that the slot changed on the next line is the one
    // permitted difference.
    ColourScheme expected = s.ui.Colours;
    expected.*c.Slot = c.After;
    // The first Enter opens the change, the second closes it, and Esc leaves the dialog. Without
    // the second, Esc would merely end the change and the run would wait for more.
    s.GoToPoint(c.Point).Key(kKeyEnter);
    for (uint8_t key : c.Keys) s.Press(key);
    s.Key(kKeyEnter).Key(kKeyEsc);
    s.RunToEnd();
    EXPECT_EQ(SlotsOf(s.ui.Colours), SlotsOf(expected));
  }
}

TEST(ColourDialogTest, EscWhileChangingKeepsTheColourAndEscLeavesWithTheWorkAreaCleared) {
  Session s;
  s.GoToPoint(5).Key(kKeyEnter).Press(ext::Down, 2);  // normal output text 15 -> 1
  // The first Esc ends the change and the second leaves the dialog. Unlike in the line editor, Esc
  // does not bring the old value back.
  s.Key(kKeyEsc).Key(kKeyEsc);
  s.RunToEnd();
  EXPECT_EQ(s.ui.Colours.OutputNormal, 1);
  // The frame stays in the new text colour 1, while the 78 columns inside it are blanked in 0 on
  // 7.
  s.ExpectText(1, 2, "┌──", Attribute(1, 7));
  s.ExpectText(78, 23, "──┘", Attribute(1, 7));
  for (int row = 3; row <= 22; ++row) s.ExpectText(2, row, std::string(78, ' '), Attribute(0, 7));
}

TEST(ColourDialogTest, ChangePromptWhileChangingAndTheChoicePromptAfterwards) {
  const std::string changePrompt = "Vordergrund: <CURSOR UP/DOWN>, Hintergrund: <PAGE UP/DOWN>, Ende: <ESC/ENTER>";
  const std::string choicePrompt = "einzelne Punkte: <CURSOR UP/DOWN> , Ändern: <ENTER> , Ende: <ESC>";
  Session changing;
  changing.Key(kKeyEnter);
  changing.RunUntilItWaits();
  changing.ExpectText(3, 24, changePrompt, Attribute(15, 4));

  // The change prompt has 77 characters and the choice prompt 65. The whole row is compared,
  // because without padding the last 12 characters of the longer prompt would stay visible.
  Session back;
  back.Key(kKeyEnter).Key(kKeyEnter);
  back.RunUntilItWaits();
  EXPECT_EQ(back.machine.RowText(24), test::Bytes(PadRight("  "_cp + Cp437(choicePrompt), 80)));
  back.ExpectText(3, 24, choicePrompt, Attribute(15, 4));
  EXPECT_EQ(back.MarkedPoints(), std::vector<int>{1});
}

TEST(ColourDialogTest, EveryElementThatShowsAChangedColourIsRedrawnAtOnce) {
  struct Case {
    const char* Name;
    int Point;
    uint8_t Key;
    Place Cell;
    std::string Text;
    uint8_t Attribute;
  };
  // Points of one window share its background, so a change made through one must show in the
  // samples of the others: page down on point 8 takes the output background from 7 to 0, and the
  // sample of point 5 follows. The input sample expects 2 + 8 because it belongs to the marked
  // point itself.
  const Case cases[] = {
      // The output background: frames and lists anew, and the grey entry is
      // grey again while black turns dark grey.
      {"work area frame", 6, ext::PgDn, {1, 2}, "┌", Attribute(15, 0)},
      {"output window title", 6, ext::PgDn, {4, 5}, "Ausgabefenster", Attribute(15, 0)},
      {"grey entry", 6, ext::PgDn, {31, 21}, "  hellgrau    ", Attribute(7, 0)},
      {"black entry", 6, ext::PgDn, {31, 14}, "  schwarz     ", Attribute(8, 0)},
      {"other output sample", 8, ext::PgDn, {5, 6}, "             Normal             ", Attribute(15, 0)},
      {"help frame", 10, ext::PgDn, {40, 5}, "╔Hilfsfenster═", Attribute(10, 6)},
      {"help frame colour", 10, ext::Down, {78, 11}, "╝", Attribute(11, 5)},
      {"other help sample", 11, ext::PgUp, {42, 7}, "                Normal             ", Attribute(10, 4)},
      {"status line", 13, ext::PgDn, {3, 24}, "Vordergrund:", Attribute(15, 5)},
      {"status line start", 13, ext::PgDn, {1, 24}, "  ", Attribute(5, 5)},
      {"bottom line", 14, ext::Down, {13, 25}, "Veltrano Analyse V0.69", Attribute(1, 3)},
      {"menu sample row", 1, ext::PgDn, {3, 3}, "            ", Attribute(0, 3)},
      {"menu hot letter sample", 1, ext::PgDn, {55, 3}, "M", Attribute(14, 3)},
      {"input sample", 12, ext::PgDn, {4, 15}, "   Eingabetext   ", Attribute(6, 2 + 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Session s;
    // The script ends inside the change, so a redraw put off until the closing Enter would be
    // missed here.
    s.GoToPoint(c.Point).Key(kKeyEnter).Press(c.Key);
    s.RunUntilItWaits();
    s.ExpectText(c.Cell.Column, c.Cell.Row, c.Text, c.Attribute);
    EXPECT_EQ(s.MarkedPoints(), std::vector<int>{c.Point});
  }
}

TEST(ColourDialogTest, TheMenuBarIsRecolouredInPlaceAsTheMenuColoursChange) {
  Session s;
  DrawMainMenuBar(s.ui);
  const std::string barText = s.machine.RowText(1);
  s.Key(kKeyEnter).Press(ext::Down, 2).Press(ext::PgDn);  // item text 15 -> 1, background 2 -> 3
  // Three steps from point 1 lead to point 4, the hot letter of the highlighted item, which shares
  // its background with point 3.
  s.Key(kKeyEnter).Press(ext::Down, 3);
  s.Key(kKeyEnter).Press(ext::PgDn).Press(ext::Up);  // highlighted: background 1 -> 2, hot letter 13 -> 12
  s.RunUntilItWaits();

  // The bar now looks as the menu draws it in the new colours.
  Session fresh;
  fresh.ui.Colours = s.ui.Colours;
  DrawMainMenuBar(fresh.ui);
  EXPECT_EQ(s.machine.RowText(1), barText);
  for (int column = 1; column <= 80; ++column) {
    const uint8_t attribute = s.machine.AttributeAt(column, 1);
    const uint8_t drawn = fresh.machine.AttributeAt(column, 1);
    // In a blank cell only the background can be seen, so the foreground may differ between
    // recolouring and drawing anew.
    EXPECT_EQ(BackOf(attribute), BackOf(drawn)) << "column " << column;
    if (s.machine.CharacterAt(column, 1) != ' ') {
      EXPECT_EQ(attribute, drawn) << "column " << column;
    }
  }
  // The highlighted stretch runs from column 41 to 55: the 13 letters from 42 to 54 and one blank
  // on either side.
  s.ExpectText(1, 1, " ", Attribute(0, 3));
  s.ExpectText(2, 1, "M", Attribute(14, 3));
  s.ExpectText(3, 1, "ailboxen", Attribute(1, 3));
  s.ExpectText(41, 1, " ", Attribute(0, 2));
  s.ExpectText(42, 1, "K", Attribute(12, 2));
  s.ExpectText(43, 1, "onfiguration", Attribute(11, 2));
  s.ExpectText(55, 1, " ", Attribute(0, 2));
  s.ExpectText(57, 1, "A", Attribute(14, 3));
  s.ExpectText(71, 1, "E", Attribute(14, 3));
  s.ExpectText(72, 1, "nde", Attribute(1, 3));
  s.ExpectText(75, 1, "      ", Attribute(0, 3));
}

TEST(ColourDialogTest, MouseMovesChooseAndChangeAndTheButtonsActAsEnterAndEsc) {
  Session s;
  ColourScheme expected = s.ui.Colours;
  // The one difference the script should make: two steps up from 14 pass 13 and stop at 12.
  expected.MenuHotKey = 12;
  ScriptedPlatform& m = s.machine;
  m.MouseMoveTo(40, 12).MouseMoveTo(40, 13);        // down: point 2
  m.MousePress(1, 40, 13).MouseRelease(1, 40, 13);  // Enter
  m.MouseMoveTo(40, 12).MouseMoveTo(40, 11);        // up twice: 14 -> 12
  m.MouseMoveTo(70, 11);                            // sideways: nothing
  m.MousePress(2, 70, 11).MouseRelease(2, 70, 11);  // Esc ends the change
  m.MouseMoveTo(70, 12);                            // down: point 3
  s.RunUntilItWaits();
  EXPECT_EQ(SlotsOf(s.ui.Colours), SlotsOf(expected));
  EXPECT_EQ(s.MarkedPoints(), std::vector<int>{3});
  s.ExpectText(55, 3, "M", Attribute(12, 2));

  // The first run was broken off while a point was being chosen. This starts the dialog again, and
  // the press is its first input.
  m.MousePress(2, 70, 12);  // Esc leaves
  s.RunToEnd();
  EXPECT_EQ(SlotsOf(s.ui.Colours), SlotsOf(expected));
}

// An entry stands on row 14 plus its colour, so 9 would fall on row 23, the lower edge of the work
// area frame. Row 22 is the lower edge of the list itself. Both must keep their lines and colour.
TEST(ColourDialogTest, ABackgroundBeyondTheListMarksNothingOutsideIt) {
  Session s;
  s.ui.Colours.StatusBack = 9;  // as a configuration file may set it
  s.GoToPoint(13);
  s.RunUntilItWaits();
  // MarkedPoints would prove nothing here, as a background of 9 already counts as marked.
  EXPECT_NE(s.machine.AttributeAt(4, 18), Attribute(15, 9));  // the sample is marked
  s.ExpectText(63, 22, "└──────────────┘", Attribute(15, 7));
  s.ExpectText(64, 23, "──────────────", Attribute(15, 7));
}

}  // namespace
}  // namespace vlx
