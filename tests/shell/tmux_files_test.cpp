// The real program in real terminals, with others working on its files:
// two copies in one folder, the terminal program appending to the log while
// a question waits, and the program ended by a signal in the middle of its
// work. No line may be lost and no file of the program's own left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/log_lines.h"
#include "support/test_support.h"
#include "support/tmux_session.h"

namespace vlx {
namespace {

using test::ConnectLine;
using test::LogLine;
using test::Shell;
using test::Stamp;
using test::TmuxSession;

constexpr char kWriteBackQuestion[] = "Soll die USE-Datei aktualisiert werden ?";
constexpr char kPhoneQuestion[] = "Soll die Telefondatei von Veltrano aktualisiert werden ?";
constexpr char kZonePrompt[] = "Tarifzone der Mailbox manuell eintragen =";

// A call to a mailbox the log names without a tariff zone.
std::string CallWithoutZone(const std::string& day) {
  return LogLine(Stamp("10:00:00", day), "Online") + ConnectLine(Stamp("10:00:05", day), "NEUE BOX") +
         LogLine(Stamp("10:10:00", day), "Offline") + LogLine(Stamp("10:10:05", day), "End");
}

void WriteSetup() {
  test::WriteFile("VLX.CFG", "SD=01.01.91\r\nED=31.12.92\r\n");
  test::WriteFile("VLXFEIER.CFG", "01.01.1992 ; Neujahr\r\n");
  test::WriteFile("VL.USE", CallWithoutZone(" 3-02-92"));
}

std::vector<std::string> OwnFiles() {
  std::vector<std::string> own;
  for (const std::string& name : test::FolderContents()) {
    if (name.rfind(".vlx-", 0) == 0 || name.rfind("$vlx", 0) == 0) own.push_back(name);
  }
  return own;
}

// Starts the program in the folder and answers the zone question, up to
// the question whether the log is to be rewritten.
void UpToTheWriteBack(TmuxSession& tmux, const std::string& folder, const std::string& zone) {
  tmux.Start(folder, test::ProgramScript());
  ASSERT_TRUE(tmux.WaitFor("Dateiname = VL.USE")) << tmux.Capture(false);
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitFor(kZonePrompt)) << tmux.Capture(false);
  tmux.SendKeys(zone + " Enter");
  ASSERT_TRUE(tmux.WaitFor(kWriteBackQuestion)) << tmux.Capture(false);
}

void NoPhoneDirectoryAndQuit(const TmuxSession& tmux) {
  ASSERT_TRUE(tmux.WaitFor(kPhoneQuestion)) << tmux.Capture(false);
  tmux.SendKeys("n");
  ASSERT_TRUE(tmux.WaitFor(test::kReadingDone)) << tmux.Capture(false);
  test::QuitFromTheMenuBar(tmux);
}

TEST(TmuxFilesTest, TwoCopiesAndAWriterBesideThemLoseNoLine) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  test::TempFolder folder;
  WriteSetup();
  TmuxSession first;
  TmuxSession second;
  UpToTheWriteBack(first, folder.Path(), "5");
  UpToTheWriteBack(second, folder.Path(), "7");
  EXPECT_EQ(OwnFiles().size(), 2u) << "each copy has a scratch file of its own";

  // The terminal program logs its next call while both wait.
  const std::string next = CallWithoutZone(" 4-02-92");
  {
    const std::string log = test::ReadFile("VL.USE");
    test::WriteFile("VL.USE", log + next);
  }
  // The first copy rewrites the log and keeps the new call.
  first.SendKeys("j");
  NoPhoneDirectoryAndQuit(first);
  const std::string rewritten = test::ReadFile("VL.USE");
  EXPECT_NE(rewritten.find("NEUE BOX                    :5"), std::string::npos) << rewritten;
  EXPECT_NE(rewritten.find(next), std::string::npos) << "the call logged meanwhile is kept";

