// Helpers shared by the tests: a fresh working folder per test, small file
// helpers, and running the whole program on the scripted machine.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/text_encoding.h"
#include "platform/scripted_platform.h"

namespace vlx::test {

// Creates a fresh temporary folder, makes it the working folder and removes
// it again at the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool PathExists(const std::string& path);
// The names in a folder, sorted, hidden ones (the program's own temporary
// files) included.
std::vector<std::string> FolderContents(const std::string& folder = ".");

// Runs the check in a child process as a user without privileges: as root
// the child drops to nobody (65534) with the given groups, as anybody else
// it stays that user. The check's result (true for success) comes back;
// the folders it uses must be reachable for that user.
bool RunUnprivileged(const std::function<bool()>& check, const std::vector<unsigned>& groups = {});

// A row of the scripted screen as UTF-8, for readable comparisons.
std::string ScreenRowUtf8(const ScriptedPlatform& machine, int row);

struct RunOutcome {
  int ExitCode = -1;
  bool ScriptRanOut = false;
};

// Runs the program with the parameters; a fatal end gives its exit code,
// running out of script fails the test with a clear message.
// Report files are written in the encoding given (--encoding).
RunOutcome RunProgram(ScriptedPlatform& machine, const std::vector<std::string>& parameters,
                      TextEncoding reportEncoding = TextEncoding::Utf8);

// Runs the program until it waits for input after the script has run out,
// to look at the screen it waits on; fails the test if it ends instead.
void RunProgramUntilItWaits(ScriptedPlatform& machine, const std::vector<std::string>& parameters);

}  // namespace vlx::test
