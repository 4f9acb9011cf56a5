#include "ui/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "platform/input_parser.h"
#include "platform/scripted_platform.h"
#include "support/menu_results.h"
#include "support/text_bytes.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

struct Stroke {
  uint8_t Code;
  bool Extended = false;
};

const Stroke kEnter{kKeyEnter};
const Stroke kEsc{kKeyEsc};
const Stroke kBackspace{kKeyBackspace};
const Stroke kSpace{kKeySpace};
const Stroke kUp{ext::Up, true};
const Stroke kDown{ext::Down, true};
const Stroke kLeft{ext::Left, true};
const Stroke kRight{ext::Right, true};
Stroke Plain(char c) { return Stroke{static_cast<uint8_t>(c)}; }
Stroke Extended(uint8_t code) { return Stroke{code, true}; }

void Play(ScriptedPlatform& machine, const std::vector<Stroke>& strokes) {
  for (const Stroke& s : strokes) {
    if (s.Extended) {
      machine.ExtendedKey(s.Code);
    } else {
      machine.Key(s.Code);
    }
  }
}

MenuDescriptor MakeMenu(const std::vector<Text>& items, MenuOrientation orientation, int row, int column,
                        int highlighted) {
  MenuDescriptor menu;
  for (const Text& item : items) menu.Add(item, "Hilfe zu "_cp + item);
  menu.Orientation = orientation;
  menu.MenuRow = static_cast<uint8_t>(row);
  menu.MenuColumn = static_cast<uint8_t>(column);
  return menu.Highlight(highlighted);
}

constexpr MenuOrientation kVertical = MenuOrientation::Vertical;
constexpr MenuOrientation kHorizontal = MenuOrientation::Horizontal;
using test::Cancelled;
using test::Chosen;
using test::DownFrom;
using test::LeftFrom;
using test::RightFrom;
using test::UpFrom;

// Attributes of the colours the tests set for the menu slots.
constexpr uint8_t kNormal = Attribute(15, 2);
constexpr uint8_t kNormalHot = Attribute(12, 2);
constexpr uint8_t kBar = Attribute(11, 1);
constexpr uint8_t kBarHot = Attribute(13, 1);

// The index within an item's text of the one cell drawn as a hot letter;
// -1 when there is none, -2 when there are several.
int HotIndexAt(const ScriptedPlatform& machine, int column, int row, size_t length) {
  int found = -1;
  for (int i = 0; i < static_cast<int>(length) + 2; ++i) {
    const uint8_t attribute = machine.AttributeAt(column + i, row);
    if (attribute == kNormalHot || attribute == kBarHot) found = found == -1 ? i - 1 : -2;
  }
  return found;
}

const std::vector<Text> kSevenItems = {"Eins"_cp, "Zwei"_cp, "Drei"_cp, "Vier"_cp, "Fuenf"_cp, "Sechs"_cp, "Sieben"_cp};

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    // Distinct colours for every menu slot, so each kind of cell can be told
    // apart by its attribute.
    ui.Colours.MenuBack = 2;
    ui.Colours.MenuText = 15;
    ui.Colours.MenuHotKey = 12;
    ui.Colours.MenuBarBack = 1;
    ui.Colours.MenuBarText = 11;
    ui.Colours.MenuBarHotKey = 13;
    ui.MousePresent = true;
  }

  // Checks an item's cells (blank, text, blank from column): highlighted or
  // not, with the hot letter at index hot of the text.
  void ExpectItem(int column, int row, const std::string& text, bool highlighted, int hot) {
    const uint8_t plain = highlighted ? kBar : kNormal;
    const uint8_t hotAttribute = highlighted ? kBarHot : kNormalHot;
    EXPECT_EQ(machine.RowText(row).substr(column - 1, text.size() + 2), " " + text + " ") << text;
    for (int i = 0; i < static_cast<int>(text.size()) + 2; ++i) {
      const uint8_t expected = i == hot + 1 ? hotAttribute : plain;
      EXPECT_EQ(machine.AttributeAt(column + i, row), expected) << text << " at offset " << i;
    }
  }

  ScriptedPlatform machine;
  Ui ui{machine};
};

