#include "base/safe_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/cp437.h"

namespace vlx {
namespace {

// The files of the program's own that exist right now. A signal handler
// reaches nothing else, so this is process-wide: fixed slots, each marked
// used only once its path is complete.
struct OwnFileSlot {
  volatile sig_atomic_t Used = 0;
  char Path[PATH_MAX] = {};
};
OwnFileSlot g_ownFiles[16];

int RegisterOwnFile(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < static_cast<int>(std::size(g_ownFiles)); ++i) {
    OwnFileSlot& slot = g_ownFiles[i];
    if (slot.Used) continue;
    std::memcpy(slot.Path, path.c_str(), path.size() + 1);
    slot.Used = 1;
    return i;
  }
  return -1;
}

void ForgetOwnFile(int slot) {
  if (slot >= 0) g_ownFiles[slot].Used = 0;
}

// Holds back the signals that end the program while a file is in a state
// that must not be left as it is; they arrive when the guard ends.
class TerminatingSignalsHeld {
 public:
  TerminatingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&held, sig);
    ::sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  ~TerminatingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  TerminatingSignalsHeld(const TerminatingSignalsHeld&) = delete;
  TerminatingSignalsHeld& operator=(const TerminatingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool ReadOnly(const std::string& path, const struct stat& st) {
  // Without any write bit a file counts as read-only for everybody, root
  // included, as rm treats it.
  return (st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

// Whether a new file of ours could be given the owner and group of the
// file it replaces.
bool CanKeepOwnership(const struct stat& st) {
  const uid_t me = ::geteuid();
  if (me == 0) return true;
  if (st.st_uid != me) return false;
  if (st.st_gid == ::getegid()) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  const int got = ::getgroups(count, groups.data());
  for (int i = 0; i < got; ++i) {
    if (groups[static_cast<size_t>(i)] == st.st_gid) return true;
  }
  return false;
}

// Copies the bytes from..end of one descriptor to the end of another (or
// to offset `at` with pwrite when at >= 0); the number copied, -1 on error.
int64_t CopyRange(int from, uint64_t fromOffset, int to, int64_t at) {
  char buffer[65536];
  int64_t copied = 0;
  for (;;) {
    const ssize_t n = ::pread(from, buffer, sizeof buffer, static_cast<off_t>(fromOffset + copied));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) return copied;
    const std::string_view piece(buffer, static_cast<size_t>(n));
    if (at >= 0) {
      size_t done = 0;
      while (done < piece.size()) {
        const ssize_t w = ::pwrite(to, piece.data() + done, piece.size() - done, at + copied + static_cast<off_t>(done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return -1;
        done += static_cast<size_t>(w);
      }
    } else if (WriteAll(to, piece) != WriteEnd::Written) {
      return -1;
    }
    copied += n;
  }
}

// True when the first `count` bytes of the descriptor hash to `hash`.
bool SameStart(int fd, uint64_t count, uint64_t hash) {
  char buffer[65536];
  ReadHash h;
  uint64_t done = 0;
  while (done < count) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof buffer, count - done));
    const ssize_t n = ::pread(fd, buffer, want, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    h.Add(buffer, static_cast<size_t>(n));
    done += static_cast<uint64_t>(n);
  }
  return h.Value() == hash;
}

// Checks the file against what was read and appends a grown tail to the
// new contents. The open file is returned in `old` for a later look.
FileStatus CheckAgainstRecord(const RewriteTarget& target, const ReadRecord& record, int scratchFd, int& old,
                              uint64_t& oldSize) {
  old = OpenRegularFile(target.Path, O_RDONLY, 0);
  if (old < 0) return FileStatus::Changed;
  struct stat st{};
  if (::fstat(old, &st) != 0 || static_cast<uint64_t>(st.st_dev) != record.Device ||
      static_cast<uint64_t>(st.st_ino) != record.Inode || static_cast<uint64_t>(st.st_size) < record.BytesRead ||
      !SameStart(old, record.BytesRead, record.Hash)) {
    return FileStatus::Changed;
  }
  if (::lseek(scratchFd, 0, SEEK_END) < 0) return FileStatus::Failed;
  const int64_t tail = CopyRange(old, record.BytesRead, scratchFd, -1);
  if (tail < 0) return FileStatus::Failed;
  oldSize = record.BytesRead + static_cast<uint64_t>(tail);
  return FileStatus::Done;
}

FileStatus ReplaceByRename(const RewriteTarget& target, ScratchFile& scratch, int old, uint64_t oldSize) {
  const int fd = scratch.Descriptor();
  const bool ownerChanges = target.Owner != ::geteuid() || target.Group != ::getegid();
  if ((ownerChanges && ::fchown(fd, target.Owner, target.Group) != 0) || ::fchmod(fd, target.Mode & 07777) != 0 ||
      ::fsync(fd) != 0) {
    return FileStatus::Failed;
  }
  {
    TerminatingSignalsHeld held;
    if (::rename(scratch.Path().c_str(), target.Path.c_str()) != 0) return FileStatus::Failed;
    scratch.HandOver();
  }
  // Whatever reached the old file between the check and the rename is
  // carried over, so that a writer beside us loses nothing.
  if (old >= 0) {
    struct stat st{};
    if (::fstat(old, &st) == 0 && static_cast<uint64_t>(st.st_size) > oldSize) {
      const int now = OpenRegularFile(target.Path, O_WRONLY | O_APPEND, 0);
      if (now >= 0) {
        CopyRange(old, oldSize, now, -1);
        ::close(now);
      }
    }
  }
  return FileStatus::Done;
}

FileStatus RewriteInPlace(const RewriteTarget& target, ScratchFile& scratch) {
  const int fd = scratch.Descriptor();
  if (::fsync(fd) != 0) return FileStatus::Failed;
  struct stat scratchInfo{};
  if (::fstat(fd, &scratchInfo) != 0) return FileStatus::Failed;
  TerminatingSignalsHeld held;
  const int out = OpenRegularFile(target.Path, O_WRONLY, 0);
  if (out < 0) return FileStatus::Failed;
  struct stat st{};
  if (::fstat(out, &st) != 0 || static_cast<uint64_t>(st.st_ino) != target.Inode ||
      static_cast<uint64_t>(st.st_dev) != target.Device) {
    ::close(out);
    return FileStatus::Changed;
  }
  // From here on the file is being changed: a failure keeps the complete
  // new contents in the scratch file.
  bool ok = CopyRange(fd, 0, out, 0) == scratchInfo.st_size && ::ftruncate(out, scratchInfo.st_size) == 0 &&
            ::fsync(out) == 0;
  if (::close(out) != 0) ok = false;
  if (!ok) {
    scratch.Keep();
    return FileStatus::FailedKept;
  }
  return FileStatus::Done;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void RemoveOwnFilesNow() {
  for (OwnFileSlot& slot : g_ownFiles) {
    if (!slot.Used) continue;
    ::unlink(slot.Path);
    slot.Used = 0;
  }
}

ScratchFile::~ScratchFile() { Remove(); }

bool ScratchFile::Create(const std::string& besidePath, std::string_view suffix) {
  Remove();
  std::string name = FolderOf(besidePath) + ".vlx-XXXXXX" + std::string(suffix);
  TerminatingSignalsHeld held;
  // O_EXCL: a new file, never an existing one and never through a link.
  const int fd = ::mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  if (fd < 0) return false;
  slot_ = RegisterOwnFile(name);
  const int writerFd = slot_ >= 0 ? ::dup(fd) : -1;
  if (writerFd < 0 || !out_.Adopt(writerFd)) {
    ForgetOwnFile(slot_);
    slot_ = -1;
    ::unlink(name.c_str());
    ::close(fd);
    return false;
  }
  fd_ = fd;
  path_ = std::move(name);
  return true;
}

void ScratchFile::Keep() {
  ForgetOwnFile(slot_);
  slot_ = -1;
  out_.Close();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void ScratchFile::HandOver() {
  Keep();
  path_.clear();
}

void ScratchFile::Remove() {
  out_.Close();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (slot_ >= 0) {
    TerminatingSignalsHeld held;
    ::unlink(path_.c_str());
    ForgetOwnFile(slot_);
    slot_ = -1;
  }
}

FileStatus PrepareRewrite(std::string_view dosName, RewriteTarget& target) {
  const std::string resolved = ResolveFileName(dosName);
  if (resolved.empty()) return FileStatus::Missing;
  // A link stays a link: its target is the file that gets the contents.
  char* real = ::realpath(resolved.c_str(), nullptr);
  if (real == nullptr) return errno == ENOENT ? FileStatus::Missing : FileStatus::Failed;
  target.Path = real;
  std::free(real);
  struct stat st{};
  if (::stat(target.Path.c_str(), &st) != 0) return FileStatus::Missing;
  if (!S_ISREG(st.st_mode)) return FileStatus::NotRegular;
  if (ReadOnly(target.Path, st)) return FileStatus::ReadOnly;
  target.Device = static_cast<uint64_t>(st.st_dev);
  target.Inode = static_cast<uint64_t>(st.st_ino);
  target.Mode = st.st_mode & 07777;
  target.Owner = st.st_uid;
  target.Group = st.st_gid;
  target.InPlace = st.st_nlink > 1 || !CanKeepOwnership(st);
  return FileStatus::Done;
}

FileStatus CommitRewrite(const RewriteTarget& target, ScratchFile& scratch, const ReadRecord* record) {
  if (!scratch.IsOpen() || !scratch.Out().Close()) return FileStatus::Failed;
  int old = -1;
  uint64_t oldSize = 0;
  FileStatus status = FileStatus::Done;
  if (record != nullptr && record->Valid) {
    status = CheckAgainstRecord(target, *record, scratch.Descriptor(), old, oldSize);
  }
  if (status == FileStatus::Done) {
    status = target.InPlace ? RewriteInPlace(target, scratch) : ReplaceByRename(target, scratch, old, oldSize);
  }
  if (old >= 0) ::close(old);
  return status;
}

FileStatus CopyToBackup(const RewriteTarget& target, std::string_view backupDosName) {
  const std::string backupPath = ResolveFileName(backupDosName);
  if (backupPath.empty()) return FileStatus::NoBackup;
  if (SameFile(target.Path, backupPath)) return FileStatus::Done;
  ScratchFile copy;
  if (!copy.Create(backupPath, ".bak")) return FileStatus::NoBackup;
  const int in = OpenRegularFile(target.Path, O_RDONLY, 0);
  if (in < 0) return FileStatus::NoBackup;
  const bool copied = CopyRange(in, 0, copy.Descriptor(), 0) >= 0;
  ::close(in);
  // The backup is as private as the file; rename replaces whatever entry
  // has the backup name (a link included) instead of writing through it.
  if (!copied || ::fchmod(copy.Descriptor(), target.Mode & 0777) != 0 || ::fsync(copy.Descriptor()) != 0) {
    return FileStatus::NoBackup;
  }
  TerminatingSignalsHeld held;
  if (::rename(copy.Path().c_str(), backupPath.c_str()) != 0) return FileStatus::NoBackup;
  copy.HandOver();
  return FileStatus::Done;
}

FileStatus CheckAppendable(std::string_view dosName) {
  const std::string path = ResolveFileName(dosName);
  if (path.empty()) return FileStatus::Failed;
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? FileStatus::Done : FileStatus::Failed;
  if (!S_ISREG(st.st_mode)) return FileStatus::NotRegular;
  if (ReadOnly(path, st)) return FileStatus::ReadOnly;
  return FileStatus::Done;
}

namespace detail {

FileStatus BeginRewrite(std::string_view dosName, std::string_view suffix, RewriteTarget& target, TextFileReader& in,
                        ScratchFile& scratch) {
  const FileStatus prepared = PrepareRewrite(dosName, target);
  if (prepared != FileStatus::Done) return prepared;
  if (!in.Open(target.Path)) return FileStatus::Failed;
  if (!scratch.Create(target.Path, suffix)) return FileStatus::NoScratch;
  return FileStatus::Done;
}

FileStatus BeginWhole(std::string_view dosName, std::string_view suffix, ExistingFile existing,
                      RewriteTarget& target, std::string& path, ScratchFile& scratch) {
  const FileStatus prepared = PrepareRewrite(dosName, target);
  if (prepared == FileStatus::Missing) {
    target = RewriteTarget{};
    path = ResolveFileName(dosName);
    if (path.empty()) return FileStatus::Failed;
    struct stat st{};
    // A dangling link or anything else under the name is not replaced.
    if (::lstat(path.c_str(), &st) == 0) {
      return existing == ExistingFile::Keep ? FileStatus::Exists : FileStatus::NotRegular;
    }
  } else if (existing == ExistingFile::Keep) {
    return FileStatus::Exists;
  } else if (prepared != FileStatus::Done) {
    return prepared;
  }
  if (!scratch.Create(target.Path.empty() ? path : target.Path, suffix)) return FileStatus::NoScratch;
  return FileStatus::Done;
}

FileStatus FinishWhole(const RewriteTarget& target, const std::string& path, ExistingFile existing,
                       ScratchFile& scratch) {
  if (!target.Path.empty()) return CommitRewrite(target, scratch, nullptr);
  if (!scratch.Out().Close() || ::fchmod(scratch.Descriptor(), NewFileMode()) != 0 ||
      ::fsync(scratch.Descriptor()) != 0) {
    return FileStatus::Failed;
  }
  TerminatingSignalsHeld held;
  // link() never replaces a file that appeared meanwhile; where the file
  // system has no links, rename is the way.
  if (::link(scratch.Path().c_str(), path.c_str()) == 0) return FileStatus::Done;
  if (errno == EEXIST) return existing == ExistingFile::Keep ? FileStatus::Exists : FileStatus::Changed;
  // Without links a new file could only be had by a rename, which would
  // replace one that appeared meanwhile.
  if (existing == ExistingFile::Keep) return FileStatus::Failed;
  if (::rename(scratch.Path().c_str(), path.c_str()) != 0) return FileStatus::Failed;
  scratch.HandOver();
  return FileStatus::Done;
}

}  // namespace detail

Text FileStatusText(FileStatus status, std::string_view nounUtf8, const std::string& keptPath) {
  const std::string noun(nounUtf8);
  std::string text;
  switch (status) {
    case FileStatus::Done: return Text();
    case FileStatus::Missing: text = "Fehler: Die " + noun + " wurde nicht gefunden."; break;
    case FileStatus::NotRegular: text = "Fehler: Die " + noun + " ist keine normale Datei."; break;
    case FileStatus::ReadOnly: text = "Die " + noun + " ist schreibgeschützt und bleibt unverändert."; break;
    case FileStatus::NoScratch: text = "Fehler: Neben der " + noun + " ist keine Hilfsdatei möglich."; break;
    case FileStatus::Changed: text = "Fehler: Die " + noun + " wurde inzwischen verändert, nichts geschrieben."; break;
    case FileStatus::NoBackup: text = "Fehler: Keine Sicherungskopie der " + noun + " möglich."; break;
    case FileStatus::Failed: text = "Fehler: Die " + noun + " konnte nicht geschrieben werden."; break;
    case FileStatus::Exists: text = "Die " + noun + " gibt es schon, sie bleibt unverändert."; break;
    case FileStatus::FailedKept: {
      const size_t slash = keptPath.find_last_of('/');
      text = "Fehler beim Schreiben, der neue Inhalt steht in " +
             (slash == std::string::npos ? keptPath : keptPath.substr(slash + 1));
      break;
    }
  }
  return Cp437(text);
}

}  // namespace vlx
