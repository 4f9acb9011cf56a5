// The names of the colours, as the colour dialog shows them.
#pragma once

#include <array>
#include <cstdint>

#include "base/colour_scheme.h"
#include "base/text.h"

namespace vlx {

// Names of the 16 colours, 14 characters each, for the colour dialog.
extern const std::array<const char*, 16> kColourNamesUtf8;
Text ColourName(uint8_t colour);

}  // namespace vlx
