// The machine beneath the program: text screen, keyboard, mouse, clock,
// printer port, memory measure and console. The terminal backend drives a
// real Unix terminal; the scripted backend replays a test script.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/memory_budget.h"
#include "base/text_types.h"
#include "platform/mouse_state.h"
#include "platform/text_screen.h"

namespace vlx {

struct LocalDateTime {
  uint16_t Year = 1991;
  uint8_t Month = 1;
  uint8_t Day = 1;
  uint8_t Hour = 0;
  uint8_t Minute = 0;
  uint8_t Second = 0;
};

// Printer status bits as the printer service reports them.
constexpr uint8_t kPrinterTimeOut = 0x01;
constexpr uint8_t kPrinterIoError = 0x08;
constexpr uint8_t kPrinterSelected = 0x10;
constexpr uint8_t kPrinterOutOfPaper = 0x20;
constexpr uint8_t kPrinterNotBusy = 0x80;
constexpr uint8_t kPrinterReadyStatus = kPrinterNotBusy | kPrinterSelected;

// What the printer port leads to: a printer device, which takes code page
// 437 as its own character set; a regular file; or a command that each
// printout is piped to as a job of its own.
enum class PrinterKind : uint8_t { Device, File, Command };

// Why a printout could not begin.
enum class PrinterFault : uint8_t { None, Missing, NoPermission, CannotOpen, CannotStart };

struct PrinterJobStart {
  PrinterKind Kind = PrinterKind::Device;
  PrinterFault Fault = PrinterFault::None;
  std::string Name;  // the path or the command as given (UTF-8)
};

// How a printout ended. Only a command can fail here; what it wrote to its
// output and error output is kept (its first part) for the message.
struct PrinterJobEnd {
  bool Failed = false;
  int ExitStatus = 0;     // of a command that ended by itself
  int Signal = 0;         // that ended it otherwise
  bool TimedOut = false;  // it did not end in time and was stopped
  std::string Output;     // as the command wrote it
};

// Thrown from a wait for input when the user ends the program through the
// machine itself (q or Ctrl-C while the terminal is too small to show the
// screen). The program catches it at its top and ends as "Programmende"
// does; everything on the way unwinds by its destructors.
struct ProgramEndRequested {};

class Platform {
 public:
  virtual ~Platform() = default;

  // --- screen: the program writes Screen() directly; the backend shows it.
  TextScreen& Screen() { return screen_; }
  // True when the display shows no colours.
  virtual bool IsMonochrome() = 0;
  // Shows the screen now.
  virtual void Present() = 0;
  // Whether the screen was last shown long enough ago (a few tens of
  // milliseconds) that long work should show it again.
  virtual bool PresentDue() = 0;
  // Shows the screen when it is due; for long work that updates the
  // screen often.
  void PresentThrottled() {
    if (PresentDue()) Present();
  }
  // False while the display has room for 24 rows only: row 25 (date and
  // program name) is not shown. May change at any wait for input (the
  // terminal was resized).
  bool BottomRowShown() const { return bottomRowShown_; }

  // --- keyboard: codes as the PC keyboard gives them; an extended key is a
  // 0 followed by its code.
  virtual bool KeyPressed() = 0;
  virtual uint8_t ReadKey() = 0;
  // Blocks until a key or a mouse event has arrived (showing the screen
  // first), or until BottomRowShown() has changed. Never busy-waits. This
  // and ReadKey throw ProgramEndRequested when the user ends the program
  // while waiting.
  virtual void WaitForInput() = 0;

  // --- mouse
  virtual bool MouseAvailable() = 0;
  MouseState& Mouse() { return mouse_; }

  // --- clock
  virtual LocalDateTime Now() = 0;
  virtual void Delay(unsigned milliseconds) = 0;

  // --- printer port: each returns the status byte.
  virtual uint8_t PrinterSend(uint8_t port, uint8_t byte) = 0;
  virtual uint8_t PrinterStatus(uint8_t port) = 0;
  // A printout begins: the printer is opened (a command is started) and
  // what it is told. Every printout that began is ended: cancelled when the
  // user gave it up, which stops a command without a message.
  virtual PrinterJobStart PrinterBeginJob(uint8_t port) = 0;
  virtual PrinterJobEnd PrinterEndJob(uint8_t port, bool cancelled) = 0;

  // --- memory
  MemoryBudget& Memory() { return memory_; }

  // --- console: text in code page 437, '\n' ends a line. Text written
  // while the screen is in use appears once the program has left it.
  virtual void ConsoleWrite(TextView text, bool highIntensity = false) = 0;

  // Ends the program with the exit code, restoring the terminal first.
  [[noreturn]] void Exit(int code) {
    EndProgram(code);
    std::abort();
  }

 protected:
  // Ends the program; never returns.
  virtual void EndProgram(int code) = 0;

  TextScreen screen_;
  bool bottomRowShown_ = true;
  MouseState mouse_;
  MemoryBudget memory_;
};

}  // namespace vlx