TEST_F(MenuTest, VerticalFramedMenuLayoutAndNonInteractiveRun) {
  FillScreen(ui.Screen, 4);
  ShowDate(ui);
  const ScreenBuffer before = ui.Screen.Cells;
  MenuDescriptor menu = MakeMenu({"Programmende"_cp, "Neu einlesen"_cp}, kVertical, 2, 65, 2);
  menu.HelpLines[2] = "USE-Datei neu einlesen"_cp;
  menu.Framed = true;
  menu.ShowHelp = true;
  menu.Interactive = false;
  machine.Type("N");

  // The highlighted item counts as chosen, no key is read and nothing is
  // saved.
  EXPECT_EQ(RunMenu(ui, menu), Chosen(2));
  EXPECT_EQ(machine.StepsLeft(), 1u);
  EXPECT_EQ(ui.Stack.ScreenStackDepth, 0);

  const uint8_t frame = Attribute(15, 2);
  EXPECT_EQ(machine.CharacterAt(65, 2), BoxPiece(kTopLeft, LineStyle::Single, LineStyle::Single));
  EXPECT_EQ(machine.CharacterAt(80, 2), BoxPiece(kTopRight, LineStyle::Single, LineStyle::Single));
  EXPECT_EQ(machine.CharacterAt(65, 5), BoxPiece(kBottomLeft, LineStyle::Single, LineStyle::Single));
  EXPECT_EQ(machine.CharacterAt(80, 5), BoxPiece(kBottomRight, LineStyle::Single, LineStyle::Single));
  for (int c = 66; c <= 79; ++c) {
    EXPECT_EQ(machine.CharacterAt(c, 2), HorizontalPiece(LineStyle::Single));
    EXPECT_EQ(machine.CharacterAt(c, 5), HorizontalPiece(LineStyle::Single));
  }
  for (int r = 3; r <= 4; ++r) {
    EXPECT_EQ(machine.CharacterAt(65, r), VerticalPiece(LineStyle::Single));
    EXPECT_EQ(machine.CharacterAt(80, r), VerticalPiece(LineStyle::Single));
    EXPECT_EQ(machine.AttributeAt(65, r), frame);
  }
  ExpectItem(66, 3, "Programmende", false, 0);
  ExpectItem(66, 4, "Neu einlesen", true, 0);
  EXPECT_EQ(machine.RowText(kStatusRow).substr(2, 22), "USE-Datei neu einlesen");

  // Nothing outside the frame and the status line has changed.
  for (int r = 1; r <= kScreenRows; ++r) {
    if (r == kStatusRow) continue;
    for (int c = 1; c <= kScreenColumns; ++c) {
      if (c >= 65 && r >= 2 && r <= 5) continue;
      const size_t at = CellOffset(c, r);
      ASSERT_EQ(ui.Screen.Cells[at], before[at]) << c << "," << r;
      ASSERT_EQ(ui.Screen.Cells[at + 1], before[at + 1]) << c << "," << r;
    }
  }
}

TEST_F(MenuTest, HighlightCoversOnlyTheItemsOwnText) {
  MenuDescriptor menu = MakeMenu({"Programmende"_cp, "Ende"_cp}, kVertical, 2, 65, 2);
  menu.Framed = true;
  menu.Interactive = false;
  RunMenu(ui, menu);
  ExpectItem(66, 4, "Ende", true, 0);
  for (int c = 72; c <= 79; ++c) {
    EXPECT_EQ(machine.CharacterAt(c, 4), ' ');
    EXPECT_EQ(machine.AttributeAt(c, 4) >> 4, 2) << c;
  }
}

