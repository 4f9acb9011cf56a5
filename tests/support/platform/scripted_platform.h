// A machine for tests: keys and mouse events come from a script, the clock
// is virtual (delays cost no time), the screen can be read back, the
// printer port records what it accepts and answers with programmed status
// bytes, the memory budget is settable and console output is captured.
// A program that waits for input after the script has run out ends the
// test with ScriptExhausted instead of hanging.
//
// It is test support (the library vlx_scripted_platform): the tests, the
// benchmarks and the fuzz targets link it, the program does not. Its path
// from tests/support/ reads like that of the machine it stands in for.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vlx {

// Thrown by Exit(): ends a scripted run with the program's exit code.
struct ProgramExit {
  int Code;
};

struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScriptedPlatform : public Platform {
 public:
  ScriptedPlatform();

  // --- building the script (in the order the user acts)
  ScriptedPlatform& Type(std::string_view cp437Keys);  // plain keys
  ScriptedPlatform& Key(uint8_t code);                 // one plain key
  ScriptedPlatform& ExtendedKey(uint8_t code);         // 0, code
  ScriptedPlatform& MousePress(uint8_t button, uint16_t column, uint16_t row);
  ScriptedPlatform& MouseRelease(uint8_t button, uint16_t column, uint16_t row);
  ScriptedPlatform& MouseMoveTo(uint16_t column, uint16_t row);
  // Lets time pass before the next scripted step.
  ScriptedPlatform& Pass(uint32_t seconds);
  // The user ends the program through the machine at the next wait for
  // input, as q does while the terminal is too small.
  ScriptedPlatform& RequestEnd();
  // The display is resized here: row 25 is shown or not from this point of
  // the script on. A wait for input that meets the change ends with it, as
  // the terminal's does.
  ScriptedPlatform& ResizeShowingBottomRow(bool shown);
  size_t StepsLeft() const { return script_.size(); }

  // --- settings
  void SetClock(const LocalDateTime& now);
  void SetMonochrome(bool monochrome) { monochrome_ = monochrome; }
  void SetMouseAvailable(bool available) { mouseAvailable_ = available; }
  // A display of 24 rows: row 25 is not shown (it is still written).
  void SetBottomRowShown(bool shown) { bottomRowShown_ = shown; }
  // Answers every printer call: byte is -1 for a status query. The default
  // answers "ready" on port 0 and "time-out" on any other port.
  void SetPrinterResponder(std::function<uint8_t(uint8_t port, int byte)> responder);
  // What every printout is told when it begins and when it ends; the
  // default is a printer device that opens and never fails.
  void SetPrinterJobStart(PrinterJobStart start) { jobStart_ = std::move(start); }
  void SetPrinterJobEnd(PrinterJobEnd end) { jobEnd_ = std::move(end); }

  // A printout as the printer port saw it: where its bytes lie in
  // PrinterOutput() and how it ended.
  struct PrinterJob {
    size_t From = 0;
    size_t To = 0;
    bool Ended = false;
    bool Cancelled = false;
  };

  // --- what the program did
  const std::string& PrinterOutput() const { return printerOutput_; }
  const std::vector<PrinterJob>& PrinterJobs() const { return jobs_; }
  // The bytes of printout i (from 0) that the printer took.
  std::string PrinterJobOutput(size_t i) const;
  const std::string& ConsoleText() const { return console_; }
  // The console text split into lines (without their line ends).
  std::vector<std::string> ConsoleLines() const;
  // The console bytes written in high intensity, in order.
  const std::string& BrightConsoleText() const { return brightConsole_; }
  uint64_t DelayedMilliseconds() const { return delayed_; }
  // The row as code-page-437 bytes (80 characters).
  std::string RowText(int row) const;
  uint8_t AttributeAt(int column, int row) const;
  uint8_t CharacterAt(int column, int row) const;

  // --- the machine
  bool IsMonochrome() override { return monochrome_; }
  void Present() override {}
  bool PresentDue() override { return false; }
  bool KeyPressed() override;
  uint8_t ReadKey() override;
  void WaitForInput() override;
  bool MouseAvailable() override { return mouseAvailable_; }
  LocalDateTime Now() override;
  void Delay(unsigned milliseconds) override;
  uint8_t PrinterSend(uint8_t port, uint8_t byte) override;
  uint8_t PrinterStatus(uint8_t port) override;
  PrinterJobStart PrinterBeginJob(uint8_t port) override;
  PrinterJobEnd PrinterEndJob(uint8_t port, bool cancelled) override;
  void ConsoleWrite(TextView text, bool highIntensity) override;

 protected:
  void EndProgram(int code) override;

 private:
  enum class StepKind { Key, Mouse, Pass, EndRequest, Resize };
  struct Step {
    StepKind Kind;
    uint8_t Code = 0;
    MouseEvent Mouse;
    uint32_t Seconds = 0;
  };
  // Applies the clock steps at the front of the script.
  void ApplyPasses();
  [[noreturn]] void Exhausted(const char* where);

  std::deque<Step> script_;
  int64_t clockMilliseconds_ = 0;  // since midnight of the start day
  int64_t startDays_ = 0;          // days since 1970-01-01 of the start day
  bool monochrome_ = false;
  bool mouseAvailable_ = true;
  std::function<uint8_t(uint8_t, int)> printer_;
  std::string printerOutput_;
  PrinterJobStart jobStart_;
  PrinterJobEnd jobEnd_;
  std::vector<PrinterJob> jobs_;
  std::string console_;
  std::string brightConsole_;
  uint64_t delayed_ = 0;
};

}  // namespace vlx
