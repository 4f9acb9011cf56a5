// The fields and words of a single line of the usage log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "base/text.h"
#include "domain/analysis/line_events.h"
#include "domain/analysis/usage_log_reader.h"

namespace vlx {
namespace {

struct EventWord {
  std::string_view Word;
  unsigned Flag;
};

constexpr EventWord kWords[] = {
    {"Online", kEventOnline},   {"Offline", kEventOffline}, {"Connect", kEventConnect}, {"Send", kEventSend},
    {"Receive", kEventReceive}, {"success", kEventSuccess}, {"End", kEventEnd},         {"Begin", kEventBegin},
};

TEST(LogLineTest, EventsOfLines) {
  const struct {
    std::string_view line;
    unsigned events;
  } cases[] = {
      // The lines of a call as the terminal writes them.
      {"08:00:00  1-01-91 Online 2400", kEventOnline},
      {"08:00:10  1-01-91 Connect     MAILBOX NUMMER 000:0", kEventConnect},
      {"08:01:00  1-01-91 Receive FILE0000.ZIP (100K) Zmodem success, time 00:01:00", kEventReceive | kEventSuccess},
      {"08:02:00  1-01-91 Send UPL00000.TXT (5K) Zmodem success, time 00:00:00", kEventSend | kEventSuccess},
      {"08:02:00  1-01-91 Send UPL00000.TXT (5K) Zmodem aborted", kEventSend},
      {"08:10:00  1-01-91 Offline", kEventOffline},
      {"08:10:10  1-01-91 End session", kEventEnd},
      {"09:59:00  3-05-91  Begin session", kEventBegin},
      // A word at the very start and end of a line, and a line of nothing else.
      {"Online Offline", kEventOnline | kEventOffline},
      {"Connect", kEventConnect},
      {"End", kEventEnd},
      {"x Begin", kEventBegin},
      {"successsuccess", kEventSuccess},
      // A word stands anywhere, inside other words and beside any byte.
      {"Sender", kEventSend},
      {"BackEnd", kEventEnd},
      {"OnlineOfflineConnectSendReceivesuccessEndBegin", 0xFF},
      {"\x84Receive\xE1", kEventReceive},
      {"Send\tsuccess", kEventSend | kEventSuccess},
      // Across the first boundaries of sixteen and thirty-two bytes.
      {"0123456789ABCOnline", kEventOnline},
      {"0123456789ABCDEOffline", kEventOffline},
      {"0123456789ABCDEFConnect", kEventConnect},
      {"0123456789ABCDEF0123456789ABCRecei", 0},
      {"0123456789ABCDEF0123456789ABCReceive", kEventReceive},
      {"0123456789ABCDEF0123456789ABCDEsuccess0123456789", kEventSuccess},
      // Only in just this letter case.
      {"online OFFLINE connect send receive Success end begin", 0},
      {"ONLINE", 0},
      {"oNline", 0},
      {"SEND", 0},
      {"SUCCESS", 0},
      {"Successful", 0},
      {"BEGIN", 0},
      {"Weekend", 0},
      // Close to a word without being one.
      {"En", 0},
      {"En d", 0},
      {"Onlin", 0},
      {"Onl ine", 0},
      {"Ofline", 0},
      {"Conect", 0},
      {"Connec", 0},
      {"Sen", 0},
      {"Recieve", 0},
      {"succes", 0},
      {"Begi", 0},
      {"OnOffConSenRecsucEnBeg", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LogLineEvents(c.line), c.events) << c.line;
}

// Every word at every place of lines of every length up to beyond the
// first blocks of sixteen bytes, among bytes that come close to a word
// (its first letters, the letters after them, bytes above 127) and among
// digits and blanks, names its event and no other; cut off by the end of
// the line it names none.
TEST(LogLineTest, AWordNamesItsEventWhereverItStands) {
  const std::string fillers[] = {"0", " ", "O", "n", "Os", "EnSeBeRsCosu", "\x84\xE1", "09:15 -"};
  int mismatches = 0;
  const auto check = [&](const std::string& line, unsigned expected) {
    const unsigned events = LogLineEvents(line);
    if (events != expected && ++mismatches <= 5) {
      ADD_FAILURE() << "\"" << line << "\" gives " << events << " instead of " << expected;
    }
  };
  for (const EventWord& word : kWords) {
    for (const std::string& filler : fillers) {
      for (size_t length = 0; length <= 70; ++length) {
        std::string background;
        while (background.size() < length) background += filler;
        background.resize(length);
        check(background, 0);
        for (size_t at = 0; at + word.Word.size() <= length; ++at) {
          std::string line = background;
          line.replace(at, word.Word.size(), word.Word);
          check(line, word.Flag);
        }
        for (size_t cut = 1; cut < word.Word.size() && cut <= length; ++cut) {
          std::string line = background;
          line.replace(length - cut, cut, word.Word.substr(0, cut));
          check(line, 0);
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// The time and date columns are number fields: blanks before the number
// and a sign are allowed, nothing after it; anything else, and a negative
// number, counts 0. A line that ends inside a field gives what it holds.
TEST(LogLineTest, TimeAndDateAreReadAsNumberFields) {
  const struct {
    std::string_view line;
    int hour, minute, second, month, day, year;
  } cases[] = {
      {"08:05:09 12-31-91 Online", 8, 5, 9, 12, 31, 1991},
      {" 8: 5: 9  1- 2-05", 8, 5, 9, 1, 2, 1905},
      {"+8:-5:+0 +1--2-+9", 8, 0, 0, 1, 0, 1909},
      {"8 :5x:ab 1 -2a-9 ", 0, 0, 0, 0, 0, 1900},
      {"99:99:99 99-99-99", 99, 99, 99, 99, 99, 1999},
      {"08:05:7", 8, 5, 7, 0, 0, 1900},
      {"08:05:", 8, 5, 0, 0, 0, 1900},
      {"08:05:09 12-31-9", 8, 5, 9, 12, 31, 1909},
      {"1", 1, 0, 0, 0, 0, 1900},
      {"", 0, 0, 0, 0, 0, 1900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const ClockTime time = LogLineTime(c.line);
    EXPECT_EQ(time.Hour, c.hour);
    EXPECT_EQ(time.Minute, c.minute);
    EXPECT_EQ(time.Second, c.second);
    const CalendarDate date = LogLineDate(c.line, 1900);
    EXPECT_EQ(date.Month, c.month);
    EXPECT_EQ(date.Day, c.day);
    EXPECT_EQ(date.Year, c.year);
  }
}

// Every pair of characters that a field may hold reads as the number rule
// of the program reads it (and a negative value as 0).
TEST(LogLineTest, EveryTwoCharacterFieldFollowsTheNumberRule) {
  const std::string characters = " +-0159:aZ\t\x84";
  for (char first : characters) {
    for (char second : characters) {
      const std::string field{first, second};
      const int expected = std::max(0, IntegerValue(field));
      EXPECT_EQ(LogLineTime(field + ":00:00").Hour, expected) << "\"" << field << "\"";
      EXPECT_EQ(LogLineDate("00:00:00 " + field + "-01-91", 1900).Month, expected) << "\"" << field << "\"";
    }
  }
}

}  // namespace
}  // namespace vlx
