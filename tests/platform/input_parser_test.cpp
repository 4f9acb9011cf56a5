#include "platform/input_parser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace vlx {
namespace {

using K = MouseEventKind;

InputEvent Plain(uint8_t code) {
  InputEvent e;
  e.Code = code;
  return e;
}

InputEvent Ext(uint8_t code) {
  InputEvent e;
  e.Extended = true;
  e.Code = code;
  return e;
}

InputEvent Interrupt() {
  InputEvent e;
  e.IsInterrupt = true;
  return e;
}

InputEvent Mouse(MouseEventKind kind, uint8_t button, uint16_t column, uint16_t row) {
  InputEvent e;
  e.IsMouse = true;
  e.Mouse.Kind = kind;
  e.Mouse.Button = button;
  e.Mouse.Column = column;
  e.Mouse.Row = row;
  return e;
}

// One line per event, so that a failing case shows what came out.
std::string Describe(const std::vector<InputEvent>& events) {
  std::string s;
  for (const InputEvent& e : events) {
    if (!s.empty()) s += ' ';
    if (e.IsMouse) {
      static const char* const kKinds[] = {"press", "release", "move"};
      s += std::string(kKinds[static_cast<int>(e.Mouse.Kind)]);
      if (e.Mouse.Kind != K::Move) s += std::to_string(e.Mouse.Button);
      s += '@' + std::to_string(e.Mouse.Column) + ',' + std::to_string(e.Mouse.Row);
    } else if (e.IsInterrupt) {
      s += "^C";
    } else {
      s += (e.Extended ? "0+" : "") + std::to_string(e.Code);
    }
  }
  return s;
}

// Printable form of the input for failure messages.
std::string Visible(std::string_view bytes) {
  std::string s;
  for (unsigned char c : bytes) {
    if (c == 0x1B) {
      s += "ESC ";
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      snprintf(buf, sizeof buf, "\\x%02X ", c);
      s += buf;
    } else {
      s += static_cast<char>(c);
    }
  }
  return s;
}

struct Case {
  std::string Bytes;
  std::vector<InputEvent> Expected;
};

// Every case is a complete input: it must be used up whole, timed out or not.
void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(Visible(c.Bytes));
    for (bool timedOut : {false, true}) {
      const ParsedInput r = ParseInput(c.Bytes, timedOut);
      EXPECT_EQ(Describe(r.Events), Describe(c.Expected)) << "timed out " << timedOut;
      EXPECT_EQ(r.Consumed, c.Bytes.size()) << "timed out " << timedOut;
    }
  }
}

