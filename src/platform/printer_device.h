// Printer port 0 as a device or file path. Bytes are collected per line and
// written at each line end or form feed; the status of that byte tells
// whether the line reached the device.
#pragma once

#include <cstdint>
#include <string>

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

 private:
  bool EnsureOpen();
  std::string path_;
  int fd_ = -1;
  std::string pending_;
};

}  // namespace vlx
