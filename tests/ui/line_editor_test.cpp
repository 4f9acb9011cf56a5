/*
 * Runs the line editors on queued keys and mouse steps and checks the returned text, the result
 * code and the screen cells. The shorthands of the fixture put each field at column 10 of row 24,
 * so position p is column 10 + p - 1. An edit is either brought to its end by a command key or
 * broken off when the script runs out, which leaves field and cursor as they are in the middle of
 * it. Steps must be queued before the edit starts, and steps left over would go to the next one on
 * the same machine.
 */
#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/cp437.h"
#include "platform/scripted_platform.h"
#include "support/text_bytes.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace vlx {
namespace {

constexpr uint8_t kFore = 14;
constexpr uint8_t kBack = 5;
// 14 + 16 * 5 = 94, the attribute expected in every cell of an edited field.
constexpr uint8_t kInput = kFore + 16 * kBack;

class LineEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DetectMouse(ui);
    ui.Colours.InputFore = kFore;
    ui.Colours.InputBack = kBack;
  }

  // Screen columns count from 1 and the string from 0, hence the shift.
  std::string Cells(int column, int row, int width) const {
    return machine.RowText(row).substr(static_cast<size_t>(column - 1), static_cast<size_t>(width));
  }
  bool InInputColours(int column, int row, int width) const {
    for (int c = column; c < column + width; ++c) {
      if (machine.AttributeAt(c, row) != kInput) return false;
    }
    return true;
  }
  // Runs an edit until it waits for a key after the script has run out, to
  // look at the field and the cursor while the edit is still going on.
  void RunUntilItWaits(const std::function<void()>& edit) {
    // The exception comes out of the wait for a key, so the code that ends an edit has not run:
    // the cursor is still shown, and text and result are not final.
    EXPECT_THROW(edit(), ScriptExhausted);
    EXPECT_TRUE(machine.Screen().CursorVisible);
  }
  uint8_t CursorColumn() { return machine.Screen().CursorColumn; }
  uint8_t CursorRow() { return machine.Screen().CursorRow; }

  // Shorthands for the editors at column 10 of the status line.
  EditResult Text(vlx::Text& text, int width = 10, bool numeric = false) {
    // 99 is none of the results expected in these tests, so an editor that returned without
    // setting one would show. The parameter is written vlx::Text because the name of this method
    // hides the type inside the fixture.
    EditResult result = 99;
    EditText(ui, 10, 24, width, text, result, numeric);
    return result;
  }
  EditResult FileName(vlx::Text& text, int width = 12) {
    EditResult result = 99;
    EditFileName(ui, 10, 24, width, text, result);
    return result;
  }
  EditResult Date(vlx::Text& text) {
    EditResult result = 99;
    EditDate(ui, 10, 24, text, result);
    return result;
  }
  EditResult Duration(vlx::Text& text) {
    EditResult result = 99;
    EditDuration(ui, 10, 24, text, result);
    return result;
  }

  ScriptedPlatform machine;
  Ui ui{machine};
};

// --- the field on screen and the cursor

TEST_F(LineEditorTest, FieldIsDrawnInTheInputColoursWithTheCursorOnIt) {
  // The # signs in other colours reveal a write beyond the field. Hiding the cursor lets the check
  // in RunUntilItWaits prove that the editor itself turned it on.
  WriteAt(ui.Screen, 1, 24, 15, 4, vlx::Text(80, '#'));
  HideCursor(ui.Screen);
  vlx::Text text = "  Alpha"_cp;
  machine.ExtendedKey(ext::Right).ExtendedKey(ext::Right);
  RunUntilItWaits([&] { Text(text, 8); });
  // Leading blanks are gone, the rest filled to the width.
  EXPECT_EQ(Cells(10, 24, 8), "Alpha   ");
  EXPECT_TRUE(InInputColours(10, 24, 8));
  // Nothing beside the field is touched.
  EXPECT_EQ(Cells(9, 24, 1), "#");
  EXPECT_EQ(Cells(18, 24, 1), "#");
  EXPECT_EQ(machine.AttributeAt(9, 24), Attribute(15, 4));
  EXPECT_EQ(machine.AttributeAt(18, 24), Attribute(15, 4));
  EXPECT_EQ(CursorColumn(), 12);  // position 3
  EXPECT_EQ(CursorRow(), 24);
}