// The key sequences of the terminal families the program runs in.
const std::vector<Case>& XtermKeys() {
  static const std::vector<Case> cases = {
      {"\x1b[A", {Ext(ext::Up)}},
      {"\x1b[B", {Ext(ext::Down)}},
      {"\x1b[C", {Ext(ext::Right)}},
      {"\x1b[D", {Ext(ext::Left)}},
      {"\x1b[H", {Ext(ext::Home)}},
      {"\x1b[F", {Ext(ext::End)}},
      {"\x1bOA", {Ext(ext::Up)}},
      {"\x1bOB", {Ext(ext::Down)}},
      {"\x1bOC", {Ext(ext::Right)}},
      {"\x1bOD", {Ext(ext::Left)}},
      {"\x1bOH", {Ext(ext::Home)}},
      {"\x1bOF", {Ext(ext::End)}},
      {"\x1bOP", {Ext(ext::F1)}},
      {"\x1bOQ", {Ext(ext::F2)}},
      {"\x1bOR", {Ext(ext::F3)}},
      {"\x1bOS", {Ext(ext::F4)}},
      {"\x1b[15~", {Ext(ext::F5)}},
      {"\x1b[17~", {Ext(ext::F6)}},
      {"\x1b[18~", {Ext(ext::F7)}},
      {"\x1b[19~", {Ext(ext::F8)}},
      {"\x1b[20~", {Ext(ext::F9)}},
      {"\x1b[21~", {Ext(ext::F10)}},
      {"\x1b[2~", {Ext(ext::Ins)}},
      {"\x1b[3~", {Ext(ext::Del)}},
      {"\x1b[5~", {Ext(ext::PgUp)}},
      {"\x1b[6~", {Ext(ext::PgDn)}},
      {"\x1b[1;2P", {Ext(ext::ShiftF1)}},
      {"\x1bO1;2P", {Ext(ext::ShiftF1)}},
      {"\x1bO2P", {Ext(ext::ShiftF1)}},     // older xterm and konsole
      {"\x1b[11;2~", {Ext(ext::ShiftF1)}},  // xterm with VT220-style keys
      // Modifiers on cursor and editing keys do not change the key.
      {"\x1b[1;5A", {Ext(ext::Up)}},
      {"\x1b[1;2B", {Ext(ext::Down)}},
      {"\x1b[1;3C", {Ext(ext::Right)}},
      {"\x1b[1;6D", {Ext(ext::Left)}},
      {"\x1b[1;5H", {Ext(ext::Home)}},
      {"\x1b[1;2F", {Ext(ext::End)}},
      {"\x1b[5;5~", {Ext(ext::PgUp)}},
      {"\x1b[6;2~", {Ext(ext::PgDn)}},
      {"\x1b[3;5~", {Ext(ext::Del)}},
      {"\x1b[2;3~", {Ext(ext::Ins)}},
      // Other modified function keys have no meaning.
      {"\x1b[1;5P", {}},
      {"\x1b[1;2Q", {}},
      {"\x1b[15;2~", {}},
      {"\x1b[21;5~", {}},
      {"\x1bO5P", {}},
      {"\x1bO1;3S", {}},
      // Keypad in application mode.
      {"\x1bOM", {Plain(13)}},
      {"\x1bOk", {Plain('+')}},
      {"\x1bOp", {Plain('0')}},
      {"\x1bOy", {Plain('9')}},
  };
  return cases;
}

const std::vector<Case>& Vt220Keys() {
  static const std::vector<Case> cases = {
      {"\x1b[1~", {Ext(ext::Home)}},  // Find
      {"\x1b[4~", {Ext(ext::End)}},   // Select
      {"\x1b[2~", {Ext(ext::Ins)}},  {"\x1b[3~", {Ext(ext::Del)}},  {"\x1b[5~", {Ext(ext::PgUp)}},
      {"\x1b[6~", {Ext(ext::PgDn)}}, {"\x1b[11~", {Ext(ext::F1)}},  {"\x1b[12~", {Ext(ext::F2)}},
      {"\x1b[13~", {Ext(ext::F3)}},  {"\x1b[14~", {Ext(ext::F4)}},  {"\x1b[15~", {Ext(ext::F5)}},
      {"\x1b[17~", {Ext(ext::F6)}},  {"\x1b[21~", {Ext(ext::F10)}}, {"\x1b[23~", {Ext(ext::ShiftF1)}},
      {"\x1b[A", {Ext(ext::Up)}},    {"\x1bOD", {Ext(ext::Left)}},
  };
  return cases;
}

const std::vector<Case>& RxvtKeys() {
  static const std::vector<Case> cases = {
      {"\x1b[7~", {Ext(ext::Home)}},
      {"\x1b[8~", {Ext(ext::End)}},
      {"\x1b[11~", {Ext(ext::F1)}},
      {"\x1b[12~", {Ext(ext::F2)}},
      {"\x1b[13~", {Ext(ext::F3)}},
      {"\x1b[14~", {Ext(ext::F4)}},
      {"\x1b[23~", {Ext(ext::ShiftF1)}},
      {"\x1b[2~", {Ext(ext::Ins)}},
      {"\x1b[3~", {Ext(ext::Del)}},
      // Shift ($), Ctrl (^) and Ctrl+Shift (@) forms of the editing keys.
      {"\x1b[5$", {Ext(ext::PgUp)}},
      {"\x1b[6^", {Ext(ext::PgDn)}},
      {"\x1b[7@", {Ext(ext::Home)}},
      {"\x1b[8$", {Ext(ext::End)}},
      {"\x1b[3^", {Ext(ext::Del)}},
      // Shifted and controlled arrows.
      {"\x1b[a", {Ext(ext::Up)}},
      {"\x1b[b", {Ext(ext::Down)}},
      {"\x1b[c", {Ext(ext::Right)}},
      {"\x1b[d", {Ext(ext::Left)}},
      {"\x1bOa", {Ext(ext::Up)}},
      {"\x1bOd", {Ext(ext::Left)}},
      // Modified function keys have no meaning.
      {"\x1b[11^", {}},
      {"\x1b[23$", {}},
      {"\x1b[24@", {}},
  };
  return cases;
}

