#include "platform/input_parser.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/utf8.h"

namespace vlx {
namespace {

constexpr uint8_t kEsc = 0x1B;

// A sequence that has not found its final byte after this many bytes is
// not a key: it is dropped instead of being waited for.
constexpr size_t kMaxSequenceLength = 64;

// Numbers in sequences are capped so that no byte stream can overflow them.
constexpr int kMaxNumber = 100000;

constexpr size_t kMaxParams = 8;

InputEvent Key(uint8_t code) {
  InputEvent e;
  e.Code = code;
  return e;
}

InputEvent ExtendedKey(uint8_t code) {
  InputEvent e;
  e.Extended = true;
  e.Code = code;
  return e;
}

bool IsParameterOrIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x3F; }
bool IsFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

uint8_t At(std::string_view in, size_t i) { return static_cast<uint8_t>(in[i]); }

// The parameters of a CSI or SS3 sequence: an optional private marker
// ('<', '=', '>', '?') followed by numbers separated by ';'.
struct Params {
  char Marker = 0;
  int Values[kMaxParams] = {};
  size_t Count = 0;   // fields given, empty ones included
  bool Valid = true;  // only digits and ';' after the marker

  int Value(size_t i) const { return i < Count && i < kMaxParams ? Values[i] : 0; }
};

Params ParseParams(std::string_view text) {
  Params p;
  size_t i = 0;
  if (!text.empty() && text[0] >= '<' && text[0] <= '?') {
    p.Marker = text[0];
    i = 1;
  }
  if (i == text.size()) return p;
  p.Count = 1;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (p.Count <= kMaxParams) {
        int& v = p.Values[p.Count - 1];
        v = std::min(v * 10 + (c - '0'), kMaxNumber);
      }
    } else if (c == ';') {
      ++p.Count;
    } else {
      p.Valid = false;
    }
  }
  if (p.Count > kMaxParams) p.Valid = false;
  return p;
}

// The modifier of a key sequence: "1;5A" and "1;2P" give it as the second
// number, old xterm's "ESC O 2 P" as the only one. 1 (or none) = unmodified.
int Modifier(const Params& p) {
  if (p.Count >= 2) return p.Value(1);
  if (p.Count == 1) return p.Value(0);
  return 1;
}

bool Unmodified(int modifier) { return modifier <= 1; }

constexpr int kShiftModifier = 2;

// Arrows, Home and End by their final byte (CSI, SS3; rxvt's lower-case
// shifted and controlled arrows too).
bool CursorKeyOfFinal(uint8_t final, uint8_t& code) {
  switch (final) {
    case 'A':
    case 'a':
      code = ext::Up;
      return true;
    case 'B':
    case 'b':
      code = ext::Down;
      return true;
    case 'C':
    case 'c':
      code = ext::Right;
      return true;
    case 'D':
    case 'd':
      code = ext::Left;
      return true;
    case 'H':
      code = ext::Home;
      return true;
    case 'F':
      code = ext::End;
      return true;
    default:
      return false;
  }
}

// The editing keys of "CSI n ~": VT220 (1 Find = Home, 4 Select = End),
// xterm, rxvt (7 Home, 8 End) and the Linux console.
bool EditingKeyOfNumber(int n, uint8_t& code) {
  switch (n) {
    case 1:
    case 7:
      code = ext::Home;
      return true;
    case 2:
      code = ext::Ins;
      return true;
    case 3:
      code = ext::Del;
      return true;
    case 4:
    case 8:
      code = ext::End;
      return true;
    case 5:
      code = ext::PgUp;
      return true;
    case 6:
      code = ext::PgDn;
      return true;
    default:
      return false;
  }
}

// F1..F10 of "CSI n ~" (11..15, 17..21).
bool FunctionKeyOfNumber(int n, uint8_t& code) {
  if (n >= 11 && n <= 15) {
    code = static_cast<uint8_t>(ext::F1 + (n - 11));
    return true;
  }
  if (n >= 17 && n <= 21) {
    code = static_cast<uint8_t>(ext::F6 + (n - 17));
    return true;
  }
  return false;
}

