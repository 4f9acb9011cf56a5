#include "ui/colour_dialog.h"

#include <array>

#include "base/cp437.h"
#include "platform/input_parser.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

using ColourSlot = uint8_t ColourScheme::*;

// A sample the user can pick: its text and place, the slot of its
// foreground (which it alone owns) and the slot of its background (which
// several samples may share).
struct ColourPoint {
  ColourSlot Fore;
  ColourSlot Back;
  int Column;
  int Row;
  TextView Sample;
};

constexpr int kPointCount = 14;

const std::array<ColourPoint, kPointCount> kPoints = {{
    // A normal menu item reading "Menüauswahl", then a highlighted one.
    {&ColourScheme::MenuText, &ColourScheme::MenuBack, 56, 3, "enüauswahl"_cp},
    {&ColourScheme::MenuHotKey, &ColourScheme::MenuBack, 55, 3, "M"_cp},
    {&ColourScheme::MenuBarText, &ColourScheme::MenuBarBack, 16, 3, "enüauswahl"_cp},
    {&ColourScheme::MenuBarHotKey, &ColourScheme::MenuBarBack, 15, 3, "M"_cp},
    {&ColourScheme::OutputNormal, &ColourScheme::OutputBack, 5, 6, "             Normal             "_cp},
    {&ColourScheme::OutputColour1, &ColourScheme::OutputBack, 5, 7, "            Farbe  1            "_cp},
    {&ColourScheme::OutputColour2, &ColourScheme::OutputBack, 5, 8, "            Farbe  2            "_cp},
    {&ColourScheme::OutputColour3, &ColourScheme::OutputBack, 5, 9, "            Farbe  3            "_cp},
    {&ColourScheme::OutputColour4, &ColourScheme::OutputBack, 5, 10, "            Farbe  4            "_cp},
    {&ColourScheme::HelpNormal, &ColourScheme::HelpBack, 42, 7, "                Normal             "_cp},
    {&ColourScheme::HelpBold, &ColourScheme::HelpBack, 42, 8, "                 Fett              "_cp},
    {&ColourScheme::InputFore, &ColourScheme::InputBack, 4, 15, "   Eingabetext   "_cp},
    {&ColourScheme::StatusFore, &ColourScheme::StatusBack, 4, 18, "   Statuszeile   "_cp},
    {&ColourScheme::LastLineFore, &ColourScheme::LastLineBack, 4, 21, "  letzte Zeile   "_cp},
}};

const ColourPoint& PointOf(int point) { return kPoints[static_cast<size_t>(point - 1)]; }

// Points by what their change affects beyond the samples and lists.
constexpr int kLastMenuPoint = 4;
constexpr int kLastOutputPoint = 9;
constexpr int kLastHelpPoint = 11;
constexpr int kInputPoint = 12;
constexpr int kStatusPoint = 13;

constexpr uint8_t kWhite = 15;
constexpr uint8_t kBlack = 0;
constexpr uint8_t kLastForeground = 15;
constexpr uint8_t kLastBackground = 7;
constexpr uint8_t kMarkLeft = 0x10;
constexpr uint8_t kMarkRight = 0x11;

// The colour lists: foregrounds 0..7 and 8..15 side by side, backgrounds
// 0..7 beside them.
constexpr int kListTopRow = 14;
constexpr int kForeListColumn = 31;
constexpr int kBrightForeListColumn = 45;
constexpr int kBackListColumn = 64;

// The main menu bar as the menu engine lays it out; while the dialog runs,
// "Konfiguration", the item it is reached from, is highlighted.
constexpr int kHighlightedBarItem = kBarConfiguration;
constexpr int kMenuSampleRow = 3;

constexpr TextView kChoosePrompt = "einzelne Punkte: <CURSOR UP/DOWN> , Ändern: <ENTER> , Ende: <ESC>"_cp;
constexpr TextView kChangePrompt = "Vordergrund: <CURSOR UP/DOWN>, Hintergrund: <PAGE UP/DOWN>, Ende: <ESC/ENTER>"_cp;