TEST_F(LineEditorTest, CursorIsHiddenAfterTheEditAndTheFinalTextDrawn) {
  vlx::Text text = "abc"_cp;
  // The blanks overwrite a and b and the x overwrites c, so the field reads "  x" until Enter
  // trims it. The last redraw has to show the trimmed text.
  machine.Type("  x").Key(kKeyEnter);
  EXPECT_EQ(Text(text, 6), kEditAccepted);
  EXPECT_EQ(text, "x"_cp);
  EXPECT_FALSE(machine.Screen().CursorVisible);
  EXPECT_EQ(Cells(10, 24, 6), "x     ");
  EXPECT_TRUE(InInputColours(10, 24, 6));
}

TEST_F(LineEditorTest, CursorStaysWithinTheField) {
  // The keys are wrapped in a function because all cases share one script: they must be queued
  // right before their own edit, not when the table is built.
  struct Case {
    const char* name;
    std::function<void()> keys;
    int position;
  };
  const Case cases[] = {
      {"left at the start", [&] { machine.ExtendedKey(ext::Left); }, 1},
      {"right past the end",
       [&] {
         for (int i = 0; i < 6; ++i) machine.ExtendedKey(ext::Right);
       },
       4},
      {"typing past the end", [&] { machine.Type("abcdef"); }, 4},
      {"home", [&] { machine.Type("ab").ExtendedKey(ext::Home); }, 1},
      {"typing", [&] { machine.Type("ab"); }, 3},
  };
  // Width 4 gives positions 1 to 4. After abcdef the cursor still stands on the last one, column
  // 10 + 4 - 1 = 13.
  for (const Case& c : cases) {
    vlx::Text text;
    c.keys();
    RunUntilItWaits([&] { Text(text, 4); });
    EXPECT_EQ(CursorColumn(), 10 + c.position - 1) << c.name;
  }
}

// --- fields that do not fit

TEST_F(LineEditorTest, FieldsThatDoNotFitReturnAtOnceUntouched) {
  struct Case {
    const char* name;
    std::function<void(vlx::Text&, EditResult&)> edit;
  };
  // A field needs a row from 1 to 25, a column of at least 1 and a width of at least 1. With a
  // width given it must also end by column 80: 77 with width 5 would reach 81.
  const Case cases[] = {
      {"row 0", [&](vlx::Text& t, EditResult& r) { EditText(ui, 1, 0, 5, t, r, false); }},
      {"row 26", [&](vlx::Text& t, EditResult& r) { EditText(ui, 1, 26, 5, t, r, false); }},
      {"column 0", [&](vlx::Text& t, EditResult& r) { EditText(ui, 0, 5, 5, t, r, true); }},
      {"width 0", [&](vlx::Text& t, EditResult& r) { EditFileName(ui, 5, 5, 0, t, r); }},
      {"past column 80", [&](vlx::Text& t, EditResult& r) { EditFileName(ui, 77, 5, 5, t, r); }},
      {"width 81", [&](vlx::Text& t, EditResult& r) { EditField(ui, 1, 5, 81, t, r, false, false, TextCharacters()); }},
      {"date row 26", [&](vlx::Text& t, EditResult& r) { EditDate(ui, 1, 26, t, r); }},
      {"date column 0", [&](vlx::Text& t, EditResult& r) { EditDate(ui, 0, 5, t, r); }},
      {"date column 71", [&](vlx::Text& t, EditResult& r) { EditDate(ui, 71, 5, t, r); }},
      {"duration row 0", [&](vlx::Text& t, EditResult& r) { EditDuration(ui, 1, 0, t, r); }},
      {"duration column 76", [&](vlx::Text& t, EditResult& r) { EditDuration(ui, 76, 5, t, r); }},
  };
  HideCursor(ui.Screen);
  const std::string screenBefore(machine.Screen().Cells.begin(), machine.Screen().Cells.end());
  for (const Case& c : cases) {
    // These two steps must still be waiting afterwards, which shows that the editor returned
    // before it read a key. The leading blank of the text would reveal a trim, and the 42 any
    // result that was set.
    machine.Type("1").Key(kKeyEnter);
    vlx::Text text = " 12"_cp;
    EditResult result = 42;
    c.edit(text, result);
    EXPECT_EQ(text, " 12"_cp) << c.name;
    EXPECT_EQ(result, 42) << c.name;
    EXPECT_EQ(machine.StepsLeft(), 2u) << c.name;
    EXPECT_FALSE(machine.Screen().CursorVisible) << c.name;
    EXPECT_EQ(std::string(machine.Screen().Cells.begin(), machine.Screen().Cells.end()), screenBefore) << c.name;
    while (machine.StepsLeft() > 0) machine.ReadKey();
  }
}

