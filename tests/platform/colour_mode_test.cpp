// The colour mode of the terminal: the decision from TERM, NO_COLOR,
// COLORTERM and the terminfo entry, the terminfo answers of this machine's
// database and the backend's gathering of them from the environment.
#include "platform/colour_mode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/terminal_platform.h"
#include "platform/terminfo_colours.h"

namespace vlx {
namespace {

constexpr TerminfoAnswer kNoEntry{false, -1};
constexpr TerminfoAnswer Entry(int colours) { return TerminfoAnswer{true, colours}; }

constexpr ColourMode k16 = ColourMode::Colours16;
constexpr ColourMode k8 = ColourMode::Colours8;
constexpr ColourMode kMono = ColourMode::Monochrome;

// Modes are compared by name, so that a failure says which mode came.
const char* Name(ColourMode mode) {
  switch (mode) {
    case ColourMode::Colours16:
      return "16 colours";
    case ColourMode::Colours8:
      return "8 colours, bright as bold";
    case ColourMode::Monochrome:
      return "monochrome";
  }
  return "?";
}

TEST(ColourModeTest, DecidesFromTheNameTheVariablesAndTheTerminfoEntry) {
  const struct {
    const char* Term;
    const char* NoColour;
    const char* ColourTerm;
    TerminfoAnswer Terminfo;
    ColourMode Expected;
  } cases[] = {
      // Entries that name 16 colours or more show all 16.
      {"xterm-256color", "", "", Entry(256), k16},
      {"tmux-256color", "", "", Entry(256), k16},
      {"someterm-16", "", "", Entry(16), k16},
      // Known modern terminals with an 8-colour entry show all 16 too.
      {"xterm", "", "", Entry(8), k16},
      {"screen", "", "", Entry(8), k16},
      {"rxvt-unicode", "", "", Entry(8), k16},
      {"konsole", "", "", Entry(8), k16},
      // Other 8-colour terminals show bright foregrounds as bold, unless
      // COLORTERM says the emulator around them is a modern one.
      {"ansi", "", "", Entry(8), k8},
      {"ansi", "", "truecolor", Entry(8), k16},
      {"ansi", "", "24bit", Entry(8), k16},
      // The Linux console always shows bright as bold.
      {"linux", "", "", Entry(8), k8},
      {"linux", "", "truecolor", Entry(8), k8},
      {"linux-16color", "", "", Entry(16), k8},
      {"linux", "", "", kNoEntry, k8},
      // An entry without colours is monochrome, whatever its name or COLORTERM.
      {"xterm-mono", "", "", Entry(-1), kMono},
      {"xterm-mono", "", "truecolor", Entry(-1), kMono},
      {"xterm-mono", "", "", Entry(0), kMono},
      {"vt100", "", "", Entry(-1), kMono},
      {"linux-m", "", "", Entry(-1), kMono},
      {"xterm-4colours", "", "", Entry(4), kMono},
      // No entry: the name decides.
      {"xterm-kitty", "", "", kNoEntry, k16},
      {"alacritty", "", "", kNoEntry, k16},
      {"foot-extra", "", "", kNoEntry, k16},
      {"st-256color", "", "", kNoEntry, k16},
      {"vt220", "", "", kNoEntry, kMono},
      {"vt220", "", "truecolor", kNoEntry, k16},
      {"xterm-mono", "", "", kNoEntry, kMono},
      {"xterm-mono", "", "truecolor", kNoEntry, kMono},
      {"linux-m", "", "", kNoEntry, kMono},
      // NO_COLOR set, no TERM or TERM=dumb: monochrome; an empty NO_COLOR says nothing.
      {"xterm-256color", "1", "truecolor", Entry(256), kMono},
      {"linux", "yes", "", Entry(8), kMono},
      {"xterm", "", "", Entry(8), k16},
      {"", "", "truecolor", kNoEntry, kMono},
      {"dumb", "", "truecolor", Entry(-1), kMono},
      {"dumb", "", "", kNoEntry, kMono},
  };
  for (const auto& c : cases) {
    ColourModeInputs inputs;
    inputs.Term = c.Term;
    inputs.NoColour = c.NoColour;
    inputs.ColourTerm = c.ColourTerm;
    inputs.Terminfo = c.Terminfo;
    EXPECT_STREQ(Name(DecideColourMode(inputs)), Name(c.Expected))
        << "TERM=" << c.Term << " NO_COLOR=" << c.NoColour << " COLORTERM=" << c.ColourTerm << " entry "
        << (c.Terminfo.HasEntry ? std::to_string(c.Terminfo.Colours) + " colours" : std::string("none"));
  }
}

// The tests below need the terminfo entries that every Debian system has
// (ncurses-base); without a terminfo library nothing can be asked.
bool TerminfoAvailable() { return AskTerminfo("xterm").HasEntry; }

TEST(ColourModeTest, TerminfoTellsAMissingEntryFromOneWithoutColours) {
  if (!TerminfoAvailable()) GTEST_SKIP() << "no terminfo library or no entry for xterm";
  const struct {
    const char* Term;
    bool HasEntry;
    bool Colours;  // false: the count is -1 or 0
    int Count;     // checked when Colours
  } cases[] = {
      {"xterm-256color", true, true, 256},
      {"linux", true, true, 8},
      {"xterm-mono", true, false, 0},
      {"vt100", true, false, 0},
      {"vlx-no-such-terminal", false, false, 0},
  };
  for (const auto& c : cases) {
    const TerminfoAnswer answer = AskTerminfo(c.Term);
    EXPECT_EQ(answer.HasEntry, c.HasEntry) << c.Term;
    if (c.Colours) {
      EXPECT_EQ(answer.Colours, c.Count) << c.Term;
    } else {
      EXPECT_LE(answer.Colours, 0) << c.Term;
    }
  }
}

// Sets environment variables for one test and puts them back afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value == nullptr) {
      ::unsetenv(name);
    } else {
      ::setenv(name, value, 1);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ColourModeTest, TheBackendAsksTheEnvironmentAndTerminfo) {
  if (!TerminfoAvailable()) GTEST_SKIP() << "no terminfo library or no entry for xterm";
  const struct {
    const char* Term;
    const char* NoColour;    // nullptr: unset
    const char* ColourTerm;  // nullptr: unset
    ColourMode Expected;
  } cases[] = {
      {"xterm-mono", nullptr, nullptr, kMono},
      {"xterm-mono", nullptr, "truecolor", kMono},
      {"xterm-256color", nullptr, nullptr, k16},
      {"xterm-256color", "1", nullptr, kMono},
      {"linux", nullptr, nullptr, k8},
      {"vlx-no-such-terminal", nullptr, "truecolor", k16},
      {"vlx-no-such-terminal", nullptr, nullptr, kMono},
  };
  for (const auto& c : cases) {
    ScopedVariable term("TERM", c.Term);
    ScopedVariable noColour("NO_COLOR", c.NoColour);
    ScopedVariable colourTerm("COLORTERM", c.ColourTerm);
    EXPECT_STREQ(Name(DetectColourMode()), Name(c.Expected))
        << "TERM=" << c.Term << " NO_COLOR=" << (c.NoColour ? c.NoColour : "(unset)")
        << " COLORTERM=" << (c.ColourTerm ? c.ColourTerm : "(unset)");
  }
}

}  // namespace
}  // namespace vlx
