// The names of the colours, as the colour dialog shows them.
#pragma once

#include <array>
#include <cstdint>

#include "base/colour_scheme.h"
#include "base/text.h"

namespace vlx {

// Names of the 16 colours, 14 characters each (code page 437).
extern const std::array<TextView, 16> kColourNames;
Text ColourName(uint8_t colour);

}  // namespace vlx
