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

}  // namespace

Text CompleteFileName(std::string_view name, std::string_view baseName, std::string_view extension,
                      size_t maxLength) {
  Text result = CutText(name, maxLength);
  if (EndsWithFolderSeparator(result)) {
    result = CutText(result + Text(baseName) + Text(extension), maxLength);
  }
  if (!LastPartHasDot(result)) result = CutText(result + Text(extension), maxLength);
  return result;
}

}  // namespace vlx
