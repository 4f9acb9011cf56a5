#include "base/file_names.h"

#include "base/cp437.h"

namespace vlx {
namespace {

constexpr char kSystemPathMark = '\0';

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

Text CompleteFileName(std::string_view name, std::string_view baseName, std::string_view extension, size_t maxLength) {
  Text result = CutName(name, maxLength);
  if (EndsWithFolderSeparator(result)) {
    result = CutName(result + Text(baseName) + Text(extension), maxLength);
  }
  if (!LastPartHasDot(result)) result = CutName(result + Text(extension), maxLength);
  return result;
}

Text BackupFileName(std::string_view name, std::string_view extension, std::string_view otherExtension) {
  const size_t folderEnd = name.find_last_of("\\/:");
  const size_t nameStart = folderEnd == std::string_view::npos ? 0 : folderEnd + 1;
  const size_t dot = name.find_last_of('.');
  const bool hasExtension = dot != std::string_view::npos && dot >= nameStart;
  const Text stem(hasExtension ? name.substr(0, dot) : name);
  const Text own = hasExtension ? UpCaseText(name.substr(dot)) : Text();
  return stem + Text(own == extension ? otherExtension : extension);
}

std::string SystemBytesOfCp437(std::string_view name) {
  std::string bytes;
  bytes.reserve(name.size());
  for (const char c : name) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 0x80) {
      bytes.push_back(c);
    } else {
      AppendUtf8(bytes, Cp437Glyph(b));
    }
  }
  return bytes;
}

Text NameOfSystemPath(std::string_view bytes) {
  Text name = Cp437(bytes);
  if (bytes.find(kSystemPathMark) == std::string_view::npos && SystemBytesOfCp437(name) == bytes) return name;
  name.assign(1, kSystemPathMark);
  name += bytes;
  return name;
}

bool IsSystemPathName(std::string_view name) { return !name.empty() && name.front() == kSystemPathMark; }

std::string_view SystemPathBytes(std::string_view name) { return IsSystemPathName(name) ? name.substr(1) : name; }

Text ShownFileName(std::string_view name) { return IsSystemPathName(name) ? Cp437(SystemPathBytes(name)) : Text(name); }

std::string MessageFileName(std::string_view name) {
  return IsSystemPathName(name) ? std::string(SystemPathBytes(name)) : Utf8OfCp437(name, false);
}

}  // namespace vlx
