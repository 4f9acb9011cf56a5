#include "platform/terminal_platform.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/safe_file.h"
#include "base/text_file.h"
#include "platform/colour_mode.h"
#include "platform/input_parser.h"
#include "platform/terminfo_colours.h"

namespace vlx {
namespace {

constexpr int kThrottleMilliseconds = 40;

constexpr char kEnterSequence[] =
    "\x1b[?1049h"  // alternate screen
    "\x1b[?7l"     // no autowrap: the last cell of row 25 is safe
    "\x1b[?25l"    // cursor off while drawing
    "\x1b[0m\x1b[2J";
constexpr char kMouseOnSequence[] = "\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr char kRestoreSequence[] =
    "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?2026l"
    "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

// What a signal handler needs to put the terminal back. Signal handlers can
// reach nothing else, so this is the one piece of process-wide state.
struct TerminalRestore {
  volatile sig_atomic_t Active = 0;      // Saved holds the modes to put back
  volatile sig_atomic_t FullScreen = 0;  // the screen modes are set
  termios Saved{};
  int WakeRead = -1;
  int WakeWrite = -1;
  volatile sig_atomic_t Resized = 0;
  volatile sig_atomic_t Continued = 0;
};
TerminalRestore g_restore;

// Room to run the crash handler even when the stack itself overflowed.
alignas(16) char g_signalStack[64 * 1024];

// Everything for the terminal, waited on while it is busy.
void WriteToTerminal(std::string_view bytes) { WriteAll(STDOUT_FILENO, bytes, kWriteWaitAlways); }

// Async-signal-safe: puts the terminal back as it was found.
void RestoreTerminalNow() {
  if (g_restore.FullScreen) {
    g_restore.FullScreen = 0;
    WriteAll(STDOUT_FILENO, std::string_view(kRestoreSequence, sizeof kRestoreSequence - 1), kWriteNoWait);
  }
  if (g_restore.Active) {
    g_restore.Active = 0;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_restore.Saved);
  }
}

extern "C" void OnFatalSignal(int sig) {
  RestoreTerminalNow();
  // Scratch and temporary files go with the program, whatever ends it.
  RemoveOwnFilesNow();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void Wake() {
  if (g_restore.WakeWrite >= 0) {
    const char byte = 1;
    const ssize_t ignored = ::write(g_restore.WakeWrite, &byte, 1);
    (void)ignored;
  }
}

extern "C" void OnResize(int) {
  const int savedErrno = errno;
  g_restore.Resized = 1;
  Wake();
  errno = savedErrno;
}

extern "C" void OnContinue(int) {
  const int savedErrno = errno;
  g_restore.Continued = 1;
  Wake();
  errno = savedErrno;
}

void InstallSignalHandlers() {
  stack_t alternate{};
  alternate.ss_sp = g_signalStack;
  alternate.ss_size = sizeof g_signalStack;
  ::sigaltstack(&alternate, nullptr);
  struct sigaction fatal {};
  fatal.sa_handler = OnFatalSignal;
  sigemptyset(&fatal.sa_mask);
  fatal.sa_flags = SA_RESETHAND | SA_ONSTACK;
  // Every signal whose default ends the process.
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGUSR1,
                  SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ}) {
    ::sigaction(sig, &fatal, nullptr);
  }
  struct sigaction wake {};
  sigemptyset(&wake.sa_mask);
  wake.sa_flags = SA_RESTART;
  wake.sa_handler = OnResize;
  ::sigaction(SIGWINCH, &wake, nullptr);
  wake.sa_handler = OnContinue;
  ::sigaction(SIGCONT, &wake, nullptr);
  // Ctrl-Z and job control from outside never suspend the program with the
  // terminal in raw mode.
  ::signal(SIGTSTP, SIG_IGN);
  ::signal(SIGTTOU, SIG_IGN);
  ::signal(SIGTTIN, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
}

// Set by the stand-in SIGCONT handler while the program waits stopped.
volatile sig_atomic_t g_continuedFromWait = 0;

extern "C" void OnContinueFromWait(int) { g_continuedFromWait = 1; }

// Started in the background (`vlx &`), or sent there while stopped, the
// program must not touch the terminal: its modes, its screen and its keys
// belong to the shell and the job in the foreground. As long as another
// process group owns the terminal the program stops its own group with
// SIGTTIN, as a read in the background would, and looks again when it is
// continued (`fg`, or `bg` which stops it once more). SIGTTIN is otherwise
// ignored and may be blocked, so its default action is put in place for the
// stop. Returns false when the stop did not happen: the system never stops
// an orphaned process group, and nobody can bring such a group to the
// foreground. No terminal (or none that is this session's): true.
bool WaitForForeground() {
  for (;;) {
    const pid_t owner = ::tcgetpgrp(STDIN_FILENO);
    if (owner < 0 || owner == ::getpgrp()) return true;
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction continued {};
    continued.sa_handler = OnContinueFromWait;
    sigemptyset(&continued.sa_mask);
    struct sigaction previousStop {};
    struct sigaction previousContinued {};
    ::sigaction(SIGTTIN, &stop, &previousStop);
    ::sigaction(SIGCONT, &continued, &previousContinued);
    sigset_t both;
    sigset_t previousMask;
    sigemptyset(&both);
    sigaddset(&both, SIGTTIN);
    sigaddset(&both, SIGCONT);
    g_continuedFromWait = 0;
    ::sigprocmask(SIG_UNBLOCK, &both, &previousMask);
    // The stop takes effect before kill returns; the SIGCONT handler runs
    // when the group is continued.
    ::kill(0, SIGTTIN);
    ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);
    ::sigaction(SIGCONT, &previousContinued, nullptr);
    ::sigaction(SIGTTIN, &previousStop, nullptr);
    if (!g_continuedFromWait) return false;
  }
}

