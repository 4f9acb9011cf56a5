// Making sure that no other process has a file open while we write it.
// On Linux a write lease does that: the kernel grants it only while nobody
// else holds the file open, and while we hold it an open() by anybody else
// waits until we let go. Where no lease can be had (a file of another
// owner, a file system without leases), the open files of all processes
// are looked at in /proc, which cannot see those of other users and does
// not keep anybody from opening the file afterwards: a weaker check.
#pragma once

#include <csignal>
#include <cstdint>

#include "base/file_io.h"

namespace vlx {

enum class SoleUse {
  Held,       // a lease: nobody else has the file open, or can open it now
  InUse,      // another process has the file open
  Unchecked,  // no lease possible; /proc showed nobody, as far as it could
};

class SoleUseGuard {
 public:
  SoleUseGuard() = default;
  ~SoleUseGuard();
  SoleUseGuard(const SoleUseGuard&) = delete;
  SoleUseGuard& operator=(const SoleUseGuard&) = delete;

  // Tries for sole use of the open file (opened for writing; no other
  // descriptor of ours may be open on it). Held until the guard ends or the
  // file is closed; the file's owner must outlive the guard.
  SoleUse Take(const Descriptor& file);

 private:
  const Descriptor* leased_ = nullptr;  // the file under the lease, not owned
  bool signalSaved_ = false;
  struct sigaction previous_ {};
};

// Whether any other process has the file (device, inode) open, as far as
// /proc shows it.
bool OpenElsewhere(uint64_t device, uint64_t inode);

}  // namespace vlx
