#include "base/file_names.h"

namespace vlx {
namespace {

bool EndsWithFolderSeparator(std::string_view name) {
  return !name.empty() && (name.back() == '\\' || name.back() == '/');
}

// Only the last part counts: "..\LOG" and "A.B\LOG" have no extension.
bool LastPartHasDot(std::string_view name) {
  const size_t separator = name.find_last_of("\\/");
  const std::string_view last = separator == std::string_view::npos ? name : name.substr(separator + 1);
  return last.find('.') != std::string_view::npos;
}

// Cut to the longest name; blanks left at its end by the cut are dropped,
// as the blanks after a value in a file are, so that completing a completed
// name changes nothing.
Text CutName(std::string_view name, size_t maxLength) {
  Text cut = CutText(name, maxLength);
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut;
}

}  // namespace

Text CompleteFileName(std::string_view name, std::string_view baseName, std::string_view extension,
                      size_t maxLength) {
  Text result = CutName(name, maxLength);
  if (EndsWithFolderSeparator(result)) {
    result = CutName(result + Text(baseName) + Text(extension), maxLength);
  }
  if (!LastPartHasDot(result)) result = CutName(result + Text(extension), maxLength);
  return result;
}

}  // namespace vlx
