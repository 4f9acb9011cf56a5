// A generated usage log of the kind users keep for years: calls spread
// evenly over a span of years (across 2000 when asked), more mailboxes
// than the classic tables hold, one mailbox called at every third call, a
// mail packet sent at every call, a file received at every fourth call and
// a new file name sent at every seventh. Beside the text it keeps the
// figures the reports must come to, summed here from what was written, not
// from the program: with the same interval for day and night in zone 1
// and the "normal" cost method, a call of s seconds costs s / 60 + 1 units,
// whatever its day.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "support/log_lines.h"

namespace vlx::test {

struct ArchiveFigures {
  int64_t Calls = 0;
  int64_t OnlineSeconds = 0;
  int64_t CallUnits = 0;
  std::map<std::string, int64_t> CallsOfMailbox;  // by the name as the log writes it, zone cut off
  int64_t PacketSendings = 0;                     // sendings of MAIL.PKT
  int64_t PacketSeconds = 0;
  int64_t PacketUnits = 0;
  int64_t FileSendings = 0;  // sendings of every name, MAIL.PKT included
  int64_t FileNames = 0;     // distinct names sent
  int64_t Receptions = 0;
  int64_t ReceivedKb = 0;
  int FirstYear = 0;
  int LastYear = 0;
};

struct ArchiveLog {
  std::string Text;
  ArchiveFigures Figures;
};

// The configuration the figures hold for: zone 1 charged a unit per minute
// by day and by night, transfers priced on their own ("normal").
inline const char* ArchiveConfiguration() { return "N1=60\r\nT1=60\r\nB=1\r\nE=0.10\r\n"; }

inline ArchiveLog MakeArchiveLog(int calls, int mailboxes, int firstYear, int years) {
  using namespace std::chrono;
  ArchiveLog archive;
  ArchiveFigures& f = archive.Figures;
  archive.Text.reserve(static_cast<size_t>(calls) * 200);
  const sys_days first{year{firstYear} / January / 1};
  const sys_days end{year{firstYear + years} / January / 1};
  const int64_t days = (end - first).count();
  char line[128];
  const auto stamp = [](int64_t second, const year_month_day& date) {
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld %2u-%02u-%02d", static_cast<long long>(second / 3600),
                  static_cast<long long>(second / 60 % 60), static_cast<long long>(second % 60),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(date.year()) % 100);
    return std::string(text);
  };
  for (int k = 0; k < calls; ++k) {
    const year_month_day date{first + std::chrono::days{days * k / calls}};
    if (k == 0) f.FirstYear = static_cast<int>(date.year());
    f.LastYear = static_cast<int>(date.year());
    const int mailbox = k % 3 == 0 ? 0 : k % mailboxes;
    char name[32];
    std::snprintf(name, sizeof name, "ARCHIV BOX %03d", mailbox);
    const int64_t online = (8 + k % 12) * 3600 + k % 7 * 60;
    const int64_t seconds = 60 + k * 37 % 240;
    // A call runs from its Connect line to its Offline line.
    archive.Text += LogLine(stamp(online - 10, date), "Online 2400");
    archive.Text += ConnectLine(stamp(online, date), std::string(name) + ":1");
    const int packetSeconds = 1 + k % 119;
    std::snprintf(line, sizeof line, "Send MAIL.PKT (%dK) Zmodem success, time 00:%02d:%02d", 5 + k % 20,
                  packetSeconds / 60, packetSeconds % 60);
    archive.Text += LogLine(stamp(online + 20, date), line);
    f.PacketSendings += 1;
    f.PacketSeconds += packetSeconds;
    f.PacketUnits += packetSeconds / 60 + 1;
    f.FileSendings += 1;
    if (k % 7 == 0) {
      std::snprintf(line, sizeof line, "Send N%07d.TXT (3K) Zmodem success, time 00:00:05", k);
      archive.Text += LogLine(stamp(online + 30, date), line);
      f.FileSendings += 1;
      f.FileNames += 1;
    }
    if (k % 4 == 0) {
      const int kb = 100 + k % 900;
      std::snprintf(line, sizeof line, "Receive F%07d.ZIP (%dK) Zmodem success, time 00:00:30", k, kb);
      archive.Text += LogLine(stamp(online + 40, date), line);
      f.Receptions += 1;
      f.ReceivedKb += kb;
    }
    archive.Text += LogLine(stamp(online + seconds, date), "Offline");
    archive.Text += LogLine(stamp(online + seconds + 5, date), "End session");
    f.Calls += 1;
    f.OnlineSeconds += seconds;
    f.CallUnits += seconds / 60 + 1;
    f.CallsOfMailbox[name] += 1;
  }
  f.FileNames += f.PacketSendings > 0 ? 1 : 0;
  return archive;
}

}  // namespace vlx::test
