// The one-line editors every typed value goes through: a fixed-width field
// in the input colours with a visible cursor, overwrite typing filtered by a
// set of allowed characters, and command keys that end the edit with a
// result code. EditText and EditFileName are free-text fields on EditField;
// EditDate and EditDuration are template fields with fixed separators.
#pragma once

#include <bitset>
#include <cstdint>

#include "base/text.h"
#include "ui/ui.h"

namespace vlx {

// How an edit ended.
using EditResult = int16_t;
constexpr EditResult kEditCancelled = 0;     // Esc, right click: the text as it was on entry
constexpr EditResult kEditAccepted = 1;      // Enter, Down, left click; Shift+F1 in EditField
constexpr EditResult kEditPrevious = -1;     // Up: the edited text
constexpr EditResult kEditFunctionKey1 = 2;  // F1..F10 give 2..11 (EditField only)
constexpr EditResult kEditFunctionKey10 = 11;

// The characters (code page 437 bytes) a field accepts.
using CharacterSet = std::bitset<256>;

// Blank, "-", ".", "0".."9".
const CharacterSet& NumericCharacters();
// Printable ASCII but the apostrophe, the backquote and "{|}~", and the
// German letters äöüÄÖÜß.
const CharacterSet& TextCharacters();
// "*", "-", ".", "0".."9", ":", "?", "A".."Z", "\", "_", "a".."z".
const CharacterSet& FileNameCharacters();

// The empty date (DD.MM.YYYY) and duration (HHH:MM:SS) fields.
constexpr TextView kEmptyDateField = "  .  .    "_cp;
constexpr TextView kEmptyDurationField = "   :  :  "_cp;

// The general editor. The field starts at column/row and is width
// characters wide (column + width <= 81); a field that does not fit leaves
// text and result untouched. The text is edited in place; on return it has
// no leading or trailing blanks, and a field left blank gives "0" with
// zeroIfEmpty, else the empty text. With capitals, typed "a".."z" become
// capitals.
void EditField(Ui& ui, int column, int row, int width, Text& text, EditResult& result, bool zeroIfEmpty, bool capitals,
               const CharacterSet& allowed);

// A number (numeric: an empty field gives "0") or a free text.
void EditText(Ui& ui, int column, int row, int width, Text& text, EditResult& result, bool numeric);

// A file name or mask, typed in capitals.
void EditFileName(Ui& ui, int column, int row, int width, Text& text, EditResult& result);

// A date DD.MM.YYYY in 10 columns (column 1..70). Only digits that can
// stand at a position are accepted; the text comes back in template form,
// blanks included, and the caller checks it.
void EditDate(Ui& ui, int column, int row, Text& text, EditResult& result);

// A duration HHH:MM:SS in 9 columns (column 1..75), as EditDate.
void EditDuration(Ui& ui, int column, int row, Text& text, EditResult& result);

}  // namespace vlx
