// Rewriting a file in place so that a crash or a power loss at any instant
// leaves it whole, old or new, at the latest after the next start: before
// the first byte of the file is written, its complete new contents lie
// beside it in a journal under a fixed hidden name (".vlx-journal." and the
// file's name), with what it takes to finish the rewrite. The next program
// that opens the file finds the journal with a single stat and completes
// the rewrite. Each run holds a lock on its journal and scratch files, so
// a run only ever completes the journal of a run that no longer exists.
//
// The same start also removes the scratch files (".vlx-XXXXXX...") that a
// run which no longer exists left in the folder.
#pragma once

#include <string>
#include <vector>

#include "base/text.h"

namespace vlx {

class ScratchFile;
enum class FileStatus;

// Where the journal of the file at path (links resolved) lies.
std::string JournalPathFor(const std::string& path);

// Writes the contents of the scratch file (complete, its writer closed)
// over the file open on target, which we checked to be the file meant.
// The scratch becomes the journal: linked under the journal name, or,
// with replaceJournal, renamed over the journal being completed. Done,
// Failed when nothing was changed, or FailedKept when the file may be
// part-written and the journal stays for the next start.
FileStatus WriteThroughJournal(int target, const std::string& journalPath, ScratchFile& contents, bool replaceJournal);

// What the look for an interrupted rewrite found.
enum class Recovery {
  Nothing,    // no journal: the file is as its last writer left it
  Completed,  // an interrupted rewrite was completed
  Dropped,    // an unfinished journal was removed; the file was never touched
  Busy,       // another run is rewriting the file right now
  Foreign,    // the journal belongs to a file no longer under this name; kept
  Failed,     // the rewrite could not be completed; the file may be torn
};

// Completes or undoes an interrupted rewrite of the file at path (a system
// path), and removes the stale scratch files in its folder once per run.
// What it did is also kept as a note for the user.
Recovery RecoverInterruptedRewrite(const std::string& path);

// Whether a file may be read after the look: not while it is torn.
inline bool ReadableAfter(Recovery recovery) { return recovery != Recovery::Busy && recovery != Recovery::Failed; }

// The notes on what the looks did, each once, in the order they happened
// (code page 437, for the status line; the command line converts them).
std::vector<Text> TakeFileNotes();

// Locks a scratch file of ours against other runs; false when another
// holds it.
bool LockOwnFile(int fd);

}  // namespace vlx