TEST_F(LineEditorTest, FieldsAtTheLimitsAreEdited) {
  struct Case {
    const char* name;
    std::function<void(vlx::Text&, EditResult&)> edit;
    int lastColumn, row;
  };
  const Case cases[] = {
      {"whole row", [&](vlx::Text& t, EditResult& r) { EditText(ui, 1, 1, 80, t, r, false); }, 80, 1},
      {"ending at 80", [&](vlx::Text& t, EditResult& r) { EditText(ui, 76, 25, 5, t, r, false); }, 80, 25},
      {"date at 70", [&](vlx::Text& t, EditResult& r) { EditDate(ui, 70, 25, t, r); }, 79, 25},
  };
  for (const Case& c : cases) {
    machine.Key('1').Key(kKeyEnter);
    vlx::Text text;
    EditResult result = 42;
    c.edit(text, result);
    EXPECT_EQ(result, kEditAccepted) << c.name;
    // Only the first character is compared, since the date editor returns the digit within its
    // template, "1 .  .    ".
    EXPECT_EQ(text.substr(0, 1), "1"_cp) << c.name;
    EXPECT_EQ(machine.AttributeAt(c.lastColumn, c.row), kInput) << c.name;
  }
}

// --- results

TEST_F(LineEditorTest, EnterAtOnceReturnsTheNumberUnchanged) {
  vlx::Text text = "1950"_cp;
  machine.Key(kKeyEnter);
  EXPECT_EQ(Text(text, 4, true), kEditAccepted);
  EXPECT_EQ(text, "1950"_cp);
  EXPECT_EQ(Cells(10, 24, 4), "1950");
}

TEST_F(LineEditorTest, CommandKeysEndTheEditWithTheirResult) {
  struct Case {
    bool extended;
    uint8_t code;
    EditResult result;
  };
  // Enter and Down both give 1 and Up gives -1. A function key gives its number plus one, so F9 is
  // 10, and F1 stays distinct from the 1 for an accepted text.
  const Case cases[] = {
      {false, kKeyEnter, 1}, {true, ext::Down, 1}, {true, ext::Up, -1}, {true, ext::F1, 2},
      {true, ext::F2, 3},    {true, ext::F5, 6},   {true, ext::F9, 10}, {true, ext::F10, 11},
  };
  for (const Case& c : cases) {
    vlx::Text text = "alt"_cp;
    machine.ExtendedKey(ext::End).Type(" neu ");
    if (c.extended) {
      machine.ExtendedKey(c.code);
    } else {
      machine.Key(c.code);
    }
    EXPECT_EQ(Text(text), c.result) << int(c.code);
    EXPECT_EQ(text, "neu"_cp) << int(c.code);  // the edited text, trimmed
    EXPECT_EQ(machine.StepsLeft(), 0u);
  }
}

TEST_F(LineEditorTest, EscPutsBackTheTextExactlyAsOnEntry) {
  // Each entry is one that the editor would alter if it returned its own field: outer blanks, no
  // text at all, more than the width of 8, and blanks alone.
  const TextView entries[] = {"  Leerzeichen vorn "_cp, ""_cp, "viel zu lang fuer das Feld"_cp, "   "_cp};
  for (const TextView entry : entries) {
    vlx::Text text = entry;
    // A number field, so that an emptied field would come back as "0".
    machine.Type("12").ExtendedKey(ext::Ins).Key(kKeyEsc);
    EXPECT_EQ(Text(text, 8, true), kEditCancelled) << entry;
    EXPECT_EQ(text, entry);
    // The field shows the text put back, within the field.
    EXPECT_EQ(Cells(10, 24, 8), test::Bytes(PadRight(CutText(entry, 8), 8))) << entry;
    // The long entry comes back in full, but the field shows only "viel zu ", its first 8
    // characters. Column 18 is the first one beyond the field and must stay blank.
    EXPECT_EQ(Cells(18, 24, 1), " ") << entry;
  }
}

TEST_F(LineEditorTest, EmptiedFieldGivesZeroOnlyForNumbers) {
  struct Case {
    const char* name;
    std::function<EditResult(vlx::Text&)> edit;
    TextView expected;
  };
  const Case cases[] = {
      {"number", [&](vlx::Text& t) { return Text(t, 6, true); }, "0"_cp},
      {"text", [&](vlx::Text& t) { return Text(t, 6, false); }, ""_cp},
      {"file name", [&](vlx::Text& t) { return FileName(t, 6); }, ""_cp},
  };
  for (const Case& c : cases) {
    vlx::Text text = "123"_cp;
    // The field is emptied in two ways: End wipes the 123 here, and further down three blanks are
    // typed. The check for an empty text therefore has to follow the trimming.
    machine.ExtendedKey(ext::End).Key(kKeyEnter);
    EXPECT_EQ(c.edit(text), kEditAccepted) << c.name;
    EXPECT_EQ(text, c.expected) << c.name;
    // Blanks only count as empty as well.
    text = ""_cp;
    machine.Type("   ").Key(kKeyEnter);
    c.edit(text);
    EXPECT_EQ(text, c.expected) << c.name;
  }
}

