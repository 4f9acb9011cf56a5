// The number of colours the terminfo entry of a terminal names, kept apart
// because the terminfo header defines macros with everyday names.
#pragma once

namespace vlx {

// -1 when there is no entry (or no terminfo library).
int TerminfoColourCount(const char* term);

}  // namespace vlx
