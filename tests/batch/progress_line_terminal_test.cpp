// The progress line of the real program on a pseudo-terminal. A long
// reading is made long by stopping the program (SIGSTOP) for more than a
// second while it reads a large log; the clock goes on meanwhile.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "support/fixture_logs.h"
#include "support/test_support.h"

namespace vlx {
namespace {

// The bytes the program has read so far, from /proc.
uint64_t BytesReadBy(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return 0;
}

struct TerminalRun {
  std::string Terminal;  // what the program wrote on the terminal
  std::string Err;       // its standard error when that went to a file
  int Status = -1;
  bool StoppedWhileReading = false;
};

// Runs the reports with the terminal as standard input and error (standard
// output goes to a file); stopped for 1.2 s once a quarter of the log is
// read when `stop` says so.
TerminalRun RunOnTerminal(bool stop, bool errorToFile, uint64_t logSize) {
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    const int out = ::open("report.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, STDOUT_FILENO);
    if (errorToFile) {
      const int err = ::open("report.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(err, STDERR_FILENO);
    }
    ::execl(VLX_BINARY, VLX_BINARY, "--report", "uebersicht", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  TerminalRun run;
  if (pid < 0) return run;
  bool stopped = !stop;
  int status = 0;
  bool ended = false;
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    if (::poll(&fd, 1, 1) > 0) {
      char bytes[4096];
      const ssize_t n = ::read(master, bytes, sizeof bytes);
      if (n > 0) {
        run.Terminal.append(bytes, static_cast<size_t>(n));
        continue;
      }
      if (ended) break;  // EIO: the program and its terminal are gone
    }
    if (ended) break;
    if (!stopped) {
      const uint64_t read = BytesReadBy(pid);
      if (read > logSize / 4) {
        ::kill(pid, SIGSTOP);
        run.StoppedWhileReading = BytesReadBy(pid) < logSize * 3 / 4;
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        ::kill(pid, SIGCONT);
        stopped = true;
      }
    }
    if (!ended && ::waitpid(pid, &status, WNOHANG) == pid) ended = true;
  }
  ::close(master);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (errorToFile) run.Err = test::ReadFile("report.err");
  return run;
}

class ProgressOnTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // About 50 MB of calls from 1985, outside the period, then one day in it.
    test::WriteFile("VLX.CFG", "SD=01.01.91\r\nED=31.12.92\r\nE=0.23\r\n");
    test::WriteFile("VLXFEIER.CFG", "01.01.1992 ; Neujahr\r\n");
    std::string block;
    for (int i = 0; i < 10000; ++i) block += test::ConnectLine("10:00:05  3-02-85", "ZETA BOX:1");
    std::ofstream log("VL.USE", std::ios::binary);
    for (int i = 0; i < 120; ++i) log << block;
    log << test::EndToEndLog();
    logSize_ = static_cast<uint64_t>(log.tellp());
  }
  test::TempFolder folder_;
  uint64_t logSize_ = 0;
};

// A reading longer than a second shows its percentage on the terminal and
// wipes it before the next message on standard error.
TEST_F(ProgressOnTerminalTest, LongReadingShowsTheLineAndWipesIt) {
  const TerminalRun run = RunOnTerminal(true, false, logSize_);
  ASSERT_TRUE(run.StoppedWhileReading);
  EXPECT_EQ(run.Status, 0) << run.Terminal;
  EXPECT_TRUE(std::regex_search(run.Terminal, std::regex("\rvlx: lese VL\\.USE \\.\\.\\. [0-9]{1,3} %")))
      << run.Terminal;
  // The summary of the reading comes after the line is wiped.
  const size_t said = run.Terminal.find("Zeitraum");
  ASSERT_NE(said, std::string::npos) << run.Terminal;
  const std::string before = run.Terminal.substr(0, run.Terminal.rfind("vlx: ", said));
  EXPECT_TRUE(std::regex_search(before, std::regex("\r +\r$"))) << before;
  // Nothing of the line stays at the end.
  EXPECT_TRUE(std::regex_search(run.Terminal, std::regex("\r +\r$"))) << run.Terminal;
  EXPECT_NE(test::ReadFile("report.out").find("ZETA BOX"), std::string::npos);
}

// Standard error in a file never gets the line, however long the reading;
// a short reading on a terminal shows none either.
TEST_F(ProgressOnTerminalTest, NoLineOnAFileNorForAShortReading) {
  const TerminalRun toFile = RunOnTerminal(true, true, logSize_);
  ASSERT_TRUE(toFile.StoppedWhileReading);
  EXPECT_EQ(toFile.Status, 0);
  EXPECT_NE(toFile.Err.find("Zeitraum"), std::string::npos) << toFile.Err;
  EXPECT_EQ(toFile.Err.find('\r'), std::string::npos) << toFile.Err;
  EXPECT_EQ(toFile.Err.find("vlx: lese"), std::string::npos) << toFile.Err;
  EXPECT_EQ(toFile.Terminal, "");

  test::WriteFile("VL.USE", test::ConnectLine("10:00:05  3-02-85", "ZETA BOX:1") + test::EndToEndLog());
  const TerminalRun quick = RunOnTerminal(false, false, 0);
  EXPECT_EQ(quick.Status, 0);
  EXPECT_NE(quick.Terminal.find("Zeitraum"), std::string::npos) << quick.Terminal;
  EXPECT_EQ(quick.Terminal.find("vlx: lese"), std::string::npos) << quick.Terminal;
}

}  // namespace
}  // namespace vlx