const std::vector<Case>& LinuxConsoleKeys() {
  static const std::vector<Case> cases = {
      {"\x1b[[A", {Ext(ext::F1)}},
      {"\x1b[[B", {Ext(ext::F2)}},
      {"\x1b[[C", {Ext(ext::F3)}},
      {"\x1b[[D", {Ext(ext::F4)}},
      {"\x1b[[E", {Ext(ext::F5)}},
      {"\x1b[17~", {Ext(ext::F6)}},
      {"\x1b[21~", {Ext(ext::F10)}},
      {"\x1b[25~", {Ext(ext::ShiftF1)}},
      {"\x1b[1~", {Ext(ext::Home)}},
      {"\x1b[4~", {Ext(ext::End)}},
      {"\x1b[2~", {Ext(ext::Ins)}},
      {"\x1b[3~", {Ext(ext::Del)}},
      {"\x1b[5~", {Ext(ext::PgUp)}},
      {"\x1b[6~", {Ext(ext::PgDn)}},
      {"\x1b[A", {Ext(ext::Up)}},
      {"\x1b[D", {Ext(ext::Left)}},
      {"\x1b[[F", {}},  // no key of the console
  };
  return cases;
}

// tmux passes keys on in xterm's form.
const std::vector<Case>& TmuxKeys() {
  static const std::vector<Case> cases = {
      {"\x1bOA", {Ext(ext::Up)}},   {"\x1b[B", {Ext(ext::Down)}},    {"\x1b[1~", {Ext(ext::Home)}},
      {"\x1b[4~", {Ext(ext::End)}}, {"\x1bOP", {Ext(ext::F1)}},      {"\x1b[1;2P", {Ext(ext::ShiftF1)}},
      {"\x1b[20~", {Ext(ext::F9)}}, {"\x1b[1;5D", {Ext(ext::Left)}},
  };
  return cases;
}

const std::vector<Case>& MouseReports() {
  static const std::vector<Case> cases = {
      // SGR: button code; column; row; M press or motion, m release.
      {"\x1b[<0;10;5M", {Mouse(K::Press, 1, 10, 5)}},
      {"\x1b[<0;10;5m", {Mouse(K::Release, 1, 10, 5)}},
      {"\x1b[<2;1;1M", {Mouse(K::Press, 2, 1, 1)}},
      {"\x1b[<2;3;4m", {Mouse(K::Release, 2, 3, 4)}},
      {"\x1b[<1;80;25M", {Mouse(K::Press, 3, 80, 25)}},
      {"\x1b[<32;11;5M", {Mouse(K::Move, 1, 11, 5)}},      // drag with the left
      {"\x1b[<34;12;6M", {Mouse(K::Move, 2, 12, 6)}},      // drag with the right
      {"\x1b[<35;40;12M", {Mouse(K::Move, 1, 40, 12)}},    // no button held
      {"\x1b[<4;7;8M", {Mouse(K::Press, 1, 7, 8)}},        // Shift+click
      {"\x1b[<16;7;8M", {Mouse(K::Press, 1, 7, 8)}},       // Ctrl+click
      {"\x1b[<0;200;99M", {Mouse(K::Press, 1, 200, 99)}},  // terminal cells, not screen cells
      {"\x1b[<0;0;0M", {Mouse(K::Press, 1, 1, 1)}},
      {"\x1b[<0;99999999;9M", {Mouse(K::Press, 1, 65535, 9)}},
      {"\x1b[<64;10;5M", {}},  // wheel
      {"\x1b[<65;10;5M", {}},
      {"\x1b[<128;10;5M", {}},  // extra buttons
      {"\x1b[<0;10M", {}},      // too few numbers
      {"\x1b[<0;10;5;1M", {}},
      {"\x1b[<0;10;5x", {}},
      // X10: ESC [ M and three bytes, each + 32; button 3 = released.
      {"\x1b[M *%", {Mouse(K::Press, 1, 10, 5)}},
      {"\x1b[M\"!!", {Mouse(K::Press, 2, 1, 1)}},
      {"\x1b[M!p9", {Mouse(K::Press, 3, 80, 25)}},
      {"\x1b[M#*%", {Mouse(K::Release, 1, 10, 5), Mouse(K::Release, 2, 10, 5), Mouse(K::Release, 3, 10, 5)}},
      {"\x1b[M@+%", {Mouse(K::Move, 1, 11, 5)}},
      {"\x1b[M`*%", {}},  // wheel
      {"\x1b[M \xff\xff", {Mouse(K::Press, 1, 223, 223)}},
      {"\x1b[M \x01\x01", {Mouse(K::Press, 1, 1, 1)}},
      // urxvt: button code + 32; column; row.
      {"\x1b[32;10;5M", {Mouse(K::Press, 1, 10, 5)}},
      {"\x1b[35;10;5M", {Mouse(K::Release, 1, 10, 5), Mouse(K::Release, 2, 10, 5), Mouse(K::Release, 3, 10, 5)}},
  };
  return cases;
}