TEST_F(MenuTest, HotLetters) {
  struct Case {
    MenuOrientation Orientation;
    std::vector<Text> Items;
    std::vector<int> HotIndex;
  };
  const Case cases[] = {
      {kVertical, {"  Bildschirm"_cp, "  Drucker"_cp, "  Datei"_cp}, {2, 2, 3}},
      {kHorizontal, {"  Bildschirm"_cp, "  Drucker"_cp, "  Datei"_cp}, {0, 2, 3}},
      {kVertical, {"Programmende"_cp, "Neu einlesen"_cp}, {0, 0}},
      {kHorizontal, {"Ja"_cp, "Nein"_cp}, {0, 0}},
      // Upper and lower case count as the same letter; a horizontal menu
      // takes any character, a vertical one only digits and letters.
      {kVertical, {"a"_cp, "A b"_cp}, {0, 2}},
      {kHorizontal, {"a"_cp, "A b"_cp}, {0, 1}},
      // Nothing free: the last character if free, else the first one.
      {kVertical, {"Ende"_cp, "Ende"_cp, "EN"_cp, "--"_cp, "--"_cp, "1. Zeile"_cp}, {0, 1, 0, 1, 0, 0}},
      {kHorizontal, {"ab"_cp, "ab"_cp, "AB"_cp}, {0, 1, 0}},
      // Umlauts are no letters for the vertical rule and keep their case.
      {kVertical, {"Ärger"_cp, "Übel"_cp}, {1, 1}},
      {kHorizontal, {"ärger"_cp, "Ärger"_cp}, {0, 0}},
  };
  for (const Case& c : cases) {
    ScriptedPlatform m;
    Ui u{m};
    u.Colours = ui.Colours;
    MenuDescriptor menu = MakeMenu(c.Items, c.Orientation, 3, 10, 1);
    menu.Interactive = false;
    RunMenu(u, menu);
    int column = 10;
    for (size_t i = 0; i < c.Items.size(); ++i) {
      const int row = c.Orientation == kVertical ? 4 + static_cast<int>(i) : 3;
      const int itemColumn = c.Orientation == kVertical ? 11 : column;
      const int found = HotIndexAt(m, itemColumn, row, c.Items[i].size());
      EXPECT_EQ(found, c.HotIndex[i]) << "item " << i + 1 << " \"" << c.Items[i] << "\" orientation "
                                      << int(c.Orientation);
      // The place the engine tells is where it drew the item.
      const MenuItemPlace place{itemColumn, row, static_cast<int>(c.Items[i].size()), c.HotIndex[i]};
      EXPECT_EQ(PlaceOfMenuItem(menu, static_cast<int>(i) + 1), place) << "item " << i + 1;
      column += static_cast<int>(c.Items[i].size()) + 2;
    }
  }
}

TEST_F(MenuTest, KeysOfAMenu) {
  struct Case {
    MenuOrientation Orientation;
    int Start;
    std::vector<Stroke> Strokes;
    MenuResult Outcome;
  };
  // Items whose hot letters H, K, M and P share their codes with the
  // extended cursor keys Up, Left, Right and Down.
  // "neu" has its hot letter in lower case.
  const std::vector<Text> items = {"Hilfe"_cp, "Kopie"_cp, "Mitte"_cp, "Papier"_cp, "Ende"_cp, "neu"_cp};
  const Case cases[] = {
      {kVertical, 3, {Plain('h')}, Chosen(1)},
      {kVertical, 3, {Plain('H')}, Chosen(1)},
      {kVertical, 3, {Plain('k')}, Chosen(2)},
      {kVertical, 3, {Plain('K')}, Chosen(2)},
      {kVertical, 1, {Plain('m')}, Chosen(3)},
      {kVertical, 1, {Plain('M')}, Chosen(3)},
      {kVertical, 1, {Plain('p')}, Chosen(4)},
      {kVertical, 1, {Plain('P')}, Chosen(4)},
      {kVertical, 1, {Plain('e')}, Chosen(5)},
      {kVertical, 1, {Plain('n')}, Chosen(6)},
      {kVertical, 1, {Plain('N')}, Chosen(6)},
      {kHorizontal, 3, {Plain('H')}, Chosen(1)},
      {kHorizontal, 1, {Plain('P')}, Chosen(4)},
      // The same codes as extended keys are the cursor keys.
      {kVertical, 3, {Extended('H'), kEnter}, Chosen(2)},
      {kVertical, 3, {Extended('K')}, LeftFrom(3)},
      {kVertical, 3, {Extended('M')}, RightFrom(3)},
      {kVertical, 1, {Extended('P'), kEnter}, Chosen(2)},
      {kHorizontal, 3, {Extended('P')}, DownFrom(3)},
      {kHorizontal, 3, {Extended('H')}, UpFrom(3)},
      // Any other extended key and a plain key that is no hot letter are
      // ignored.
      {kVertical, 3, {Extended('E'), Extended(ext::F1), kEnter}, Chosen(3)},
      {kVertical, 3, {Plain('x'), Plain('1'), kEnter}, Chosen(3)},
      // Enter, Esc, Backspace and Space count also as extended keys.
      {kVertical, 3, {Extended(kKeyEnter)}, Chosen(3)},
      {kVertical, 3, {Extended(kKeyEsc)}, Cancelled(3)},
      {kVertical, 3, {Extended(kKeySpace), kEnter}, Chosen(4)},
      {kVertical, 3, {Extended(kKeyBackspace), kEnter}, Chosen(2)},
  };
  for (const Case& c : cases) {
    ScriptedPlatform m;
    Ui u{m};
    MenuDescriptor menu = MakeMenu(items, c.Orientation, 2, 10, c.Start);
    Play(m, c.Strokes);
    EXPECT_EQ(RunMenu(u, menu), c.Outcome)
        << "orientation " << int(c.Orientation) << " start " << c.Start << " first key " << int(c.Strokes[0].Code);
    EXPECT_EQ(m.StepsLeft(), 0u);
  }
}