termios RawModes(const termios& saved) {
  termios raw = saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  // No ISIG: Ctrl-C, Ctrl-Break and Ctrl-Z arrive as bytes and end nothing.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool NameStartsWith(const char* term, const char* prefix) {
  return std::strncmp(term, prefix, std::strlen(prefix)) == 0;
}

// Bytes that draw the size message on a cleared terminal.
std::string SizeMessage(int columns, int rows) {
  std::string out = "\x1b[?2026l\x1b[0m\x1b[2J\x1b[?25l";
  const std::vector<std::string> lines = SizeMessageLines(columns, rows);
  for (size_t i = 0; i < lines.size(); ++i) out += "\x1b[" + std::to_string(i + 1) + ";1H" + lines[i];
  return out;
}

}  // namespace

ColourMode DetectColourMode() {
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? "" : value;
  };
  const char* term = variable("TERM");
  ColourModeInputs inputs;
  inputs.Term = term;
  inputs.NoColour = variable("NO_COLOR");
  inputs.ColourTerm = variable("COLORTERM");
  if (*term != '\0') inputs.Terminfo = AskTerminfo(term);
  return DecideColourMode(inputs);
}

bool TerminalPlatform::HasTerminal() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

TerminalPlatform::TerminalPlatform(const TerminalOptions& options)
    : colourMode_(DetectColourMode()), printer_(options.PrinterPath) {
  memory_.SetBudget(options.MemoryBudget.value_or(kDefaultMemoryBudget));
  // Nothing touches the terminal before the program has it to itself.
  if (!WaitForForeground()) {
    std::fputs("vlx: Das Terminal gehört einem anderen Prozess.\n", stderr);
    std::exit(1);
  }
  const char* term = std::getenv("TERM");
  // The Linux console and dumb terminals report no mouse.
  mouseAvailable_ = term != nullptr && !NameStartsWith(term, "linux") && std::strcmp(term, "dumb") != 0;
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) == 0) {
    g_restore.WakeRead = pipeFds[0];
    g_restore.WakeWrite = pipeFds[1];
  }
  // From the very start, Ctrl-C and Ctrl-Z end nothing and every way out
  // puts the terminal back; the full screen follows with the first drawing.
  if (::tcgetattr(STDIN_FILENO, &g_restore.Saved) == 0) {
    InstallSignalHandlers();
    g_restore.Active = 1;
    termios quiet = g_restore.Saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
}