std::vector<Case> AllSequences() {
  std::vector<Case> all;
  for (const auto* table :
       {&XtermKeys(), &Vt220Keys(), &RxvtKeys(), &LinuxConsoleKeys(), &TmuxKeys(), &MouseReports()}) {
    all.insert(all.end(), table->begin(), table->end());
  }
  return all;
}

TEST(InputParserTest, XtermKeys) { ExpectCases(XtermKeys()); }
TEST(InputParserTest, Vt220Keys) { ExpectCases(Vt220Keys()); }
TEST(InputParserTest, RxvtKeys) { ExpectCases(RxvtKeys()); }
TEST(InputParserTest, LinuxConsoleKeys) { ExpectCases(LinuxConsoleKeys()); }
TEST(InputParserTest, TmuxKeys) { ExpectCases(TmuxKeys()); }
TEST(InputParserTest, MouseReports) { ExpectCases(MouseReports()); }

TEST(InputParserTest, PlainBytes) {
  ExpectCases({
      {"a", {Plain('a')}},
      {"Z~ 9", {Plain('Z'), Plain('~'), Plain(' '), Plain('9')}},
      {"\r", {Plain(13)}},
      {"\n", {Plain(13)}},
      {"\t", {Plain(9)}},
      {"\x7f", {Plain(8)}},
      {"\x08", {Plain(8)}},
      {"\x01\x1d\x1f", {Plain(1), Plain(0x1d), Plain(0x1f)}},
      // Ctrl-C is no key but an interrupt of its own; Ctrl-Z, Ctrl-\ and
      // NUL are swallowed.
      {"x\x03y", {Plain('x'), Interrupt(), Plain('y')}},
      {"\x1a\x1c", {}},
      {std::string("a\0b", 3), {Plain('a'), Plain('b')}},
  });
}

TEST(InputParserTest, UnknownSequencesAreDropped) {
  ExpectCases({
      {"\x1b[Ix", {Plain('x')}},  // focus in
      {"\x1b[Ox", {Plain('x')}},  // focus out
      {"\x1b[200~ab\x1b[201~", {Plain('a'), Plain('b')}},
      {"\x1b[27;5;9~", {}},  // modifyOtherKeys
      {"\x1b[97;5u", {}},    // kitty keyboard
      {"\x1b[12;40R", {}},   // cursor position report
      {"\x1b[1;1R", {}},
      {"\x1b[?1;2c", {}},  // device attributes
      {"\x1b[>0;10;1c", {}},
      {"\x1b[?1;2$y", {}},   // mode report
      {"\x1b[Z", {}},        // back-tab
      {"\x1b[E\x1bOE", {}},  // keypad 5
      {"\x1b[99~\x1b[16~\x1b[22~", {}},
      {"\x1b[1;2;3;4;5;6;7;8;9;10A", {}},  // too many numbers
      {"\x1b[1:5A", {}},
      {"\x1bOZ", {}},
      // A foreign byte breaks a sequence off; it counts on its own.
      {"\x1b[1\ry", {Plain(13), Plain('y')}},
      {"\x1b[12\x1b[A", {Ext(ext::Up)}},
      {"\x1bO\x7f", {Plain(8)}},
  });
}

