#include "domain/config/run_setup.h"

#include "base/file_names.h"
#include "base/memory_budget.h"
#include "base/text_file.h"

namespace vlx {

Text CompleteParameterName(std::string_view name, std::string_view baseName, std::string_view extension) {
  Text completed = CompleteFileName(name, baseName, extension, kNoNameLimit);
  const bool extensionAdded = !name.empty() && name.back() != '\\' && name.back() != '/' && completed != name;
  if (extensionAdded && KindOfFile(name) == FileKind::Other && KindOfFile(completed) == FileKind::None) {
    return Text(name);
  }
  return completed;
}

void ApplyCommandLine(const std::vector<std::string>& parameters, ConfigFileNames& configFiles, Text& holidayFileName) {
  if (!parameters.empty()) configFiles.ConfigFileName = CompleteParameterName(parameters[0], "VLX", ".CFG");
  if (parameters.size() >= 2) holidayFileName = CompleteParameterName(parameters[1], "VLXFEIER", ".CFG");
  configFiles.ConfigBackupName = MakeConfigBackupName(configFiles.ConfigFileName);
}

std::vector<Text> UsageLogsToRead(const std::vector<Text>& named, const Configuration& config) {
  if (!named.empty()) return named;
  return {config.UsageLogName};
}

std::string NoConfigurationText(std::string_view shownConfigFileName) {
  return "keine Konfigurationsdatei " + std::string(shownConfigFileName) + ", gerechnet mit den Voreinstellungen";
}

uint64_t TableMemoryCeiling(bool classic, std::optional<uint64_t> given) {
  return given.value_or(classic ? kClassicMemoryBudget : kDefaultMemoryBudget);
}

}  // namespace vlx
