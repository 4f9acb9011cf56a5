#include "platform/printer_device.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "base/text_file.h"

extern char** environ;

namespace vlx {
namespace {

constexpr size_t kFlushSize = 4096;
constexpr int kWriteTimeoutMilliseconds = 5000;
// What is kept of a command's output for the message of a failure.
constexpr size_t kCapturedOutputMax = 4096;

// While it lives, a write to a pipe whose reader has gone fails with EPIPE
// instead of ending the program with SIGPIPE; a SIGPIPE raised meanwhile is
// taken back unless one was already waiting before.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    sigset_t pending;
    ::sigpending(&pending);
    waitingBefore_ = sigismember(&pending, SIGPIPE) == 1;
  }
  ~SigpipeHeld() {
    sigset_t pending;
    ::sigpending(&pending);
    if (!waitingBefore_ && sigismember(&pending, SIGPIPE) == 1) {
      const timespec none{0, 0};
      ::sigtimedwait(&pipe_, nullptr, &none);
    }
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t previous_{};
  bool waitingBefore_ = false;
};

// An unnamed temporary file for what a command writes: its name is gone
// before the command starts, so nothing is left behind on any way out.
Descriptor OpenCaptureFile() {
  const char* folder = std::getenv("TMPDIR");
  std::string name = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/vlx-druck-XXXXXX";
  Descriptor file(::mkostemp(name.data(), O_CLOEXEC));
  if (file.IsOpen()) ::unlink(name.c_str());
  return file;
}

std::string CommandOf(const std::string& path) {
  size_t from = 1;
  while (from < path.size() && (path[from] == ' ' || path[from] == '\t')) ++from;
  return path.substr(std::min(from, path.size()));
}

PrinterFault FaultOfOpenError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
      return PrinterFault::Missing;
    case EACCES:
    case EPERM:
    case EROFS:
      return PrinterFault::NoPermission;
    default:
      return PrinterFault::CannotOpen;
  }
}

}  // namespace

PrinterDevice::~PrinterDevice() {
  if (IsCommand()) {
    EndJob(0, false);
    return;
  }
  Flush();
}

PrinterKind PrinterDevice::KindNow() const {
  if (IsCommand()) return PrinterKind::Command;
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? PrinterKind::File : PrinterKind::Device;
  // What does not exist yet is created as a file, except among the devices.
  return path_.empty() || path_.rfind("/dev/", 0) == 0 ? PrinterKind::Device : PrinterKind::File;
}

bool PrinterDevice::EnsureOpen() {
  if (fd_.IsOpen()) return true;
  if (IsCommand()) return false;  // open only while a printout runs
  if (path_.empty()) {
    openError_ = ENOENT;
    return false;
  }
  // Never blocking: a printer that does not take the bytes within the
  // time-out answers like a printer that does not answer.
  int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
  struct stat st {};
  // A missing file is created, but nothing is ever created among the
  // devices: a missing printer device is a printer that does not answer.
  if (::stat(path_.c_str(), &st) != 0 && path_.rfind("/dev/", 0) != 0) flags |= O_CREAT;
  fd_.Reset(::open(path_.c_str(), flags, 0644));
  openError_ = fd_.IsOpen() ? 0 : errno;
  return fd_.IsOpen();
}

bool PrinterDevice::StartCommand() {
  std::string command = CommandOf(path_);
  if (command.empty()) return false;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  Descriptor commandInput(ends[0]);
  Descriptor printout(ends[1]);
  Descriptor capture = OpenCaptureFile();
  if (!capture.IsOpen()) return false;
  // The spawned command takes its own copies of these under the standard
  // numbers; the parent's owners keep theirs.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, commandInput.get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, capture.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, capture.get(), STDERR_FILENO);
  // The command gets the signals as a shell would give them (the program
  // ignores some of them, which a child would inherit) and a process group
  // of its own, so that giving up a printout stops it with all it started.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGCHLD}) {
    sigaddset(&defaults, sig);
  }
  sigset_t noneBlocked;
  sigemptyset(&noneBlocked);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &noneBlocked);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  std::string shell = "sh";
  std::string dashC = "-c";
  char* const argv[] = {shell.data(), dashC.data(), command.data(), nullptr};
  pid_t pid = -1;
  const int started = ::posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The command's end of the pipe is closed here at once, so that the
  // command alone holds it and sees the end of its input when we close ours.
  commandInput.Reset();
  if (started != 0) return false;
  child_ = pid;
  fd_ = std::move(printout);
  capture_ = std::move(capture);
  ::fcntl(fd_.get(), F_SETFL, ::fcntl(fd_.get(), F_GETFL) | O_NONBLOCK);
  pipeBroken_ = false;
  return true;
}

