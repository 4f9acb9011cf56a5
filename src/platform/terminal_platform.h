// The machine on a real Unix terminal: waits, stopped, while its job is in
// the background, then owns the tty (raw mode, alternate screen, autowrap
// off, mouse reporting), draws the text screen through the terminal writer,
// parses keys and mouse reports, and puts every terminal mode back on every
// way out, signals included.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "base/terminal_options.h"
#include "platform/platform.h"
#include "platform/printer_device.h"
#include "platform/screen_placement.h"
#include "platform/terminal_writer.h"

namespace vlx {

// How the terminal shows colours: TERM, NO_COLOR, COLORTERM and the
// terminfo entry of TERM, decided by DecideColourMode.
ColourMode DetectColourMode();

class TerminalPlatform : public Platform {
 public:
  explicit TerminalPlatform(const TerminalOptions& options);
  ~TerminalPlatform() override;
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  // False when standard input and output are not a terminal.
  static bool HasTerminal();

  bool IsMonochrome() override { return colourMode_ == ColourMode::Monochrome; }
  void Present() override;
  bool PresentDue() override;
  bool KeyPressed() override;
  uint8_t ReadKey() override;
  void WaitForInput() override;
  bool MouseAvailable() override { return mouseAvailable_; }
  LocalDateTime Now() override;
  void Delay(unsigned milliseconds) override;
  uint8_t PrinterSend(uint8_t port, uint8_t byte) override;
  uint8_t PrinterStatus(uint8_t port) override;
  PrinterJobStart PrinterBeginJob(uint8_t port) override { return printer_.BeginJob(port); }
  PrinterJobEnd PrinterEndJob(uint8_t port, bool cancelled) override { return printer_.EndJob(port, cancelled); }
  void ConsoleWrite(TextView text, bool highIntensity) override;

 protected:
  void EndProgram(int code) override;

 private:
  void EnterFullScreen();
  void LeaveFullScreen();
  // Raw modes (set as tcsetattr's `when` says), alternate screen, mouse
  // reports; the next frame is drawn whole.
  void SetFullScreenModes(int when);
  // Reads what the terminal sent, waiting at most timeoutMs (-1: until
  // something arrives). Returns true when a key or mouse event arrived.
  bool Pump(int timeoutMs);
  void HandleSignals();
  // Places the screen in the terminal as its size now allows; draws the
  // size message when it is too small.
  void CheckSize();
  // Throws ProgramEndRequested when the user asked for the end meanwhile.
  void EndIfRequested();

  ColourMode colourMode_;
  bool mouseAvailable_;
  bool fullScreen_ = false;
  ScreenPlacement placement_;
  // q or Ctrl-C came while the size message showed.
  bool endRequested_ = false;
  TerminalShadow shadow_;
  std::string pending_;
  std::chrono::steady_clock::time_point pendingSince_{};
  std::deque<uint8_t> keys_;
  std::string consoleBuffer_;
  PrinterDevice printer_;
  std::chrono::steady_clock::time_point lastPresent_{};
};

}  // namespace vlx
