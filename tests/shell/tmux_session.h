// A program run in a real terminal: a tmux server of its own, with one
// pane whose keys are sent and whose text is read back.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <gtest/gtest.h>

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
  // Runs the script in the folder, in a pane of 90 x 30. Esc reaches the
  // program at once, not after tmux's wait for a following key.
  void Start(const std::string& folder, const std::string& script) {
    WriteFile(folder + "/session.sh", script);
    Shell(Tmux() + " -f /dev/null new-session -d -x 90 -y 30 -c '" + folder + "' 'sleep 0.2; sh ./session.sh'");
    Shell(Tmux() + " set -sg escape-time 0");
  }
  std::string Capture(bool escapes) const {
    return Shell(Tmux() + " capture-pane -p" + (escapes ? " -e" : "") + " -t 0");
  }
  std::string Format(const std::string& format) const {
    return Shell(Tmux() + " display-message -p -t 0 '" + format + "'");
  }
  void SendKeys(const std::string& keys) const { Shell(Tmux() + " send-keys -t 0 " + keys); }
  // Waits until the pane shows the text; false after the time-out.
  bool WaitFor(const std::string& text, int seconds = 15) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (Capture(false).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  static inline int sessions_ = 0;
  std::string socket_;
};

inline constexpr char kQuitQuestion[] = "Wollen Sie das Programm wirklich verlassen ?";

// Leaves the program from its menu bar with Esc and "Ja"; the session's
// script echoes the exit status.
inline void QuitFromTheMenuBar(const TmuxSession& tmux) {
  tmux.SendKeys("Escape");
  ASSERT_TRUE(tmux.WaitFor(kQuitQuestion)) << tmux.Capture(false);
  tmux.SendKeys("j");
  ASSERT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Capture(false);
}

}  // namespace vlx::test
