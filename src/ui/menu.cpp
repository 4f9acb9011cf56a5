#include "ui/menu.h"

#include <algorithm>
#include <array>
#include <optional>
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
  WriteAt(ui.Screen, place.Column, place.Row, fore, back, " "_cp + text + " "_cp);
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

namespace {

// One run of a menu: what it shows, which item is highlighted, and the
// message that stands on the status line until the first event.
class MenuRun {
 public:
  MenuRun(Ui& ui, const MenuDescriptor& menu)
      : ui_(ui),
        menu_(menu),
        itemCount_(ItemCountOf(menu)),
        horizontal_(menu.Orientation == MenuOrientation::Horizontal),
        layout_(LayOut(menu, itemCount_)),
        current_(std::clamp(menu.Highlighted, 1, itemCount_)),
        drawn_(itemCount_) {}

  MenuResult Run();

 private:
  // Draws the menu with every item plain and takes over a posted message.
  void Open();
  // The highlight on the current item, and the message or its help line.
  void ShowCurrent();
  // The next key or click that means something to the menu.
  MenuCommand WaitForCommand();
  // After the first event the help line (or nothing) replaces the message.
  void TakeBackStatusLine();
  MenuCommand CommandOfKeyPress(const KeyPress& key);
  MenuCommand CommandOfClick(const MouseClickRecord& click);
  // Carries out the command: how the menu is left, or none when it stays.
  std::optional<MenuExit> Apply(MenuCommand command);
  // A cursor key: along the menu (or when the menu has no sideways exits)
  // it moves the highlight by step, across it it leaves towards `across`.
  std::optional<MenuExit> Step(bool along, int step, MenuExit across);
  void HighlightItem(int item);
  // The chosen item flashes before the menu closes.
  void Blink();
  void Draw(int item, bool highlighted) { DrawItem(ui_, menu_, layout_, item, highlighted); }