TerminalPlatform::~TerminalPlatform() {
  LeaveFullScreen();
  if (!consoleBuffer_.empty()) {
    WriteToTerminal(consoleBuffer_);
    consoleBuffer_.clear();
  }
}

void TerminalPlatform::EnterFullScreen() {
  if (fullScreen_ || !g_restore.Active) return;
  fullScreen_ = true;
  SetFullScreenModes(TCSAFLUSH);
}

void TerminalPlatform::SetFullScreenModes(int when) {
  const termios raw = RawModes(g_restore.Saved);
  ::tcsetattr(STDIN_FILENO, when, &raw);
  g_restore.FullScreen = 1;
  std::string enter = kEnterSequence;
  if (mouseAvailable_) enter += kMouseOnSequence;
  WriteToTerminal(enter);
  shadow_.Valid = false;
  CheckSize();
}

void TerminalPlatform::LeaveFullScreen() {
  fullScreen_ = false;
  RestoreTerminalNow();
}

void TerminalPlatform::CheckSize() {
  winsize ws{};
  // Size unknown: the whole screen at the top left, drawn in hope.
  const bool known = ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col != 0;
  placement_ = known ? PlaceScreen(ws.ws_col, ws.ws_row) : ScreenPlacement{};
  if (!placement_.Fits) {
    WriteToTerminal(SizeMessage(ws.ws_col, ws.ws_row));
    shadow_.Valid = false;
    return;
  }
  // The way out of the message is gone with it.
  endRequested_ = false;
  bottomRowShown_ = placement_.BottomRowShown();
}

void TerminalPlatform::EndIfRequested() {
  if (!endRequested_) return;
  endRequested_ = false;
  throw ProgramEndRequested{};
}

void TerminalPlatform::HandleSignals() {
  if (g_restore.WakeRead >= 0) {
    char drain[64];
    while (::read(g_restore.WakeRead, drain, sizeof drain) > 0) {
    }
  }
  if (g_restore.Continued) {
    // Back after a stop from outside: whoever had the terminal meanwhile
    // may have changed its modes and its screen. Continued in the
    // background, the program waits for the foreground first.
    g_restore.Continued = 0;
    WaitForForeground();
    if (fullScreen_) {
      SetFullScreenModes(TCSANOW);
    }
  }
  if (g_restore.Resized) {
    g_restore.Resized = 0;
    if (fullScreen_) {
      // The screen is placed anew and drawn whole, margins cleared.
      shadow_.Valid = false;
      CheckSize();
    }
  }
}

void TerminalPlatform::Present() {
  EnterFullScreen();
  if (!fullScreen_) return;
  HandleSignals();
  lastPresent_ = std::chrono::steady_clock::now();
  if (!placement_.Fits) return;
  const std::string frame = RenderScreen(screen_, shadow_, colourMode_, placement_);
  if (!frame.empty()) WriteToTerminal(frame);
}

bool TerminalPlatform::PresentDue() {
  return std::chrono::steady_clock::now() - lastPresent_ >= std::chrono::milliseconds(kThrottleMilliseconds);
}

