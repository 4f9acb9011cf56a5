// A generated usage log that fills every table: 100 mailboxes with 50
// calls each (5000 calls), 1500 files received, 400 file names sent ten
// times each, about 25,000 lines.
#pragma once

#include <cstdio>
#include <string>

#include "support/log_lines.h"

namespace vlx::bench {

// The stamp of a line of call number serial, second seconds into the hour.
inline std::string Stamp(int serial, int second) {
  const int day = serial / 20 % 28 + 1;
  const int month = serial / 560 % 12 + 1;
  const int year = 91 + serial / 6720;
  const int hour = 8 + serial % 20 / 2;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d %2d-%02d-%02d", hour, second / 60 % 60, second % 60, month, day,
                year);
  return text;
}

// The log as text; calls limits the number of calls (5000 fills the table).
inline std::string BigUsageLog(int calls = 5000) {
  std::string log;
  int receptions = 0;
  int sendings = 0;
  for (int k = 0; k < calls; ++k) {
    const int mailbox = k % 100;
    char name[40];
    std::snprintf(name, sizeof name, "MAILBOX NUMMER %03d:%d", mailbox, mailbox % 9);
    log += test::LogLine(Stamp(k, 0), "Online 2400");
    log += test::ConnectLine(Stamp(k, 10), name);
    if (k % 10 < 3 && receptions < 1500) {
      char line[96];
      std::snprintf(line, sizeof line, "Receive FILE%04d.ZIP (%dK) Zmodem success, time 00:01:%02d", receptions,
                    100 + receptions % 300, receptions % 60);
      log += test::LogLine(Stamp(k, 60), line);
      ++receptions;
    }
    if (k % 10 >= 2 && sendings < 4000) {
      char line[96];
      std::snprintf(line, sizeof line, "Send UPL%05d.TXT (%dK) Zmodem success, time 00:00:%02d", sendings % 400,
                    5 + sendings % 50, sendings % 60);
      log += test::LogLine(Stamp(k, 120), line);
      ++sendings;
    }
    log += test::LogLine(Stamp(k, 600), "Offline");
    log += test::LogLine(Stamp(k, 610), "End session");
  }
  return log;
}

}  // namespace vlx::bench
