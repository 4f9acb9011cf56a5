/*
 * Copies, writes and hashes byte ranges with positioned calls, looping until the range is done,
 * the input ends or an error stops it. CopyBytes hands each chunk it reads to WriteAllAt, while
 * HashRange feeds its chunks to a ReadHash. SyncFolderOf builds on FolderOf to find the directory
 * to fsync. Descriptor ties closing to scope, and the signal guard does the same for the signal
 * mask.
 */
#include "base/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/test_point.h"
#include "base/text_file.h"

namespace vlx {

int64_t CopyBytes(int from, uint64_t fromOffset, uint64_t count, int to, uint64_t toOffset) {
  static thread_local char buffer[kCopyChunk];
  uint64_t copied = 0;
  while (copied < count) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(kCopyChunk, count - copied));
    const ssize_t n = ::pread(from, buffer, want, static_cast<off_t>(fromOffset + copied));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    // A short read is no error: only the n bytes read are written, and the next round starts
    // behind them.
    if (!WriteAllAt(to, buffer, static_cast<size_t>(n), toOffset + copied)) return -1;
    copied += static_cast<uint64_t>(n);
    VLX_TEST_POINT("chunk-copied");
  }
  // Less than count when the input ended early, so a caller that needs the whole range must
  // compare.
  return static_cast<int64_t>(copied);
}

bool HashRange(int fd, uint64_t offset, uint64_t count, uint64_t& hash) {
  static thread_local char buffer[kCopyChunk];
  ReadHash h;
  uint64_t done = 0;
  while (done < count) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(kCopyChunk, count - done));
    const ssize_t n = ::pread(fd, buffer, want, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // Unlike in CopyBytes, the end of the file counts as failure here, and hash keeps its old
    // value.
    if (n <= 0) return false;
    h.Add(buffer, static_cast<size_t>(n));
    done += static_cast<uint64_t>(n);
  }
  hash = h.Value();
  return true;
}

bool WriteAllAt(int fd, const void* bytes, size_t count, uint64_t offset) {
  const char* data = static_cast<const char*>(bytes);
  size_t done = 0;
  while (done < count) {
    const ssize_t w = ::pwrite(fd, data + done, count - done, static_cast<off_t>(offset + done));
    if (w < 0 && errno == EINTR) continue;
    // A write that moves nothing counts as an error, otherwise the loop could run forever.
    if (w <= 0) return false;
    done += static_cast<size_t>(w);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SyncFolderOf(const std::string& path) {
  const std::string folder = FolderOf(path);
  const Descriptor folderFd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folderFd.IsOpen()) ::fsync(folderFd.get());
}

void Descriptor::Reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

TerminatingSignalsHeld::TerminatingSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&held, sig);
  ::sigprocmask(SIG_BLOCK, &held, &previous_);
}

// Restores the saved mask instead of unblocking the four signals, so an inner guard leaves them
// blocked for the outer one.
TerminatingSignalsHeld::~TerminatingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace vlx
