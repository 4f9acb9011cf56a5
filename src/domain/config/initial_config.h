// A configuration file to begin with: every key at its default, each with
// a German comment that explains it, both colour sets included.
#pragma once

#include <string_view>
#include <vector>

#include "base/safe_file.h"
#include "base/text.h"

namespace vlx {

// The lines of the file (code page 437, without line ends).
std::vector<Text> InitialConfigurationLines();

// Creates the file with those lines (CR LF) unless anything exists under
// the name already: Done, Exists, or why it could not be written.
FileStatus WriteInitialConfiguration(TextView dosName);

}  // namespace vlx
