/*
 * Picks the colour mode by a chain of early returns in which the first matching rule wins, so the
 * order of the tests is part of the result.
 */
#include "platform/colour_mode.h"

#include <array>

namespace vlx {
namespace {

// A text shorter than the prefix needs no check: substr stops at its end and the comparison fails.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool EndsWith(std::string_view text, std::string_view suffix) {
  // The size test must come first, since the unsigned subtraction would wrap and substr would
  // throw.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Terminals known to show the bright colours 90..97 themselves.
bool KnownModernTerminal(std::string_view term) {
  static constexpr std::array<std::string_view, 10> kPrefixes = {"xterm", "screen", "tmux", "rxvt",    "alacritty",
                                                                 "kitty", "foot",   "vte",  "konsole", "st-"};
  for (std::string_view prefix : kPrefixes) {
    if (StartsWith(term, prefix)) return true;
  }
  // Catches names outside the list, such as "putty-256color".
  return term.find("256color") != std::string_view::npos;
}

// terminfo names a monochrome variant of a terminal with "-m" or "-mono".
bool MonochromeName(std::string_view term) { return EndsWith(term, "-m") || EndsWith(term, "-mono"); }

bool LinuxConsole(std::string_view term) { return StartsWith(term, "linux"); }

}  // namespace

ColourMode DecideColourMode(const ColourModeInputs& inputs) {
  const std::string_view term = inputs.Term;
  if (!inputs.NoColour.empty() || term.empty() || term == "dumb") return ColourMode::Monochrome;
  const bool modern = KnownModernTerminal(term) || !inputs.ColourTerm.empty();
  if (inputs.Terminfo.HasEntry) {
    const int colours = inputs.Terminfo.Colours;
    if (colours < 8) return ColourMode::Monochrome;
    // Stands before the next test, or "linux-16color" with 16 colours would give Colours16.
    if (LinuxConsole(term)) return ColourMode::Colours8;
    if (colours >= 16 || modern) return ColourMode::Colours16;
    return ColourMode::Colours8;
  }
  // Must precede the use of modern: "xterm-mono" also matches the prefix "xterm".
  if (MonochromeName(term)) return ColourMode::Monochrome;
  if (LinuxConsole(term)) return ColourMode::Colours8;
  return modern ? ColourMode::Colours16 : ColourMode::Monochrome;
}

}  // namespace vlx
