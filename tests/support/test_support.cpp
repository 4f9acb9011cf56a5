/*
 * Gives a test its own working folder, handles files as raw bytes, and runs the whole program
 * inside the test process. The scripted machine ends a run by throwing, and the two run helpers
 * turn its exceptions into an outcome or a test failure.
 */
#include "support/test_support.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/cp437.h"
#include "shell/startup.h"

namespace vlx::test {

TempFolder::TempFolder() {
  previous_ = std::filesystem::current_path().string();
  std::string pattern = (std::filesystem::temp_directory_path() / "vlx-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  std::filesystem::current_path(path_);
}

// Leaves the folder before removing it. Errors go into a code, since an exception leaving a
// destructor would end the test process.
TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A file that cannot be opened gives an empty string, just as an empty file does; PathExists tells
// them apart.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> FolderContents(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool RunUnprivileged(const std::function<bool()>& check, const std::vector<unsigned>& groups) {
  // Flushed before the fork, or the child would inherit pending output that could appear twice.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    if (::geteuid() == 0) {
      std::vector<gid_t> all(groups.begin(), groups.end());
      all.push_back(65534);
      // The user id goes last: without root's privileges the child could no longer change its
      // groups.
      if (::setgroups(all.size(), all.data()) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(2);
    }
    // Ends without unwinding or exit handlers, so the child's copy of a TempFolder does not delete
    // the folder the parent still uses. Only the exit status gets back.
    std::_Exit(check() ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool PathExists(const std::string& path) { return std::filesystem::exists(path); }

std::string ScreenRowUtf8(const ScriptedPlatform& machine, int row) {
  return Utf8OfCp437(TextView::OfBytes(machine.RowText(row)), false);
}

namespace {

// Parameters written in a test, as the command line hands them on.
std::vector<Text> Names(const std::vector<std::string>& parameters) {
  std::vector<Text> names;
  names.reserve(parameters.size());
  for (const std::string& parameter : parameters) names.push_back(Text::OfBytes(parameter));
  return names;
}

}  // namespace

RunOutcome RunProgram(ScriptedPlatform& machine, const std::vector<std::string>& parameters,
                      TextEncoding reportEncoding) {
  RunOutcome outcome;
  try {
    outcome.ExitCode = RunVeltranoAnalyse(machine, Names(parameters), reportEncoding);
  } catch (const ProgramExit& exit) {
    outcome.ExitCode = exit.Code;
  } catch (const ScriptExhausted& exhausted) {
    outcome.ScriptRanOut = true;
    ADD_FAILURE() << exhausted.what();
  }
  return outcome;
}

// Here running out of script is the success: the empty handler returns with the machine still
// holding the screen.
void RunProgramUntilItWaits(ScriptedPlatform& machine, const std::vector<std::string>& parameters) {
  try {
    const int code = RunVeltranoAnalyse(machine, Names(parameters));
    ADD_FAILURE() << "the program ended with " << code << " instead of waiting for input";
  } catch (const ProgramExit& exit) {
    ADD_FAILURE() << "the program ended with " << exit.Code << " instead of waiting for input";
  } catch (const ScriptExhausted&) {
  }
}

}  // namespace vlx::test
