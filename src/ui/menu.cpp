#include "ui/menu.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/cp437.h"
#include "platform/input_parser.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

constexpr int kBlinkTimes = 4;
constexpr unsigned kBlinkMilliseconds = 30;
// A horizontal item whose following column would lie beyond this one moves
// to the next row.
constexpr int kLastBarColumn = 78;
constexpr int kBarContinuationColumn = 3;

uint8_t UpperCase(char c) {
  const auto byte = static_cast<uint8_t>(c);
  return byte >= 'a' && byte <= 'z' ? static_cast<uint8_t>(byte - 'a' + 'A') : byte;
}

bool IsDigitOrAsciiLetter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

struct ItemPlace {
  int Row = 0;
  int Column = 0;
  int HotIndex = -1;  // index into the item text; -1 for an empty text
};

struct MenuLayout {
  OneBasedArray<ItemPlace, kMaxMenuItems> Places;
  int Right = 0;
  int Bottom = 0;
};

// Index of the item's hot letter: in a vertical menu the first digit or
// letter, in a horizontal one the first character of any kind, whose upper
// case is still free; failing that the last character if free, else the
// first one.
int HotLetterIndex(const Text& text, bool vertical, const std::array<bool, 256>& taken) {
  if (text.empty()) return -1;
  for (size_t i = 0; i < text.size(); ++i) {
    if (vertical && !IsDigitOrAsciiLetter(text[i])) continue;
    if (!taken[UpperCase(text[i])]) return static_cast<int>(i);
  }
  const int last = static_cast<int>(text.size()) - 1;
  return taken[UpperCase(text[last])] ? 0 : last;
}

MenuLayout LayOut(const MenuDescriptor& menu, int itemCount) {
  MenuLayout layout;
  const bool vertical = menu.Orientation == MenuOrientation::Vertical;
  std::array<bool, 256> taken{};
  size_t width = 0;
  int column = menu.MenuColumn;
  int row = menu.MenuRow;
  for (int i = 1; i <= itemCount; ++i) {
    const Text& text = menu.Items[i];
    ItemPlace& place = layout.Places[i];
    place.HotIndex = HotLetterIndex(text, vertical, taken);
    if (place.HotIndex >= 0) taken[UpperCase(text[place.HotIndex])] = true;
    const int length = static_cast<int>(text.size());
    if (vertical) {
      place.Row = menu.MenuRow + i;
      place.Column = menu.MenuColumn + 1;
      width = std::max(width, text.size());
    } else {
      if (column + length + 2 > kLastBarColumn) {
        column = kBarContinuationColumn;
        ++row;
      }
      place.Row = row;
      place.Column = column;
      column += length + 2;
      layout.Right = column - 1;
      layout.Bottom = row;
    }
  }
  if (vertical) {
    layout.Right = menu.MenuColumn + static_cast<int>(width) + 3;
    layout.Bottom = menu.MenuRow + itemCount + 1;
  }
  return layout;
}

void DrawItem(Ui& ui, const MenuDescriptor& menu, const MenuLayout& layout, int item, bool highlighted) {
  const ColourScheme& colours = ui.Colours;
  const Text& text = menu.Items[item];
  const ItemPlace& place = layout.Places[item];
  const uint8_t back = highlighted ? colours.MenuBarBack : colours.MenuBack;
  const uint8_t fore = highlighted ? colours.MenuBarText : colours.MenuText;
  WriteAt(ui.Screen, place.Column, place.Row, fore, back, " " + text + " ");
  if (place.HotIndex >= 0) {
    // The hot letter goes over its own character, one column in because of
    // the leading blank.
    const uint8_t hotFore = highlighted ? colours.MenuBarHotKey : colours.MenuHotKey;
    PutCell(ui.Screen, place.Column + 1 + place.HotIndex, place.Row, static_cast<uint8_t>(text[place.HotIndex]),
            hotFore, back);
  }
}

void DrawBackground(Ui& ui, const MenuDescriptor& menu, const MenuLayout& layout) {
  const ColourScheme& colours = ui.Colours;
  if (menu.Framed) {
    DrawFrame(ui.Screen, menu.MenuColumn, menu.MenuRow, layout.Right, layout.Bottom, colours.MenuText, colours.MenuBack,
              LineStyle::Single, LineStyle::Single);
  } else if (menu.FullWidth) {
    ClearArea(ui.Screen, 1, menu.MenuRow, kScreenColumns, layout.Bottom, colours.MenuBack);
  } else {
    ClearArea(ui.Screen, menu.MenuColumn, menu.MenuRow, layout.Right, layout.Bottom, colours.MenuBack);
  }
}

// The item under a mouse press: its row and the columns of its leading
// blank and its text (not the trailing blank); 0 when none is hit.
int ItemAt(const MenuDescriptor& menu, const MenuLayout& layout, int itemCount, int column, int row) {
  for (int i = 1; i <= itemCount; ++i) {
    const ItemPlace& place = layout.Places[i];
    const int last = place.Column + static_cast<int>(menu.Items[i].size());
    if (row == place.Row && column >= place.Column && column <= last) return i;
  }
  return 0;
}

