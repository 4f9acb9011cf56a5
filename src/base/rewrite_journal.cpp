#include "base/rewrite_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <thread>

#include "base/cp437.h"
#include "base/file_io.h"
#include "base/safe_file.h"
#include "base/sole_use.h"
#include "base/test_point.h"
#include "base/text_file.h"

namespace vlx {
namespace {

constexpr char kJournalPrefix[] = ".vlx-journal.";
constexpr char kOwnPrefix[] = ".vlx-";
constexpr char kMagic[8] = {'V', 'L', 'X', 'J', 'R', 'N', 'L', '1'};
// A scratch file younger than this may belong to a run that has just made
// it and not yet locked it.
constexpr time_t kScratchSettleSeconds = 2;
// How long a run waits for another that is rewriting the file right now.
constexpr int kBusyWaitSteps = 60;
constexpr auto kBusyWaitStep = std::chrono::milliseconds(50);

// Behind the new contents in the journal: which file, how large it was
// and will be, and hashes to tell complete contents and an old tail.
struct Trailer {
  char Magic[8];
  uint64_t Device;
  uint64_t Inode;
  uint64_t OldSize;
  uint64_t NewSize;
  uint64_t NewHash;
  uint64_t OldTailHash;  // of the old bytes from NewSize to OldSize
  uint64_t Check;        // of everything before it
};

uint64_t TrailerCheck(const Trailer& t) {
  ReadHash h;
  h.Add(reinterpret_cast<const char*>(&t), offsetof(Trailer, Check));
  return h.Value();
}

std::vector<Text>& Notes() {
  static std::vector<Text> notes;
  return notes;
}

void Note(const Text& text) { Notes().push_back(text); }

Text Shown(const std::string& path) { return Cp437(BaseNameOf(path)); }

// How many leading bytes two descriptors share, up to limit.
uint64_t CommonPrefix(int a, int b, uint64_t limit) {
  static thread_local char left[kCopyChunk];
  static thread_local char right[kCopyChunk];
  uint64_t done = 0;
  while (done < limit) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(kCopyChunk, limit - done));
    const ssize_t n = ::pread(a, left, want, static_cast<off_t>(done));
    const ssize_t m = ::pread(b, right, want, static_cast<off_t>(done));
    if (n <= 0 || m <= 0) return done;
    const size_t both = static_cast<size_t>(std::min(n, m));
    const auto differ = std::mismatch(left, left + both, right).first;
    done += static_cast<uint64_t>(differ - left);
    if (differ != left + both) return done;
  }
  return done;
}

// Where the bytes that the interrupted run left end in the file of size
// `size`; anything behind it was appended after the crash. The run wrote
// the new contents from the start in whole chunks, then cut a longer old
// file to the new length.
uint64_t EndOfInterruptedWrite(int file, int journal, const Trailer& t, uint64_t size) {
  if (t.NewSize < t.OldSize && size >= t.OldSize) {
    uint64_t tail = 0;
    if (HashRange(file, t.NewSize, t.OldSize - t.NewSize, tail) && tail == t.OldTailHash) return t.OldSize;
  }
  const uint64_t same = CommonPrefix(file, journal, std::min(size, t.NewSize));
  if (same == t.NewSize) return t.NewSize;
  return std::min(size, std::max(t.OldSize, same / kCopyChunk * kCopyChunk));
}

// The journal's trailer when it is complete and whole.
bool ReadTrailer(int journal, Trailer& t) {
  struct stat st {};
  if (::fstat(journal, &st) != 0 || static_cast<uint64_t>(st.st_size) < sizeof t) return false;
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  if (::pread(journal, &t, sizeof t, static_cast<off_t>(size - sizeof t)) != static_cast<ssize_t>(sizeof t)) {
    return false;
  }
  uint64_t hash = 0;
  return std::memcmp(t.Magic, kMagic, sizeof kMagic) == 0 && t.Check == TrailerCheck(t) &&
         t.NewSize == size - sizeof t && HashRange(journal, 0, t.NewSize, hash) && hash == t.NewHash;
}

bool OldEnough(const struct stat& st) { return std::time(nullptr) - st.st_mtime >= kScratchSettleSeconds; }

// Removes the scratch files of runs that no longer exist: ours, unlocked
// and not just made.
void SweepFolder(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.rfind(kOwnPrefix, 0) != 0 || name.rfind(kJournalPrefix, 0) == 0) continue;
    Descriptor fd(::openat(dirFd, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        st.st_nlink != 1 || !OldEnough(st) || !LockOwnFile(fd.get())) {
      continue;
    }
    struct stat now {};
    if (::fstatat(dirFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_ino == st.st_ino &&
        now.st_dev == st.st_dev) {
      ::unlinkat(dirFd, name.c_str(), 0);
    }
  }
  ::closedir(dir);
}

void SweepOnce(const std::string& folder) {
  static std::set<std::string> swept;
  if (swept.insert(folder).second) SweepFolder(folder);
}

