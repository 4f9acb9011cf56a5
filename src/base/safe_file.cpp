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
#include "base/file_io.h"
#include "base/file_names.h"
#include "base/rewrite_journal.h"
#include "base/sole_use.h"
#include "base/test_point.h"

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

// True when the first `count` bytes of the descriptor hash to `hash`.
bool SameStart(int fd, uint64_t count, uint64_t hash) {
  uint64_t start = 0;
  return HashRange(fd, 0, count, start) && start == hash;
}

uint64_t SizeOf(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

// Opens the file to be rewritten and checks by its descriptor that it is
// the file meant; no byte is written to anything opened by its path before
// that check.
FileStatus OpenChecked(const RewriteTarget& target, int flags, Descriptor& file) {
  file.Reset(OpenRegularFile(target.Path, flags | O_NOFOLLOW, 0));
  struct stat st {};
  if (file.get() < 0 || ::fstat(file.get(), &st) != 0 || static_cast<uint64_t>(st.st_dev) != target.Device ||
      static_cast<uint64_t>(st.st_ino) != target.Inode) {
    return FileStatus::Changed;
  }
  return FileStatus::Done;
}

// With a record of what was read, the open file must still be that file
// with the bytes read: a file that only grew gets its new tail appended to
// the new contents. `size` tells how far the file went.
FileStatus CheckAgainstRecord(int file, const ReadRecord* record, int scratchFd, uint64_t& size) {
  size = SizeOf(file);
  if (record == nullptr || !record->Valid) return FileStatus::Done;
  struct stat st {};
  if (::fstat(file, &st) != 0 || static_cast<uint64_t>(st.st_dev) != record->Device ||
      static_cast<uint64_t>(st.st_ino) != record->Inode || size < record->BytesRead ||
      !SameStart(file, record->BytesRead, record->Hash)) {
    return FileStatus::Changed;
  }
  const int64_t tail = CopyBytes(file, record->BytesRead, kToTheEnd, scratchFd, SizeOf(scratchFd));
  if (tail < 0) return FileStatus::Failed;
  size = record->BytesRead + static_cast<uint64_t>(tail);
  return FileStatus::Done;
}

FileStatus ReplaceByRename(const RewriteTarget& target, ScratchFile& scratch, int old, uint64_t oldSize) {
  const int fd = scratch.Descriptor();
  const bool ownerChanges = target.Owner != ::geteuid() || target.Group != ::getegid();
  if ((ownerChanges && ::fchown(fd, target.Owner, target.Group) != 0) || ::fchmod(fd, target.Mode & 07777) != 0 ||
      ::fsync(fd) != 0) {
    return FileStatus::Failed;
  }
  TerminatingSignalsHeld held;
  if (::rename(scratch.Path().c_str(), target.Path.c_str()) != 0) return FileStatus::Failed;
  scratch.ForgetName();
  VLX_TEST_POINT("renamed");
  // Whatever reached the old file between the check and the rename is
  // carried over, so that a writer beside us loses nothing. Both files are
  // reached through the descriptors held since the check, never again by
  // the name, which may lead elsewhere by now.
  if (old >= 0 && SizeOf(old) > oldSize) {
    CopyBytes(old, oldSize, kToTheEnd, fd, SizeOf(fd));
    ::fsync(fd);
  }
  scratch.HandOver();
  return FileStatus::Done;
}

// Writes the new contents over the checked file through a journal, so
// that a crash at any instant leaves it whole after the next start.
FileStatus RewriteInPlace(int file, const RewriteTarget& target, ScratchFile& scratch) {
  TerminatingSignalsHeld held;
  return WriteThroughJournal(file, JournalPathFor(target.Path), scratch, false);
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
  vlx::Descriptor fd(::mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC));
  if (!fd.IsOpen()) return false;
  // Locked at once, so that another run never takes it for the leftover of
  // a run that no longer exists.
  LockOwnFile(fd.get());
  slot_ = RegisterOwnFile(name);
  const int writerFd = slot_ >= 0 ? ::dup(fd.get()) : -1;
  if (writerFd < 0 || !out_.Adopt(writerFd)) {
    ForgetOwnFile(slot_);
    slot_ = -1;
    ::unlink(name.c_str());
    return false;
  }
  fd_ = std::move(fd);
  path_ = std::move(name);
  return true;
}

void ScratchFile::ForgetName() {
  ForgetOwnFile(slot_);
  slot_ = -1;
  path_.clear();
}

void ScratchFile::HandOver() {
  ForgetName();
  out_.Close();
  fd_.Reset();
}

void ScratchFile::Remove() {
  out_.Close();
  fd_.Reset();
  if (slot_ >= 0) {
    TerminatingSignalsHeld held;
    ::unlink(path_.c_str());
    ForgetOwnFile(slot_);
    slot_ = -1;
  }
}

FileStatus PrepareRewrite(TextView dosName, RewriteTarget& target) {
  const std::string resolved = ResolveFileName(dosName);
  if (resolved.empty()) return FileStatus::Missing;
  // A link stays a link: its target is the file that gets the contents.
  char* real = ::realpath(resolved.c_str(), nullptr);
  if (real == nullptr) return errno == ENOENT ? FileStatus::Missing : FileStatus::Failed;
  target.Path = real;
  std::free(real);
  switch (RecoverInterruptedRewrite(target.Path)) {
    case Recovery::Busy:
      return FileStatus::InUse;
    case Recovery::Failed:
      return FileStatus::Failed;
    default:
      break;
  }
  struct stat st {};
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
  Descriptor file;
  uint64_t size = 0;
  FileStatus status = OpenChecked(target, target.InPlace ? O_RDWR : O_RDONLY, file);
  if (status == FileStatus::Done) status = CheckAgainstRecord(file.get(), record, scratch.Descriptor(), size);
  if (status != FileStatus::Done) return status;
  return target.InPlace ? RewriteInPlace(file.get(), target, scratch)
                        : ReplaceByRename(target, scratch, file.get(), size);
}