// The first item whose hot letter is the key in upper case; 0 when none.
int ItemOfHotLetter(const MenuDescriptor& menu, const MenuLayout& layout, int itemCount, uint8_t key) {
  const uint8_t wanted = UpperCase(static_cast<char>(key));
  for (int i = 1; i <= itemCount; ++i) {
    const int hot = layout.Places[i].HotIndex;
    if (hot >= 0 && UpperCase(menu.Items[i][hot]) == wanted) return i;
  }
  return 0;
}

enum class MenuCommand { Ignored, Enter, Esc, Previous, Next, Left, Right, Up, Down, HotLetter };

MenuCommand CommandOfKey(const KeyPress& key) {
  switch (key.Code) {
    case kKeyEnter:
      return MenuCommand::Enter;
    case kKeyEsc:
      return MenuCommand::Esc;
    case kKeyBackspace:
      return MenuCommand::Previous;
    case kKeySpace:
      return MenuCommand::Next;
    default:
      break;
  }
  if (key.Extended) {
    switch (key.Code) {
      case ext::Up:
        return MenuCommand::Up;
      case ext::Left:
        return MenuCommand::Left;
      case ext::Right:
        return MenuCommand::Right;
      case ext::Down:
        return MenuCommand::Down;
      default:
        return MenuCommand::Ignored;
    }
  }
  return MenuCommand::HotLetter;
}

int ItemCountOf(const MenuDescriptor& menu) {
  // The descriptor is the caller's to keep valid; the bounds here only keep
  // a wrong one from reaching beyond the item arrays.
  return std::clamp<int>(menu.ItemCount, 1, kMaxMenuItems);
}

}  // namespace

MenuDescriptor& MenuDescriptor::Add(const Text& item, const Text& help) {
  if (ItemCount < kMaxMenuItems) {
    ++ItemCount;
    Items[ItemCount] = item;
    HelpLines[ItemCount] = help;
  }
  return *this;
}

MenuDescriptor PullDownMenu(int column, int row) {
  MenuDescriptor menu;
  menu.Orientation = MenuOrientation::Vertical;
  menu.MenuColumn = static_cast<uint8_t>(column);
  menu.MenuRow = static_cast<uint8_t>(row);
  menu.Framed = true;
  menu.ShowHelp = true;
  menu.SaveScreen = true;
  return menu;
}

MenuDescriptor MenuBar(int row) {
  MenuDescriptor menu;
  menu.Orientation = MenuOrientation::Horizontal;
  menu.MenuColumn = 1;
  menu.MenuRow = static_cast<uint8_t>(row);
  menu.FullWidth = true;
  menu.ShowHelp = true;
  return menu;
}

MenuDescriptor StatusLineChoice(int column) {
  MenuDescriptor menu;
  menu.Orientation = MenuOrientation::Horizontal;
  menu.MenuColumn = static_cast<uint8_t>(column);
  menu.MenuRow = kStatusRow;
  menu.SaveScreen = true;
  menu.NoSideExit = true;
  return menu;
}

