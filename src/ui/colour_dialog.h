// The colour dialog: a full work area of samples of every screen element,
// in which the user picks a sample and sets its foreground and background
// while watching the result.
#pragma once

#include "ui/ui.h"

namespace vlx {

// Runs the dialog until Esc (or the right mouse button) in the choice of a
// sample. Every change goes into ui.Colours at once and stays: there is no
// cancel. The main menu bar on row 1 is recoloured as the menu colours
// change. On return the work area (rows 2 to 23) is cleared in the output
// colours, so the caller must treat the work area as changed.
void ColourSelectionDialog(Ui& ui);

}  // namespace vlx