bool TerminalPlatform::Pump(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  EnterFullScreen();
  bool arrived = false;
  const bool rowsBefore = bottomRowShown_;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    const auto now = Clock::now();
    int wait = timeoutMs;
    if (timeoutMs > 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
      wait = left > 0 ? static_cast<int>(left) : 0;
    }
    // An incomplete escape sequence waits only a moment for its rest.
    if (!pending_.empty()) {
      const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - pendingSince_).count();
      const int escapeLeft = waited >= kEscapeWaitMilliseconds ? 0 : kEscapeWaitMilliseconds - static_cast<int>(waited);
      wait = wait < 0 ? escapeLeft : std::min(wait, escapeLeft);
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_restore.WakeRead, POLLIN, 0}};
    const int ready = ::poll(fds, g_restore.WakeRead >= 0 ? 2 : 1, wait);
    if ((ready < 0 && errno != EINTR) || (ready > 0 && (fds[0].revents & POLLNVAL))) {
      // The terminal cannot be waited on any more: nobody can answer.
      RestoreTerminalNow();
      RemoveOwnFilesNow();
      std::_Exit(1);
    }
    if (ready > 0 && (fds[1].revents & POLLIN)) {
      HandleSignals();
      if (placement_.Fits) Present();
    }
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      char buffer[4096];
      const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
        // The terminal is gone: nobody can answer any more.
        RestoreTerminalNow();
        RemoveOwnFilesNow();
        std::_Exit(1);
      }
      if (n > 0) {
        if (pending_.empty()) pendingSince_ = Clock::now();
        pending_.append(buffer, static_cast<size_t>(n));
      }
    }
    if (!pending_.empty()) {
      const bool timedOut = Clock::now() - pendingSince_ >= std::chrono::milliseconds(kEscapeWaitMilliseconds);
      const ParsedInput parsed = ParseInput(pending_, timedOut);
      pending_.erase(0, parsed.Consumed);
      if (parsed.Consumed > 0) pendingSince_ = Clock::now();
      for (const InputEvent& event : parsed.Events) {
        if (!placement_.Fits) {
          // Nobody can see what a key would do; only the way out the
          // message names works.
          if (event.IsInterrupt || (!event.IsMouse && !event.Extended && (event.Code == 'q' || event.Code == 'Q'))) {
            endRequested_ = true;
          }
          continue;
        }
        if (event.IsInterrupt) continue;
        if (event.IsMouse) {
          const std::optional<MouseEvent> onScreen = MouseOnScreen(event.Mouse, placement_);
          if (!onScreen) continue;
          mouse_.Apply(*onScreen);
        } else {
          if (event.Extended) keys_.push_back(0);
          keys_.push_back(event.Code);
        }
        arrived = true;
      }
    }
    // A resize that shows or hides the bottom row ends the wait as well:
    // what stands in one of the two places is for the program to move.
    if (arrived || endRequested_ || bottomRowShown_ != rowsBefore) return arrived;
    if (timeoutMs == 0) return false;
    if (timeoutMs > 0 && Clock::now() >= deadline) return false;
  }
}

bool TerminalPlatform::KeyPressed() {
  if (keys_.empty()) Pump(0);
  return !keys_.empty();
}

uint8_t TerminalPlatform::ReadKey() {
  while (keys_.empty()) {
    Present();
    EndIfRequested();
    Pump(-1);
    EndIfRequested();
  }
  const uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

void TerminalPlatform::WaitForInput() {
  if (!keys_.empty()) return;
  const bool rowsBefore = bottomRowShown_;
  Present();
  EndIfRequested();
  if (bottomRowShown_ != rowsBefore) return;
  Pump(-1);
  EndIfRequested();
}

LocalDateTime TerminalPlatform::Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  LocalDateTime now;
  now.Year = static_cast<uint16_t>(local.tm_year + 1900);
  now.Month = static_cast<uint8_t>(local.tm_mon + 1);
  now.Day = static_cast<uint8_t>(local.tm_mday);
  now.Hour = static_cast<uint8_t>(local.tm_hour);
  now.Minute = static_cast<uint8_t>(local.tm_min);
  now.Second = static_cast<uint8_t>(local.tm_sec);
  return now;
}

void TerminalPlatform::Delay(unsigned milliseconds) {
  Present();
  timespec ts{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

uint8_t TerminalPlatform::PrinterSend(uint8_t port, uint8_t byte) { return printer_.Send(port, byte); }

uint8_t TerminalPlatform::PrinterStatus(uint8_t port) { return printer_.Status(port); }

void TerminalPlatform::ConsoleWrite(TextView text, bool highIntensity) {
  const bool styled = highIntensity && ::isatty(STDOUT_FILENO);
  std::string out;
  if (styled) out += "\x1b[1m";
  out += Utf8OfCp437(text, true);
  if (styled) out += "\x1b[0m";
  if (fullScreen_) {
    consoleBuffer_ += out;
  } else {
    WriteToTerminal(out);
  }
}

void TerminalPlatform::EndProgram(int code) {
  LeaveFullScreen();
  if (!consoleBuffer_.empty()) {
    WriteToTerminal(consoleBuffer_);
    consoleBuffer_.clear();
  }
  printer_.Flush();
  RemoveOwnFilesNow();
  std::exit(code);
}

}  // namespace vlx