TEST_F(MenuTest, CursorKeysSideExitsAndWrapping) {
  struct Case {
    MenuOrientation Orientation;
    bool NoSideExit;
    int Start;
    std::vector<Stroke> Strokes;
    MenuResult Outcome;
  };
  const MenuOrientation h = kHorizontal;
  const MenuOrientation v = kVertical;
  const Case cases[] = {
      // Across the menu the cursor keys leave it in their direction ...
      {h, false, 3, {kDown}, DownFrom(3)},
      {h, false, 3, {kUp}, UpFrom(3)},
      {v, false, 2, {kLeft}, LeftFrom(2)},
      {v, false, 2, {kRight}, RightFrom(2)},
      {v, false, 7, {kRight}, RightFrom(7)},
      {h, false, 1, {kUp}, UpFrom(1)},
      // ... along it they move the highlight ...
      {h, false, 3, {kLeft, kEnter}, Chosen(2)},
      {h, false, 3, {kRight, kEnter}, Chosen(4)},
      {v, false, 3, {kUp, kEnter}, Chosen(2)},
      {v, false, 3, {kDown, kEnter}, Chosen(4)},
      // ... and with NoSideExit they only move it.
      {h, true, 3, {kDown, kEnter}, Chosen(4)},
      {h, true, 3, {kUp, kEnter}, Chosen(2)},
      {v, true, 2, {kLeft, kEnter}, Chosen(1)},
      {v, true, 2, {kRight, kEnter}, Chosen(3)},
      {v, true, 7, {kRight, kEnter}, Chosen(1)},
      // The highlight wraps at both ends.
      {v, false, 1, {kBackspace, kEnter}, Chosen(7)},
      {h, false, 1, {kBackspace, kEnter}, Chosen(7)},
      {v, false, 7, {kSpace, kEnter}, Chosen(1)},
      {h, false, 7, {kSpace, kEnter}, Chosen(1)},
      {v, false, 1, {kUp, kEnter}, Chosen(7)},
      {h, false, 7, {kRight, kEnter}, Chosen(1)},
      {v, false, 6, {kSpace, kSpace, kSpace, kBackspace, kEnter}, Chosen(1)},
      // Sideways exits report the item reached.
      {v, false, 1, {kDown, kDown, kLeft}, LeftFrom(3)},
      {h, false, 7, {kRight, kDown}, DownFrom(1)},
      // Esc chooses nothing and reports the item highlighted.
      {v, false, 4, {kEsc}, Cancelled(4)},
      {h, true, 1, {kRight, kEsc}, Cancelled(2)},
      // A start outside the items is taken as the nearest one.
      {v, false, 0, {kEnter}, Chosen(1)},
      {v, false, -5, {kEnter}, Chosen(1)},
      {v, false, 9, {kEnter}, Chosen(7)},
  };
  for (const Case& c : cases) {
    ScriptedPlatform m;
    Ui u{m};
    MenuDescriptor menu = MakeMenu(kSevenItems, c.Orientation, 2, 1, c.Start);
    menu.NoSideExit = c.NoSideExit;
    Play(m, c.Strokes);
    EXPECT_EQ(RunMenu(u, menu), c.Outcome) << "orientation " << int(c.Orientation) << " NoSideExit " << c.NoSideExit
                                           << " start " << c.Start << " keys " << c.Strokes.size();
    EXPECT_EQ(m.StepsLeft(), 0u);
  }
}

