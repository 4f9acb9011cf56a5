// The command line of the program: options and the two file parameters,
// taken apart without touching the terminal or any file.
#pragma once

#include <string>
#include <vector>

#include "base/text_encoding.h"
#include "platform/terminal_platform.h"

namespace vlx {

enum class CommandAction { Run, Help, Version, Init };

struct CommandLine {
  CommandAction Action = CommandAction::Run;
  TerminalOptions Terminal;
  // How report files and printouts into a file are written.
  TextEncoding ReportEncoding = TextEncoding::Utf8;
  // Configuration file and holiday file as given (code page 437).
  std::vector<std::string> Parameters;
  // For --init: the configuration file to create, completed as the first
  // parameter is.
  std::string InitFileName;
  // Empty, or the German message of a usage error (exit status 2).
  std::string Error;
};

// The usage text of --help (UTF-8).
const char* UsageText();

// Takes the arguments apart (without the program name).
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace vlx
