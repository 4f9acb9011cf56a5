/*
 * Keeps file names in two forms, code page 437 text or a NUL mark followed by raw system bytes,
 * and converts between them. NameOfSystemPath picks the form, and the functions for display and
 * messages test the mark to decide whether to strip it or convert. Completion and backup naming
 * look only at separators, dots and the end of the name, so they need not know the form.
 */
#include "base/file_names.h"

#include "base/cp437.h"

namespace vlx {
namespace {

constexpr char kSystemPathMark = '\0';

bool EndsWithFolderSeparator(TextView name) { return !name.empty() && (name.back() == '\\' || name.back() == '/'); }

// Only the last part counts: "..\LOG" and "A.B\LOG" have no extension.
bool LastPartHasDot(TextView name) {
  const std::string_view bytes = name.Bytes();
  const size_t separator = bytes.find_last_of("\\/");
  const std::string_view last = separator == std::string_view::npos ? bytes : bytes.substr(separator + 1);
  return last.find('.') != std::string_view::npos;
}

// Cut to the longest name; blanks left at its end by the cut are dropped,
// as the blanks after a value in a file are, so that completing a completed
// name changes nothing.
Text CutName(TextView name, size_t maxLength) {
  Text cut = CutText(name, maxLength);
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut;
}

}  // namespace

Text CompleteFileName(TextView name, TextView baseName, TextView extension, size_t maxLength) {
  Text result = CutName(name, maxLength);
  // With "B" and ".C", "A\" becomes "A\B.C", whose dot makes the next step add nothing. An empty
  // name is no folder and becomes just ".C".
  if (EndsWithFolderSeparator(result)) result = CutName(result + baseName + extension, maxLength);
  if (!LastPartHasDot(result)) result = CutName(result + extension, maxLength);
  return result;
}

Text BackupFileName(TextView name, TextView extension, TextView otherExtension) {
  const size_t folderEnd = name.Bytes().find_last_of("\\/:");
  const size_t nameStart = folderEnd == std::string_view::npos ? 0 : folderEnd + 1;
  const size_t dot = name.rfind('.');
  // A dot inside a folder name does not count: in "A.B\LOG" the dot is at 1 and the name starts at
  // 4, so the extension is appended.
  const bool hasExtension = dot != std::string_view::npos && dot >= nameStart;
  const TextView stem = hasExtension ? name.substr(0, dot) : name;
  // Only the name's own extension is put in upper case, so the extension passed in must be upper
  // case already for the comparison to match.
  const Text own = hasExtension ? UpCaseText(name.substr(dot)) : Text();
  return stem + (own == extension ? otherExtension : extension);
}

std::string SystemBytesOfCp437(TextView name) {
  std::string bytes;
  bytes.reserve(name.size());
  for (const char c : name) {
    const auto b = static_cast<uint8_t>(c);
    // Bytes below 0x80 bypass Cp437Glyph, which would turn control codes into their screen
    // symbols.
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
  // The round trip exposes any loss: a euro sign becomes "?", which differs from the input, so the
  // name gets the mark. Input holding a NUL is marked too, since a leading one would pass for the
  // mark.
  if (bytes.find(kSystemPathMark) == std::string_view::npos && SystemBytesOfCp437(name) == bytes) return name;
  return Text::OfBytes(kSystemPathMark + std::string(bytes));
}

bool IsSystemPathName(TextView name) { return !name.empty() && name.front() == kSystemPathMark; }

std::string_view SystemPathBytes(TextView name) { return (IsSystemPathName(name) ? name.substr(1) : name).Bytes(); }

Text ShownFileName(TextView name) { return IsSystemPathName(name) ? Cp437(SystemPathBytes(name)) : Text(name); }

std::string MessageFileName(TextView name) {
  // Line ends are drawn as glyphs, so an unmarked name cannot break the message into several
  // lines.
  return IsSystemPathName(name) ? std::string(SystemPathBytes(name)) : Utf8OfCp437(name, false);
}

}  // namespace vlx
