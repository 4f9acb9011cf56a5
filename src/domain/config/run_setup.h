// What a run of the program starts from, whether on the screen or on the
// command line: the configuration and holiday files the command line
// names, the usage logs to read and the memory ceiling of the tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "domain/config/configuration.h"

namespace vlx {

// A file named on the command line, completed as CompleteFileName does,
// however long it is. A name without extension that stands for something
// other than a file (a device, a pipe, a folder without "/" at its end)
// keeps its name when the completed one does not exist, so that it is
// refused as no file rather than a file made or looked for beside it.
Text CompleteParameterName(TextView name, TextView baseName, TextView extension);

// Parameter 1 names the configuration file, parameter 2 the holiday file
// (each completed by CompleteParameterName).
void ApplyCommandLine(const std::vector<Text>& parameters, ConfigFileNames& configFiles, Text& holidayFileName);

// The usage logs a reading takes: those named with --log, in their order,
// or else the one of the configuration.
std::vector<Text> UsageLogsToRead(const std::vector<Text>& named, const Configuration& config);

// Said once when no configuration file was named and VLX.CFG is missing
// while --log names the usage log: the run goes on with the defaults.
Text NoConfigurationText(TextView shownConfigFileName);

// The memory ceiling of the tables: --memory when given, else the default
// of the classic or the growing tables.
uint64_t TableMemoryCeiling(bool classic, std::optional<uint64_t> given);

}  // namespace vlx