TEST_F(MenuTest, AddLeavesOutItemsBeyondTheLastPlace) {
  MenuDescriptor menu;
  for (int i = 1; i <= kMaxMenuItems + 1; ++i) {
    menu.Add(Cp437("Punkt " + std::to_string(i)), Cp437("Hilfe " + std::to_string(i)));
  }
  EXPECT_EQ(menu.ItemCount, kMaxMenuItems);
  EXPECT_EQ(menu.Items[kMaxMenuItems], "Punkt 15"_cp);
  EXPECT_EQ(menu.HelpLines[kMaxMenuItems], "Hilfe 15"_cp);
}

// Records the attribute of one cell at every delay, to watch the blink.
class WatchingPlatform : public ScriptedPlatform {
 public:
  void Delay(unsigned milliseconds) override {
    ScriptedPlatform::Delay(milliseconds);
    Seen.push_back(AttributeAt(WatchColumn, WatchRow));
  }
  int WatchColumn = 1;
  int WatchRow = 1;
  std::vector<uint8_t> Seen;
};

TEST_F(MenuTest, EnterBlinksFourTimesAndEndsHighlighted) {
  WatchingPlatform m;
  Ui u{m};
  u.Colours = ui.Colours;
  MenuDescriptor menu = MakeMenu({"Programmende"_cp, "Neu einlesen"_cp}, kVertical, 2, 65, 1);
  menu.Framed = true;
  m.WatchColumn = 68;  // the "r" of item 2
  m.WatchRow = 4;
  m.ExtendedKey(ext::Down).Key(kKeyEnter);
  EXPECT_EQ(RunMenu(u, menu), Chosen(2));
  EXPECT_EQ(m.DelayedMilliseconds(), 240u);
  // Before each of the eight waits of 30 ms the item is alternately still
  // highlighted and drawn normal.
  EXPECT_EQ(m.Seen, (std::vector<uint8_t>{kBar, kNormal, kBar, kNormal, kBar, kNormal, kBar, kNormal}));
  EXPECT_EQ(m.AttributeAt(68, 4), kBar);
  EXPECT_EQ(m.AttributeAt(68, 3), kNormal);
}

// A hot letter highlights its item and shows its help (what it opens runs
// under them); Esc leaves the highlight where it was. Neither blinks.
TEST_F(MenuTest, HotLetterAndEscLeaveAtOnceWithoutBlinking) {
  for (const char key : {'n', '\x1b'}) {
    ScriptedPlatform m;
    Ui u{m};
    u.Colours = ui.Colours;
    MenuDescriptor menu = MakeMenu({"Programmende"_cp, "Neu einlesen"_cp}, kVertical, 2, 65, 1);
    menu.Framed = true;
    menu.ShowHelp = true;
    menu.HelpLines[1] = "Hilfe eins"_cp;
    menu.HelpLines[2] = "Hilfe zwei"_cp;
    m.Key(static_cast<uint8_t>(key));
    EXPECT_EQ(RunMenu(u, menu), key == 'n' ? Chosen(2) : Cancelled(1));
    EXPECT_EQ(m.DelayedMilliseconds(), 0u);
    const bool hot = key == 'n';
    EXPECT_EQ(m.AttributeAt(68, 3), hot ? kNormal : kBar);
    EXPECT_EQ(m.AttributeAt(68, 4), hot ? kBar : kNormal);
    EXPECT_EQ(m.RowText(24).substr(2, 10), hot ? "Hilfe zwei" : "Hilfe eins");
  }
}