  // The second one finds the log changed since it read it and writes
  // nothing; the menu bar says so.
  second.SendKeys("j");
  ASSERT_TRUE(second.WaitFor(kPhoneQuestion)) << second.Capture(false);
  second.SendKeys("n");
  ASSERT_TRUE(second.WaitFor("wurde inzwischen verändert")) << second.Capture(false);
  test::QuitFromTheMenuBar(second);
  EXPECT_EQ(test::ReadFile("VL.USE"), rewritten);
  EXPECT_TRUE(OwnFiles().empty());
}

// Run by another member of the log's group (through setpriv, as nobody):
// the corrected log is written over in place and stays its owner's.
TEST(TmuxFilesTest, AGroupMemberRewritesTheLogAndItStaysTheOwners) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  if (::geteuid() != 0 || Shell("command -v setpriv").empty()) {
    GTEST_SKIP() << "needs root and setpriv to run the program as another user";
  }
  test::TempFolder folder;
  ::chmod(".", 0777);
  WriteSetup();
  ASSERT_EQ(::chown("VL.USE", 0, 4242), 0);
  ASSERT_EQ(::chmod("VL.USE", 0660), 0);
  for (const char* name : {"VLX.CFG", "VLXFEIER.CFG"}) ::chmod(name, 0644);
  TmuxSession tmux;
  tmux.Start(folder.Path(), "TERM=xterm-256color setpriv --reuid=65534 --regid=65534 --groups=4242 " VLX_BINARY
                            "\necho EXIT=$?\nsleep 60\n");
  ASSERT_TRUE(tmux.WaitFor("Dateiname = VL.USE")) << tmux.Capture(false);
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitFor(kZonePrompt)) << tmux.Capture(false);
  tmux.SendKeys("5 Enter");
  ASSERT_TRUE(tmux.WaitFor(kWriteBackQuestion)) << tmux.Capture(false);
  tmux.SendKeys("j");
  ASSERT_TRUE(tmux.WaitFor(kPhoneQuestion)) << tmux.Capture(false);
  tmux.SendKeys("n");
  // Not the owner, it gets no lease: whether another program held the log
  // open could only be looked for in /proc, which the menu bar says.
  ASSERT_TRUE(tmux.WaitFor("war kaum prüfbar")) << tmux.Capture(false);
  test::QuitFromTheMenuBar(tmux);
  struct stat st {};
  ASSERT_EQ(::stat("VL.USE", &st), 0);
  EXPECT_EQ(st.st_uid, 0u) << "the log is still its owner's";
  EXPECT_EQ(st.st_gid, 4242u);
  EXPECT_EQ(st.st_mode & 0777, 0660u);
  EXPECT_NE(test::ReadFile("VL.USE").find("NEUE BOX                    :5"), std::string::npos);
  EXPECT_TRUE(OwnFiles().empty());
}

// Ended by a signal while its scratch copy exists, the program takes it
// with it and leaves the log as it was.
TEST(TmuxFilesTest, ASignalLeavesNoScratchFileBehind) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  for (const char* signal : {"TERM", "HUP", "INT"}) {
    SCOPED_TRACE(signal);
    test::TempFolder folder;
    WriteSetup();
    const std::string log = test::ReadFile("VL.USE");
    TmuxSession tmux;
    UpToTheWriteBack(tmux, folder.Path(), "5");
    ASSERT_EQ(OwnFiles().size(), 1u);
    // The copy of the program working in this folder.
    Shell("for p in $(pgrep -x vlx); do [ \"$(readlink /proc/$p/cwd)\" = '" + folder.Path() + "' ] && kill -" + signal +
          " $p; done");
    ASSERT_TRUE(tmux.WaitFor("EXIT=")) << tmux.Capture(false);
    EXPECT_TRUE(OwnFiles().empty());
    EXPECT_EQ(test::ReadFile("VL.USE"), log);
  }
}

}  // namespace
}  // namespace vlx
