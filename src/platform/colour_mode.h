// How many colours the terminal shows, decided from what the environment
// and the terminfo database say about it. The decision itself reads
// nothing: the terminal backend gathers the answers and passes them in.
#pragma once

#include <string_view>

#include "platform/terminal_writer.h"

namespace vlx {

// What the terminfo database said about the terminal's name.
struct TerminfoAnswer {
  bool HasEntry = false;  // false: no entry for the name (or no terminfo to ask)
  int Colours = -1;       // the entry's colour count; -1 or 0: no colours
};

// The answers the decision is made from. An unset variable is empty, as is
// one set to the empty text: both say nothing.
struct ColourModeInputs {
  std::string_view Term;        // TERM
  std::string_view NoColour;    // NO_COLOR
  std::string_view ColourTerm;  // COLORTERM
  TerminfoAnswer Terminfo;      // the entry of TERM
};

// The colour mode, in this order:
// - NO_COLOR set (not empty), TERM unset, empty or "dumb": monochrome.
// - An entry with fewer than 8 colours (xterm-mono, vt100, linux-m, ...):
//   monochrome, whatever the name or COLORTERM say; the entry is what the
//   user chose, COLORTERM is often inherited from the emulator around it.
// - The Linux console (TERM linux...) with colours: bright foregrounds as bold.
// - An entry with 16 colours or more: all 16.
// - An entry with 8 colours: all 16 on a known modern terminal (by its name,
//   or COLORTERM set, truecolor or 24bit for instance), else bold for bright.
// - No entry: the name alone decides; a known modern terminal or COLORTERM
//   set gives all 16, a name that says monochrome ("-m", "-mono") or any
//   other name gives monochrome.
ColourMode DecideColourMode(const ColourModeInputs& inputs);

}  // namespace vlx
