// The menu engine behind every choice in the program: the menu bar, the
// pull-down menus, the sort and report menus and the yes/no question on the
// status line. The caller fills a MenuDescriptor, runs it and reads the
// outcome from Selection (and from Ui::LastMenuResult).
#pragma once

#include <cstdint>

#include "base/one_based.h"
#include "base/text.h"
#include "ui/ui.h"

namespace vlx {

constexpr int kMaxMenuItems = 15;

enum MenuOrientation : uint8_t { kHorizontalMenu = 1, kVerticalMenu = 2 };

// Sideways exits give the item number plus or minus this offset.
constexpr int kMenuSideExit = 100;

struct MenuDescriptor {
  OneBasedArray<Text, kMaxMenuItems> Items;      // up to 60 characters each
  OneBasedArray<Text, kMaxMenuItems> HelpLines;  // up to 78 characters each
  // In: the item highlighted first (its absolute value counts).
  // Out: 1..ItemCount chosen; ItemCount + 1 nothing chosen (Esc, right
  // click); item + 100 left forwards; -(item + 100) left backwards; the
  // absolute value of the input when the menu is not interactive.
  int8_t Selection = 1;
  uint8_t ItemCount = 1;
  uint8_t Orientation = kVerticalMenu;
  uint8_t MenuRow = 1;
  uint8_t MenuColumn = 1;
  bool Framed = false;
  bool FullWidth = false;
  bool SaveScreen = false;
  bool ShowHelp = false;
  bool Interactive = true;
  bool NoSideExit = false;
};

// Runs the menu; the outcome is left in menu.Selection and ui.LastMenuResult.
// The status line is not cleared: the last help line stays until the caller
// replaces it (unless SaveScreen restores the screen).
void RunMenu(Ui& ui, MenuDescriptor& menu);

// "Ja" / "Nein" on the status line, "Nein" preselected; true exactly when
// "Ja" is chosen. The caller shows the question first and clears it after.
bool AskYesNo(Ui& ui);

}  // namespace vlx