// A posted message stands in place of the help line until the first event,
// which then acts as usual (here: moves the highlight).
TEST_F(MenuTest, APostedMessageShowsUntilTheFirstKeyWhichStillActs) {
  ScriptedPlatform m;
  Ui u{m};
  u.Colours = ui.Colours;
  MenuDescriptor menu = MakeMenu({"Eins"_cp, "Zwei"_cp}, kVertical, 2, 10, 1);
  menu.ShowHelp = true;
  menu.HelpLines[1] = "Hilfe eins"_cp;
  menu.HelpLines[2] = "Hilfe zwei"_cp;
  PostStatusMessage(u, "Konfiguration gespeichert."_cp);
  m.ExtendedKey(ext::Down);
  EXPECT_THROW(RunMenu(u, menu), ScriptExhausted);
  EXPECT_EQ(m.RowText(24).substr(2, 10), "Hilfe zwei") << "the key moved the highlight";
  EXPECT_TRUE(u.PendingMessage.empty());

  ScriptedPlatform waiting;
  Ui w{waiting};
  w.Colours = ui.Colours;
  PostStatusMessage(w, "Konfiguration gespeichert."_cp);
  EXPECT_THROW(RunMenu(w, menu), ScriptExhausted);
  EXPECT_NE(waiting.RowText(24).find("Konfiguration gespeichert."), std::string::npos);
}

TEST_F(MenuTest, MouseHitTest) {
  struct Case {
    uint8_t Button;
    int Column;
    int Row;
    MenuResult Outcome;  // Chosen(3) when the click is ignored (the key "d" chooses then)
  };
  // "Eins" takes columns 1..6, "Zwei" 7..12, "Drei" 13..18 of row 1.
  const MenuResult ignored = Chosen(3);
  const Case cases[] = {
      {1, 1, 1, Chosen(1)},    {1, 5, 1, Chosen(1)},  // leading blank and last letter
      {1, 6, 1, ignored},                             // trailing blank
      {1, 7, 1, Chosen(2)},    {1, 11, 1, Chosen(2)},   {1, 12, 1, ignored}, {1, 3, 2, ignored},  // below the bar
      {1, 30, 1, ignored},                                                                        // beside the items
      {2, 3, 1, Cancelled(3)}, {2, 8, 1, Cancelled(3)},  // right button on an item = Esc
      {2, 6, 1, ignored},      {2, 30, 1, ignored},      // right button elsewhere is ignored
  };
  for (const Case& c : cases) {
    ScriptedPlatform m;
    Ui u{m};
    u.MousePresent = true;
    MenuDescriptor menu = MakeMenu({"Eins"_cp, "Zwei"_cp, "Drei"_cp}, kHorizontal, 1, 1, 3);
    m.MousePress(c.Button, c.Column, c.Row).MouseRelease(c.Button, c.Column, c.Row).Type("d");
    const MenuResult outcome = RunMenu(u, menu);
    EXPECT_EQ(outcome, c.Outcome) << "button " << int(c.Button) << " at " << c.Column << "," << c.Row;
    // Only an item chosen by the click blinks.
    const bool clicked = outcome.Exit == MenuExit::Chosen && outcome.Item <= 2;
    EXPECT_EQ(m.DelayedMilliseconds(), clicked ? 240u : 0u) << c.Column << "," << c.Row;
  }
}

TEST_F(MenuTest, LeftClickMovesTheHighlightToTheItem) {
  MenuDescriptor menu = MakeMenu({"Eins"_cp, "Zwei"_cp, "Drei"_cp}, kVertical, 5, 10, 1);
  machine.MousePress(1, 14, 8).MouseRelease(1, 14, 8);
  EXPECT_EQ(RunMenu(ui, menu), Chosen(3));
  ExpectItem(11, 6, "Eins", false, 0);
  ExpectItem(11, 8, "Drei", true, 0);
  EXPECT_EQ(machine.DelayedMilliseconds(), 240u);
}

TEST_F(MenuTest, ClicksCountOnlyWithAMouse) {
  ui.MousePresent = false;
  MenuDescriptor menu = MakeMenu({"Eins"_cp, "Zwei"_cp, "Drei"_cp}, kHorizontal, 1, 1, 1);
  machine.MousePress(1, 8, 1).MouseRelease(1, 8, 1).Type("d");
  EXPECT_EQ(RunMenu(ui, menu), Chosen(3));
}