FileStatus CommitSoleRewrite(const RewriteTarget& target, ScratchFile& scratch, const ReadRecord& record,
                             bool& openCheckWeak) {
  openCheckWeak = false;
  if (!scratch.IsOpen() || !scratch.Out().Close()) return FileStatus::Failed;
  // Opened for writing (a lease needs that) and without waiting on
  // another program's lease.
  Descriptor file;
  FileStatus status = OpenChecked(target, O_RDWR, file);
  if (status != FileStatus::Done) return status;
  SoleUseGuard use;
  const SoleUse sole = use.Take(file);
  if (sole == SoleUse::InUse) return FileStatus::InUse;
  openCheckWeak = sole == SoleUse::Unchecked;
  VLX_TEST_POINT("sole-use");
  // Nobody else has the file open now: its bytes are checked and the new
  // contents written under that protection, into the same file.
  uint64_t size = 0;
  status = CheckAgainstRecord(file.get(), &record, scratch.Descriptor(), size);
  if (status != FileStatus::Done) return status;
  return RewriteInPlace(file.get(), target, scratch);
}

FileStatus CopyToBackup(const RewriteTarget& target, TextView backupDosName) {
  const std::string backupPath = ResolveFileName(backupDosName);
  if (backupPath.empty()) return FileStatus::NoBackup;
  if (SameFile(NameOfSystemPath(target.Path), NameOfSystemPath(backupPath))) return FileStatus::Done;
  ScratchFile copy;
  if (!copy.Create(backupPath, ".bak")) return FileStatus::NoBackup;
  // Only the file meant is copied, whatever the name leads to by now.
  Descriptor in;
  if (OpenChecked(target, O_RDONLY, in) != FileStatus::Done) return FileStatus::NoBackup;
  const bool copied = CopyBytes(in.get(), 0, kToTheEnd, copy.Descriptor(), 0) >= 0;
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

FileStatus CheckAppendable(TextView dosName) {
  const std::string path = ResolveFileName(dosName);
  if (path.empty()) return FileStatus::Failed;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? FileStatus::Done : FileStatus::Failed;
  if (!S_ISREG(st.st_mode)) return FileStatus::NotRegular;
  if (ReadOnly(path, st)) return FileStatus::ReadOnly;
  return FileStatus::Done;
}

namespace detail {

FileStatus BeginRewrite(TextView dosName, std::string_view suffix, RewriteTarget& target, TextFileReader& in,
                        ScratchFile& scratch) {
  const FileStatus prepared = PrepareRewrite(dosName, target);
  if (prepared != FileStatus::Done) return prepared;
  if (!in.Open(NameOfSystemPath(target.Path))) return FileStatus::Failed;
  if (!scratch.Create(target.Path, suffix)) return FileStatus::NoScratch;
  return FileStatus::Done;
}

FileStatus BeginWhole(TextView dosName, std::string_view suffix, ExistingFile existing, RewriteTarget& target,
                      std::string& path, ScratchFile& scratch) {
  const FileStatus prepared = PrepareRewrite(dosName, target);
  if (prepared == FileStatus::Missing) {
    target = RewriteTarget{};
    path = ResolveFileName(dosName);
    if (path.empty()) return FileStatus::Failed;
    struct stat st {};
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

std::string FileStatusUtf8(FileStatus status, std::string_view nounUtf8) {
  const std::string noun(nounUtf8);
  std::string text;
  switch (status) {
    case FileStatus::Done:
      return text;
    case FileStatus::Missing:
      text = "Fehler: Die " + noun + " wurde nicht gefunden.";
      break;
    case FileStatus::NotRegular:
      text = "Fehler: Die " + noun + " ist keine normale Datei.";
      break;
    case FileStatus::ReadOnly:
      text = "Die " + noun + " ist schreibgeschützt und bleibt unverändert.";
      break;
    case FileStatus::NoScratch:
      text = "Fehler: Neben der " + noun + " ist keine Hilfsdatei möglich.";
      break;
    case FileStatus::Changed:
      text = "Fehler: Die " + noun + " wurde inzwischen verändert, nichts geschrieben.";
      break;
    case FileStatus::NoBackup:
      text = "Fehler: Keine Sicherungskopie der " + noun + " möglich.";
      break;
    case FileStatus::Failed:
      text = "Fehler: Die " + noun + " konnte nicht geschrieben werden.";
      break;
    case FileStatus::Exists:
      text = "Die " + noun + " gibt es schon, sie bleibt unverändert.";
      break;
    case FileStatus::FailedKept:
      text = "Fehler beim Schreiben der " + noun + "; der nächste Start vollendet sie.";
      break;
    case FileStatus::InUse:
      text = "Die " + noun + " ist von einem anderen Programm geöffnet, nichts geschrieben.";
      break;
  }
  return text;
}

Text FileStatusText(FileStatus status, std::string_view nounUtf8) { return Cp437(FileStatusUtf8(status, nounUtf8)); }

}  // namespace vlx
