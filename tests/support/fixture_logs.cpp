/*
 * Builds two fixed usage logs in memory by joining finished lines, each with its own CR LF. Every
 * call follows the same order, Online, Connect, transfers, Offline, End, with rising times, and
 * the same text comes back each time.
 */
#include "support/fixture_logs.h"

#include "support/text_bytes.h"

namespace vlx::test {

// From Connect to Offline the calls last round times: 10:00:05 to 10:10:05 is 600 seconds,
// 10:20:05 to 10:21:05 is 60.
std::string EndToEndLog() {
  return LogLine("10:00:00  3-02-92", "Online") + ConnectLine("10:00:05  3-02-92", "ZETA BOX:1") +
         LogLine("10:01:00  3-02-92", "Receive EINS.ZIP (120K) Zmodem success, time 00:00:40") +
         LogLine("10:02:00  3-02-92", "Receive ZWEI.TXT (7K) Zmodem success, time 00:00:50") +
         LogLine("10:10:05  3-02-92", "Offline") + LogLine("10:10:10  3-02-92", "End") +
         LogLine("10:20:00  3-02-92", "Online") + ConnectLine("10:20:05  3-02-92", "ALPHA BOX:9") +
         LogLine("10:20:30  3-02-92", "Receive DREI.ARJ (300K) Zmodem success, time 00:00:20") +
         LogLine("10:21:05  3-02-92", "Offline") + LogLine("10:21:10  3-02-92", "End");
}

std::string OddNamesLog() {
  // Converted once and used for the first and third call, so both name the same mailbox byte for
  // byte: 360 seconds on Monday and 180 on Saturday. NEWS.TXT goes out for 30 seconds here and 50
  // to the other mailbox, 80 together.
  const std::string mueller = Cp437Bytes("Müller, \"Die\" Box:1");
  const std::string aerger = Cp437Bytes("<Ärger> & Co:2");
  return LogLine("10:00:00  3-02-92", "Online") + ConnectLine("10:00:05  3-02-92", mueller) +
         LogLine("10:01:00  3-02-92", "  Send NEWS.TXT (12K) successful, time 00:00:30") +
         LogLine("10:02:00  3-02-92", "Receive EINS.ZIP (120K) Zmodem success, time 00:00:40") +
         LogLine("10:06:05  3-02-92", "Offline") + LogLine("10:06:10  3-02-92", "End") +
         LogLine("23:00:00  3-02-92", "Online") + ConnectLine("23:00:05  3-02-92", aerger) +
         LogLine("23:01:00  3-02-92", "  Send NEWS.TXT (12K) successful, time 00:00:50") +
         LogLine("23:02:00  3-02-92", "  Send LIES.MIR (3K) successful, time 00:00:10") +
         LogLine("23:09:05  3-02-92", "Offline") + LogLine("23:09:10  3-02-92", "End") +
         LogLine("12:00:00  3-07-92", "Online") + ConnectLine("12:00:05  3-07-92", mueller) +
         LogLine("12:01:00  3-07-92", "Receive ZWEI.TXT (7K) Zmodem success, time 00:00:50") +
         LogLine("12:03:05  3-07-92", "Offline") + LogLine("12:03:10  3-07-92", "End");
}

}  // namespace vlx::test
