// Usage-log lines as Veltrano writes them, and the small logs that several
// tests read end to end.
#pragma once

#include <string>

namespace vlx::test {

// "10:00:00  3-02-92 Online" with CR LF; the stamp is time and date as the
// log writes them.
std::string LogLine(const char* stamp, const std::string& text);
// A Connect line whose name field (name, zone separator, zone) starts at
// column 31.
std::string ConnectLine(const char* stamp, const std::string& nameField);

// Monday 2 March 1992: ZETA BOX (zone 1, day tariff) receives two files,
// ALPHA BOX (zone 9, free) one. Read with SD=01.01.91, ED=31.12.92, E=0.23.
std::string EndToEndLog();

// Two mailboxes whose names hold a comma, quotes, umlauts and the
// characters HTML escapes ("Müller, \"Die\" Box" in zone 1, "<Ärger> & Co"
// in zone 2); one file sent to both (a subtotal in the upload list), files
// received, calls on a weekday, at night and on a Saturday in February and
// March 1992.
std::string OddNamesLog();

}  // namespace vlx::test
