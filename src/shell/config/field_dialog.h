// The dialog frame shared by the settings dialogs: a framed list of fields
// in the work area, a label on the left and the value on the right, each
// value edited in turn with its own editor. The edit's result moves to the
// next field, back to the one before, or further forward with a function
// key; Esc or moving beyond the last field ends the dialog.
#pragma once

#include <functional>
#include <vector>

#include "base/text.h"
#include "ui/line_editor.h"
#include "ui/ui.h"

namespace vlx {

enum class FieldEditor : uint8_t {
  Date,      // DD.MM.YYYY template
  FileName,  // file name or mask, in capitals
  FreeText,  // any text
  Number,    // numeric characters; an emptied field gives "0"
};

struct DialogField {
  Text Label;
  FieldEditor Editor = FieldEditor::FreeText;
  int Width = 0;                                 // unused for dates
  std::function<Text()> Shown;                   // the value shown and edited
  std::function<void(const Text& edited)> Take;  // stores an edited value
};

// The field after an edit of field current that ended with result: 0 when
// the dialog is cancelled, else current + result, never below field 1.
// A number beyond the last field ends the dialog.
int NextDialogField(int current, EditResult result);

// Runs the dialog over the work area and clears the work area again at the
// end. Sets the screen's WorkAreaChanged, so that the menu that opened it
// ends and leaves the screen as the dialog left it.
void RunFieldDialog(Ui& ui, const std::vector<DialogField>& fields);

// The work area (rows 2 to 23) blank in the output colours, framed.
void ClearWorkArea(Ui& ui);

}  // namespace vlx