TEST_F(LineEditorTest, OuterBlanksAreRemovedInnerBlanksStay) {
  vlx::Text text;
  machine.Type("  a  b ").Key(kKeyEnter);
  EXPECT_EQ(Text(text, 10), kEditAccepted);
  EXPECT_EQ(text, "a  b"_cp);
}

TEST_F(LineEditorTest, ShiftF1FillsInTheMaskForEverything) {
  vlx::Text text = "VL.USE"_cp;
  // No Enter is queued: Shift-F1 accepts the field by itself. The mask replaces the whole content,
  // typed letters and the rest of VL.USE alike.
  machine.Type("ab").ExtendedKey(ext::ShiftF1);
  EXPECT_EQ(FileName(text), kEditAccepted);
  EXPECT_EQ(text, "*"_cp);
  EXPECT_EQ(Cells(10, 24, 12), "*           ");
}

TEST_F(LineEditorTest, ASemicolonIsTypedLikeAnyCharacterOnlyF1IsTheCommand) {
  // The semicolon has code 59, which is also the extended code of F1. The editor must tell the two
  // kinds of key apart before it looks at the code, or "a;b" would end at the semicolon with
  // result 2.
  vlx::Text text;
  machine.Type("a;b").Key(kKeyEnter);
  EXPECT_EQ(Text(text), kEditAccepted);
  EXPECT_EQ(text, "a;b"_cp);
  text = ""_cp;
  machine.Type(";").ExtendedKey(ext::F1);
  EXPECT_EQ(Text(text), 2);
  EXPECT_EQ(text, ";"_cp);
  // Where it is not allowed it is ignored and ends nothing.
  text = "7"_cp;
  machine.Type(";").Key(kKeyEnter);
  EXPECT_EQ(Text(text, 4, true), kEditAccepted);
  EXPECT_EQ(text, "7"_cp);
}

TEST_F(LineEditorTest, MouseButtonsAreEnterAndEscInEveryEditor) {
  struct Case {
    const char* name;
    std::function<EditResult(vlx::Text&)> edit;
    TextView entry;
    const char* typed;
    TextView accepted;
  };
  // Typing overwrites from position 1 on: 24 replaces the day of 01.01.2000, and 12 goes into the
  // two blanks of "  1:00:00" and makes 121 hours.
  const Case cases[] = {
      {"text", [&](vlx::Text& t) { return Text(t); }, "alt"_cp, "neu", "neu"_cp},
      {"file name", [&](vlx::Text& t) { return FileName(t); }, "A.B"_cp, "c.d", "C.D"_cp},
      {"date", [&](vlx::Text& t) { return Date(t); }, "01.01.2000"_cp, "24", "24.01.2000"_cp},
      {"duration", [&](vlx::Text& t) { return Duration(t); }, "  1:00:00"_cp, "12", "121:00:00"_cp},
  };
  for (const Case& c : cases) {
    vlx::Text text = c.entry;
    machine.Type(c.typed).MousePress(1, 40, 10).MouseRelease(1, 40, 10);
    EXPECT_EQ(c.edit(text), kEditAccepted) << c.name;
    EXPECT_EQ(text, c.accepted) << c.name;
    text = c.entry;
    machine.Type(c.typed).MousePress(2, 40, 10).MouseRelease(2, 40, 10);
    EXPECT_EQ(c.edit(text), kEditCancelled) << c.name;
    EXPECT_EQ(text, c.entry) << c.name;
  }
}

TEST_F(LineEditorTest, WithoutAMouseClicksDoNothing) {
  ScriptedPlatform m;
  m.SetMouseAvailable(false);
  Ui u{m};
  DetectMouse(u);
  // If the press were taken for Enter, the edit would end before the x and return an empty text.
  m.MousePress(1, 40, 10).Type("x").Key(kKeyEnter);
  vlx::Text text;
  EditResult result = 99;
  EditText(u, 1, 24, 5, text, result, false);
  EXPECT_EQ(result, kEditAccepted);
  EXPECT_EQ(text, "x"_cp);
}

// --- editing keys