// Gives the bar's cells the colours the menu engine would draw them in,
// keeping their characters.
void RecolourMenuBar(Ui& ui) {
  const ColourScheme& c = ui.Colours;
  const MenuDescriptor bar = MainMenuBar();
  std::array<uint8_t, kScreenColumns + 1> fore{};
  std::array<uint8_t, kScreenColumns + 1> back{};
  fore.fill(kBlack);
  back.fill(c.MenuBack);
  for (int item = 1; item <= bar.ItemCount; ++item) {
    const MenuItemPlace place = PlaceOfMenuItem(bar, item);
    const bool highlighted = item == kHighlightedBarItem;
    for (int column = place.Column + 1; column <= place.Column + place.Length; ++column) {
      fore[column] = highlighted ? c.MenuBarText : c.MenuText;
    }
    if (place.HotIndex >= 0) fore[place.Column + 1 + place.HotIndex] = highlighted ? c.MenuBarHotKey : c.MenuHotKey;
    if (highlighted) {
      for (int column = place.Column; column <= place.Column + place.Length + 1; ++column) {
        back[column] = c.MenuBarBack;
      }
    }
  }
  for (int column = 1; column <= kScreenColumns; ++column) {
    const Cell cell = GetCell(ui.Screen, column, bar.MenuRow);
    PutCellAttr(ui.Screen, column, bar.MenuRow, cell.Character, Attribute(fore[column], back[column]));
  }
}

void ClearMenuSampleRow(Ui& ui) { ClearArea(ui.Screen, 3, kMenuSampleRow, 78, kMenuSampleRow, ui.Colours.MenuBack); }

void DrawHelpWindow(Ui& ui) {
  const ColourScheme& c = ui.Colours;
  DrawFrame(ui.Screen, 40, 5, 78, 11, c.HelpNormal, c.HelpBack, LineStyle::Double, LineStyle::Double);
  WriteAt(ui.Screen, 41, 5, c.HelpNormal, c.HelpBack, "Hilfsfenster"_cp);
}

void DrawSample(Ui& ui, int point, bool marked) {
  const ColourPoint& p = PointOf(point);
  const uint8_t back = ui.Colours.*p.Back;
  // Marked, the background gets its top bit: the adapter shows it blinking.
  WriteAt(ui.Screen, p.Column, p.Row, ui.Colours.*p.Fore, static_cast<uint8_t>(marked ? back + 8 : back), p.Sample);
}

// A dark foreground on the same background would be invisible, so that
// entry of the list is written in a colour that shows on it.
uint8_t ForeListColour(const ColourScheme& c, uint8_t colour) {
  return colour <= kLastBackground && colour == c.OutputBack ? static_cast<uint8_t>(8 - colour) : colour;
}

void WriteForeEntry(Ui& ui, uint8_t colour, const Text& name) {
  const bool bright = colour > kLastBackground;
  const int column = bright ? kBrightForeListColumn : kForeListColumn;
  const int row = kListTopRow + (bright ? colour - 8 : colour);
  WriteAt(ui.Screen, column, row, ForeListColour(ui.Colours, colour), ui.Colours.OutputBack, name);
}

void WriteBackEntry(Ui& ui, uint8_t colour, const Text& name) {
  WriteAt(ui.Screen, kBackListColumn, kListTopRow + colour, kWhite, colour, name);
}

void DrawSamplesAndLists(Ui& ui) {
  for (int point = 1; point <= kPointCount; ++point) DrawSample(ui, point, false);
  for (uint8_t colour = 0; colour <= kLastForeground; ++colour) WriteForeEntry(ui, colour, ColourName(colour));
  for (uint8_t colour = 0; colour <= kLastBackground; ++colour) WriteBackEntry(ui, colour, ColourName(colour));
}

Text MarkedName(uint8_t colour) {
  Text name = ColourName(colour);
  name[0] = static_cast<char>(kMarkLeft);
  name[13] = static_cast<char>(kMarkRight);
  return name;
}

// The current point's sample stands out, and its colours are marked in the
// lists. A colour beyond the lists (possible only from the configuration
// file) has no entry to mark.
void MarkPoint(Ui& ui, int point) {
  const ColourPoint& p = PointOf(point);
  DrawSample(ui, point, true);
  const uint8_t fore = ui.Colours.*p.Fore;
  const uint8_t back = ui.Colours.*p.Back;
  if (fore <= kLastForeground) WriteForeEntry(ui, fore, MarkedName(fore));
  if (back <= kLastBackground) WriteBackEntry(ui, back, MarkedName(back));
}

void ShowMarkedPoint(Ui& ui, int point) {
  DrawSamplesAndLists(ui);
  MarkPoint(ui, point);
}

