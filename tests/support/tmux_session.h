// A program run in a real terminal: a tmux server of its own, with one
// pane whose keys are sent and whose text is read back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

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

class TmuxSession {
 public:
  TmuxSession() : socket_("vlx-smoke-" + std::to_string(::getpid()) + "-" + std::to_string(++sessions_)) {}
  ~TmuxSession() { Shell(Tmux() + " kill-server 2>/dev/null"); }
  std::string Tmux() const { return "tmux -L " + socket_; }
  // Runs the script in the folder, in a pane of 90 x 30 unless told
  // otherwise. Esc reaches the program at once, not after tmux's wait for a
  // following key.
  void Start(const std::string& folder, const std::string& script, int columns = 90, int rows = 30) {
    WriteFile(folder + "/session.sh", script);
    Shell(Tmux() + " -f /dev/null new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
          " -c '" + folder + "' 'sleep 0.2; sh ./session.sh'");
    Shell(Tmux() + " set -sg escape-time 0");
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
    std::string hex;
    for (const char c : "\x1b[<0;" + at + "M\x1b[<0;" + at + "m") {
      char byte[4];
      std::snprintf(byte, sizeof byte, " %02x", static_cast<unsigned char>(c));
      hex += byte;
    }
    Shell(Tmux() + " send-keys -t 0 -H" + hex);
  }
  // The pane's lines as captured, without their line ends.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : Capture(false)) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line.push_back(c);
      }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  }
  // Waits until the pane's text satisfies the condition, looking again
  // every 50 ms; false after the time-out.
  template <typename Condition>
  bool WaitUntil(Condition&& condition, int seconds = 15) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (condition(Capture(false))) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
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

 private:
  static inline int sessions_ = 0;
  std::string socket_;
};

inline constexpr char kQuitQuestion[] = "Wollen Sie das Programm wirklich verlassen ?";

// Leaves the program from its menu bar with Esc and "Ja"; the session's
// script echoes the exit status.
// The status line on the menu bar right after a reading, until the first
// key.
constexpr char kReadingDone[] = "USE-Datei eingelesen: ";

inline void QuitFromTheMenuBar(const TmuxSession& tmux) {
  tmux.SendKeys("Escape");
  ASSERT_TRUE(tmux.WaitFor(kQuitQuestion)) << tmux.Capture(false);
  tmux.SendKeys("j");
  ASSERT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Capture(false);
}

}  // namespace vlx::test
