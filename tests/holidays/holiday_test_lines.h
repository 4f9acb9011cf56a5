// What the tests of the holidays share: short dates, and the lines of the
// holidays of 1991 as the file holds them.
#pragma once

#include <string>
#include <vector>

#include "base/cp437.h"
#include "domain/analysis/date_time.h"
#include "support/text_bytes.h"

namespace vlx::test {

inline CalendarDate D(int day, int month, int year) {
  return CalendarDate{static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year)};
}

// The lines as the file holds them: code page 437, each ended by CR LF.
inline std::string CrLfLines(const std::vector<std::string>& utf8Lines) {
  std::string bytes;
  for (const std::string& line : utf8Lines) bytes += Cp437Bytes(line) + "\r\n";
  return bytes;
}

inline const std::vector<std::string> kLines1991 = {
    "01.01.1991 ; Neujahr",
    "06.01.1991 ; Hl. Dreikönige",
    "29.03.1991 ; Karfreitag",
    "01.04.1991 ; Ostermontag",
    "01.05.1991 ; 1.Mai",
    "09.05.1991 ; Christi Himmelfahrt",
    "20.05.1991 ; Pfingstmontag",
    "30.05.1991 ; Fronleichnam",
    "03.10.1991 ; 3.Oktober (ab 1990)",
    "01.11.1991 ; Allerheiligen",
    "20.11.1991 ; Buß- und Bettag",
    "24.12.1991 ; Heiligabend",
    "25.12.1991 ; 1. Weihnachtsfeiertag",
    "26.12.1991 ; 2. Weihnachtsfeiertag",
    "31.12.1991 ; Silvester",
};

}  // namespace vlx::test
