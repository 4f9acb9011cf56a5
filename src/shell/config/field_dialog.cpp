/*
 * Runs a settings dialog: a framed list of labels and values, edited one at a time. RunFieldDialog
 * takes the text that the field's Shown gives, lets EditValue pick the editor, hands the result to
 * Take, and asks NextDialogField which field follows. No working copy of the settings is kept
 * here, so a field accepted earlier stays stored when Esc ends the dialog later. UneditedText and
 * ValueWiderThanField keep a mere step through a field from shortening a long value.
 */
#include "shell/config/field_dialog.h"

#include <algorithm>

#include "ui/screen.h"

namespace vlx {
namespace {

constexpr int kLabelColumn = 3;
constexpr size_t kLabelWidth = 36;
constexpr int kDividerColumn = 40;
constexpr int kValueColumn = 42;
constexpr size_t kValueWidth = 37;
constexpr int kFirstFieldRow = 3;

int FieldRow(size_t index) { return kFirstFieldRow + static_cast<int>(index); }

void DrawLabels(Ui& ui, const std::vector<DialogField>& fields) {
  for (size_t i = 0; i < fields.size(); ++i) {
    WriteAt(ui.Screen, kLabelColumn, FieldRow(i), ui.Colours.OutputColour1, ui.Colours.OutputBack,
            PadRight(CutText(fields[i].Label, kLabelWidth), kLabelWidth));
  }
}

void DrawValues(Ui& ui, const std::vector<DialogField>& fields) {
  for (size_t i = 0; i < fields.size(); ++i) {
    WriteAt(ui.Screen, kValueColumn, FieldRow(i), ui.Colours.OutputColour2, ui.Colours.OutputBack,
            PadRight(CutText(fields[i].Shown(), kValueWidth), kValueWidth));
  }
}

void EditValue(Ui& ui, const DialogField& field, int row, Text& text, EditResult& result) {
  switch (field.Editor) {
    case FieldEditor::Date:
      EditDate(ui, kValueColumn, row, text, result);
      break;
    case FieldEditor::FileName:
      EditFileName(ui, kValueColumn, row, field.Width, text, result);
      break;
    case FieldEditor::FreeText:
      EditText(ui, kValueColumn, row, field.Width, text, result, false);
      break;
    case FieldEditor::Number:
      EditText(ui, kValueColumn, row, field.Width, text, result, true);
      break;
  }
}

}  // namespace

// Stepping back from field 1 gives 1 - 1 = 0, which would end the dialog like Esc, so it is raised
// to 1.
int NextDialogField(int current, EditResult result) {
  if (result == kEditCancelled) return 0;
  return std::max(1, current + result);
}

void ClearWorkArea(Ui& ui) { DrawWorkAreaFrame(ui.Screen, ui.Colours.OutputNormal, ui.Colours.OutputBack); }

namespace {

// What the editor returns for the value when nothing is typed: free-text
// fields lose their leading and trailing blanks and keep at most their
// width; template fields come back as they were.
TextView WithoutLeadingBlanks(TextView text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// At width 4 a shown text of "  abcdef" gives "abcd". Trailing blanks go only after the cut, so
// "ab cdef" at width 3 gives "ab".
Text UneditedText(const DialogField& field, const Text& shown) {
  if (field.Width <= 0) return shown;
  const TextView text = WithoutLeadingBlanks(shown);
  return Text(TrimBlanks(text.substr(0, std::min(text.size(), static_cast<size_t>(field.Width)))));
}

// The length counts without leading blanks, since the editor drops them: "  abcd" still fits a
// width of 4.
bool ValueWiderThanField(const DialogField& field, const Text& shown) {
  return field.Width > 0 && WithoutLeadingBlanks(shown).size() > static_cast<size_t>(field.Width);
}

}  // namespace

void RunFieldDialog(Ui& ui, const std::vector<DialogField>& fields) {
  ui.WorkAreaChanged = true;
  ClearWorkArea(ui);
  const int count = static_cast<int>(fields.size());
  const uint8_t lines = ui.Colours.OutputColour2;
  const uint8_t back = ui.Colours.OutputBack;
  // With 5 fields the frame spans rows 2 to 8, and the fields and the divider rows 3 to 7.
  DrawFrame(ui.Screen, 1, 2, kScreenColumns, count + 3, lines, back, LineStyle::Single, LineStyle::Single);
  DrawVLine(ui.Screen, kDividerColumn, kFirstFieldRow, count + 2, lines, back, LineStyle::Single);
  DrawLabels(ui, fields);
  DrawValues(ui, fields);
  for (int current = 1; current >= 1 && current <= count;) {
    const DialogField& field = fields[static_cast<size_t>(current - 1)];
    const Text shown = field.Shown();
    Text text = shown;
    EditResult result = kEditCancelled;
    EditValue(ui, field, FieldRow(static_cast<size_t>(current - 1)), text, result);
    // A value wider than its field comes back cut even when the user only
    // stepped over it: such a value is stored only when the user changed it.
    const bool steppedOverACutValue = ValueWiderThanField(field, shown) && text == UneditedText(field, shown);
    if (result != kEditCancelled && !steppedOverACutValue) field.Take(text);
    // Drawn from Shown again, so a text that Take did not store gives way to the value still in
    // force.
    DrawValues(ui, fields);
    current = NextDialogField(current, result);
  }
  ClearWorkArea(ui);
}

}  // namespace vlx