TEST_F(LineEditorTest, EditingKeysChangeTheField) {
  struct Case {
    const char* name;
    TextView entry;
    std::function<void()> keys;
    const char* field;  // the field as shown while the edit goes on
    int position;
  };
  // The entries fill the field of width 3, so each shift loses a character or opens a gap. Ins at
  // 1 pushes C out; Backspace at 3 removes the B before the cursor, pulls C to the left and leaves
  // a blank at the end. After xyz the cursor is still on position 3, as it cannot go further, so
  // Backspace removes y and not z.
  const Case cases[] = {
      {"ins at 1 of a full field", "ABC"_cp, [&] { machine.ExtendedKey(ext::Ins); }, " AB", 1},
      {"then del removes the blank", "ABC"_cp, [&] { machine.ExtendedKey(ext::Ins).ExtendedKey(ext::Del); }, "AB ", 1},
      {"backspace at 1 changes nothing", "ABC"_cp, [&] { machine.Key(kKeyBackspace); }, "ABC", 1},
      {"backspace in the middle", "ABC"_cp,
       [&] { machine.ExtendedKey(ext::Right).ExtendedKey(ext::Right).Key(kKeyBackspace); }, "AC ", 2},
      {"backspace at the last position", "ABC"_cp, [&] { machine.Type("xyz").Key(kKeyBackspace); }, "xz ", 2},
      {"del at the end", "ABC"_cp,
       [&] { machine.ExtendedKey(ext::Right).ExtendedKey(ext::Right).ExtendedKey(ext::Del); }, "AB ", 3},
      {"typing overwrites", "ABC"_cp, [&] { machine.ExtendedKey(ext::Right).Type("x"); }, "AxC", 3},
      {"the last position is overwritten", "ABC"_cp, [&] { machine.Type("uvwxyz"); }, "uvz", 3},
      {"end empties the field", "ABC"_cp, [&] { machine.ExtendedKey(ext::Right).ExtendedKey(ext::End); }, "   ", 1},
      {"other extended keys do nothing", "ABC"_cp,
       [&] { machine.ExtendedKey(ext::PgDn).ExtendedKey(ext::PgUp).ExtendedKey(119); }, "ABC", 1},
  };
  for (const Case& c : cases) {
    vlx::Text text = c.entry;
    c.keys();
    RunUntilItWaits([&] { Text(text, 3); });
    EXPECT_EQ(Cells(10, 24, 3), c.field) << c.name;
    EXPECT_TRUE(InInputColours(10, 24, 3)) << c.name;
    EXPECT_EQ(CursorColumn(), 10 + c.position - 1) << c.name;
  }
}

// --- character sets

TEST_F(LineEditorTest, EachFieldKindAcceptsItsOwnCharacters) {
  struct Case {
    const char* name;
    std::function<EditResult(vlx::Text&)> edit;
    std::string typed;
    vlx::Text expected;
  };
  const vlx::Text umlauts = "äöüÄÖÜß"_cp;
  // A refused character does not move the cursor, so the accepted ones close up: the number case
  // loses just its last five, "+e,a'". The blank that starts the printable ASCII case is missing
  // from the result because Enter trims it. The widths leave room for all accepted characters; in
  // a full field they would overwrite the last position.
  const Case cases[] = {
      {"number", [&](vlx::Text& t) { return Text(t, 40, true); }, "-1.5 0123456789+e,a'", "-1.5 0123456789"_cp},
      {"text: printable ASCII", [&](vlx::Text& t) { return Text(t, 70); },
       " !\"#$%&()*+,-./0123456789:;<=>?@AZ[\\]^_az", "!\"#$%&()*+,-./0123456789:;<=>?@AZ[\\]^_az"_cp},
      {"text: refused ASCII", [&](vlx::Text& t) { return Text(t, 40); }, "a'`{|}~\x7f\t\x01z", "az"_cp},
      {"text: German letters", [&](vlx::Text& t) { return Text(t, 40); }, test::Bytes(umlauts + "éàÇ£"_cp), umlauts},
      {"file name", [&](vlx::Text& t) { return FileName(t, 40); }, "c:\\vl\\*.?_-09az" + test::Cp437Bytes("ä") + " /'#",
       "C:\\VL\\*.?_-09AZ"_cp},
      {"file name keeps typed capitals", [&](vlx::Text& t) { return FileName(t, 40); }, "VL.Use", "VL.USE"_cp},
  };
  for (const Case& c : cases) {
    vlx::Text text;
    machine.Type(c.typed).Key(kKeyEnter);
    EXPECT_EQ(c.edit(text), kEditAccepted) << c.name;
    EXPECT_EQ(text, c.expected) << c.name;
  }
}

