/*
 * Turns command-line choices into the file names, log list and memory ceiling of a run, with a
 * default wherever nothing was given.
 */
#include "domain/config/run_setup.h"

#include "base/file_names.h"
#include "base/memory_budget.h"
#include "base/text_file.h"

namespace vlx {

Text CompleteParameterName(TextView name, TextView baseName, TextView extension) {
  Text completed = CompleteFileName(name, baseName, extension, kNoNameLimit);
  // A name ending in a separator gets a whole base name, not just an extension, and is left out
  // here.
  const bool extensionAdded = !name.empty() && name.back() != '\\' && name.back() != '/' && completed != name;
  if (extensionAdded && KindOfFile(name) == FileKind::Other && KindOfFile(completed) == FileKind::None) {
    return name;
  }
  return completed;
}

void ApplyCommandLine(const std::vector<Text>& parameters, ConfigFileNames& configFiles, Text& holidayFileName) {
  if (!parameters.empty()) configFiles.ConfigFileName = CompleteParameterName(parameters[0], "VLX"_cp, ".CFG"_cp);
  if (parameters.size() >= 2) {
    holidayFileName = CompleteParameterName(parameters[1], "VLXFEIER"_cp, ".CFG"_cp);
  }
  // Must follow the naming above, since the backup name derives from the final file name, also
  // when no parameter was given.
  configFiles.ConfigBackupName = MakeConfigBackupName(configFiles.ConfigFileName);
}

std::vector<Text> UsageLogsToRead(const std::vector<Text>& named, const Configuration& config) {
  if (!named.empty()) return named;
  // Needs the configuration already read, or the default log name is taken.
  return {config.UsageLogName};
}

Text NoConfigurationText(TextView shownConfigFileName) {
  return "keine Konfigurationsdatei "_cp + shownConfigFileName + ", gerechnet mit den Voreinstellungen"_cp;
}

uint64_t TableMemoryCeiling(bool classic, std::optional<uint64_t> given) {
  // A given 0 counts as given and does not fall back to the default.
  return given.value_or(classic ? kClassicMemoryBudget : kDefaultMemoryBudget);
}

}  // namespace vlx
