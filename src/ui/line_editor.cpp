/*
 * Runs the input fields: a loop draws the field, waits for a key and applies it until a key ends
 * the edit, then hands back the text and a result code and hides the cursor. Free text goes
 * through EditField, which trims what was typed; dates and durations go through EditTemplate,
 * which steps over fixed separators. Both loops keep a 1-based position and a field text of
 * exactly the field's width, and both save the text on entry so that Esc can restore it.
 */
#include "ui/line_editor.h"

#include <algorithm>

#include "ui/input.h"
#include "ui/screen.h"

namespace vlx {

namespace {

CharacterSet CharactersOf(TextView characters) {
  CharacterSet set;
  // Without the cast a letter above 127 could be a negative char and turn into a huge bit index.
  for (char c : characters) set.set(static_cast<uint8_t>(c));
  return set;
}

void AddRange(CharacterSet& set, int first, int last) {
  for (int c = first; c <= last; ++c) set.set(static_cast<size_t>(c));
}

// Waits for the next key with the cursor at the edit position. A left
// click arrives as Enter, a right click as Esc.
KeyPress NextKey(Ui& ui, int cursorColumn, int row) {
  PlaceCursor(ui.Screen, cursorColumn, row);
  uint8_t mouseKey = 0;
  if (WaitForKeyOrMouse(ui, [&] { return MouseKey(ui, mouseKey); })) return ReadKeyPress(ui);
  // MouseKey reports only Enter or Esc, so a click is a plain key and not an extended one.
  return KeyPress{mouseKey, false};
}

bool OnlyBlanks(TextView text) { return text.find_first_not_of(' ') == TextView::npos; }

// The text as the field shows it at the start: without leading blanks,
// filled with blanks or cut to the width.
Text FieldOfText(const Text& text, int width) {
  // With width 6, two blanks and "12" become "12" and four blanks. An all-blank text has no first
  // character to start from, and npos is no valid start for substr, hence the empty view.
  const size_t first = text.find_first_not_of(' ');
  const TextView rest = first == Text::npos ? TextView{} : text.View().substr(first);
  return PadRight(CutText(rest, static_cast<size_t>(width)), static_cast<size_t>(width));
}

void DrawField(Ui& ui, int column, int row, int width, TextView text) {
  // The padding also wipes what a longer text left in the field.
  const Text shown = PadRight(CutText(text, static_cast<size_t>(width)), static_cast<size_t>(width));
  WriteAt(ui.Screen, column, row, ui.Colours.InputFore, ui.Colours.InputBack, shown);
}

// A field with fixed separators: the empty field (blanks and separators)
// and the characters allowed at each position (1-based).
struct FieldTemplate {
  TextView Empty;
  bool (*Allowed)(int position, uint8_t character);

