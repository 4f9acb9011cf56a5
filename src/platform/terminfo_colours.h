// What the terminfo entry of a terminal says about its colours, kept apart
// because the terminfo header defines macros with everyday names.
#pragma once

#include "platform/colour_mode.h"

namespace vlx {

// The entry of term and its colour count. Without a terminfo library every
// name has no entry.
TerminfoAnswer AskTerminfo(const char* term);

}  // namespace vlx
