// The menu engine behind every choice in the program: the menu bar, the
// pull-down menus, the sort and report menus and the choices on the status
// line. The caller starts from the kind of menu it wants (PullDownMenu,
// MenuBar, StatusLineChoice), adds its items, changes what differs by the
// chained setters, runs it and gets back how it was left.
#pragma once

#include <cstdint>

#include "base/one_based.h"
#include "base/text.h"
#include "ui/ui.h"

namespace vlx {

constexpr int kMaxMenuItems = 15;

enum class MenuOrientation : uint8_t { Vertical, Horizontal };

// How a menu was left. The cursor keys along the menu (Up and Down in a
// vertical one, Left and Right in a horizontal one) move the highlight; the
// two across it leave the menu in their direction, unless NoSideExit.
enum class MenuExit : uint8_t {
  Chosen,     // Enter, a hot letter or a left click on an item
  Cancelled,  // Esc or a right click on an item
  Left,
  Right,
  Up,
  Down,
};

struct MenuResult {
  MenuExit Exit = MenuExit::Cancelled;
  // The item chosen; for the other exits the item highlighted when the menu
  // was left. A menu that is only shown (not Interactive) counts its
  // highlighted item as chosen.
  int Item = 0;

  // The item chosen, 0 when the menu was left without a choice.
  int ChosenItem() const { return Exit == MenuExit::Chosen ? Item : 0; }
  bool operator==(const MenuResult&) const = default;
};

struct MenuDescriptor {
  OneBasedArray<Text, kMaxMenuItems> Items;      // up to 60 characters each
  OneBasedArray<Text, kMaxMenuItems> HelpLines;  // up to 78 characters each
  uint8_t ItemCount = 0;
  int Highlighted = 1;  // the item highlighted first
  MenuOrientation Orientation = MenuOrientation::Vertical;
  // A vertical menu's top left corner (its frame's, if framed), its items
  // one row and one column in; a horizontal menu's first item.
  uint8_t MenuRow = 1;
  uint8_t MenuColumn = 1;
  bool Framed = false;
  bool FullWidth = false;   // unframed: the menu's rows are cleared over the full width
  bool SaveScreen = false;  // the screen under the menu comes back when it closes
  bool ShowHelp = false;    // the highlighted item's help line on the status line
  bool Interactive = true;  // false: drawn with its highlight, no key is read
  bool NoSideExit = false;  // the cursor keys across the menu move the highlight as well
  // The main menu bar: it draws the period in its place when it opens and
  // again when a resize shows or hides the bottom row while it waits.
  bool ShowsPeriod = false;

  // Appends an item; beyond kMaxMenuItems items it is left out.
  MenuDescriptor& Add(const Text& item, const Text& help = {});
  MenuDescriptor& Highlight(int item) {
    Highlighted = item;
    return *this;
  }
  // The menu stays on the screen when it closes.
  MenuDescriptor& StayOnScreen() {
    SaveScreen = false;
    return *this;
  }
  MenuDescriptor& AcrossFullWidth() {
    FullWidth = true;
    return *this;
  }
  // Drawn with its highlight only; the highlighted item counts as chosen.
  MenuDescriptor& ShowOnly() {
    Interactive = false;
    return *this;
  }
};

// A vertical menu in a frame whose top left corner is (column, row), with
// help lines; the screen under it comes back when it closes.
MenuDescriptor PullDownMenu(int column, int row = 2);
// A horizontal menu from column 1 of the row, cleared over the full width,
// with help lines; it stays on the screen.
MenuDescriptor MenuBar(int row);
// A horizontal choice on the status line from the column, without help
// lines or sideways exits; the status line comes back when it closes.
MenuDescriptor StatusLineChoice(int column);

// Runs the menu. The status line is not cleared: the last help line stays
// until the caller replaces it (unless SaveScreen restores the screen).
MenuResult RunMenu(Ui& ui, const MenuDescriptor& menu);

// Where the engine draws an item: the column and row of its leading blank,
// the length of its text and the index of its hot letter in the text (-1
// for an empty text).
struct MenuItemPlace {
  int Column = 0;
  int Row = 0;
  int Length = 0;
  int HotIndex = -1;
  bool operator==(const MenuItemPlace&) const = default;
};
MenuItemPlace PlaceOfMenuItem(const MenuDescriptor& menu, int item);

// The main menu bar on row 1, its items in this order.
enum MainBarItem : int {
  kBarMailboxes = 1,
  kBarDownload,
  kBarUpload,
  kBarHolidays,
  kBarConfiguration,
  kBarOutputDevice,
  kBarEnd,
};
constexpr int kMainBarItems = kBarEnd;
MenuDescriptor MainMenuBar();

// "Ja" / "Nein" on the status line, "Nein" preselected; true exactly when
// "Ja" is chosen. The caller shows the question first and clears it after.
bool AskYesNo(Ui& ui);

}  // namespace vlx
