// A program run in a real terminal: a tmux server of its own, with one
// pane whose keys are sent and whose text is read back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"
#include "support/text_lines.h"

namespace vlx::test {

// Runs a shell command and returns what it wrote to standard output.
inline std::string Shell(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

// Waits until the condition holds, looking again every 50 ms; false after
// the time-out.
template <typename Condition>
bool PollUntil(Condition&& condition, int seconds = 15) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

class TmuxSession {
 public:
  TmuxSession() : socket_("vlx-smoke-" + std::to_string(::getpid()) + "-" + std::to_string(++sessions_)) {}
  ~TmuxSession() { Shell(Tmux() + " kill-server 2>/dev/null"); }
  std::string Tmux() const { return "tmux -L " + socket_; }
  // Runs the script in the folder, in a pane of 90 x 30 unless told
  // otherwise. Esc reaches the program at once, not after tmux's wait for a
  // following key: the pane waits for a signal of the server (tmux
  // wait-for) that is given once the server has that setting.
  void Start(const std::string& folder, const std::string& script, int columns = 90, int rows = 30) {
    WriteFile(folder + "/session.sh", script);
    Shell(Tmux() + " -f /dev/null new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
          " -c '" + folder + "' 'tmux wait-for vlx-start; sh ./session.sh'");
    Shell(Tmux() + " set -sg escape-time 0 \\; wait-for -S vlx-start");
  }
  std::string Capture(bool escapes) const {
    return Shell(Tmux() + " capture-pane -p" + (escapes ? " -e" : "") + " -t 0");
  }
  std::string Format(const std::string& format) const {
    return Shell(Tmux() + " display-message -p -t 0 '" + format + "'");
  }
  void SendKeys(const std::string& keys) const { Shell(Tmux() + " send-keys -t 0 " + keys); }
  // A click of the left button at the terminal cell (from 1), as the
  // terminal reports it (SGR mouse mode): press and release.
  void Click(int column, int row) const {
    const std::string at = std::to_string(column) + ";" + std::to_string(row);
    const std::string press = "\x1b[<0;" + at + "M";
    const std::string release = "\x1b[<0;" + at + "m";
    std::string hex;
    for (const char c : press + release) {
      char byte[4];
      std::snprintf(byte, sizeof byte, " %02x", static_cast<unsigned char>(c));
      hex += byte;
    }
    Shell(Tmux() + " send-keys -t 0 -H" + hex);
  }
  // The pane's lines as captured, without their line ends.
  std::vector<std::string> Lines() const { return SplitLines(Capture(false)); }
  // Waits until the pane's text satisfies the condition; false after the
  // time-out.
  template <typename Condition>
  bool WaitUntil(Condition&& condition, int seconds = 15) const {
    return PollUntil([&] { return condition(Capture(false)); }, seconds);
  }
  // Waits until the pane shows the text.
  bool WaitFor(const std::string& text, int seconds = 15) const {
    return WaitUntil([&text](const std::string& pane) { return pane.find(text) != std::string::npos; }, seconds);
  }
  // Waits until the pane no longer shows the text.
  bool WaitForGone(const std::string& text, int seconds = 15) const {
    return WaitUntil([&text](const std::string& pane) { return pane.find(text) == std::string::npos; }, seconds);
  }
  // Waits until the pane shows something else than before.
  bool WaitForChange(const std::string& before, int seconds = 15) const {
    return WaitUntil([&before](const std::string& pane) { return pane != before; }, seconds);
  }
  // Waits until the pane shows something else than before and is drawn
  // whole: two looks one after the other see the same.
  bool WaitForNewScreen(const std::string& before, int seconds = 15) const {
    std::string last = before;
    return WaitUntil(
        [&](const std::string& pane) {
          const bool settled = pane != before && pane == last;
          last = pane;
          return settled;
        },
        seconds);
  }

 private:
  static inline int sessions_ = 0;
  std::string socket_;
};

inline constexpr char kQuitQuestion[] = "Wollen Sie das Programm wirklich verlassen ?";
// The status line on the menu bar right after a reading, until the first
// key.
inline constexpr char kReadingDone[] = "USE-Datei eingelesen: ";
inline constexpr char kMenuBar[] = " Mailboxen  Download  Upload  Feiertage  Konfiguration  Ausgabegerät  Ende";

// The script of a session that runs the program with the parameters in an
// xterm, then shows its exit status ("EXIT=0") and keeps the pane open.
inline std::string ProgramScript(const std::string& parameters = "") {
  return "TERM=xterm-256color " VLX_BINARY + parameters + "\necho EXIT=$?\nsleep 60\n";
}

// Copies the demo files (configuration, log, holidays) into the working
// folder.
inline void CopyDemoFiles() {
  for (const char* name : {"VLX.CFG", "VL.USE", "VLXFEIER.CFG"}) {
    std::filesystem::copy_file(std::string(VLX_SOURCE_DIR) + "/examples/demo/" + name, name);
  }
}

// Starts the program with the parameters in a pane of the size given and
// reads the log, up to the menu bar.
inline void StartOnTheMenuBar(TmuxSession& tmux, const std::string& folder, const std::string& parameters = "",
                              int columns = 90, int rows = 30) {
  tmux.Start(folder, ProgramScript(parameters), columns, rows);
  ASSERT_TRUE(tmux.WaitFor("Dateiname = VL.USE")) << tmux.Capture(false);
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitFor(kReadingDone)) << tmux.Capture(false);
  ASSERT_TRUE(tmux.WaitFor(kMenuBar)) << tmux.Capture(false);
}

// Leaves the program from its menu bar with Esc and "Ja"; the session's
// script echoes the exit status.
inline void QuitFromTheMenuBar(const TmuxSession& tmux) {
  tmux.SendKeys("Escape");
  ASSERT_TRUE(tmux.WaitFor(kQuitQuestion)) << tmux.Capture(false);
  tmux.SendKeys("j");
  ASSERT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Capture(false);
}

}  // namespace vlx::test