Recovery Complete(const std::string& path, const std::string& journalPath) {
  Descriptor journal(::open(journalPath.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (journal.get() < 0) return errno == ENOENT ? Recovery::Nothing : Recovery::Failed;
  struct stat js {};
  if (::fstat(journal.get(), &js) != 0 || !S_ISREG(js.st_mode)) return Recovery::Foreign;
  // The run that made it may be writing right now, for a moment.
  int waited = 0;
  while (!LockOwnFile(journal.get())) {
    if (++waited > kBusyWaitSteps) return Recovery::Busy;
    std::this_thread::sleep_for(kBusyWaitStep);
  }
  struct stat now {};
  if (::lstat(journalPath.c_str(), &now) != 0 || now.st_ino != js.st_ino || now.st_dev != js.st_dev) {
    return Recovery::Nothing;  // its run finished and removed it meanwhile
  }
  Trailer t{};
  if (!ReadTrailer(journal.get(), t)) {
    // Never complete, so the file was never touched: it is whole.
    ::unlink(journalPath.c_str());
    SyncFolderOf(journalPath);
    return Recovery::Dropped;
  }
  Descriptor file(OpenRegularFile(path, O_RDWR | O_NOFOLLOW, 0));
  struct stat fs {};
  if (file.get() < 0 || ::fstat(file.get(), &fs) != 0 || static_cast<uint64_t>(fs.st_dev) != t.Device ||
      static_cast<uint64_t>(fs.st_ino) != t.Inode) {
    return file.get() < 0 && errno != EINVAL && errno != ENOENT ? Recovery::Failed : Recovery::Foreign;
  }
  SoleUseGuard use;
  if (use.Take(file) == SoleUse::InUse) return Recovery::Busy;
  TerminatingSignalsHeld held;
  const uint64_t size = static_cast<uint64_t>(fs.st_size);
  const uint64_t end = EndOfInterruptedWrite(file.get(), journal.get(), t, size);
  // The new contents and whatever was appended after the crash, written
  // through a journal of their own that replaces this one.
  ScratchFile whole;
  if (!whole.Create(path, ".jnl") || !whole.Out().Close() ||
      CopyBytes(journal.get(), 0, t.NewSize, whole.Descriptor(), 0) != static_cast<int64_t>(t.NewSize) ||
      CopyBytes(file.get(), end, size - end, whole.Descriptor(), t.NewSize) != static_cast<int64_t>(size - end)) {
    return Recovery::Failed;
  }
  return WriteThroughJournal(file.get(), journalPath, whole, true) == FileStatus::Done ? Recovery::Completed
                                                                                       : Recovery::Failed;
}

}  // namespace

std::string JournalPathFor(const std::string& path) { return FolderOf(path) + kJournalPrefix + BaseNameOf(path); }

bool LockOwnFile(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

FileStatus WriteThroughJournal(int target, const std::string& journalPath, ScratchFile& contents, bool replaceJournal) {
  const int scratch = contents.Descriptor();
  struct stat ts {};
  struct stat ss {};
  if (scratch < 0 || ::fstat(target, &ts) != 0 || ::fstat(scratch, &ss) != 0) return FileStatus::Failed;
  Trailer t{};
  std::memcpy(t.Magic, kMagic, sizeof kMagic);
  t.Device = static_cast<uint64_t>(ts.st_dev);
  t.Inode = static_cast<uint64_t>(ts.st_ino);
  t.OldSize = static_cast<uint64_t>(ts.st_size);
  t.NewSize = static_cast<uint64_t>(ss.st_size);
  if (!HashRange(scratch, 0, t.NewSize, t.NewHash) ||
      (t.NewSize < t.OldSize && !HashRange(target, t.NewSize, t.OldSize - t.NewSize, t.OldTailHash))) {
    return FileStatus::Failed;
  }
  t.Check = TrailerCheck(t);
  if (!WriteAllAt(scratch, &t, sizeof t, t.NewSize) || ::fsync(scratch) != 0) return FileStatus::Failed;
  VLX_TEST_POINT("journal-written");
  // From here the journal stands for the rewrite until the file is whole.
  if (replaceJournal) {
    if (::rename(contents.Path().c_str(), journalPath.c_str()) != 0) return FileStatus::Failed;
    contents.ForgetName();
  } else if (::link(contents.Path().c_str(), journalPath.c_str()) != 0) {
    return FileStatus::Failed;
  }
  SyncFolderOf(journalPath);
  VLX_TEST_POINT("journal-in-place");
  bool ok = CopyBytes(scratch, 0, t.NewSize, target, 0) == static_cast<int64_t>(t.NewSize);
  if (ok && t.NewSize < t.OldSize) {
    ok = ::ftruncate(target, static_cast<off_t>(t.NewSize)) == 0;
    VLX_TEST_POINT("file-cut");
  }
  if (!ok || ::fsync(target) != 0) return FileStatus::FailedKept;
  VLX_TEST_POINT("file-written");
  ::unlink(journalPath.c_str());
  SyncFolderOf(journalPath);
  return FileStatus::Done;
}

Recovery RecoverInterruptedRewrite(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return Recovery::Nothing;
  const std::string file = real;
  std::free(real);
  const std::string journalPath = JournalPathFor(file);
  struct stat st {};
  const Recovery recovery = ::lstat(journalPath.c_str(), &st) == 0 ? Complete(file, journalPath) : Recovery::Nothing;
  // After the journal: the scratch file that became it is a leftover now.
  SweepOnce(FolderOf(file));
  switch (recovery) {
    case Recovery::Nothing:
      break;
    case Recovery::Completed:
      Note("Unterbrochenes Schreiben von "_cp + Shown(file) + " vollendet."_cp);
      break;
    case Recovery::Dropped:
      Note("Unterbrochenes Schreiben von "_cp + Shown(file) + " verworfen, die Datei ist unverändert."_cp);
      break;
    case Recovery::Busy:
      Note(Shown(file) + " wird gerade von einem anderen Programm geschrieben."_cp);
      break;
    case Recovery::Foreign:
      Note(Shown(journalPath) + " gehört zu keiner Datei dieses Namens mehr und bleibt liegen."_cp);
      break;
    case Recovery::Failed:
      Note("Fehler: Unterbrochenes Schreiben von "_cp + Shown(file) + " nicht vollendet, siehe "_cp +
           Shown(journalPath));
      break;
  }
  return recovery;
}

std::vector<Text> TakeFileNotes() {
  std::vector<Text> notes;
  notes.swap(Notes());
  return notes;
}

}  // namespace vlx
