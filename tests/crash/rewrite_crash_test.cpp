// Rewrites stopped at chosen instants: killed with SIGKILL at every point
// of the file layer in turn, or raced by another program at the instant
// after a rename. Built against the file layer with its test points.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "base/file_names.h"
#include "base/rewrite_journal.h"
#include "base/safe_file.h"
#include "base/text_file.h"

namespace vlx {
namespace test_hooks {

std::function<void(std::string_view)> g_onPoint;

void Reached(std::string_view point) {
  if (g_onPoint) g_onPoint(point);
}

}  // namespace test_hooks

namespace {

class TempFolder {
 public:
  TempFolder() {
    char name[] = "/tmp/vlx-crash-XXXXXX";
    path_ = ::mkdtemp(name);
    previous_ = ::getcwd(nullptr, 0);
    EXPECT_EQ(::chdir(path_.c_str()), 0);
  }
  ~TempFolder() {
    EXPECT_EQ(::chdir(previous_), 0);
    std::free(previous_);
    std::system(("rm -rf '" + path_ + "'").c_str());
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  char* previous_ = nullptr;
};

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void AppendFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> OwnFiles() {
  std::vector<std::string> own;
  DIR* dir = ::opendir(".");
  while (const dirent* entry = ::readdir(dir)) {
    if (std::string_view(entry->d_name).rfind(".vlx-", 0) == 0) own.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  return own;
}

// Leftovers of a killed run look old enough to be swept.
void AgeOwnFiles() {
  for (const std::string& name : OwnFiles()) {
    const struct timespec past[2] = {{1, 0}, {1, 0}};
    ::utimensat(AT_FDCWD, name.c_str(), past, AT_SYMLINK_NOFOLLOW);
  }
}

// A log of lines, numbered so that any mix-up shows; `changed` marks every
// seventh line, as corrections would.
std::string LogLines(int count, bool changed, int extra = 0) {
  std::string log;
  for (int i = 0; i < count; ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "%02d:%02d:%02d  3-05-91  Mailbox-Zeile %06d%s\r\n", i / 3600 % 24, i / 60 % 60,
                  i % 60, i, changed && i % 7 == 0 ? " korrigiert" : "");
    log += line;
  }
  for (int i = 0; i < extra; ++i) log += "23:59:59  3-05-91  Offline\r\n";
  return log;
}

enum class Commit { SoleLog, HardLinkedInPlace };

// Reads the file as the program does, writes the new contents into a
// scratch file and commits them: the work of one write-back.
FileStatus RewriteTo(const std::string& contents, Commit how) {
  RewriteTarget target;
  FileStatus status = PrepareRewrite("VL.USE"_cp, target);
  if (status != FileStatus::Done) return status;
  TextFileReader in;
  if (!in.Open(NameOfSystemPath(target.Path))) return FileStatus::Failed;
  std::string line;
  while (in.ReadLine(line)) {
  }
  const ReadRecord read = in.Record();
  in.Close();
  ScratchFile scratch;
  if (!scratch.Create(target.Path, ".use")) return FileStatus::NoScratch;
  scratch.Out().Write(contents);
  if (how == Commit::HardLinkedInPlace) return CommitRewrite(target, scratch, &read);
  bool weak = false;
  return CommitSoleRewrite(target, scratch, read, weak);
}

// Runs the rewrite in a child that kills itself at the n-th test point;
// true when it was killed, false when it ran to its end.
bool RewriteKilledAt(int n, const std::string& contents, Commit how) {
  const pid_t child = ::fork();
  if (child == 0) {
    int reached = 0;
    test_hooks::g_onPoint = [&](std::string_view) {
      if (++reached == n) ::raise(SIGKILL);
    };
    _exit(RewriteTo(contents, how) == FileStatus::Done ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) {
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

struct CrashCase {
  const char* name;
  Commit how;
  std::string oldContents;
  std::string newContents;
  bool appendAfterCrash;  // the terminal program logs before the next start
};

TEST(RewriteCrashTest, AKilledRewriteIsWholeOldOrNewAfterTheNextStart) {
  // Several chunks each, so that the kill falls between writes of the file.
  const std::string small = LogLines(12000, false);
  const std::string larger = LogLines(12000, true, 3);
  const std::string shorter = LogLines(10000, true);
  const std::string appended = "12:00:00  3-06-91  Online nach dem Absturz\r\n";
  const std::vector<CrashCase> cases = {
      {"log grows", Commit::SoleLog, small, larger, false},
      {"log shrinks", Commit::SoleLog, small, shorter, false},
      {"log grows, a line logged after the crash", Commit::SoleLog, small, larger, true},
      {"log shrinks, a line logged after the crash", Commit::SoleLog, small, shorter, true},
      {"hard-linked file rewritten in place", Commit::HardLinkedInPlace, small, shorter, false},
  };
  for (const CrashCase& c : cases) {
    SCOPED_TRACE(c.name);
    int kills = 0;
    for (int n = 1;; ++n) {
      SCOPED_TRACE("killed at test point " + std::to_string(n));
      TempFolder folder;
      WriteFile("VL.USE", c.oldContents);
      if (c.how == Commit::HardLinkedInPlace) {
        ASSERT_EQ(::link("VL.USE", "ZWEITER.NAME"), 0);
      }
      if (!RewriteKilledAt(n, c.newContents, c.how)) {
        EXPECT_EQ(ReadFile("VL.USE"), c.newContents);
        break;
      }
      ++kills;
      const bool journalLeft = ::access(JournalPathFor(folder.Path() + "/VL.USE").c_str(), F_OK) == 0;
      const std::string after = c.appendAfterCrash ? appended : "";
      if (c.appendAfterCrash) AppendFile("VL.USE", appended);
      AgeOwnFiles();
      TakeFileNotes();
      // The next start: the first opening of the file.
      TextFileReader next;
      ASSERT_TRUE(next.Open("VL.USE"_cp));
      next.Close();
      const std::string now = ReadFile("VL.USE");
      const std::vector<Text> notes = TakeFileNotes();
      if (journalLeft) {
        EXPECT_EQ(now, c.newContents + after);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0], "Unterbrochenes Schreiben von VL.USE vollendet."_cp);
      } else {
        EXPECT_TRUE(now == c.oldContents + after || now == c.newContents + after) << "torn file";
        EXPECT_TRUE(notes.empty());
      }
      if (c.how == Commit::HardLinkedInPlace) {
        EXPECT_EQ(ReadFile("ZWEITER.NAME"), now);
      }
      EXPECT_TRUE(OwnFiles().empty()) << "left: " << (OwnFiles().empty() ? "" : OwnFiles()[0]);
      if (HasFailure()) return;
    }
    EXPECT_GT(kills, 8) << "the rewrite passes too few test points to be killed in its writes";
  }
}

// The program's whole output of a command: its status, and stderr.
struct ProgramRun {
  int Status;
  std::string Errors;
};

ProgramRun RunProgram(const std::string& arguments) {
  const std::string command = std::string(VLX_BINARY) + " " + arguments + " 2>errors.txt >/dev/null";
  const int status = std::system(command.c_str());
  ProgramRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile("errors.txt")};
  ::unlink("errors.txt");
  return run;
}

void CopyDemo(const std::string& name) {
  WriteFile(name, ReadFile(std::string(VLX_SOURCE_DIR) + "/examples/demo/" + name));
}

// The command-line reports complete a write-back killed in the middle of
// the log and say so on stderr; one that another run holds is refused.
TEST(RewriteCrashTest, TheCommandLineCompletesAnInterruptedWriteBackOrRefusesTheLog) {
  TempFolder folder;
  CopyDemo("VLX.CFG");
  CopyDemo("VLXFEIER.CFG");
  CopyDemo("VL.USE");
  const std::string log = ReadFile("VL.USE");
  std::string corrected = log;
  corrected.insert(corrected.find('\n') + 1, "10:00:00  3-05-91  Offline\r\n");
  int point = 0;
  for (int n = 1; n < 50 && point == 0; ++n) {
    WriteFile("VL.USE", log);
    // Killed once the journal stands beside the log, before the log is whole.
    const pid_t child = ::fork();
    if (child == 0) {
      test_hooks::g_onPoint = [](std::string_view p) {
        if (p == "journal-in-place") ::raise(SIGKILL);
      };
      _exit(RewriteTo(corrected, Commit::SoleLog) == FileStatus::Done ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    point = WIFSIGNALED(status) ? n : 0;
  }
  ASSERT_NE(point, 0);
  ASSERT_EQ(ReadFile("VL.USE"), log);
  const std::string journal = JournalPathFor(folder.Path() + "/VL.USE");
  ASSERT_EQ(::access(journal.c_str(), F_OK), 0);

  // Another run that holds the journal: the log is refused, status 1.
  const int held = ::open(journal.c_str(), O_RDWR);
  ASSERT_TRUE(LockOwnFile(held));
  ProgramRun busy = RunProgram("--report uebersicht");
  EXPECT_EQ(busy.Status, 1);
  EXPECT_NE(busy.Errors.find("VL.USE wird gerade von einem anderen Programm geschrieben."), std::string::npos)
      << busy.Errors;
  ::close(held);

  ProgramRun next = RunProgram("--report uebersicht");
  EXPECT_EQ(next.Status, 0) << next.Errors;
  EXPECT_EQ(next.Errors, "vlx: Unterbrochenes Schreiben von VL.USE vollendet.\n");
  EXPECT_EQ(ReadFile("VL.USE"), corrected);
  EXPECT_NE(::access(journal.c_str(), F_OK), 0);
}

// A run that is still alive keeps its scratch file and journal: another run
// in the folder neither removes nor completes them.
TEST(RewriteCrashTest, TheFilesOfALiveRunAreLeftAlone) {
  TempFolder folder;
  WriteFile("VL.USE", LogLines(10, false));
  ScratchFile live;
  ASSERT_TRUE(live.Create(folder.Path() + "/VL.USE", ".use"));
  AgeOwnFiles();
  const pid_t child = ::fork();
  if (child == 0) {
    TextFileReader other;
    const bool opened = other.Open("VL.USE"_cp);
    _exit(opened && ::access(live.Path().c_str(), F_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// At the instant after the rename, another program appends to the old file
// and puts a link under the name. What reached the old file goes into the
// new one through the descriptor; the link's target is never written.
TEST(RewriteCrashTest, ALinkSwappedInAfterTheRenameIsNeverWritten) {
  TempFolder folder;
  WriteFile("victim", "gehört root\n");
  WriteFile("VL.FON", "alt 1\r\nalt 2\r\n");
  const int writer = ::open("VL.FON", O_WRONLY | O_APPEND);
  ASSERT_GE(writer, 0);
  test_hooks::g_onPoint = [&](std::string_view point) {
    if (point != "renamed") return;
    ASSERT_EQ(::write(writer, "spaet\r\n", 7), 7);
    ASSERT_EQ(::link("VL.FON", "NEU.FON"), 0);
    ASSERT_EQ(::unlink("VL.FON"), 0);
    ASSERT_EQ(::symlink("victim", "VL.FON"), 0);
  };
  const FileStatus status = RewriteFile("VL.FON"_cp, ".fon", [](TextFileReader& in, TextFileWriter& out) {
    std::string line;
    while (in.ReadLine(line)) out.Write("neu " + line + "\r\n");
    return true;
  });
  test_hooks::g_onPoint = nullptr;
  ::close(writer);
  EXPECT_EQ(status, FileStatus::Done);
  EXPECT_EQ(ReadFile("victim"), "gehört root\n");
  EXPECT_EQ(ReadFile("NEU.FON"), "neu alt 1\r\nneu alt 2\r\nspaet\r\n");
}

}  // namespace
}  // namespace vlx