  Ui& ui_;
  const MenuDescriptor& menu_;
  const int itemCount_;
  const bool horizontal_;
  const MenuLayout layout_;
  int current_;      // the item highlighted
  int drawn_;        // the item drawn highlighted last
  int hotItem_ = 0;  // the item of the hot letter pressed last
  Text message_;
};

MenuResult MenuRun::Run() {
  Open();
  MenuResult result{MenuExit::Chosen, current_};
  for (;;) {
    ShowCurrent();
    if (!menu_.Interactive) break;
    if (const std::optional<MenuExit> exit = Apply(WaitForCommand())) {
      result = MenuResult{*exit, current_};
      break;
    }
    if (current_ < 1) current_ = itemCount_;
    if (current_ > itemCount_) current_ = 1;
  }
  if (menu_.SaveScreen) PopScreen(ui_);
  return result;
}

void MenuRun::Open() {
  ShowDate(ui_);
  if (menu_.ShowsPeriod) ShowPeriodInItsPlace(ui_);
  if (menu_.SaveScreen) PushScreen(ui_);
  DrawBackground(ui_, menu_, layout_);
  for (int i = 1; i <= itemCount_; ++i) Draw(i, false);
  // The terminal's own pointer is the mouse pointer: nothing to show here.

  // A message posted for the user stands in place of the help line until
  // the first event. A choice on the status line itself (a question) leaves
  // it for the menu that follows.
  if (menu_.Interactive && menu_.MenuRow != kStatusRow) {
    message_ = std::move(ui_.PendingMessage);
    ui_.PendingMessage.clear();
  }
}

void MenuRun::ShowCurrent() {
  Draw(drawn_, false);
  Draw(current_, true);
  if (!message_.empty()) {
    ShowStatusCentred(ui_, message_);
  } else if (menu_.ShowHelp) {
    ShowStatus(ui_, menu_.HelpLines[current_]);
  }
  drawn_ = current_;
}

MenuCommand MenuRun::WaitForCommand() {
  for (;;) {
    MouseClickRecord click;
    const bool keyArrived = WaitForKeyOrMouse(ui_, [&] {
      if (menu_.ShowsPeriod && PeriodOutOfPlace(ui_)) ShowPeriodInItsPlace(ui_);
      return MouseClick(ui_, click);
    });
    TakeBackStatusLine();
    const MenuCommand command = keyArrived ? CommandOfKeyPress(ReadKeyPress(ui_)) : CommandOfClick(click);
    if (command != MenuCommand::Ignored) return command;
  }
}

void MenuRun::TakeBackStatusLine() {
  if (message_.empty()) return;
  message_.clear();
  if (menu_.ShowHelp) {
    ShowStatus(ui_, menu_.HelpLines[current_]);
  } else {
    ClearStatus(ui_);
  }
}

MenuCommand MenuRun::CommandOfKeyPress(const KeyPress& key) {
  const MenuCommand command = CommandOfKey(key);
  if (command != MenuCommand::HotLetter) return command;
  hotItem_ = ItemOfHotLetter(menu_, layout_, itemCount_, key.Code);
  return hotItem_ == 0 ? MenuCommand::Ignored : command;
}

MenuCommand MenuRun::CommandOfClick(const MouseClickRecord& click) {
  const int hit = ItemAt(menu_, layout_, itemCount_, click.Column, click.Row);
  if (hit == 0) {
    // A button held away from the items keeps being reported until it is
    // let go: wait for the next event instead of asking again at once.
    ui_.Machine.WaitForInput();
    return MenuCommand::Ignored;
  }
  if (!click.LeftDown) return MenuCommand::Esc;
  HighlightItem(hit);
  return MenuCommand::Enter;
}

std::optional<MenuExit> MenuRun::Apply(MenuCommand command) {
  switch (command) {
    case MenuCommand::Enter:
      Blink();
      return MenuExit::Chosen;
    case MenuCommand::Esc:
      return MenuExit::Cancelled;
    case MenuCommand::HotLetter:
      // The chosen item is highlighted and its help shown while what it
      // opens runs.
      HighlightItem(hotItem_);
      if (menu_.ShowHelp) ShowStatus(ui_, menu_.HelpLines[hotItem_]);
      return MenuExit::Chosen;
    case MenuCommand::Previous:
      --current_;
      return std::nullopt;
    case MenuCommand::Next:
      ++current_;
      return std::nullopt;
    case MenuCommand::Left:
    case MenuCommand::Up:
      return Step(command == (horizontal_ ? MenuCommand::Left : MenuCommand::Up), -1,
                  horizontal_ ? MenuExit::Up : MenuExit::Left);
    case MenuCommand::Right:
    case MenuCommand::Down:
      return Step(command == (horizontal_ ? MenuCommand::Right : MenuCommand::Down), 1,
                  horizontal_ ? MenuExit::Down : MenuExit::Right);
    case MenuCommand::Ignored:
      break;
  }
  return std::nullopt;
}

std::optional<MenuExit> MenuRun::Step(bool along, int step, MenuExit across) {
  if (!along && !menu_.NoSideExit) return across;
  current_ += step;
  return std::nullopt;
}

void MenuRun::HighlightItem(int item) {
  Draw(drawn_, false);
  Draw(item, true);
  current_ = drawn_ = item;
}

void MenuRun::Blink() {
  for (int i = 0; i < kBlinkTimes; ++i) {
    ui_.Machine.Delay(kBlinkMilliseconds);
    Draw(current_, false);
    ui_.Machine.Delay(kBlinkMilliseconds);
    Draw(current_, true);
  }
}

}  // namespace

MenuResult RunMenu(Ui& ui, const MenuDescriptor& menu) { return MenuRun(ui, menu).Run(); }

MenuItemPlace PlaceOfMenuItem(const MenuDescriptor& menu, int item) {
  const int itemCount = ItemCountOf(menu);
  if (item < 1 || item > itemCount) return {};
  const MenuLayout layout = LayOut(menu, itemCount);
  const ItemPlace& place = layout.Places[item];
  return MenuItemPlace{place.Column, place.Row, static_cast<int>(menu.Items[item].size()), place.HotIndex};
}

MenuDescriptor MainMenuBar() {
  MenuDescriptor bar = MenuBar(1);
  bar.Add("Mailboxen"_cp, "Alle Ausgaben werden nach Mailboxen geordnet"_cp);
  bar.Add("Download"_cp, "Übersicht über alle empfangenen Dateien"_cp);
  bar.Add("Upload"_cp, "Übersicht über alle gesendeten Dateien"_cp);
  bar.Add("Feiertage"_cp, "Feiertagsdatei verändern"_cp);
  bar.Add("Konfiguration"_cp, "Programmkonfiguration"_cp);
  bar.Add("Ausgabegerät"_cp, "Auswahl des Gerätes für Ausgaben"_cp);
  bar.Add("Ende"_cp, "Programmende oder Neu einlesen"_cp);
  return bar;
}

bool AskYesNo(Ui& ui) {
  const MenuResult answer = RunMenu(ui, StatusLineChoice(66).Add("Ja"_cp).Add("Nein"_cp).Highlight(2));
  return answer.ChosenItem() == 1;
}

}  // namespace vlx