TEST_F(MenuTest, HorizontalLayoutAndBackground) {
  // The main menu bar: the pull-downs hang below the starting columns.
  FillScreen(ui.Screen, 4);
  RunMenu(ui, MainMenuBar().ShowOnly());
  EXPECT_EQ(machine.RowText(1), " Mailboxen  Download  Upload  Feiertage  Konfiguration  " +
                                    test::Cp437Bytes("Ausgabegerät") + "  Ende      ");
  const int starts[] = {1, 12, 22, 30, 41, 56, 70};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(machine.AttributeAt(starts[i] + 1, 1), i == 0 ? kBarHot : kNormalHot) << i + 1;
  }
  EXPECT_EQ(machine.AttributeAt(80, 1) >> 4, 2);  // cleared over the full width
  EXPECT_EQ(machine.AttributeAt(1, 2), Attribute(4, 4));
  EXPECT_EQ(machine.RowText(kStatusRow).substr(2, 44), "Alle Ausgaben werden nach Mailboxen geordnet");

  // Without FullWidth only the menu area is cleared.
  FillScreen(ui.Screen, 4);
  MenuDescriptor small = MakeMenu({"Ja"_cp, "Nein"_cp}, kHorizontal, 10, 20, 1);
  small.Interactive = false;
  RunMenu(ui, small);
  EXPECT_EQ(machine.AttributeAt(19, 10), Attribute(4, 4));
  EXPECT_EQ(machine.AttributeAt(30, 10), Attribute(4, 4));
  EXPECT_EQ(machine.RowText(10).substr(19, 10), " Ja  Nein ");
  EXPECT_EQ(machine.AttributeAt(40, kStatusRow), Attribute(4, 4));  // no help wanted
}

TEST_F(MenuTest, HorizontalItemsMoveToTheNextRowBeyondColumn78) {
  struct Case {
    size_t FirstLength;
    int SecondColumn;
    int SecondRow;
  };
  // From column 5 the column after the second item is FirstLength + 10.
  for (const Case& c : {Case{68, 75, 5}, Case{69, 3, 6}}) {
    ScriptedPlatform m;
    Ui u{m};
    FillScreen(u.Screen, 4);
    MenuDescriptor menu = MakeMenu({Text(c.FirstLength, 'x'), "y"_cp}, kHorizontal, 5, 5, 1);
    menu.FullWidth = true;
    menu.Interactive = false;
    RunMenu(u, menu);
    EXPECT_EQ(m.RowText(c.SecondRow).substr(c.SecondColumn - 1, 3), " y ") << c.FirstLength;
    EXPECT_EQ(PlaceOfMenuItem(menu, 2), (MenuItemPlace{c.SecondColumn, c.SecondRow, 1, 0})) << c.FirstLength;
    // FullWidth clears every row of the menu over the whole width, and no
    // more rows.
    for (int row = 5; row <= c.SecondRow; ++row) {
      EXPECT_EQ(m.AttributeAt(1, row) >> 4, 2) << c.FirstLength;
      EXPECT_EQ(m.AttributeAt(80, row) >> 4, 2) << c.FirstLength;
    }
    EXPECT_EQ(m.AttributeAt(80, c.SecondRow + 1), Attribute(4, 4)) << c.FirstLength;
  }
  // Without FullWidth the area ends at the last item of the last row.
  FillScreen(ui.Screen, 4);
  MenuDescriptor menu = MakeMenu({Text(36, 'a'), Text(36, 'b'), "cc"_cp}, kHorizontal, 1, 1, 1);
  menu.Interactive = false;
  RunMenu(ui, menu);
  EXPECT_EQ(machine.RowText(2).substr(2, 4), " cc ");
  EXPECT_EQ(machine.AttributeAt(1, 2) >> 4, 2);
  EXPECT_EQ(machine.AttributeAt(6, 2) >> 4, 2);
  EXPECT_EQ(machine.AttributeAt(7, 2), Attribute(4, 4));
  EXPECT_EQ(machine.AttributeAt(78, 1), Attribute(4, 4));
}