TEST(InputParserTest, EscapeAndAltKeys) {
  ExpectCases({
      {"\x1b\x1b[A", {Plain(27), Ext(ext::Up)}},
      {"\x1b\x1bOP", {Plain(27), Ext(ext::F1)}},
      {"\x1bx", {}},  // Alt+x
      {"\x1b\r", {}},
      {"\x1b\x7f", {}},
      {"\x1b\xc3\xa4z", {Plain('z')}},  // Alt+ä
      {"a\x1b"
       "bc",
       {Plain('a'), Plain('c')}},
  });
}

TEST(InputParserTest, LoneEscapeWaitsForTheTimeOut) {
  struct TimeOutCase {
    std::string Bytes;
    size_t ConsumedWaiting;  // before the time-out
    std::string WhileWaiting;
    std::string AfterTimeOut;  // all consumed
  };
  const std::vector<TimeOutCase> cases = {
      {"\x1b", 0, "", "27"},
      {"\x1b\x1b", 1, "27", "27 27"},
      {"\x1b\x1b\x1b", 2, "27 27", "27 27 27"},
      {"ab\x1b", 2, "97 98", "97 98 27"},
      {"\x1b[A\x1b", 3, "0+72", "0+72 27"},
      // An incomplete sequence is dropped once the time is up.
      {"\x1b[", 0, "", ""},
      {"\x1bO", 0, "", ""},
      {"\x1b[1;5", 0, "", ""},
      {"\x1b[[", 0, "", ""},
      {"\x1b[M ", 0, "", ""},
      {"\x1b[<0;10;5", 0, "", ""},
      {"x\x1b[2", 1, "120", "120"},
  };
  for (const TimeOutCase& c : cases) {
    SCOPED_TRACE(Visible(c.Bytes));
    ParsedInput r = ParseInput(c.Bytes, false);
    EXPECT_EQ(r.Consumed, c.ConsumedWaiting);
    EXPECT_EQ(Describe(r.Events), c.WhileWaiting);
    r = ParseInput(c.Bytes, true);
    EXPECT_EQ(r.Consumed, c.Bytes.size());
    EXPECT_EQ(Describe(r.Events), c.AfterTimeOut);
  }
}

// A sequence that arrives in pieces gives nothing until it is complete;
// once the time is up its pieces give nothing at all (but a lone ESC).
TEST(InputParserTest, EveryPrefixOfASequenceStaysPending) {
  for (const Case& c : AllSequences()) {
    for (size_t n = 1; n < c.Bytes.size(); ++n) {
      const std::string prefix = c.Bytes.substr(0, n);
      SCOPED_TRACE(Visible(prefix));
      ParsedInput r = ParseInput(prefix, false);
      EXPECT_EQ(r.Consumed, 0u);
      EXPECT_TRUE(r.Events.empty()) << Describe(r.Events);
      r = ParseInput(prefix, true);
      EXPECT_EQ(r.Consumed, prefix.size());
      EXPECT_EQ(Describe(r.Events), n == 1 ? "27" : "");
    }
  }
}

// All sequences in one read: each is parsed as on its own.
TEST(InputParserTest, SequencesInOneReadKeepTheirBoundaries) {
  std::string bytes;
  std::vector<InputEvent> expected;
  for (const Case& c : AllSequences()) {
    bytes += c.Bytes;
    bytes += 'k';
    expected.insert(expected.end(), c.Expected.begin(), c.Expected.end());
    expected.push_back(Plain('k'));
  }
  const ParsedInput r = ParseInput(bytes, false);
  EXPECT_EQ(r.Consumed, bytes.size());
  EXPECT_EQ(Describe(r.Events), Describe(expected));
}

TEST(InputParserTest, Utf8BecomesCodePage437) {
  ExpectCases({
      {"\xc3\xa4\xc3\xb6\xc3\xbc", {Plain(0x84), Plain(0x94), Plain(0x81)}},  // äöü
      {"\xc3\x84\xc3\x96\xc3\x9c", {Plain(0x8E), Plain(0x99), Plain(0x9A)}},  // ÄÖÜ
      {"\xc3\x9f", {Plain(0xE1)}},                                            // ß
      {"\xc3\xa9", {Plain(0x82)}},                                            // é
      {"\xc2\xa7", {}},  // § is the glyph of a control byte (0x15)
      {"a\xe2\x82\xac"
       "b",
       {Plain('a'), Plain('b')}},  // € has no glyph
      {"\xe4\xb8\xad", {}},        // neither has 中
      {"\xf0\x9f\x98\x80", {}},    // nor an emoji
      // Glyphs of control bytes must not act as keys: ← is ESC's glyph.
      {"\xe2\x86\x90\xe2\x98\xba\xe2\x99\xaa", {}},
  });
}

