#include "ui/colours.h"

#include "base/cp437.h"

namespace vlx {

const std::array<const char*, 16> kColourNamesUtf8 = {
    "  schwarz     ", "  blau        ", "  grün        ", "  cyan        ",
    "  rot         ", "  magenta     ", "  braun       ", "  hellgrau    ",
    "  dunkelgrau  ", "  hellblau    ", "  hellgrün    ", "  hellcyan    ",
    "  hellrot     ", "  hellmagenta ", "  gelb        ", "  weiss       ",
};

Text ColourName(uint8_t colour) { return Cp437(kColourNamesUtf8[colour & 15]); }

}  // namespace vlx