  int Width() const { return static_cast<int>(Empty.size()); }
  // A blank in Empty is a place to type; any other character is fixed.
  bool IsSeparator(int position) const { return Empty[static_cast<size_t>(position - 1)] != ' '; }
  // Compares length and separators only, not the characters between them: "99.99.    " fits the
  // date field although 9 cannot be typed at position 1.
  bool Fits(const Text& text) const {
    if (text.size() != Empty.size()) return false;
    for (int p = 1; p <= Width(); ++p) {
      const size_t i = static_cast<size_t>(p - 1);
      if (IsSeparator(p) && text[i] != Empty[i]) return false;
    }
    return true;
  }
};

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// Judges each position without its neighbours, so 39.19.2999 can be typed. The separator positions
// 3 and 6 fall to the default and take nothing.
bool DateCharacterAllowed(int position, uint8_t c) {
  switch (position) {
    case 1:
      return c >= '0' && c <= '3';
    case 4:
      return c == '0' || c == '1';
    case 7:
      return c == '1' || c == '2';
    case 8:
      return c == '0' || c == '9';
    case 2:
    case 5:
    case 9:
    case 10:
      return IsDigit(c);
    default:
      return false;
  }
}

// The first two positions also take a blank, so that a small number can stand at the right, as in
// "  5:30:00".
bool DurationCharacterAllowed(int position, uint8_t c) {
  switch (position) {
    case 1:
    case 2:
      return c == ' ' || IsDigit(c);
    case 5:
    case 8:
      return c >= '0' && c <= '5';
    case 3:
    case 6:
    case 9:
      return IsDigit(c);
    default:
      return false;
  }
}

constexpr FieldTemplate kDateTemplate{kEmptyDateField, &DateCharacterAllowed};
constexpr FieldTemplate kDurationTemplate{kEmptyDurationField, &DurationCharacterAllowed};

void EditTemplate(Ui& ui, int column, int row, const FieldTemplate& form, Text& text, EditResult& result) {
  ShowCursor(ui.Screen);
  const Text entry = text;
  // A text not in template form, such as an empty one, starts as the empty field; Esc still
  // returns it as it was.
  Text field = form.Fits(text) ? text : Text(form.Empty);
  const int width = form.Width();
  const uint8_t fore = ui.Colours.InputFore;
  const uint8_t back = ui.Colours.InputBack;
  int position = 1;
  bool redraw = true;
  for (bool done = false; !done;) {
    if (redraw) DrawField(ui, column, row, width, field);
    redraw = false;
    const KeyPress key = NextKey(ui, column + position - 1, row);
    // Backspace is no command here: it reaches Allowed, which refuses it, so nothing happens.
    if (key.Extended || key.Code == kKeyEnter || key.Code == kKeyEsc) {
      redraw = true;
      if (!key.Extended) {
        result = key.Code == kKeyEnter ? kEditAccepted : kEditCancelled;
        done = true;
      } else {
        switch (key.Code) {
          case ext::Down:
            result = kEditAccepted;
            done = true;
            break;
          case ext::Up:
            result = kEditPrevious;
            done = true;
            break;
          case ext::Home:
            position = 1;
            break;
          case ext::End:
            position = 1;
            field = Text(form.Empty);
            break;
          case ext::Left:
            --position;
            // In a date, Left from 4 reaches the separator at 3 and goes on to 2. The test for 1
            // comes first because Left from 1 gives 0, which IsSeparator would turn into an index
            // before the text.
            if (position >= 1 && form.IsSeparator(position)) --position;
            break;
          case ext::Right:
            ++position;
            if (position <= width && form.IsSeparator(position)) ++position;
            break;
          default:
            break;
        }
      }
    } else if (form.Allowed(position, key.Code)) {
      field[static_cast<size_t>(position - 1)] = static_cast<char>(key.Code);
      // Only the typed cell is written; the whole field is redrawn after command keys.
      PutCell(ui.Screen, column + position - 1, row, key.Code, fore, back);
      ++position;
      if (position <= width && form.IsSeparator(position)) ++position;
    }
    // Typing at position 10 of a date gives 11, which comes back to 10, so the next digit
    // overwrites the last one. Neither end of a template is a separator, so the cursor cannot be
    // put on one here.
    position = std::clamp(position, 1, width);
  }
  // Every way out of the loop has set result, so this never tests the caller's old value.
  text = result == kEditCancelled ? entry : field;
  DrawField(ui, column, row, width, text);
  HideCursor(ui.Screen);
}

}  // namespace

const CharacterSet& NumericCharacters() {
  // Built on the first call and shared by all later ones.
  static const CharacterSet set = CharactersOf(" -.0123456789"_cp);
  return set;
}

const CharacterSet& TextCharacters() {
  static const CharacterSet set = [] {
    CharacterSet s;
    AddRange(s, 32, 38);
    AddRange(s, 40, 95);
    AddRange(s, 97, 122);
    // These are ä, ö, ü, Ä, Ö, Ü and ß in code page 437.
    for (int c : {132, 148, 129, 142, 153, 154, 225}) s.set(static_cast<size_t>(c));
    return s;
  }();
  return set;
}

// The characters of a file name besides digits and letters.
constexpr TextView kFileNameSymbols = "*-.:?\\_"_cp;

const CharacterSet& FileNameCharacters() {
  static const CharacterSet set = [] {
    CharacterSet s = CharactersOf(kFileNameSymbols);
    AddRange(s, '0', '9');
    AddRange(s, 'A', 'Z');
    AddRange(s, 'a', 'z');
    return s;
  }();
  return set;
}

void EditField(Ui& ui, int column, int row, int width, Text& text, EditResult& result, bool zeroIfEmpty, bool capitals,
               const CharacterSet& allowed) {
  if (row < 1 || row > kScreenRows || column < 1 || width < 1 || column + width > kScreenColumns + 1) return;
  ShowCursor(ui.Screen);
  const Text entry = text;
  Text field = FieldOfText(text, width);
  const uint8_t fore = ui.Colours.InputFore;
  const uint8_t back = ui.Colours.InputBack;
  // Turns the 1-based position into an index; the clamp at the end of each round keeps it inside
  // the field.
  const auto at = [&](int position) -> char& { return field[static_cast<size_t>(position - 1)]; };
  int position = 1;
  bool redraw = true;
  for (bool done = false; !done;) {
    if (redraw) DrawField(ui, column, row, width, field);
    redraw = false;
    const KeyPress key = NextKey(ui, column + position - 1, row);
    if (key.Extended || key.Code == kKeyBackspace || key.Code == kKeyEnter || key.Code == kKeyEsc) {
      redraw = true;
      if (!key.Extended) {
        switch (key.Code) {
          case kKeyEnter:
            result = kEditAccepted;
            done = true;
            break;
          case kKeyEsc:
            result = kEditCancelled;
            done = true;
            break;
          default:  // Backspace
            if (position > 1) {
              // Removes the character left of the cursor: at position 3 of "abcd" index 1 goes,
              // giving "acd" and a blank with the cursor at 2. The blank keeps the field at its
              // width.
              field.erase(static_cast<size_t>(position - 2), 1);
              field.push_back(' ');
              --position;
            }
            break;
        }
      } else if (key.Code >= ext::F1 && key.Code <= ext::F10) {
        // F3 gives 2 + 2 = 4. The edited text is kept, as with Enter.
        result = static_cast<EditResult>(kEditFunctionKey1 + (key.Code - ext::F1));
        done = true;
      } else {
        switch (key.Code) {
          case ext::Down:
            result = kEditAccepted;
            done = true;
            break;
          case ext::Up:
            result = kEditPrevious;
            done = true;
            break;
          case ext::ShiftF1:
            // Replaces the whole entry with "*" without asking the allowed set, so even a numeric
            // field can return it.
            field = PadRight("*"_cp, static_cast<size_t>(width));
            result = kEditAccepted;
            done = true;
            break;
          case ext::Left:
            --position;
            break;
          case ext::Right:
            ++position;
            break;
          case ext::Home:
            position = 1;
            break;
          case ext::End:
            position = 1;
            field = Text(static_cast<size_t>(width), ' ');
            break;
          case ext::Del:
            field.erase(static_cast<size_t>(position - 1), 1);
            field.push_back(' ');
            break;
          case ext::Ins:
            // Opens a blank at the cursor; the last character drops out so that the width holds.
            field.insert(static_cast<size_t>(position - 1), 1, ' ');
            field.pop_back();
            break;
          default:
            break;
        }
      }
    } else if (allowed.test(key.Code)) {
      uint8_t c = key.Code;
      // Comes after the test of the allowed set, so a set used with capitals must hold the small
      // letters too, as FileNameCharacters does.
      if (capitals && c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
      at(position) = static_cast<char>(c);
      PutCell(ui.Screen, column + position - 1, row, c, fore, back);
      ++position;
    }
    position = std::clamp(position, 1, width);
  }
  // A count of 1 makes "0" and a count of 0 the empty text.
  const Text edited = OnlyBlanks(field) ? Text(zeroIfEmpty ? 1 : 0, '0') : Text(TrimBlanks(field));
  text = result == kEditCancelled ? entry : edited;
  DrawField(ui, column, row, width, text);
  HideCursor(ui.Screen);
}

void EditText(Ui& ui, int column, int row, int width, Text& text, EditResult& result, bool numeric) {
  // The numeric flag picks both the character set and the "0" for an empty field.
  EditField(ui, column, row, width, text, result, numeric, false, numeric ? NumericCharacters() : TextCharacters());
}

void EditFileName(Ui& ui, int column, int row, int width, Text& text, EditResult& result) {
  EditField(ui, column, row, width, text, result, false, true, FileNameCharacters());
}

void EditDate(Ui& ui, int column, int row, Text& text, EditResult& result) {
  // Leaves before the cursor is shown, so there is nothing to undo.
  if (row < 1 || row > kScreenRows || column < 1 || column > 70) return;
  EditTemplate(ui, column, row, kDateTemplate, text, result);
}

void EditDuration(Ui& ui, int column, int row, Text& text, EditResult& result) {
  if (row < 1 || row > kScreenRows || column < 1 || column > 75) return;
  // Nothing is trimmed on this path: "  5:30:00" comes back with both leading blanks.
  EditTemplate(ui, column, row, kDurationTemplate, text, result);
}

}  // namespace vlx
