// Completing file names the way users type them: a folder gets a default
// name, a name without extension gets the default extension.
#pragma once

#include <string_view>

#include "base/text.h"

namespace vlx {

// The name cut to maxLength; a folder (ending in "\" or "/") gets baseName
// and extension; then a name whose last part holds no "." gets the
// extension; each result cut to maxLength again (blanks left at the end by a
// cut are dropped).
Text CompleteFileName(std::string_view name, std::string_view baseName, std::string_view extension,
                      size_t maxLength);

}  // namespace vlx
