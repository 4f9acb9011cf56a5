// Printer port 0 as a device, a file or a command. A path names a device or
// a file: bytes are collected per line and written at each line end or form
// feed, and the status of that byte tells whether the line reached it. A
// path "|COMMAND" starts the command with /bin/sh -c for each printout and
// pipes the printout into it; what the command writes is captured, never
// shown, and its exit status is checked when the printout ends.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "base/file_io.h"
#include "platform/platform.h"

namespace vlx {

class PrinterDevice {
 public:
  explicit PrinterDevice(std::string path) : path_(std::move(path)) {}
  ~PrinterDevice();
  PrinterDevice(const PrinterDevice&) = delete;
  PrinterDevice& operator=(const PrinterDevice&) = delete;

  uint8_t Send(uint8_t port, uint8_t byte);
  uint8_t Status(uint8_t port);
  // Writes what is collected; the status of the write.
  uint8_t Flush();
  PrinterJobStart BeginJob(uint8_t port);
  PrinterJobEnd EndJob(uint8_t port, bool cancelled);

  // How long a command may take to end once its printout is complete, and
  // once it has been told to stop.
  static constexpr int kCommandEndMilliseconds = 30000;
  static constexpr int kCommandStopMilliseconds = 2000;

 private:
  bool IsCommand() const { return !path_.empty() && path_[0] == '|'; }
  PrinterKind KindNow() const;
  bool EnsureOpen();
  bool StartCommand();
  // Waits up to the time for the command to end; false when it did not.
  bool AwaitCommand(int milliseconds, int& status);

  std::string path_;
  Descriptor fd_;      // the device or file; for a command its input pipe
  int openError_ = 0;  // errno of the last open that failed
  std::string pending_;
  pid_t child_ = -1;         // the command of the printout under way
  Descriptor capture_;       // its output and error output
  bool pipeBroken_ = false;  // it stopped reading
};

}  // namespace vlx