bool PrinterDevice::AwaitCommand(int milliseconds, int& status) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const pid_t ended = ::waitpid(child_, &status, WNOHANG);
    if (ended == child_ || (ended < 0 && errno != EINTR)) {
      child_ = -1;
      return true;
    }
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

uint8_t PrinterDevice::Flush() {
  if (pending_.empty()) return kPrinterReadyStatus;
  if (pipeBroken_ || !EnsureOpen()) {
    pending_.clear();
    // A command that stopped reading is judged by its exit status.
    return pipeBroken_ ? kPrinterReadyStatus : kPrinterTimeOut;
  }
  WriteEnd end = WriteEnd::Written;
  int error = 0;
  {
    const SigpipeHeld held;
    end = WriteAll(fd_.get(), pending_, kWriteTimeoutMilliseconds);
    error = errno;
  }
  pending_.clear();
  if (end == WriteEnd::Failed && IsCommand() && error == EPIPE) {
    pipeBroken_ = true;
    return kPrinterReadyStatus;
  }
  if (end == WriteEnd::TimedOut) return kPrinterTimeOut;
  if (end == WriteEnd::Failed) return kPrinterTimeOut | kPrinterIoError;
  return kPrinterReadyStatus;
}

uint8_t PrinterDevice::Send(uint8_t port, uint8_t byte) {
  if (port != 0 || !EnsureOpen()) return kPrinterTimeOut;
  if (pipeBroken_) return kPrinterReadyStatus;
  pending_.push_back(static_cast<char>(byte));
  if (byte == '\n' || byte == '\f' || pending_.size() >= kFlushSize) return Flush();
  return kPrinterReadyStatus;
}

uint8_t PrinterDevice::Status(uint8_t port) {
  if (port != 0) return kPrinterTimeOut;
  // A command is started for each printout; until then it is ready.
  if (IsCommand()) return kPrinterReadyStatus;
  return EnsureOpen() ? kPrinterReadyStatus : kPrinterTimeOut;
}

PrinterJobStart PrinterDevice::BeginJob(uint8_t port) {
  PrinterJobStart start;
  start.Kind = KindNow();
  start.Name = IsCommand() ? CommandOf(path_) : path_;
  if (port != 0) {
    start.Fault = PrinterFault::Missing;
    return start;
  }
  if (IsCommand()) {
    if (child_ >= 0) EndJob(port, false);  // one left unfinished
    if (!StartCommand()) start.Fault = PrinterFault::CannotStart;
    return start;
  }
  if (!EnsureOpen()) start.Fault = FaultOfOpenError(openError_);
  return start;
}

PrinterJobEnd PrinterDevice::EndJob(uint8_t port, bool cancelled) {
  PrinterJobEnd end;
  if (port != 0) return end;
  if (!IsCommand()) {
    Flush();
    return end;
  }
  if (child_ < 0) return end;
  if (cancelled) {
    pending_.clear();
  } else {
    Flush();
  }
  fd_.Reset();
  const pid_t group = child_;
  if (cancelled) ::kill(-group, SIGTERM);
  int status = 0;
  if (!AwaitCommand(cancelled ? kCommandStopMilliseconds : kCommandEndMilliseconds, status)) {
    ::kill(-group, SIGKILL);
    AwaitCommand(kCommandStopMilliseconds, status);
    child_ = -1;
    end.TimedOut = true;
  }
  if (capture_.IsOpen()) {
    std::string output(kCapturedOutputMax, '\0');
    const ssize_t n = ::pread(capture_.get(), output.data(), output.size(), 0);
    output.resize(n > 0 ? static_cast<size_t>(n) : 0);
    end.Output = std::move(output);
    capture_.Reset();
  }
  pipeBroken_ = false;
  if (cancelled) return end;
  if (!end.TimedOut) {
    if (WIFEXITED(status)) end.ExitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.Signal = WTERMSIG(status);
  }
  end.Failed = end.TimedOut || end.Signal != 0 || end.ExitStatus != 0;
  return end;
}

}  // namespace vlx
