#include "platform/printer_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


#include "base/text_file.h"
#include "platform/platform.h"

namespace vlx {
namespace {

constexpr size_t kFlushSize = 4096;
constexpr int kWriteTimeoutMilliseconds = 5000;

}  // namespace

PrinterDevice::~PrinterDevice() {
  Flush();
  if (fd_ >= 0) ::close(fd_);
}

bool PrinterDevice::EnsureOpen() {
  if (fd_ >= 0) return true;
  if (path_.empty()) return false;
  // Never blocking: a printer that does not take the bytes within the
  // time-out answers like a printer that does not answer.
  int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
  struct stat st{};
  // A missing file is created, but nothing is ever created among the
  // devices: a missing printer device is a printer that does not answer.
  if (::stat(path_.c_str(), &st) != 0 && path_.rfind("/dev/", 0) != 0) flags |= O_CREAT;
  fd_ = ::open(path_.c_str(), flags, 0644);
  return fd_ >= 0;
}

uint8_t PrinterDevice::Flush() {
  if (pending_.empty()) return kPrinterReadyStatus;
  if (!EnsureOpen()) {
    pending_.clear();
    return kPrinterTimeOut;
  }
  const WriteEnd end = WriteAll(fd_, pending_, kWriteTimeoutMilliseconds);
  pending_.clear();
  if (end == WriteEnd::TimedOut) return kPrinterTimeOut;
  if (end == WriteEnd::Failed) return kPrinterTimeOut | kPrinterIoError;
  return kPrinterReadyStatus;
}

uint8_t PrinterDevice::Send(uint8_t port, uint8_t byte) {
  if (port != 0 || !EnsureOpen()) return kPrinterTimeOut;
  pending_.push_back(static_cast<char>(byte));
  if (byte == '\n' || byte == '\f' || pending_.size() >= kFlushSize) return Flush();
  return kPrinterReadyStatus;
}

uint8_t PrinterDevice::Status(uint8_t port) {
  if (port != 0 || !EnsureOpen()) return kPrinterTimeOut;
  return kPrinterReadyStatus;
}

}  // namespace vlx
