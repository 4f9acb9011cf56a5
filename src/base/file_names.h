// Completing file names the way users type them: a folder gets a default
// name, a name without extension gets the default extension. And names
// that are the system's bytes already (file names of the command line)
// beside the code-page-437 names of the program.
#pragma once

#include <string>
#include <string_view>

#include "base/text.h"

namespace vlx {

// No limit to the length of a name.
inline constexpr size_t kNoNameLimit = std::string_view::npos;

// The name cut to maxLength; a folder (ending in "\" or "/") gets baseName
// and extension; then a name whose last part holds no "." gets the
// extension; each result cut to maxLength again (blanks left at the end by a
// cut are dropped).
Text CompleteFileName(TextView name, TextView baseName, TextView extension, size_t maxLength);

// The file name on disk that a code-page-437 name stands for: every byte
// from 0x80 on as the UTF-8 of its glyph, the rest as it is.
std::string SystemBytesOfCp437(TextView name);

// A name given in the system's bytes (a file name of the command line) as
// the program keeps it. When code page 437 holds it unchanged (ASCII,
// umlauts) it is kept in code page 437 like every other name. Any other
// (a character code page 437 has not, bytes that are no UTF-8) is marked
// as a system path: a leading NUL, which no path can hold, then the bytes
// as given, which reach the system unconverted. The completions above
// work on either, the mark staying in front.
Text NameOfSystemPath(std::string_view bytes);
bool IsSystemPathName(TextView name);
// The bytes of a marked name without its mark; any other name as it is.
std::string_view SystemPathBytes(TextView name);

// The name of a backup beside a file: its extension replaced by
// `extension`, or by `otherExtension` when the file has that extension
// already (letter case ignored), so the backup is never the file itself.
Text BackupFileName(TextView name, TextView extension, TextView otherExtension);

// A file name on the screen: code page 437, '?' for what it cannot show.
Text ShownFileName(TextView name);
// A file name in a message on stderr: the system's bytes.
std::string MessageFileName(TextView name);

}  // namespace vlx
