#include "ui/status_line.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/text.h"
#include "base/version.h"
#include "ui/screen.h"

namespace vlx {
namespace {

// A programming error in the pairing of saved screens: the message goes to
// the console and the program ends with a failure status.
[[noreturn]] void ScreenStackFault(Ui& ui, TextView message) {
  ui.Machine.ConsoleWrite("\n\x10"_cp + message + "\n"_cp);
  ui.Machine.Exit(1);
}

}  // namespace

void PushScreen(Ui& ui) {
  ScreenStack& stack = ui.Stack;
  if (stack.ScreenStackDepth + 1 > kMaxSavedScreens) {
    ScreenStackFault(ui, " zu viele Bildschirme offen"_cp);
  }
  ++stack.ScreenStackDepth;
  // The copy is taken from the memory budget when it fits; the machine has
  // room for it in any case, so a full budget never loses a screen.
  stack.Charged[stack.ScreenStackDepth - 1] = ui.Machine.Memory().Take(kScreenBytes);
  stack.Entries[stack.ScreenStackDepth - 1] = std::make_unique<ScreenBuffer>(ui.Screen.Cells);
}

void DropScreen(Ui& ui) {
  ScreenStack& stack = ui.Stack;
  if (stack.ScreenStackDepth == 0) {
    ScreenStackFault(ui, " der letzte Bildschirm darf nicht geschlossen werden"_cp);
  }
  stack.Entries[stack.ScreenStackDepth - 1].reset();
  if (stack.Charged[stack.ScreenStackDepth - 1]) ui.Machine.Memory().Give(kScreenBytes);
  --stack.ScreenStackDepth;
}

void PopScreen(Ui& ui) {
  ScreenStack& stack = ui.Stack;
  if (stack.ScreenStackDepth > 0) ui.Screen.Cells = *stack.Entries[stack.ScreenStackDepth - 1];
  DropScreen(ui);
}

void ClearStatus(Ui& ui) {
  const uint8_t back = ui.Colours.StatusBack;
  for (int c = 1; c <= kScreenColumns; ++c) PutCell(ui.Screen, c, kStatusRow, ' ', back, back);
}

void ShowStatus(Ui& ui, TextView text) {
  ClearStatus(ui);
  WriteAt(ui.Screen, 3, kStatusRow, ui.Colours.StatusFore, ui.Colours.StatusBack, text);
}

int StatusCentredColumn(TextView text) {
  // Rounded down, also for texts longer than 76 characters, which start
  // left of column 3 so that they still end in column 80.
  const int spare = kStatusTextWidth - static_cast<int>(text.size());
  return (spare >= 0 ? spare / 2 : (spare - 1) / 2) + 3;
}

void ShowStatusCentred(Ui& ui, TextView text) {
  ClearStatus(ui);
  WriteAt(ui.Screen, StatusCentredColumn(text), kStatusRow, ui.Colours.StatusFore, ui.Colours.StatusBack, text);
}

void PostStatusMessage(Ui& ui, TextView text) {
  ui.PendingMessage = Text(text);
  ShowStatusCentred(ui, text);
}

void ShowDate(Ui& ui) {
  const LocalDateTime now = ui.Machine.Now();
  const Text text =
      " "_cp + ZeroPad(now.Day, 2) + "."_cp + ZeroPad(now.Month, 2) + "."_cp + ZeroPad(now.Year, 2) + " "_cp;
  WriteAt(ui.Screen, 1, kBottomRow, ui.Colours.LastLineFore, ui.Colours.LastLineBack, text);
}

void ShowBottomLine(Ui& ui) {
  WriteAt(ui.Screen, 13, kBottomRow, ui.Colours.LastLineFore, ui.Colours.LastLineBack,
          PadRight(ProgramTitleText(), 68));
  ShowDate(ui);
  ShowPeriod(ui);
}

void ShowPeriod(Ui& ui) {
  ui.PeriodDrawnWithBottomRow = ui.Machine.BottomRowShown();
  if (ui.PeriodText.empty()) return;
  const Text text = " "_cp + ui.PeriodText + " "_cp;
  const int length = static_cast<int>(text.size());
  if (ui.PeriodDrawnWithBottomRow) {
    WriteAt(ui.Screen, kScreenColumns + 1 - length, kBottomRow, ui.Colours.LastLineFore, ui.Colours.LastLineBack, text);
  } else {
    // Inside the corners of the frame.
    WriteAt(ui.Screen, kScreenColumns - length, 2, ui.Colours.OutputNormal, ui.Colours.OutputBack, text);
  }
}

void ShowPeriodInItsPlace(Ui& ui) {
  DrawHLine(ui.Screen, 2, kScreenColumns - 1, 2, ui.Colours.OutputNormal, ui.Colours.OutputBack, LineStyle::Single);
  if (ui.Machine.BottomRowShown()) {
    // The whole bottom line: a longer period before may have left its end.
    ShowBottomLine(ui);
  } else {
    ShowPeriod(ui);
  }
}

bool PeriodOutOfPlace(const Ui& ui) { return ui.PeriodDrawnWithBottomRow != ui.Machine.BottomRowShown(); }

MonthYear CurrentMonthYear(Platform& machine) {
  const LocalDateTime now = machine.Now();
  return MonthYear{now.Month, now.Year};
}

}  // namespace vlx
