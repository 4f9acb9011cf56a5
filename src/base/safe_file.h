// Writing files on a machine that others share. The program's own files
// (scratch copies, temporary files) get a name of their own per run, are
// created exclusively (never an existing file, never through a link) and
// are removed on every way out, signals included. A file of the user's that
// is rewritten keeps its owner, group, mode and links, is never overwritten
// when it changed since it was read, and is left alone when it is
// read-only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/file_io.h"
#include "base/text.h"
#include "base/text_file.h"

namespace vlx {

enum class FileStatus {
  Done,
  Missing,     // the file does not exist
  NotRegular,  // a folder, a pipe, a device
  ReadOnly,    // no write bit, or no permission to write it
  NoScratch,   // no file of our own can be made beside it
  Changed,     // changed since it was read (other than by growing)
  NoBackup,    // the backup could not be made
  Failed,      // a read or write failed; the file is as it was
  FailedKept,  // an in-place rewrite failed; its journal completes it at the next start
  InUse,       // another program has the file open; nothing was written
  Exists,      // a file that must be new exists already; it is left alone
};

// What WriteWholeFile does with a file that exists under the name.
enum class ExistingFile { Replace, Keep };

// --- removal on every way out

// Removes every file of the program's own that still exists. Safe to call
// from a signal handler.
void RemoveOwnFilesNow();

// A new file of the program's own beside another file: named
// ".vlx-XXXXXX" plus the suffix, created exclusively with mode 0600, and
// removed when the object ends (or on a signal) unless it was handed over.
class ScratchFile {
 public:
  ScratchFile() = default;
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Creates the file in the folder of besidePath; false when that is not
  // possible.
  bool Create(const std::string& besidePath, std::string_view suffix);
  bool IsOpen() const { return fd_.IsOpen(); }
  const std::string& Path() const { return path_; }
  // The writer for the contents.
  TextFileWriter& Out() { return out_; }
  // The descriptor of the file itself (read and write).
  int Descriptor() const { return fd_.get(); }
  // The file now lives under another name (after a rename): no removal,
  // but the descriptor and its lock stay until the object ends.
  void ForgetName();
  // The same, and the file is closed.
  void HandOver();
  // Removes the file now.
  void Remove();

 private:
  vlx::Descriptor fd_;
  int slot_ = -1;
  std::string path_;
  TextFileWriter out_;
};

// --- rewriting a file of the user's

struct RewriteTarget {
  std::string Path;  // the file itself, links followed
  uint64_t Device = 0;
  uint64_t Inode = 0;
  unsigned Mode = 0;
  unsigned Owner = 0;
  unsigned Group = 0;
  // Written over in place (from a complete copy) rather than replaced:
  // when the owner cannot be kept or other hard links share the file.
  bool InPlace = false;
};

// Looks at the file before a rewrite: Done when it exists as a regular
// file that may be written.
FileStatus PrepareRewrite(TextView dosName, RewriteTarget& target);

// Gives the target the contents of the scratch file (whose writer is closed
// here). With a record of what was read, the file must still be the one
// read with the same bytes: a file that only grew gets its new tail
// appended to the new contents first; any other change gives Changed and
// writes nothing. Terminating signals wait while the file is written.
FileStatus CommitRewrite(const RewriteTarget& target, ScratchFile& scratch, const ReadRecord* record);

// One rewrite from start to end: the file is read while its new contents
// are written (the callback reads `in` and writes `out`; false for a
// failure), then committed as above. A backup name, when given, gets a copy
// of the old contents before the commit (with the file's mode); without it
// nothing is written.
template <typename Transform>
FileStatus RewriteFile(TextView dosName, std::string_view suffix, Transform&& transform, TextView backupDosName = {});

// Gives the target the contents of the scratch file in place, so the file
// keeps its identity (a writer's open descriptor stays the file), and only
// while no other process holds it open: InUse when one does. The file must
// still be the one read with the same bytes (a grown tail is kept, as
// above). openCheckWeak tells that no lease could be had and only /proc
// was looked at. A crash at any instant leaves the file whole after the
// next start.
FileStatus CommitSoleRewrite(const RewriteTarget& target, ScratchFile& scratch, const ReadRecord& record,
                             bool& openCheckWeak);

// Writes a copy of the target's contents under the backup name (beside it,
// replacing an earlier backup but never writing through a link).
FileStatus CopyToBackup(const RewriteTarget& target, TextView backupDosName);

// Gives the file the contents the callback writes (false for a failure),
// whatever it held before: an existing file is replaced as by a rewrite, a
// missing one created, complete or not at all. With ExistingFile::Keep
// only a new file is made: anything under the name (also one that appears
// while the contents are written) gives Exists and stays as it is.
template <typename Contents>
FileStatus WriteWholeFile(TextView dosName, std::string_view suffix, Contents&& contents,
                          ExistingFile existing = ExistingFile::Replace);

// Whether lines may be appended to the file (a missing one is created):
// Done, NotRegular or ReadOnly.
FileStatus CheckAppendable(TextView dosName);

// A failure said in one short line: noun names the file ("USE-Datei").
// FileStatusUtf8 for the terminal's messages, FileStatusText for the screen.
std::string FileStatusUtf8(FileStatus status, std::string_view nounUtf8);
Text FileStatusText(FileStatus status, std::string_view nounUtf8);

// --- implementation of the templates

namespace detail {
FileStatus BeginRewrite(TextView dosName, std::string_view suffix, RewriteTarget& target, TextFileReader& in,
                        ScratchFile& scratch);
// Prepares a whole new contents: target.Path empty for a file to create
// (then path names it).
FileStatus BeginWhole(TextView dosName, std::string_view suffix, ExistingFile existing, RewriteTarget& target,
                      std::string& path, ScratchFile& scratch);
FileStatus FinishWhole(const RewriteTarget& target, const std::string& path, ExistingFile existing,
                       ScratchFile& scratch);
}  // namespace detail

template <typename Transform>
FileStatus RewriteFile(TextView dosName, std::string_view suffix, Transform&& transform, TextView backupDosName) {
  RewriteTarget target;
  TextFileReader in;
  ScratchFile scratch;
  const FileStatus begun = detail::BeginRewrite(dosName, suffix, target, in, scratch);
  if (begun != FileStatus::Done) return begun;
  const bool written = transform(in, scratch.Out()) && !in.Failed() && scratch.Out().Flush();
  const ReadRecord record = in.Record();
  in.Close();
  if (!written) return FileStatus::Failed;
  // The backup is made only for contents ready to replace the file, so a
  // failed rewrite leaves the earlier backup as it was.
  if (!backupDosName.empty()) {
    const FileStatus backup = CopyToBackup(target, backupDosName);
    if (backup != FileStatus::Done) return backup;
  }
  return CommitRewrite(target, scratch, &record);
}

template <typename Contents>
FileStatus WriteWholeFile(TextView dosName, std::string_view suffix, Contents&& contents, ExistingFile existing) {
  RewriteTarget target;
  std::string path;
  ScratchFile scratch;
  const FileStatus begun = detail::BeginWhole(dosName, suffix, existing, target, path, scratch);
  if (begun != FileStatus::Done) return begun;
  if (!contents(scratch.Out())) return FileStatus::Failed;
  return detail::FinishWhole(target, path, existing, scratch);
}

}  // namespace vlx
