#include "reports/sort_menu.h"

#include <cstdlib>

#include "base/cp437.h"
#include "ui/menu.h"

namespace vlx {

std::optional<uint8_t> RunSortMenu(Ui& ui, uint8_t row, uint8_t column,
                                   std::span<const SortMenuItem> items) {
  MenuDescriptor menu;
  uint8_t count = 0;
  for (const SortMenuItem& item : items) {
    if (count == kMaxMenuItems) break;
    ++count;
    menu.Items[count] = Cp437(item.Text);
    menu.HelpLines[count] = Cp437(item.HelpLine);
  }
  menu.Selection = 1;
  menu.ItemCount = count;
  menu.Orientation = kVerticalMenu;
  menu.MenuRow = row;
  menu.MenuColumn = column;
  menu.Framed = true;
  menu.FullWidth = true;
  menu.SaveScreen = true;
  menu.ShowHelp = true;
  menu.Interactive = true;
  menu.NoSideExit = false;
  RunMenu(ui, menu);
  const int chosen = std::abs(static_cast<int>(menu.Selection));
  if (chosen < 1 || chosen > menu.ItemCount) return std::nullopt;
  return static_cast<uint8_t>(chosen - 1);
}

}  // namespace vlx
