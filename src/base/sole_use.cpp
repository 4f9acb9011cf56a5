#include "base/sole_use.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace vlx {
namespace {

bool AllDigits(const char* name) {
  if (*name == '\0') return false;
  for (; *name != '\0'; ++name) {
    if (*name < '0' || *name > '9') return false;
  }
  return true;
}

}  // namespace

bool OpenElsewhere(uint64_t device, uint64_t inode) {
  DIR* processes = ::opendir("/proc");
  if (processes == nullptr) return false;
  const std::string self = std::to_string(::getpid());
  bool found = false;
  while (!found) {
    const dirent* process = ::readdir(processes);
    if (process == nullptr) break;
    if (!AllDigits(process->d_name) || self == process->d_name) continue;
    const std::string folder = std::string("/proc/") + process->d_name + "/fd";
    DIR* files = ::opendir(folder.c_str());
    if (files == nullptr) continue;  // gone, or another user's
    while (const dirent* file = ::readdir(files)) {
      if (!AllDigits(file->d_name)) continue;
      struct stat st {};
      const std::string link = folder + "/" + file->d_name;
      if (::stat(link.c_str(), &st) == 0 && static_cast<uint64_t>(st.st_dev) == device &&
          static_cast<uint64_t>(st.st_ino) == inode) {
        found = true;
        break;
      }
    }
    ::closedir(files);
  }
  ::closedir(processes);
  return found;
}

SoleUse SoleUseGuard::Take(const Descriptor& file) {
  const int fd = file.get();
  // Somebody opening the file while we hold the lease makes the kernel
  // send SIGIO, whose default ends the program; the opener simply waits
  // until we are done.
  if (!signalSaved_) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    signalSaved_ = ::sigaction(SIGIO, &ignore, &previous_) == 0;
  }
  if (::fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
    leased_ = &file;
    return SoleUse::Held;
  }
  if (errno == EAGAIN || errno == EBUSY) return SoleUse::InUse;
  // Not the file's owner, or no leases here: look at the open files.
  struct stat st {};
  if (::fstat(fd, &st) != 0) return SoleUse::InUse;
  return OpenElsewhere(static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)) ? SoleUse::InUse
                                                                                           : SoleUse::Unchecked;
}

SoleUseGuard::~SoleUseGuard() {
  if (leased_ != nullptr && leased_->IsOpen()) ::fcntl(leased_->get(), F_SETLEASE, F_UNLCK);
  if (signalSaved_) ::sigaction(SIGIO, &previous_, nullptr);
}

}  // namespace vlx
