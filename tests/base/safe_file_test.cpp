#include "base/safe_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/file_names.h"
#include "support/test_support.h"

namespace vlx {
namespace {

const std::string kOld = "eins\r\nzwei\r\n";
const std::string kNew = "EINS\r\nZWEI\r\nDREI\r\n";

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

struct stat LstatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// A rewrite of a file read whole, its new contents written to the scratch
// file, not yet committed: what the program holds while it asks "Ja/Nein".
struct PendingRewrite {
  RewriteTarget Target;
  ScratchFile Scratch;
  ReadRecord Read;
  FileStatus Prepared = FileStatus::Failed;

  PendingRewrite(TextView name, const std::string& contents) {
    Prepared = PrepareRewrite(name, Target);
    if (Prepared != FileStatus::Done) return;
    TextFileReader in;
    EXPECT_TRUE(in.Open(NameOfSystemPath(Target.Path)));
    std::string line;
    while (in.ReadLine(line)) {
    }
    Read = in.Record();
    EXPECT_TRUE(Scratch.Create(Target.Path, ".use"));
    Scratch.Out().Write(contents);
  }
  FileStatus Commit() { return CommitRewrite(Target, Scratch, &Read); }
};

// The names in the folder that the program made for itself.
std::vector<std::string> OwnFiles(const std::string& folder = ".") {
  std::vector<std::string> own;
  for (const std::string& name : test::FolderContents(folder)) {
    if (name.rfind(".vlx-", 0) == 0) own.push_back(name);
  }
  return own;
}

// --- attacks on a rewrite, one table ----------------------------------------

struct Attack {
  const char* name;
  std::function<void()> prepare;    // before the file is read
  std::function<void()> meanwhile;  // while the program waits to commit
  FileStatus expected;              // what the commit (or the preparation) says
  std::function<void()> check;      // the files afterwards
  std::string contents = kNew;      // the new contents
};

std::vector<Attack> Attacks() {
  return {
      {"plain file: new contents, mode kept", [] { ::chmod("VL.USE", 0640); }, [] {}, FileStatus::Done,
       [] {
         EXPECT_EQ(test::ReadFile("VL.USE"), kNew);
         EXPECT_EQ(StatOf("VL.USE").st_mode & 07777, 0640u);
       }},
      {"a private file stays private", [] { ::chmod("VL.USE", 0600); }, [] {}, FileStatus::Done,
       [] { EXPECT_EQ(StatOf("VL.USE").st_mode & 07777, 0600u); }},
      {"a line appended meanwhile is kept", [] {}, [] { test::WriteFile("VL.USE", kOld + "drei neu\r\n"); },
       FileStatus::Done, [] { EXPECT_EQ(test::ReadFile("VL.USE"), kNew + "drei neu\r\n"); }},
      {"a line being written joins the line it continues", [] { test::WriteFile("VL.USE", kOld + "halb"); },
       [] { test::WriteFile("VL.USE", kOld + "halbe Zeile\r\n"); }, FileStatus::Done,
       [] { EXPECT_EQ(test::ReadFile("VL.USE"), kNew + "halbe Zeile\r\n"); },
       // The copy of the unfinished line has no line end either.
       kNew + "halb"},
      {"a line changed meanwhile: nothing is written", [] {}, [] { test::WriteFile("VL.USE", "EINS\r\nzwei\r\n"); },
       FileStatus::Changed, [] { EXPECT_EQ(test::ReadFile("VL.USE"), "EINS\r\nzwei\r\n"); }},
      {"a file cut short meanwhile: nothing is written", [] {}, [] { test::WriteFile("VL.USE", "eins\r\n"); },
       FileStatus::Changed, [] { EXPECT_EQ(test::ReadFile("VL.USE"), "eins\r\n"); }},
      {"another file put in its place: nothing is written", [] {},
       [] {
         test::WriteFile("other", kOld);
         ::rename("other", "VL.USE");
       },
       FileStatus::Changed, [] { EXPECT_EQ(test::ReadFile("VL.USE"), kOld); }},
      {"a symlink stays a link and its target gets the contents",
       [] {
         ::mkdir("real", 0755);
         ::rename("VL.USE", "real/vl.use");
         ::symlink("real/vl.use", "VL.USE");
       },
       [] {}, FileStatus::Done,
       [] {
         EXPECT_TRUE(S_ISLNK(LstatOf("VL.USE").st_mode));
         EXPECT_EQ(test::ReadFile("real/vl.use"), kNew);
         EXPECT_TRUE(OwnFiles("real").empty());
       }},
      {"hard links stay linked", [] { ::link("VL.USE", "second.name"); }, [] {}, FileStatus::Done,
       [] {
         EXPECT_EQ(test::ReadFile("second.name"), kNew);
         EXPECT_EQ(StatOf("VL.USE").st_ino, StatOf("second.name").st_ino);
         EXPECT_EQ(StatOf("VL.USE").st_nlink, 2u);
       }},
      {"read-only for everybody, root included", [] { ::chmod("VL.USE", 0444); }, [] {}, FileStatus::ReadOnly,
       [] { EXPECT_EQ(test::ReadFile("VL.USE"), kOld); }},
      {"a pipe is no file and nothing waits on it",
       [] {
         ::unlink("VL.USE");
         ::mkfifo("VL.USE", 0600);
       },
       [] {}, FileStatus::NotRegular, [] {}},
      {"a folder is no file",
       [] {
         ::unlink("VL.USE");
         ::mkdir("VL.USE", 0755);
       },
       [] {}, FileStatus::NotRegular, [] {}},
  };
}

TEST(SafeFileTest, RewritesWithstandEveryAttack) {
  for (const Attack& attack : Attacks()) {
    SCOPED_TRACE(attack.name);
    test::TempFolder folder;
    test::WriteFile("VL.USE", kOld);
    attack.prepare();
    FileStatus status;
    {
      PendingRewrite rewrite("VL.USE"_cp, attack.contents);
      status = rewrite.Prepared;
      if (status == FileStatus::Done) {
        attack.meanwhile();
        status = rewrite.Commit();
      }
    }
    EXPECT_EQ(status, attack.expected);
    attack.check();
    EXPECT_TRUE(OwnFiles().empty()) << "no file of the program's own is left behind";
  }
}

// The terminal program logging while the corrected log is written back,
// in both ways a program writes a log: holding it open for a whole session
// (then nothing is written and the log says so), or opening it for each
// line (then every line arrives once, in order, after the new contents).
TEST(SafeFileTest, AWriterBesideTheWriteBackLosesNoLine) {
  struct Writer {
    const char* name;
    const char* script;  // appends "zeile N" lines to VL.USE
    FileStatus expected;
  };
  const Writer writers[] = {
      {"keeps the log open",
       "exec 7>>VL.USE; i=0; while [ $i -lt 300 ]; do i=$((i+1)); echo \"zeile $i\" >&7; "
       "sleep 0.002; done",
       FileStatus::InUse},
      {"opens it for each line",
       "i=0; while [ $i -lt 300 ]; do i=$((i+1)); echo \"zeile $i\" >>VL.USE; "
       "sleep 0.002; done",
       FileStatus::Done},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    test::TempFolder folder;
    test::WriteFile("VL.USE", kOld);
    PendingRewrite rewrite("VL.USE"_cp, kNew);
    ASSERT_EQ(rewrite.Prepared, FileStatus::Done);
    const pid_t writer = ::fork();
    if (writer == 0) {
      ::execl("/bin/sh", "sh", "-c", w.script, static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    FileStatus status = FileStatus::InUse;
    bool weak = false;
    // A writer that opens the file for each line holds it only for a
    // moment: the user's "Neuer Versuch" gets through.
    for (int attempt = 0; attempt < 50 && status == FileStatus::InUse; ++attempt) {
      status = CommitSoleRewrite(rewrite.Target, rewrite.Scratch, rewrite.Read, weak);
      if (w.expected == FileStatus::InUse) break;
    }
    int exited = 0;
    ::waitpid(writer, &exited, 0);
    EXPECT_EQ(status, w.expected);
    EXPECT_FALSE(weak) << "as the file's owner the program gets a lease";
    std::string lines;
    for (int i = 1; i <= 300; ++i) lines += "zeile " + std::to_string(i) + "\n";
    const std::string log = test::ReadFile("VL.USE");
    if (w.expected == FileStatus::Done) {
      EXPECT_EQ(log, kNew + lines);
    } else {
      EXPECT_EQ(log, kOld + lines);
    }
  }
}

// Two copies of the program in one folder: each has a scratch file of its
// own, and a planted link under a name the program once used leads
// nowhere.
TEST(SafeFileTest, ScratchFilesHaveNamesOfTheirOwnAndNeverFollowALink) {
  test::TempFolder folder;
  test::WriteFile("victim", "bleibt\r\n");
  for (const char* planted : {"$vlxhelp.use", "VLX.CF0", "$vlxhelp.fon"}) ::symlink("victim", planted);
  test::WriteFile("VL.USE", kOld);
  {
    PendingRewrite first("VL.USE"_cp, "erste Kopie\r\n");
    PendingRewrite second("VL.USE"_cp, "zweite Kopie\r\n");
    ASSERT_NE(first.Scratch.Path(), second.Scratch.Path());
    EXPECT_EQ(OwnFiles().size(), 2u);
    EXPECT_EQ(first.Commit(), FileStatus::Done);
    // The second one read the file the first has replaced.
    EXPECT_EQ(second.Commit(), FileStatus::Changed);
  }
  EXPECT_EQ(test::ReadFile("VL.USE"), "erste Kopie\r\n");
  EXPECT_EQ(test::ReadFile("victim"), "bleibt\r\n");
  EXPECT_TRUE(OwnFiles().empty());
  const struct stat scratchMode = [] {
    ScratchFile scratch;
    EXPECT_TRUE(scratch.Create("VL.USE", ".use"));
    return StatOf(scratch.Path());
  }();
  EXPECT_EQ(scratchMode.st_mode & 0777, 0600u) << "nobody else can read a scratch file";
}

TEST(SafeFileTest, ABackupIsAPrivateCopyAndNeverWrittenThroughALink) {
  test::TempFolder folder;
  test::WriteFile("VLX.CFG", "W=US\r\n");
  ::chmod("VLX.CFG", 0600);
  test::WriteFile("victim", "bleibt\r\n");
  ::symlink("victim", "VLX.BAK");
  const FileStatus status = RewriteFile(
      "VLX.CFG"_cp, ".cfg",
      [](TextFileReader& in, TextFileWriter& out) {
        std::string line;
        while (in.ReadLine(line)) out.WriteLine(line + "!");
        return true;
      },
      "VLX.BAK"_cp);
  EXPECT_EQ(status, FileStatus::Done);
  EXPECT_EQ(test::ReadFile("VLX.CFG"), "W=US!\r\n");
  EXPECT_EQ(test::ReadFile("victim"), "bleibt\r\n");
  EXPECT_FALSE(S_ISLNK(LstatOf("VLX.BAK").st_mode));
  EXPECT_EQ(test::ReadFile("VLX.BAK"), "W=US\r\n");
  EXPECT_EQ(StatOf("VLX.BAK").st_mode & 0777, 0600u);
  EXPECT_EQ(StatOf("VLX.CFG").st_mode & 0777, 0600u);
}

TEST(SafeFileTest, WholeFilesAreCreatedOrReplacedCompletely) {
  test::TempFolder folder;
  const auto write = [](const std::string& text) {
    return WriteWholeFile("NEU.CFG"_cp, ".fei", [&](TextFileWriter& out) { return out.Write(text); });
  };
  EXPECT_EQ(write("eins\r\n"), FileStatus::Done);
  EXPECT_EQ(test::ReadFile("NEU.CFG"), "eins\r\n");
  EXPECT_EQ(write("zwei\r\n"), FileStatus::Done);
  EXPECT_EQ(test::ReadFile("NEU.CFG"), "zwei\r\n");
  ::chmod("NEU.CFG", 0444);
  EXPECT_EQ(write("drei\r\n"), FileStatus::ReadOnly);
  EXPECT_EQ(test::ReadFile("NEU.CFG"), "zwei\r\n");
  ::symlink("nirgends", "DANGLING.CFG");
  EXPECT_EQ(WriteWholeFile("DANGLING.CFG"_cp, ".fei", [](TextFileWriter& out) { return out.Write("x"); }),
            FileStatus::NotRegular);
  EXPECT_FALSE(test::PathExists("nirgends"));
  EXPECT_EQ(OwnFiles(), std::vector<std::string>{});
}

TEST(SafeFileTest, AppendingAndOpeningNeverWaitOnAPipe) {
  test::TempFolder folder;
  ASSERT_EQ(::mkfifo("PIPE", 0600), 0);
  EXPECT_EQ(CheckAppendable("PIPE"_cp), FileStatus::NotRegular);
  TextFileWriter writer;
  EXPECT_FALSE(writer.Create("PIPE"_cp));
  EXPECT_FALSE(writer.Append("PIPE"_cp));
  TextFileReader reader;
  EXPECT_FALSE(reader.Open("PIPE"_cp));
  test::WriteFile("RO", "x\r\n");
  ::chmod("RO", 0444);
  EXPECT_EQ(CheckAppendable("RO"_cp), FileStatus::ReadOnly);
  EXPECT_EQ(CheckAppendable("NEU"_cp), FileStatus::Done);
}

// A signal that ends the program removes the files of its own.
TEST(SafeFileTest, OwnFilesGoOnATerminatingSignal) {
  test::TempFolder folder;
  test::WriteFile("VL.USE", kOld);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct sigaction removal {};
    removal.sa_handler = [](int sig) {
      RemoveOwnFilesNow();
      ::signal(sig, SIG_DFL);
      ::raise(sig);
    };
    ::sigaction(SIGTERM, &removal, nullptr);
    ScratchFile scratch;
    if (!scratch.Create("VL.USE", ".use")) std::_Exit(3);
    if (::write(ready[1], "x", 1) != 1) std::_Exit(4);
    for (;;) ::pause();
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(OwnFiles().size(), 1u);
  ::kill(child, SIGTERM);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_TRUE(OwnFiles().empty());
  ::close(ready[0]);
  ::close(ready[1]);
}

// --- other users -------------------------------------------------------------

constexpr uid_t kNobody = 65534;
constexpr gid_t kSharedGroup = 4242;

TEST(SafeFileTest, AFileOfAnotherUserKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make files of another user";
  test::TempFolder folder;
  ::chmod(".", 0777);
  // Rewritten by root: the file is replaced and given its owner back.
  test::WriteFile("VL.USE", kOld);
  ASSERT_EQ(::chown("VL.USE", kNobody, kSharedGroup), 0);
  {
    PendingRewrite rewrite("VL.USE"_cp, kNew);
    EXPECT_FALSE(rewrite.Target.InPlace);
    EXPECT_EQ(rewrite.Commit(), FileStatus::Done);
  }
  EXPECT_EQ(StatOf("VL.USE").st_uid, kNobody);
  EXPECT_EQ(StatOf("VL.USE").st_gid, kSharedGroup);

  // Rewritten by a member of the file's group: it cannot be given to its
  // owner, so it is written over in place and stays his.
  test::WriteFile("SHARED.USE", kOld);
  ASSERT_EQ(::chmod("SHARED.USE", 0660), 0);
  ASSERT_EQ(::chown("SHARED.USE", 0, kSharedGroup), 0);
  const ino_t inode = StatOf("SHARED.USE").st_ino;
  const bool done = test::RunUnprivileged(
      [] {
        PendingRewrite rewrite("SHARED.USE"_cp, kNew);
        return rewrite.Target.InPlace && rewrite.Commit() == FileStatus::Done;
      },
      {kSharedGroup});
  EXPECT_TRUE(done);
  EXPECT_EQ(test::ReadFile("SHARED.USE"), kNew);
  EXPECT_EQ(StatOf("SHARED.USE").st_uid, 0u);
  EXPECT_EQ(StatOf("SHARED.USE").st_gid, kSharedGroup);
  EXPECT_EQ(StatOf("SHARED.USE").st_mode & 0777, 0660u);
  EXPECT_EQ(StatOf("SHARED.USE").st_ino, inode);
  EXPECT_TRUE(OwnFiles().empty());
}

TEST(SafeFileTest, WithoutWritePermissionNothingIsTouched) {
  test::TempFolder folder;
  ::chmod(".", 0777);
  test::WriteFile("VL.USE", kOld);
  ::chmod("VL.USE", 0644);
  if (::geteuid() != 0) ::chmod("VL.USE", 0444);
  // A file of root's that the user may only read; a folder he may not
  // write in for a file he may.
  const bool refused = test::RunUnprivileged([] {
    RewriteTarget target;
    return PrepareRewrite("VL.USE"_cp, target) == FileStatus::ReadOnly;
  });
  EXPECT_TRUE(refused);
  ::mkdir("closed", 0755);
  test::WriteFile("closed/VL.USE", kOld);
  ::chmod("closed/VL.USE", 0666);
  ::chmod("closed", 0555);
  const bool noScratch = test::RunUnprivileged([] {
    ScratchFile scratch;
    return !scratch.Create("closed/VL.USE", ".use");
  });
  ::chmod("closed", 0755);
  EXPECT_TRUE(noScratch);
  EXPECT_EQ(test::ReadFile("VL.USE"), kOld);
  EXPECT_EQ(test::FolderContents("closed"), std::vector<std::string>{"VL.USE"});
}

}  // namespace
}  // namespace vlx