TEST_F(LineEditorTest, FileNamesAreShownInCapitalsAsTheyAreTyped) {
  vlx::Text text = "alt.use"_cp;
  // Six characters go over an entry of seven, so one old character, the last e, survives for
  // comparison.
  machine.Type("vl.use");
  RunUntilItWaits([&] { FileName(text); });
  // The text on entry is shown as it was; typed letters turn to capitals.
  EXPECT_EQ(Cells(10, 24, 12), "VL.USEe     ");
  EXPECT_TRUE(InInputColours(10, 24, 12));
}

TEST_F(LineEditorTest, FieldWithoutCapitalsKeepsSmallLetters) {
  CharacterSet letters;
  for (int c = 'a'; c <= 'z'; ++c) letters.set(static_cast<size_t>(c));
  vlx::Text text;
  EditResult result = 99;
  machine.Type("abCd").Key(kKeyEnter);
  EditField(ui, 5, 3, 6, text, result, true, false, letters);
  EXPECT_EQ(result, kEditAccepted);
  EXPECT_EQ(text, "abd"_cp);
  machine.Type("ab").Key(kKeyEnter);
  // The set has no A or B, yet the letters are accepted and stored as capitals: the set is applied
  // to the letter as typed, before the conversion. The d is left from the edit above, whose text
  // is the entry here.
  EditField(ui, 5, 3, 6, text, result, true, true, letters);
  EXPECT_EQ(text, "ABd"_cp);
}

// --- date and duration templates

TEST_F(LineEditorTest, DateIsTypedIntoTheTemplateSkippingThePoints) {
  vlx::Text text;
  machine.Type("15");
  RunUntilItWaits([&] { Date(text); });
  EXPECT_EQ(Cells(10, 24, 10), "15.  .    ");
  EXPECT_TRUE(InInputColours(10, 24, 10));
  EXPECT_EQ(CursorColumn(), 13);  // position 4, past the point
  text = ""_cp;
  machine.Type("15031999").Key(kKeyEnter);
  EXPECT_EQ(Date(text), kEditAccepted);
  EXPECT_EQ(text, "15.03.1999"_cp);
  EXPECT_EQ(Cells(10, 24, 10), "15.03.1999");
  EXPECT_FALSE(machine.Screen().CursorVisible);
}

TEST_F(LineEditorTest, DateCursorJumpsOverBothPoints) {
  struct Case {
    const char* typed;
    int position;
  };
  // The points stand at 3 and 6, so the second digit takes the cursor from 2 to 4 and the fourth
  // from 5 to 7. A ninth digit finds it at 10, where it stays.
  const Case cases[] = {{"1", 2}, {"15", 4}, {"150", 5}, {"1503", 7}, {"15031999", 10}, {"150319995", 10}};
  for (const Case& c : cases) {
    vlx::Text text;
    machine.Type(c.typed);
    RunUntilItWaits([&] { Date(text); });
    EXPECT_EQ(CursorColumn(), 10 + c.position - 1) << c.typed;
  }
}

TEST_F(LineEditorTest, DateAcceptsAtEachPositionOnlyTheDigitsThatCanStandThere) {
  // Allowed characters per position; the points' positions are never edited.
  const char* allowed[] = {"0123", "0123456789", "", "01", "0123456789", "", "12", "09", "0123456789", "0123456789"};
  const std::string candidates = "0123456789 .a";
  for (int position = 1; position <= 10; ++position) {
    if (position == 3 || position == 6) continue;
    for (char c : candidates) {
      // Each candidate starts from an empty template, so that no earlier key can stand at the
      // position. Position 5 takes three steps: 2, 4, 5.
      vlx::Text text = "  .  .    "_cp;
      // Right skips the points, so it takes fewer steps to get there.
      for (int i = 1; i < position; ++i) {
        if (i != 3 && i != 6) machine.ExtendedKey(ext::Right);
      }
      machine.Key(static_cast<uint8_t>(c)).Key(kKeyEnter);
      // Enter accepts the date even with one digit or none: characters are judged one by one as
      // they are typed, not the finished date.
      EXPECT_EQ(Date(text), kEditAccepted);
      // The template already has a blank at the position, so a refused blank would look accepted.
      // The second condition rules that out, in line with the table, which lists no blank.
      const bool accepted = text[static_cast<size_t>(position - 1)] == c && c != ' ';
      EXPECT_EQ(accepted, std::string(allowed[position - 1]).find(c) != std::string::npos)
          << "position " << position << " character '" << c << "'";
    }
  }
}