// Shift+F1 where it arrives as a function key of its own: 23 from rxvt
// (its Shift+F1 is F11), 25 from the Linux console (F13).
bool IsShiftF1Number(int n) { return n == 23 || n == 25; }

// F1..F4 of SS3 P..S (and CSI P..S with a modifier); Shift+F1 as
// modifier 2 on P; other modified function keys have no meaning.
void PushPfKey(uint8_t final, int modifier, std::vector<InputEvent>& events) {
  const uint8_t code = static_cast<uint8_t>(ext::F1 + (final - 'P'));
  if (Unmodified(modifier)) {
    events.push_back(ExtendedKey(code));
  } else if (final == 'P' && modifier == kShiftModifier) {
    events.push_back(ExtendedKey(ext::ShiftF1));
  }
}

// A terminal counts its cells in 16 bits.
uint16_t ClampCell(int value) { return static_cast<uint16_t>(std::clamp(value, 1, static_cast<int>(UINT16_MAX))); }

// A mouse report in the button code of the terminal mouse protocols: bits
// 0-1 the button (0 left, 1 middle, 2 right, 3 none), 32 motion, 64 wheel,
// 128 extra buttons; 4, 8 and 16 are modifier keys, which do not matter.
void PushMouse(int code, int x, int y, MouseEventKind kind, std::vector<InputEvent>& events) {
  if (code < 0 || (code & (64 | 128)) != 0) return;
  static constexpr uint8_t kButtonOfBits[4] = {1, 3, 2, 0};
  const uint8_t button = kButtonOfBits[code & 3];
  InputEvent e;
  e.IsMouse = true;
  e.Mouse.Column = ClampCell(x);
  e.Mouse.Row = ClampCell(y);
  if ((code & 32) != 0 && kind != MouseEventKind::Release) {
    e.Mouse.Kind = MouseEventKind::Move;
    e.Mouse.Button = button != 0 ? button : 1;
    events.push_back(e);
    return;
  }
  e.Mouse.Kind = kind;
  if (button != 0) {
    e.Mouse.Button = button;
    events.push_back(e);
    return;
  }
  // The legacy reports say only that "a button" went up: all of them are.
  e.Mouse.Kind = MouseEventKind::Release;
  for (uint8_t b = 1; b <= 3; ++b) {
    e.Mouse.Button = b;
    events.push_back(e);
  }
}

// Legacy reports (X10 bytes, urxvt numbers) mark a release as button 3.
MouseEventKind LegacyMouseKind(int code) { return (code & 3) == 3 ? MouseEventKind::Release : MouseEventKind::Press; }