TEST_F(MenuTest, SaveScreenRestoresTheScreen) {
  FillScreen(ui.Screen, 3);
  WriteAt(ui.Screen, 60, 3, 15, 3, "darunter"_cp);
  ShowStatus(ui, "Frage"_cp);
  ShowDate(ui);
  const ScreenBuffer before = ui.Screen.Cells;
  MenuDescriptor menu = MakeMenu({"Programmende"_cp, "Neu einlesen"_cp}, kVertical, 2, 65, 1);
  menu.Framed = true;
  menu.ShowHelp = true;
  menu.SaveScreen = true;
  machine.ExtendedKey(ext::Down).Key(kKeyEnter);
  EXPECT_EQ(RunMenu(ui, menu), Chosen(2));
  EXPECT_EQ(ui.Screen.Cells, before);
  EXPECT_EQ(ui.Stack.ScreenStackDepth, 0);
}

TEST_F(MenuTest, WithoutSaveScreenMenuAndHelpLineStay) {
  MenuDescriptor menu = MakeMenu({"Programmende"_cp, "Neu einlesen"_cp}, kVertical, 2, 65, 1);
  menu.Framed = true;
  menu.ShowHelp = true;
  machine.ExtendedKey(ext::Down).ExtendedKey(ext::Left);
  EXPECT_EQ(RunMenu(ui, menu), LeftFrom(2));
  ExpectItem(66, 4, "Neu einlesen", true, 0);
  EXPECT_EQ(machine.RowText(kStatusRow).substr(2, 21), "Hilfe zu Neu einlesen");
}

TEST_F(MenuTest, AskYesNoAnswers) {
  struct Case {
    std::vector<Stroke> Strokes;
    bool Yes;
  };
  const Case cases[] = {
      {{kEnter}, false},
      {{Plain('j')}, true},
      {{Plain('J')}, true},
      {{Plain('n')}, false},
      {{Plain('N')}, false},
      {{kEsc}, false},
      // The cursor keys never leave it.
      {{kLeft, kEnter}, true},
      {{kUp, kEnter}, true},
      {{kDown, kEnter}, true},
      {{kRight, kRight, kEnter}, false},
      {{kBackspace, kEnter}, true},
  };
  for (const Case& c : cases) {
    ScriptedPlatform m;
    Ui u{m};
    u.MousePresent = true;
    ShowStatus(u, "Wollen Sie wirklich ?"_cp);
    const ScreenBuffer question = u.Screen.Cells;
    Play(m, c.Strokes);
    EXPECT_EQ(AskYesNo(u), c.Yes) << "first key " << int(c.Strokes[0].Code);
    EXPECT_EQ(m.StepsLeft(), 0u);
    EXPECT_EQ(u.Stack.ScreenStackDepth, 0);
    EXPECT_EQ(m.RowText(kStatusRow), "  Wollen Sie wirklich ?" + std::string(57, ' '));
    for (int col = 1; col <= kScreenColumns; ++col) {
      ASSERT_EQ(m.AttributeAt(col, kStatusRow), question[CellOffset(col, kStatusRow) + 1]) << col;
    }
  }
  // A click on "Ja" answers yes.
  ShowStatus(ui, "Wollen Sie wirklich ?"_cp);
  machine.MousePress(1, 67, kStatusRow).MouseRelease(1, 67, kStatusRow);
  EXPECT_TRUE(AskYesNo(ui));
}

TEST_F(MenuTest, AskYesNoStandsOnTheStatusLineWithNeinPreselected) {
  ShowStatus(ui, "Wollen Sie wirklich ?"_cp);
  EXPECT_THROW(AskYesNo(ui), ScriptExhausted);
  EXPECT_EQ(machine.RowText(kStatusRow).substr(2, 21), "Wollen Sie wirklich ?");
  EXPECT_EQ(machine.RowText(kStatusRow).substr(65, 10), " Ja  Nein ");
  ExpectItem(66, kStatusRow, "Ja", false, 0);
  ExpectItem(70, kStatusRow, "Nein", true, 0);
  const uint8_t statusBlank = Attribute(ui.Colours.StatusBack, ui.Colours.StatusBack);
  EXPECT_EQ(machine.AttributeAt(65, kStatusRow), statusBlank);
  EXPECT_EQ(machine.AttributeAt(76, kStatusRow), statusBlank);
}

}  // namespace
}  // namespace vlx