TEST_F(LineEditorTest, DateRefusesAFourInTheDayAndAThreeInTheYear) {
  vlx::Text text;
  // The 4 is refused at position 1 and 15 makes the day. The 3 is refused as first digit of the
  // month, then 03 is taken. The 1 begins the year, the next 3 is refused at position 8, and 999
  // completes it.
  machine.Type("4153").Type("031").Type("3999").Key(kKeyEnter);
  EXPECT_EQ(Date(text), kEditAccepted);
  EXPECT_EQ(text, "15.03.1999"_cp);
}

TEST_F(LineEditorTest, DateOfTheWrongShapeStartsFromTheEmptyTemplate) {
  // Each entry has the wrong length or no points at positions 3 and 6; the digits alone do not
  // make it a date.
  const TextView wrong[] = {"1.3.1999"_cp, "15.03.19999"_cp, "15/03/1999"_cp, ""_cp, "15:03:1999"_cp};
  for (const TextView entry : wrong) {
    vlx::Text text = entry;
    // The broken-off run must leave the text alone, since the same variable is the entry of the
    // run with Esc below.
    RunUntilItWaits([&] { Date(text); });
    EXPECT_EQ(Cells(10, 24, 10), "  .  .    ") << entry;
    // Esc gives the wrong text back unchanged.
    machine.Type("01").Key(kKeyEsc);
    EXPECT_EQ(Date(text), kEditCancelled) << entry;
    EXPECT_EQ(text, entry);
  }
}

TEST_F(LineEditorTest, WellFormedDateIsEditedAsItIsBlanksIncluded) {
  // Length and points are right, so the blanks at 4 and 9 stay, although a typed blank would be
  // refused there. The 2 goes into the blank at position 2.
  vlx::Text text = "1 . 3.19 9"_cp;
  machine.ExtendedKey(ext::Right).Type("2").Key(kKeyEnter);
  EXPECT_EQ(Date(text), kEditAccepted);
  EXPECT_EQ(text, "12. 3.19 9"_cp);
}

TEST_F(LineEditorTest, TemplateKeys) {
  struct Case {
    const char* name;
    bool duration;
    TextView entry;
    std::function<void()> keys;
    const char* field;
    int position;
  };
  // The cursor never rests on a separator: positions 3 and 6 in a date, 4 and 7 in a duration.
  // Five steps right in a date end at 8 by way of 2, 4, 5 and 7, and two steps left from there
  // give 7 and 5. In a duration they pass 2, 3, 5 and 6 to 8, and three steps left give 6, 5 and
  // 3. F1, F10 and Shift-F1, which end a text edit, are ignored here.
  const Case cases[] = {
      {"right skips the point", false, "15.03.1999"_cp,
       [&] { machine.ExtendedKey(ext::Right).ExtendedKey(ext::Right); }, "15.03.1999", 4},
      {"left skips the point", false, "15.03.1999"_cp,
       [&] {
         for (int i = 0; i < 5; ++i) machine.ExtendedKey(ext::Right);
         machine.ExtendedKey(ext::Left).ExtendedKey(ext::Left);
       },
       "15.03.1999", 5},
      {"left back over the point", false, "15.03.1999"_cp,
       [&] { machine.ExtendedKey(ext::Right).ExtendedKey(ext::Right).ExtendedKey(ext::Left); }, "15.03.1999", 2},
      {"left at 1 stays", false, "15.03.1999"_cp, [&] { machine.ExtendedKey(ext::Left); }, "15.03.1999", 1},
      {"right stops at the end", false, "15.03.1999"_cp,
       [&] {
         for (int i = 0; i < 12; ++i) machine.ExtendedKey(ext::Right);
       },
       "15.03.1999", 10},
      {"home", false, "15.03.1999"_cp, [&] { machine.Type("12").ExtendedKey(ext::Home); }, "12.03.1999", 1},
      {"end empties", false, "15.03.1999"_cp, [&] { machine.Type("1").ExtendedKey(ext::End); }, "  .  .    ", 1},
      {"editing keys are ignored", false, "15.03.1999"_cp,
       [&] {
         machine.Type("2").Key(kKeyBackspace).ExtendedKey(ext::Del).ExtendedKey(ext::Ins);
         machine.ExtendedKey(ext::ShiftF1).ExtendedKey(ext::F1).ExtendedKey(ext::F10);
       },
       "25.03.1999", 2},
      {"duration right skips the colon", true, " 12:34:56"_cp,
       [&] {
         for (int i = 0; i < 3; ++i) machine.ExtendedKey(ext::Right);
       },
       " 12:34:56", 5},
      {"duration left skips the colon", true, " 12:34:56"_cp,
       [&] {
         for (int i = 0; i < 5; ++i) machine.ExtendedKey(ext::Right);
         for (int i = 0; i < 3; ++i) machine.ExtendedKey(ext::Left);
       },
       " 12:34:56", 3},
      {"duration end empties", true, " 12:34:56"_cp, [&] { machine.ExtendedKey(ext::End); }, "   :  :  ", 1},
      {"duration typing skips the colons", true, ""_cp, [&] { machine.Type("12345"); }, "123:45:  ", 8},
  };
  for (const Case& c : cases) {
    vlx::Text text = c.entry;
    c.keys();
    RunUntilItWaits([&] { c.duration ? Duration(text) : Date(text); });
    const int width = c.duration ? 9 : 10;
    EXPECT_EQ(Cells(10, 24, width), c.field) << c.name;
    EXPECT_TRUE(InInputColours(10, 24, width)) << c.name;
    EXPECT_EQ(CursorColumn(), 10 + c.position - 1) << c.name;
  }
}