void InterpretCsi(const Params& p, uint8_t final, std::vector<InputEvent>& events) {
  if (p.Marker == '<') {
    if ((final == 'M' || final == 'm') && p.Valid && p.Count == 3) {
      PushMouse(p.Value(0), p.Value(1), p.Value(2), final == 'm' ? MouseEventKind::Release : MouseEventKind::Press,
                events);
    }
    return;
  }
  if (p.Marker != 0 || !p.Valid) return;

  uint8_t code = 0;
  if (final == 'M') {
    // urxvt's mouse report: button code + 32; column; row.
    if (p.Count == 3) {
      const int b = p.Value(0) - 32;
      PushMouse(b, p.Value(1), p.Value(2), LegacyMouseKind(b), events);
    }
    return;
  }
  if (final >= 'a' && final <= 'd') {
    // rxvt's shifted arrows carry no parameters.
    if (p.Count == 0 && CursorKeyOfFinal(final, code)) events.push_back(ExtendedKey(code));
    return;
  }
  if (CursorKeyOfFinal(final, code)) {
    events.push_back(ExtendedKey(code));  // a modifier does not change the key
    return;
  }
  if (final >= 'P' && final <= 'S') {
    // With parameters, only a modifier makes it a key: "CSI 1;1R" is a
    // cursor position report, not F3.
    const int modifier = Modifier(p);
    if (p.Count == 0 || !Unmodified(modifier)) PushPfKey(final, modifier, events);
    return;
  }
  const int number = p.Value(0);
  const int modifier = p.Count >= 2 ? p.Value(1) : 1;
  if (final == '~') {
    if (EditingKeyOfNumber(number, code)) {
      events.push_back(ExtendedKey(code));
    } else if (FunctionKeyOfNumber(number, code)) {
      if (Unmodified(modifier)) {
        events.push_back(ExtendedKey(code));
      } else if (number == 11 && modifier == kShiftModifier) {
        events.push_back(ExtendedKey(ext::ShiftF1));
      }
    } else if (IsShiftF1Number(number) && Unmodified(modifier)) {
      events.push_back(ExtendedKey(ext::ShiftF1));
    }
    return;
  }
  if (final == '$' || final == '^' || final == '@') {
    // rxvt's Shift, Ctrl and Ctrl+Shift forms of the editing keys; its
    // modified function keys have no meaning here.
    if (p.Count == 1 && EditingKeyOfNumber(number, code)) {
      events.push_back(ExtendedKey(code));
    }
    return;
  }
  // Anything else (focus reports, position reports, back-tab, ...) is dropped.
}

void InterpretSs3(const Params& p, uint8_t final, std::vector<InputEvent>& events) {
  if (p.Marker != 0 || !p.Valid) return;
  uint8_t code = 0;
  if (CursorKeyOfFinal(final, code)) {
    events.push_back(ExtendedKey(code));
    return;
  }
  if (final >= 'P' && final <= 'S') {
    PushPfKey(final, Modifier(p), events);
    return;
  }
  if (p.Count != 0) return;
  // The numeric keypad in application mode.
  if (final == 'M') {
    events.push_back(Key(13));
  } else if (final >= 'j' && final <= 'y') {
    static constexpr char kKeypad[] = "*+,-./0123456789";
    events.push_back(Key(static_cast<uint8_t>(kKeypad[final - 'j'])));
  } else if (final == 'X') {
    events.push_back(Key('='));
  }
}

size_t ParseUtf8(std::string_view in, size_t pos, std::vector<InputEvent>& events) {
  const Utf8Char decoded = DecodeUtf8(in, pos);
  if (decoded.Status != Utf8Status::Complete) return decoded.Length;
  uint8_t byte = 0;
  // Only the upper half counts: a glyph of a control byte (an arrow, a
  // smiley) typed or pasted must not act as Esc, Enter or the like.
  if (Cp437FromCodePoint(decoded.CodePoint, byte) && byte >= 0x80) events.push_back(Key(byte));
  return decoded.Length;
}

size_t ParsePlain(uint8_t b, std::vector<InputEvent>& events) {
  switch (b) {
    case 0x03: {  // Ctrl-C
      InputEvent interrupt;
      interrupt.IsInterrupt = true;
      events.push_back(interrupt);
      break;
    }
    case 0x00:  // would read as the lead of an extended key
    case 0x1A:  // Ctrl-Z
    case 0x1C:  // Ctrl-\ .
      break;
    case 0x7F:
    case 0x08:
      events.push_back(Key(8));
      break;
    case 0x0A:
    case 0x0D:
      events.push_back(Key(13));
      break;
    default:
      events.push_back(Key(b));
      break;
  }
  return 1;
}

// Scans the parameter and intermediate bytes of a CSI or SS3 sequence from
// start. Returns the position of the final byte; or in.size() when the
// input ends first; or the position of a byte that cannot be part of the
// sequence. rxvt ends its shifted editing keys with '$' after the number.
size_t ScanSequence(std::string_view in, size_t start, bool dollarEnds) {
  size_t i = start;
  bool digitsOnly = true;
  for (; i < in.size(); ++i) {
    const uint8_t b = At(in, i);
    if (!IsParameterOrIntermediate(b)) break;
    if (b == '$' && dollarEnds && digitsOnly && i > start) break;
    if (b < '0' || b > '9') digitsOnly = false;
  }
  return i;
}

