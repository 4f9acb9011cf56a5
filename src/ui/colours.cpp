/*
 * Holds a table of colour names and hands out copies of its entries by number.
 */
#include "ui/colours.h"

#include "base/cp437.h"

namespace vlx {

const std::array<TextView, 16> kColourNames = {
    "  schwarz     "_cp, "  blau        "_cp, "  grün        "_cp, "  cyan        "_cp,
    "  rot         "_cp, "  magenta     "_cp, "  braun       "_cp, "  hellgrau    "_cp,
    "  dunkelgrau  "_cp, "  hellblau    "_cp, "  hellgrün    "_cp, "  hellcyan    "_cp,
    "  hellrot     "_cp, "  hellmagenta "_cp, "  gelb        "_cp, "  weiss       "_cp,
};

// The mask keeps the index inside the table: 17 gives entry 1, blau.
Text ColourName(uint8_t colour) { return Text(kColourNames[colour & 15]); }

}  // namespace vlx