TEST(InputParserTest, InvalidUtf8IsDropped) {
  ExpectCases({
      {"\x80z", {Plain('z')}},  // stray continuation
      {"\xffz\xfe", {Plain('z')}},
      {"\xc0\x80z", {Plain('z')}},  // overlong
      {"\xe0\x80\x80z", {Plain('z')}},
      {"\xed\xa0\x80z", {Plain('z')}},      // surrogate
      {"\xf4\x90\x80\x80z", {Plain('z')}},  // beyond U+10FFFF
      {"\xc3z", {Plain('z')}},              // cut short
      {"\xe2\x82z", {Plain('z')}},
      {"\xc3\xc3\xa4", {Plain(0x84)}},  // a new lead restarts
      {"\xc3\x1b[A", {Ext(ext::Up)}},
  });
}

TEST(InputParserTest, IncompleteUtf8WaitsUntilTheTimeOut) {
  struct Utf8Case {
    std::string Bytes;
    size_t ConsumedWaiting;
    std::string AfterTimeOut;
  };
  const std::vector<Utf8Case> cases = {
      {"\xc3", 0, ""},
      {"\xe2\x82", 0, ""},
      {"\xf0\x9f\x98", 0, ""},
      {"x\xc3", 1, "120"},
      // A start that no character can have is not waited for.
      {"\xed\xa0", 2, ""},
      {"\xe0\x80", 2, ""},
      {"\xf0\x80", 2, ""},
      {"\xf4\x90", 2, ""},
      {"\xc1", 1, ""},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(Visible(c.Bytes));
    ParsedInput r = ParseInput(c.Bytes, false);
    EXPECT_EQ(r.Consumed, c.ConsumedWaiting);
    r = ParseInput(c.Bytes, true);
    EXPECT_EQ(r.Consumed, c.Bytes.size());
    EXPECT_EQ(Describe(r.Events), c.AfterTimeOut);
  }
}

// Feeds the bytes in the given pieces as the terminal backend does: the
// unconsumed rest stays in front of the next piece.
std::vector<InputEvent> FeedInPieces(const std::string& bytes, const std::vector<size_t>& cuts) {
  std::vector<InputEvent> events;
  std::string pending;
  size_t from = 0;
  std::vector<size_t> ends = cuts;
  ends.push_back(bytes.size());
  for (size_t end : ends) {
    pending += bytes.substr(from, end - from);
    from = end;
    const ParsedInput r = ParseInput(pending, false);
    events.insert(events.end(), r.Events.begin(), r.Events.end());
    pending.erase(0, r.Consumed);
  }
  EXPECT_EQ(pending, "") << "left pending";
  return events;
}

TEST(InputParserTest, SplitInputGivesTheSameEvents) {
  const std::string bytes =
      "Gr\xc3\xbc\xc3\x9f"
      "e \xe2\x82\xac\x1b[1;5A\x1b[<0;12;7M\x1b[<0;12;7m"
      "\x1b[M *%\x1b[[B\x1bO2P\x1b[23~\xf0\x9f\x98\x80\xc3\x84";
  const std::string whole = Describe(ParseInput(bytes, false).Events);
  ASSERT_EQ(whole,
            "71 114 129 225 101 32 0+72 press1@12,7 release1@12,7 press1@10,5 0+60 0+84 "
            "0+84 142");
  for (size_t cut = 1; cut < bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    EXPECT_EQ(Describe(FeedInPieces(bytes, {cut})), whole);
  }
  std::vector<size_t> everyByte;
  for (size_t cut = 1; cut < bytes.size(); ++cut) everyByte.push_back(cut);
  EXPECT_EQ(Describe(FeedInPieces(bytes, everyByte)), whole);
}