MenuResult RunMenu(Ui& ui, const MenuDescriptor& menu) {
  ShowDate(ui);
  if (menu.ShowsPeriod) ShowPeriodInItsPlace(ui);
  const int itemCount = ItemCountOf(menu);
  const bool horizontal = menu.Orientation == MenuOrientation::Horizontal;
  const MenuLayout layout = LayOut(menu, itemCount);

  if (menu.SaveScreen) PushScreen(ui);
  DrawBackground(ui, menu, layout);
  for (int i = 1; i <= itemCount; ++i) DrawItem(ui, menu, layout, i, false);
  int current = std::clamp(menu.Highlighted, 1, itemCount);
  int drawn = itemCount;
  // The terminal's own pointer is the mouse pointer: nothing to show here.

  // A message posted for the user stands in place of the help line until
  // the first event. A choice on the status line itself (a question) leaves
  // it for the menu that follows.
  Text message;
  if (menu.Interactive && menu.MenuRow != kStatusRow) {
    message = std::move(ui.PendingMessage);
    ui.PendingMessage.clear();
  }

  MenuResult result{MenuExit::Chosen, current};
  auto leave = [&](MenuExit exit, int item) { result = MenuResult{exit, item}; };
  for (bool done = false; !done;) {
    DrawItem(ui, menu, layout, drawn, false);
    DrawItem(ui, menu, layout, current, true);
    if (!message.empty()) {
      ShowStatusCentred(ui, message);
    } else if (menu.ShowHelp) {
      ShowStatus(ui, menu.HelpLines[current]);
    }
    drawn = current;
    if (!menu.Interactive) break;

    MenuCommand command = MenuCommand::Ignored;
    int hotItem = 0;
    while (command == MenuCommand::Ignored) {
      MouseClickRecord click;
      const bool keyArrived = WaitForKeyOrMouse(ui, [&] {
        if (menu.ShowsPeriod && PeriodOutOfPlace(ui)) ShowPeriodInItsPlace(ui);
        return MouseClick(ui, click);
      });
      if (!message.empty()) {
        message.clear();
        if (menu.ShowHelp) {
          ShowStatus(ui, menu.HelpLines[current]);
        } else {
          ClearStatus(ui);
        }
      }
      if (keyArrived) {
        const KeyPress key = ReadKeyPress(ui);
        command = CommandOfKey(key);
        if (command == MenuCommand::HotLetter) {
          hotItem = ItemOfHotLetter(menu, layout, itemCount, key.Code);
          if (hotItem == 0) command = MenuCommand::Ignored;
        }
        continue;
      }
      const int hit = ItemAt(menu, layout, itemCount, click.Column, click.Row);
      if (hit == 0) {
        // A button held away from the items keeps being reported until it
        // is let go: wait for the next event instead of asking again at once.
        ui.Machine.WaitForInput();
        continue;
      }
      if (click.LeftDown) {
        DrawItem(ui, menu, layout, drawn, false);
        DrawItem(ui, menu, layout, hit, true);
        current = drawn = hit;
        command = MenuCommand::Enter;
      } else {
        command = MenuCommand::Esc;
      }
    }

    switch (command) {
      case MenuCommand::Enter:
        for (int i = 0; i < kBlinkTimes; ++i) {
          ui.Machine.Delay(kBlinkMilliseconds);
          DrawItem(ui, menu, layout, current, false);
          ui.Machine.Delay(kBlinkMilliseconds);
          DrawItem(ui, menu, layout, current, true);
        }
        leave(MenuExit::Chosen, current);
        done = true;
        break;
      case MenuCommand::Esc:
        leave(MenuExit::Cancelled, current);
        done = true;
        break;
      case MenuCommand::HotLetter:
        // The chosen item is highlighted and its help shown while what it
        // opens runs.
        DrawItem(ui, menu, layout, drawn, false);
        DrawItem(ui, menu, layout, hotItem, true);
        if (menu.ShowHelp) ShowStatus(ui, menu.HelpLines[hotItem]);
        current = drawn = hotItem;
        leave(MenuExit::Chosen, hotItem);
        done = true;
        break;
      case MenuCommand::Previous:
        --current;
        break;
      case MenuCommand::Next:
        ++current;
        break;
      case MenuCommand::Left:
      case MenuCommand::Up: {
        // Along the menu the key moves the highlight; across it, it leaves.
        const bool along = command == (horizontal ? MenuCommand::Left : MenuCommand::Up);
        if (along || menu.NoSideExit) {
          --current;
        } else {
          leave(horizontal ? MenuExit::Up : MenuExit::Left, current);
          done = true;
        }
        break;
      }
      case MenuCommand::Right:
      case MenuCommand::Down: {
        const bool along = command == (horizontal ? MenuCommand::Right : MenuCommand::Down);
        if (along || menu.NoSideExit) {
          ++current;
        } else {
          leave(horizontal ? MenuExit::Down : MenuExit::Right, current);
          done = true;
        }
        break;
      }
      case MenuCommand::Ignored:
        break;
    }
    if (current < 1) current = itemCount;
    if (current > itemCount) current = 1;
  }

  if (menu.SaveScreen) PopScreen(ui);
  return result;
}

MenuItemPlace PlaceOfMenuItem(const MenuDescriptor& menu, int item) {
  const int itemCount = ItemCountOf(menu);
  if (item < 1 || item > itemCount) return {};
  const MenuLayout layout = LayOut(menu, itemCount);
  const ItemPlace& place = layout.Places[item];
  return MenuItemPlace{place.Column, place.Row, static_cast<int>(menu.Items[item].size()), place.HotIndex};
}

MenuDescriptor MainMenuBar() {
  MenuDescriptor bar = MenuBar(1);
  bar.Add("Mailboxen", "Alle Ausgaben werden nach Mailboxen geordnet");
  bar.Add("Download", "Übersicht über alle empfangenen Dateien"_cp);
  bar.Add("Upload", "Übersicht über alle gesendeten Dateien"_cp);
  bar.Add("Feiertage", "Feiertagsdatei verändern"_cp);
  bar.Add("Konfiguration", "Programmkonfiguration");
  bar.Add("Ausgabegerät"_cp, "Auswahl des Gerätes für Ausgaben"_cp);
  bar.Add("Ende", "Programmende oder Neu einlesen");
  return bar;
}

bool AskYesNo(Ui& ui) {
  const MenuResult answer = RunMenu(ui, StatusLineChoice(66).Add("Ja").Add("Nein").Highlight(2));
  return answer.ChosenItem() == 1;
}

}  // namespace vlx
