// Small pieces of work on open files that the safe rewriting shares:
// copies and hashes of byte ranges by position, the folder of a path, and
// a guard that holds back the terminating signals.
#pragma once

#include <signal.h>

#include <cstdint>
#include <string>

namespace vlx {

// The bytes one copy or hash step takes at a time.
inline constexpr uint64_t kCopyChunk = 65536;

// Copies count bytes (or up to the end when count is kToTheEnd) from
// fromOffset of one descriptor to toOffset of another, kCopyChunk at a
// time, by position (neither file offset moves). The number copied, -1 on
// error.
inline constexpr uint64_t kToTheEnd = UINT64_MAX;
int64_t CopyBytes(int from, uint64_t fromOffset, uint64_t count, int to, uint64_t toOffset);

// The read hash of count bytes from offset; false when fewer could be read.
bool HashRange(int fd, uint64_t offset, uint64_t count, uint64_t& hash);

// Writes all bytes at the offset; false on error.
bool WriteAllAt(int fd, const void* bytes, size_t count, uint64_t offset);

// "dir/" for "dir/name", "" for "name".
std::string FolderOf(const std::string& path);
// "name" for "dir/name".
std::string BaseNameOf(const std::string& path);

// Makes a change of the folder's entries (a link, a rename, a removal)
// durable.
void SyncFolderOf(const std::string& path);

// The one owner of an open file descriptor: it is closed when the owner
// ends or holds another; ownership moves, it is never shared.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Reset(-1); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  int get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Closes the one held and holds fd instead.
  void Reset(int fd = -1);
  // Gives the descriptor up without closing it.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Holds back the signals that end the program while a file is in a state
// that must not be left as it is; they arrive when the guard ends.
class TerminatingSignalsHeld {
 public:
  TerminatingSignalsHeld();
  ~TerminatingSignalsHeld();
  TerminatingSignalsHeld(const TerminatingSignalsHeld&) = delete;
  TerminatingSignalsHeld& operator=(const TerminatingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace vlx