TEST(InputParserTest, OverlongSequenceIsNotWaitedFor) {
  // Parameters without end: waited for up to a limit, then dropped.
  const std::string shortRun = "\x1b[" + std::string(40, '1');
  EXPECT_EQ(ParseInput(shortRun, false).Consumed, 0u);
  for (std::string intro : {"\x1b[", "\x1bO", "\x1b[<"}) {
    const std::string longRun = intro + std::string(100, ';');
    SCOPED_TRACE(Visible(longRun.substr(0, 4)));
    const ParsedInput r = ParseInput(longRun, false);
    EXPECT_EQ(r.Consumed, longRun.size());
    EXPECT_TRUE(r.Events.empty());
  }
  // A long but complete sequence is dropped whole.
  const std::string complete = "\x1b[" + std::string(200, '9') + "~x";
  const ParsedInput r = ParseInput(complete, false);
  EXPECT_EQ(r.Consumed, complete.size());
  EXPECT_EQ(Describe(r.Events), "120");
}

bool IsKnownExtendedCode(uint8_t code) {
  return (code >= ext::F1 && code <= ext::F10) || code == ext::Home || code == ext::Up || code == ext::PgUp ||
         code == ext::Left || code == ext::Right || code == ext::End || code == ext::Down || code == ext::PgDn ||
         code == ext::Ins || code == ext::Del || code == ext::ShiftF1;
}

void ExpectSaneEvents(const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    if (e.IsMouse) {
      EXPECT_GE(e.Mouse.Column, 1);
      EXPECT_GE(e.Mouse.Row, 1);
      EXPECT_GE(e.Mouse.Button, 1);
      EXPECT_LE(e.Mouse.Button, 3);
    } else if (e.IsInterrupt) {
      EXPECT_FALSE(e.Extended);
    } else if (e.Extended) {
      EXPECT_TRUE(IsKnownExtendedCode(e.Code)) << int{e.Code};
    } else {
      EXPECT_NE(e.Code, 0);
      EXPECT_NE(e.Code, 3);
      EXPECT_NE(e.Code, 26);
      EXPECT_NE(e.Code, 28);
    }
  }
}

// Random bytes, with the bytes of sequences made frequent: never more
// consumed than given, nothing waited for beyond the sequence limit, and
// after the time-out everything is used up.
TEST(InputParserTest, RandomBytesAlwaysMakeProgress) {
  std::mt19937 random(1987);
  const std::string frequent = "\x1b[O<;0123456789MmP~$^@\xc3\xe2\xf0\x80\xbf";
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(random() % 40, '\0');
    for (char& b : bytes) {
      b = random() % 2 != 0 ? frequent[random() % frequent.size()] : static_cast<char>(random() % 256);
    }
    const ParsedInput waiting = ParseInput(bytes, false);
    ASSERT_LE(waiting.Consumed, bytes.size()) << Visible(bytes);
    ExpectSaneEvents(waiting.Events);
    const ParsedInput timedOut = ParseInput(bytes, true);
    ASSERT_EQ(timedOut.Consumed, bytes.size()) << Visible(bytes);
    ExpectSaneEvents(timedOut.Events);
    // What stays pending is one unfinished sequence at the end.
    const std::string rest = bytes.substr(waiting.Consumed);
    EXPECT_LE(rest.size(), 70u) << Visible(bytes);
    if (!rest.empty()) {
      const ParsedInput again = ParseInput(rest, false);
      EXPECT_EQ(again.Consumed, 0u) << Visible(bytes);
      EXPECT_TRUE(again.Events.empty()) << Visible(bytes);
    }
    if (HasFailure()) break;
  }
}

// A never-ending stream fed in random pieces: the pending rest stays small.
TEST(InputParserTest, RandomStreamKeepsThePendingRestSmall) {
  std::mt19937 random(4711);
  std::string pending;
  for (int round = 0; round < 5000; ++round) {
    const size_t n = random() % 16;
    for (size_t i = 0; i < n; ++i) pending += static_cast<char>(random() % 256);
    const ParsedInput r = ParseInput(pending, round % 50 == 49);
    ASSERT_LE(r.Consumed, pending.size());
    ExpectSaneEvents(r.Events);
    pending.erase(0, r.Consumed);
    ASSERT_LE(pending.size(), 70u) << Visible(pending);
  }
}

}  // namespace
}  // namespace vlx
