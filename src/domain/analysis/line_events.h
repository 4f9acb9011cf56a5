// The words of a usage-log line that name its events (Online, Offline,
// Connect, Send, Receive, success, End, Begin), wherever they stand in it.
#pragma once

#include <string_view>

namespace vlx {

// What a log line can name, one flag each.
enum LogEventFlag : unsigned {
  kEventOnline = 1u << 0,
  kEventOffline = 1u << 1,
  kEventConnect = 1u << 2,
  kEventSend = 1u << 3,
  kEventReceive = 1u << 4,
  kEventSuccess = 1u << 5,
  kEventEnd = 1u << 6,
  kEventBegin = 1u << 7,
};

// The events the line names: the flag of each of the words Online,
// Offline, Connect, Send, Receive, success, End and Begin that stands
// anywhere in it, in just this letter case. A line may name several.
unsigned LogLineEvents(std::string_view line);

}  // namespace vlx