// A CSI or SS3 sequence whose introducer ends before start. The final byte
// decides; a sequence cut off by a foreign byte is dropped up to that byte.
size_t ParseSequence(std::string_view in, size_t pos, size_t start, bool csi, std::vector<InputEvent>& events) {
  const size_t end = ScanSequence(in, start, csi);
  if (end == in.size()) {
    if (end - pos > kMaxSequenceLength) return end - pos;
    return 0;
  }
  const uint8_t final = At(in, end);
  if (!IsFinal(final) && final != '$') return end - pos;
  const Params p = ParseParams(in.substr(start, end - start));
  if (csi) {
    InterpretCsi(p, final, events);
  } else {
    InterpretSs3(p, final, events);
  }
  return end + 1 - pos;
}

// ESC [ at pos.
size_t ParseCsi(std::string_view in, size_t pos, std::vector<InputEvent>& events) {
  const size_t start = pos + 2;
  if (start >= in.size()) return 0;
  const uint8_t first = At(in, start);
  if (first == '[') {
    // The Linux console's F1..F5: ESC [ [ A..E.
    if (start + 1 >= in.size()) return 0;
    const uint8_t key = At(in, start + 1);
    if (key >= 'A' && key <= 'E') {
      events.push_back(ExtendedKey(static_cast<uint8_t>(ext::F1 + (key - 'A'))));
    }
    return IsFinal(key) || IsParameterOrIntermediate(key) ? size_t{4} : size_t{3};
  }
  if (first == 'M') {
    // X10 mouse report: three bytes of button code and column and row,
    // each + 32.
    if (start + 3 >= in.size()) return 0;
    const int b = At(in, start + 1) - 32;
    PushMouse(b, At(in, start + 2) - 32, At(in, start + 3) - 32, LegacyMouseKind(b), events);
    return 6;
  }
  return ParseSequence(in, pos, start, true, events);
}

size_t ParseEscape(std::string_view in, size_t pos, std::vector<InputEvent>& events) {
  if (pos + 1 >= in.size()) return 0;
  const uint8_t next = At(in, pos + 1);
  if (next == kEsc) {
    // The first ESC cannot start a sequence: it is the Esc key. The second
    // one is looked at on its own.
    events.push_back(Key(27));
    return 1;
  }
  if (next == '[') return ParseCsi(in, pos, events);
  if (next == 'O') return ParseSequence(in, pos, pos + 2, false, events);
  if (next >= 0x80) {
    // Alt with a non-ASCII character: the whole character goes.
    std::vector<InputEvent> dropped;
    const size_t used = ParseUtf8(in, pos + 1, dropped);
    return used == 0 ? 0 : used + 1;
  }
  return 2;  // Alt+key has no meaning
}

}  // namespace

ParsedInput ParseInput(std::string_view pending, bool escapeTimedOut) {
  ParsedInput out;
  size_t pos = 0;
  while (pos < pending.size()) {
    const uint8_t b = At(pending, pos);
    size_t used = 0;
    if (b == kEsc) {
      used = ParseEscape(pending, pos, out.Events);
    } else if (b >= 0x80) {
      used = ParseUtf8(pending, pos, out.Events);
    } else {
      used = ParsePlain(b, out.Events);
    }
    if (used == 0) {
      // Incomplete up to the end of the input.
      if (!escapeTimedOut) break;
      if (b == kEsc && pos + 1 == pending.size()) out.Events.push_back(Key(27));
      pos = pending.size();
      break;
    }
    pos += used;
  }
  out.Consumed = pos;
  return out;
}

}  // namespace vlx