TEST_F(LineEditorTest, TemplateCommandKeys) {
  struct Case {
    bool extended;
    uint8_t code;
    EditResult result;
    TextView text;
  };
  // The result codes are those of the text editor for the same keys. The first three keep the
  // typed day 24, while Esc returns the 15 of the entry and has to redraw the field with it.
  const Case cases[] = {
      {false, kKeyEnter, 1, "24.03.1999"_cp},
      {true, ext::Down, 1, "24.03.1999"_cp},
      {true, ext::Up, -1, "24.03.1999"_cp},
      {false, kKeyEsc, 0, "15.03.1999"_cp},
  };
  for (const Case& c : cases) {
    vlx::Text text = "15.03.1999"_cp;
    machine.Type("24");
    if (c.extended) {
      machine.ExtendedKey(c.code);
    } else {
      machine.Key(c.code);
    }
    EXPECT_EQ(Date(text), c.result) << int(c.code);
    EXPECT_EQ(text, c.text) << int(c.code);
    EXPECT_EQ(Cells(10, 24, 10), test::Bytes(c.text)) << int(c.code);
    EXPECT_FALSE(machine.Screen().CursorVisible);
  }
}

TEST_F(LineEditorTest, DurationAcceptsAtEachPositionOnlyWhatCanStandThere) {
  // Blanks are allowed at positions 1 and 2 alone, for hours of fewer than three digits. The first
  // digit of minutes and seconds ends at 5.
  const char* allowed[] = {" 0123456789", " 0123456789", "0123456789", "", "012345", "0123456789", "",
                           "012345",      "0123456789"};
  const std::string candidates = "0123456789 :a";
  for (int position = 1; position <= 9; ++position) {
    if (position == 4 || position == 7) continue;
    for (char c : candidates) {
      // The x is none of the candidates, so a match proves that the key was accepted, even for a
      // blank. That the x is still there after a refused key also shows that length and colons are
      // enough for an entry to be taken over.
      vlx::Text text = "xxx:xx:xx"_cp;
      for (int i = 1; i < position; ++i) {
        if (i != 4 && i != 7) machine.ExtendedKey(ext::Right);
      }
      machine.Key(static_cast<uint8_t>(c)).Key(kKeyEnter);
      EXPECT_EQ(Duration(text), kEditAccepted);
      const bool accepted = text[static_cast<size_t>(position - 1)] == c;
      EXPECT_EQ(accepted, std::string(allowed[position - 1]).find(c) != std::string::npos)
          << "position " << position << " character '" << c << "'";
    }
  }
}

TEST_F(LineEditorTest, DurationRefusesSixToNineAsFirstDigitOfMinutesAndSeconds) {
  vlx::Text text;
  // Two blanks and the 1 fill the hours, and the cursor lands on position 5. There 6 to 9 are
  // refused and 5 is taken, the 9 goes to position 6, and at position 8 the same four are refused
  // again before 00 fills the seconds.
  machine.Type("  1").Type("6789").Type("5").Type("9").Type("6789").Type("00").Key(kKeyEnter);
  EXPECT_EQ(Duration(text), kEditAccepted);
  EXPECT_EQ(text, "  1:59:00"_cp);
}

TEST_F(LineEditorTest, DurationAtColumn75IsStillEdited) {
  vlx::Text text = "  0:00:00"_cp;
  EditResult result = 99;
  // The 1 replaces the blank at position 1 and the blank at 2 stays, so the hours read "1 0": a
  // gap between the digits is neither closed nor refused.
  machine.Type("1").Key(kKeyEnter);
  EditDuration(ui, 75, 3, text, result);
  EXPECT_EQ(result, kEditAccepted);
  EXPECT_EQ(text, "1 0:00:00"_cp);
}

}  // namespace
}  // namespace vlx