void DrawLayout(Ui& ui) {
  const ColourScheme& c = ui.Colours;
  TextScreen& screen = ui.Screen;
  DrawWorkAreaFrame(screen, c.OutputNormal, c.OutputBack);
  ShowBottomLine(ui);
  ClearMenuSampleRow(ui);
  DrawFrame(screen, 3, 5, 38, 11, c.OutputNormal, c.OutputBack, LineStyle::Double, LineStyle::Double);
  WriteAt(screen, 4, 5, c.OutputNormal, c.OutputBack, "Ausgabefenster"_cp);
  DrawHelpWindow(ui);
  for (int top : {14, 17, 20}) {
    DrawFrame(screen, 3, top, 21, top + 2, c.OutputNormal, c.OutputBack, LineStyle::Double, LineStyle::Double);
  }
  DrawFrame(screen, 30, 13, 59, 22, c.OutputNormal, c.OutputBack, LineStyle::Single, LineStyle::Single);
  WriteAt(screen, 31, 13, c.OutputNormal, c.OutputBack, "Vordergrundfarben"_cp);
  DrawFrame(screen, 63, 13, 78, 22, c.OutputNormal, c.OutputBack, LineStyle::Single, LineStyle::Single);
  WriteAt(screen, 64, 13, c.OutputNormal, c.OutputBack, "Hintergrundfrb"_cp);
  DrawSamplesAndLists(ui);
}

enum class Command { None, Up, Down, PageUp, PageDown, Enter, Esc };

// The next key, or the mouse moved up or down, or a button (left Enter,
// right Esc).
Command NextCommand(Ui& ui) {
  uint8_t mouseKey = 0;
  KeyPress key;
  if (WaitForKeyOrMouse(ui, [&] { return MouseMoveKey(ui, mouseKey); })) {
    key = ReadKeyPress(ui);
  } else {
    key.Code = mouseKey;
    key.Extended = mouseKey != kKeyEnter && mouseKey != kKeyEsc;
  }
  if (!key.Extended) {
    if (key.Code == kKeyEnter) return Command::Enter;
    if (key.Code == kKeyEsc) return Command::Esc;
    return Command::None;
  }
  switch (key.Code) {
    case ext::Up:
      return Command::Up;
    case ext::Down:
      return Command::Down;
    case ext::PgUp:
      return Command::PageUp;
    case ext::PgDn:
      return Command::PageDown;
    default:
      return Command::None;
  }
}

// Steps through 0..last and round; a value beyond the range (possible only
// from the configuration file) goes to 0 forwards and to the last colour
// backwards, except that a background of 8..15 counts down by one.
uint8_t NextColour(uint8_t value, uint8_t last) { return value >= last ? 0 : static_cast<uint8_t>(value + 1); }
uint8_t PreviousColour(uint8_t value, uint8_t last) {
  if (value == 0 || value > kLastForeground) return last;
  return static_cast<uint8_t>(value - 1);
}

// Brings everything that shows the changed point's colours up to date.
void RedrawAfterChange(Ui& ui, int point) {
  if (point <= kLastMenuPoint) {
    RecolourMenuBar(ui);
    ClearMenuSampleRow(ui);
  } else if (point <= kLastOutputPoint) {
    DrawLayout(ui);
  } else if (point <= kLastHelpPoint) {
    DrawHelpWindow(ui);
  } else if (point == kInputPoint) {
    // The input sample is all there is.
  } else if (point == kStatusPoint) {
    ShowStatus(ui, kChangePrompt);
  } else {
    ShowBottomLine(ui);
  }
  ShowMarkedPoint(ui, point);
}

void ChangePoint(Ui& ui, int point) {
  const ColourPoint& p = PointOf(point);
  uint8_t& fore = ui.Colours.*p.Fore;
  uint8_t& back = ui.Colours.*p.Back;
  ShowStatus(ui, kChangePrompt);
  for (;;) {
    switch (NextCommand(ui)) {
      case Command::Up:
        fore = PreviousColour(fore, kLastForeground);
        break;
      case Command::Down:
        fore = NextColour(fore, kLastForeground);
        break;
      case Command::PageUp:
        back = PreviousColour(back, kLastBackground);
        break;
      case Command::PageDown:
        back = NextColour(back, kLastBackground);
        break;
      case Command::Enter:
      case Command::Esc:
        return;
      case Command::None:
        continue;
    }
    RedrawAfterChange(ui, point);
  }
}

}  // namespace

void ColourSelectionDialog(Ui& ui) {
  DrawLayout(ui);
  int point = 1;
  MarkPoint(ui, point);
  ShowStatus(ui, kChoosePrompt);
  for (bool leave = false; !leave;) {
    switch (NextCommand(ui)) {
      case Command::Up:
        point = point == 1 ? kPointCount : point - 1;
        break;
      case Command::Down:
        point = point == kPointCount ? 1 : point + 1;
        break;
      case Command::Esc:
        leave = true;
        break;
      case Command::Enter:
        ChangePoint(ui, point);
        ShowStatus(ui, kChoosePrompt);
        break;
      default:
        break;
    }
    if (!leave) ShowMarkedPoint(ui, point);
  }
  DrawWorkAreaFrame(ui.Screen, ui.Colours.OutputNormal, ui.Colours.OutputBack);
}

}  // namespace vlx
