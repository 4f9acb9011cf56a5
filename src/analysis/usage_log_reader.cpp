/*
 * Turns the usage log into table entries, assembling one call at a time in the reader state that
 * lives inside the tables. Run takes each line, and those dated inside the period go to
 * HandleLine, which chooses handlers by the words it finds. A Connect line names the call and
 * selects its mailbox record; transfers are booked under that record until an Offline, End or
 * Begin line. RecordCall prices and files the call once it is closed. A full table or list sets
 * ReadingAborted, which ends the loop. If a copy is open, the lines read are written to it after
 * handling.
 */
#include "analysis/usage_log_reader.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "analysis/tariff.h"

namespace vlx {
namespace {

constexpr size_t kNameColumn = 31;
constexpr size_t kNameWidth = 30;
constexpr size_t kRewrittenLength = 60;

// Characters column..column+length-1 (1-based) of the line, as far as the
// line reaches.
std::string_view Field(std::string_view text, size_t column, size_t length) {
  // ParseTransfer can ask for a column past the end of a short line, where substr would throw;
  // column 0 would wrap round in the subtraction.
  if (column == 0 || column > text.size()) return {};
  return text.substr(column - 1, length);
}

// A number field; what is not a number counts as 0, and so does a negative
// value where only counts and clock parts can stand.
int32_t FieldNumber(std::string_view text, size_t column, size_t length) {
  return std::max<int32_t>(0, IntegerValue(Field(text, column, length)));
}

// Caps instead of wrapping, so 256 becomes 255 and not 0. FieldNumber has already removed negative
// values.
uint8_t Byte(int32_t value) { return static_cast<uint8_t>(std::min<int32_t>(value, 255)); }

ClockTime ClockAt(std::string_view text, size_t column) {
  // Hours, minutes and seconds stand three columns apart: from column 1 they are read at 1, 4 and
  // 7. The separators between them are not looked at.
  return ClockTime{static_cast<uint16_t>(FieldNumber(text, column, 2)), Byte(FieldNumber(text, column + 3, 2)),
                   Byte(FieldNumber(text, column + 6, 2))};
}

bool Contains(std::string_view line, std::string_view word) { return line.find(word) != std::string_view::npos; }

class LogReader {
 public:
  explicit LogReader(UsageLogReading& reading)
      : r_(reading), t_(reading.Tables), state_(reading.Tables.Reader), call_(reading.Tables.Reader.CurrentCall) {}

  void Run();

 private:
  void HandleLine(std::string& line, bool& rewritten);
  void OnlineLine(std::string_view line);
  void OfflineLine(std::string_view line);
  void ConnectLine(std::string& line, bool& rewritten);
  void EndLine(std::string_view line);
  void ReceivedFile(std::string_view line);
  void SentFile(std::string_view line);
  LastTransfer ParseTransfer(std::string_view line, std::string_view keyword);
  void RecordCall();
  void ResetCall() { call_ = CurrentCallState{}; }
  // Connect sets EndTimePending and Offline clears it, so a named call without the flag has a
  // known end and can be filed.
  bool CallComplete() const { return !state_.EndTimePending && !call_.Name.empty(); }
  void Rewrite(std::string& line) const;

  // The record number of every name met so far, so that finding a known
  // mailbox or file does not compare it with every record.
  static uint16_t KnownRecord(const std::unordered_map<std::string, uint16_t>& numbers, const Text& name);

  UsageLogReading& r_;
  AnalysisTables& t_;
  ReaderState& state_;
  // Refers into state_, which itself refers into the tables: a change to the call is at once
  // visible to a listener that is handed the tables.
  CurrentCallState& call_;
  // Both maps start empty with the reader and are its only way to recognise a name, so records
  // left in the tables from an earlier reading would not be found again.
  std::unordered_map<std::string, uint16_t> mailboxNumbers_;
  std::unordered_map<std::string, uint16_t> uploadNumbers_;
};

uint16_t LogReader::KnownRecord(const std::unordered_map<std::string, uint16_t>& numbers, const Text& name) {
  const auto known = numbers.find(name);
  // 0 can mean "unknown" because records are numbered from 1.
  return known == numbers.end() ? 0 : known->second;
}

void LogReader::Run() {
  r_.Corrections = CorrectionState{};
  ResetCall();
  t_.PeriodBegin = r_.Config.PeriodBegin;
  t_.PeriodEnd = r_.Config.PeriodEnd;
  const int32_t first = DayNumber(t_.PeriodBegin);
  const int32_t last = DayNumber(t_.PeriodEnd);
  t_.LatestLogDate = CalendarDate{};
  int32_t latest = std::numeric_limits<int32_t>::min();
  TextFileWriter& copy = r_.Copy.Scratch.Out();
  std::string line;
  // The flag is tested first, so that no further line is taken from the log once a limit is met.
  while (!t_.ReadingAborted && r_.Log.ReadLine(line, kLineLimit)) {
    const CalendarDate date = LogLineDate(line, r_.Config.Century);
    const int32_t day = DayNumber(date);
    if (day > latest && IsValidDate(date)) {
      latest = day;
      t_.LatestLogDate = date;
    }
    bool rewritten = false;
    if (day >= first && day <= last) {
      HandleLine(line, rewritten);
      r_.Listener.LineRead(t_, line);
      // Corrections are dropped because a reading cut short yields no complete copy to carry them.
      if (t_.ReadingAborted) {
        r_.Listener.LimitReached();
        r_.Corrections = CorrectionState{};
      }
    } else {
      r_.Listener.LinePassedOver();
    }
    // A rewritten line is complete in its first characters; any other is
    // copied whole.
    if (copy.IsOpen()) {
      copy.Write(line);
      r_.Log.FinishLine(copy, !rewritten);
    }
  }
  // Files a call whose Offline line was seen but which no later line closed. A call still waiting
  // for its end time is not filed and goes with the last ResetCall.
  if (CallComplete()) {
    const bool stoppedBefore = t_.ReadingAborted;
    RecordCall();
    // The last call of the log may meet a limit too: the user is told as
    // for any other.
    if (t_.ReadingAborted && !stoppedBefore) {
      r_.Listener.LimitReached();
      r_.Corrections = CorrectionState{};
    }
  }
  // The flag is kept in the result before it is cleared, as CopyComplete below depends on it.
  r_.StoppedByLimit = t_.ReadingAborted;
  t_.ReadingAborted = false;
  // A read error ends the loop like the end of the file: the copy is then
  // incomplete and must never replace the log.
  const bool logReadWhole = !r_.Log.Failed();
  r_.Read = r_.Log.Record();
  r_.Log.Close();
  // Flushing has to wait until here, since RecordCall above may still have added corrected lines
  // to the copy.
  r_.CopyComplete = copy.IsOpen() && copy.Flush() && !r_.StoppedByLimit && logReadWhole;
  ResetCall();
}


void LogReader::HandleLine(std::string& line, bool& rewritten) {
  // A line may name several events; they are handled in this order.
  if (Contains(line, "Online")) OnlineLine(line);
  // Offline comes before End, so on a line with both words the call already has its end time when
  // EndLine files it.
  if (Contains(line, "Offline")) OfflineLine(line);
  if (Contains(line, "Connect")) ConnectLine(line, rewritten);
  // ConnectLine may have cut the line to 60 characters; the words from here on are sought in what
  // is left.
  if (Contains(line, "Send") && Contains(line, "success")) SentFile(line);
  if (Contains(line, "Receive") && Contains(line, "success")) ReceivedFile(line);
  // The search respects case: "Send" does not contain "End".
  if (Contains(line, "End")) EndLine(line);
  // A new beginning closes a call left open just as an End does. After an End on the same line
  // there is no call left, and nothing happens.
  if (Contains(line, "Begin")) EndLine(line);
}

void LogReader::OnlineLine(std::string_view line) {
  // The earlier call must be filed before its start and date are overwritten below.
  if (CallComplete()) {
    RecordCall();
    ResetCall();
  }
  call_.OnlineTime = LogLineTime(line);
  call_.Date = LogLineDate(line, r_.Config.Century);
}

void LogReader::OfflineLine(std::string_view line) {
  // The call is not filed yet: that is left to the next End, Begin, Online or Connect line, or to
  // the end of the log.
  state_.EndTimePending = false;
  state_.TransfersOpen = false;
  call_.OfflineTime = LogLineTime(line);
}

void LogReader::EndLine(std::string_view line) {
  // The time of this line counts only if no Offline line gave one. With Offline at 10:05:00 and
  // End at 10:05:10 the call ends at 10:05:00; without the Offline line, at 10:05:10.
  if (state_.EndTimePending && !call_.Name.empty()) call_.OfflineTime = LogLineTime(line);
  state_.EndTimePending = false;
  state_.TransfersOpen = false;
  if (!call_.Name.empty()) {
    RecordCall();
    ResetCall();
  }
}

void LogReader::ConnectLine(std::string& line, bool& rewritten) {
  // Must run before anything else here: it files the previous call while CurrentMailbox still
  // points to that call's record. It also makes the time of the Connect line the start of the new
  // call.
  OnlineLine(line);
  Text name = PadRight(Field(line, kNameColumn, kNameWidth), kNameWidth);
  bool zoneFound = false;
  call_.Zone = 0;
  const std::string& separator = r_.Config.ZoneSeparator;
  if (!separator.empty()) {
    const size_t at = name.find(separator[0]);
    // Only the first separator in the name is tried, and it needs a digit right behind it. With
    // ';' as separator, "ABC;3" gives zone 3, and both characters are taken out of the name.
    if (at != Text::npos && at + 1 < name.size() && name[at + 1] >= '0' && name[at + 1] <= '9') {
      call_.Zone = static_cast<uint8_t>(name[at + 1] - '0');
      zoneFound = true;
      name.erase(at, 2);
    }
  }
  call_.Name = name;
  state_.EndTimePending = true;
  state_.TransfersOpen = true;
  r_.Listener.MailboxCalled(name);

  const uint16_t known = KnownRecord(mailboxNumbers_, name);
  const uint16_t number = known != 0 ? known : AddMailbox(t_, name);
  if (number == 0) {
    t_.ReadingAborted = true;
    // The call has no record to go to: it must not end up in another one,
    // nor its transfers.
    ResetCall();
    state_.EndTimePending = false;
    state_.TransfersOpen = false;
    return;
  }
  t_.CurrentMailbox = number;
  MailboxRecord& mailbox = t_.Mailbox(number);
  if (known == 0) {
    mailboxNumbers_.emplace(name, number);
    if (!zoneFound) {
      // The listener is asked only when a name gets its record; later lines without a zone take it
      // from the record. No answer counts as zone 0, which is written into the line as well.
      const std::optional<uint8_t> zone = r_.Listener.ZoneFor(name);
      call_.Zone = zone.value_or(0);
      if (zone) r_.Corrections.ZonesEntered = true;
      Rewrite(line);
      rewritten = true;
    }
    mailbox.TariffZone = call_.Zone;
  } else if (zoneFound) {
    // A zone in the line overrides the one in the record, and holds for later calls without a
    // zone.
    mailbox.TariffZone = call_.Zone;
  } else {
    call_.Zone = mailbox.TariffZone;
    Rewrite(line);
    rewritten = true;
  }
}

void LogReader::Rewrite(std::string& line) const {
  // Shorter lines are padded and longer ones cut, so the zone always lands in columns 59 and 60,
  // the last two of the name field, where ConnectLine looks for it. Zone 3 with separator ';' ends
  // the line in ";3".
  line.resize(kRewrittenLength, ' ');
  const std::string& separator = r_.Config.ZoneSeparator;
  line[kRewrittenLength - 2] = separator.empty() ? ' ' : separator[0];
  // There is room for one digit only, hence the remainder.
  line[kRewrittenLength - 1] = static_cast<char>('0' + call_.Zone % 10);
}

LastTransfer LogReader::ParseTransfer(std::string_view line, std::string_view keyword) {
  LastTransfer transfer;
  // The word that begins with the keyword is passed over, then one blank.
  std::string_view rest = line.substr(line.find(keyword) + 1);
  const size_t wordEnd = rest.find(' ');
  if (wordEnd != std::string_view::npos) rest.remove_prefix(wordEnd + 1);
  // The file name reaches up to and including the next blank.
  const size_t nameEnd = rest.find(' ');
  const std::string_view name = nameEnd == std::string_view::npos ? rest : rest.substr(0, nameEnd + 1);
  // The fixed width makes the name usable as the key of uploadNumbers_, whatever blanks followed
  // it in the line.
  transfer.FileName = PadRight(CutText(name, kFileNameWidth), kFileNameWidth);
  const size_t paren = rest.find('(');
  if (paren != std::string_view::npos) rest.remove_prefix(paren + 1);
  const size_t k = rest.find('K');
  // The size is what stands between the parenthesis and the K: "(12K" gives 12.
  transfer.SizeK = k == std::string_view::npos ? 0 : std::max<int32_t>(0, IntegerValue(rest.substr(0, k)));
  const size_t time = rest.find("time");
  // The clock is expected one character behind the word: "time" at column 6 puts it at column 11.
  const size_t column = (time == std::string_view::npos ? 0 : time + 1) + 5;
  transfer.TransferTime = ClockAt(rest, column);
  return transfer;
}

void LogReader::ReceivedFile(std::string_view line) {
  if (!state_.TransfersOpen) return;
  state_.LastReception = ParseTransfer(line, "Receive");
  const LastTransfer& file = state_.LastReception;
  // Receptions and sendings share the call's running sums, which start anew with ResetCall, so
  // each transfer is priced once and in log order.
  const uint32_t units = TransferUnits(r_.Config, r_.Holidays, call_.Date, call_.OnlineTime, call_.Zone,
                                       file.TransferTime, call_.Transfers);
  DownloadEntry entry;
  entry.FileName = file.FileName;
  entry.SizeK = file.SizeK;
  entry.Units = units;
  // Fits, as there are at most 100 mailbox records.
  entry.Mailbox = static_cast<uint8_t>(t_.CurrentMailbox);
  entry.Date = call_.Date;
  entry.TransferTime = file.TransferTime;
  const uint16_t number = AddDownload(t_, entry);
  if (number == 0) {
    t_.ReadingAborted = true;
    return;
  }
  t_.CurrentDownload = number;
  // The entry stays taken when the mailbox's list is full.
  MailboxRecord& mailbox = t_.Mailbox(t_.CurrentMailbox);
  if (!AddFileReceived(mailbox, number)) {
    t_.ReadingAborted = true;
    return;
  }
  t_.Statistics.MaxDownloadsPerMailbox = std::max(t_.Statistics.MaxDownloadsPerMailbox, mailbox.FilesReceivedCount);
}

void LogReader::SentFile(std::string_view line) {
  if (!state_.TransfersOpen) return;
  state_.LastSending = ParseTransfer(line, "Send");
  const LastTransfer& file = state_.LastSending;
  const uint32_t units = TransferUnits(r_.Config, r_.Holidays, call_.Date, call_.OnlineTime, call_.Zone,
                                       file.TransferTime, call_.Transfers);
  // Unlike receptions, sendings of the same file name share one record, which keeps the size of
  // the first.
  const uint16_t known = KnownRecord(uploadNumbers_, file.FileName);
  const uint16_t number = known != 0 ? known : AddUpload(t_, file.FileName, file.SizeK);
  if (number == 0) {
    t_.ReadingAborted = true;
    return;
  }
  t_.CurrentUpload = number;
  // Entered only after the record was obtained, so the map never holds the number 0.
  if (known == 0) uploadNumbers_.emplace(file.FileName, number);
  UploadRecord& upload = t_.Upload(number);
  const uint8_t sending =
      AddSending(upload, SendingRecord{static_cast<uint8_t>(t_.CurrentMailbox), call_.Date, file.TransferTime, units});
  if (sending == 0) {
    t_.ReadingAborted = true;
    return;
  }
  // The first sending of a name is no repetition.
  if (known != 0) t_.Statistics.MaxSameUploads = std::max<uint16_t>(t_.Statistics.MaxSameUploads, sending);

  MailboxRecord& mailbox = t_.Mailbox(t_.CurrentMailbox);
  // The mailbox keeps only the two numbers that lead to the sending; date, time and units stay in
  // the upload record.
  if (!AddFileSent(mailbox, FileSentRef{number, sending})) {
    t_.ReadingAborted = true;
    return;
  }
  t_.Statistics.MaxUploadsPerMailbox = std::max(t_.Statistics.MaxUploadsPerMailbox, mailbox.FilesSentCount);
}

void LogReader::RecordCall() {
  call_.OnlineDuration = TimeDifference(call_.OnlineTime, call_.OfflineTime);
  // May shorten or lengthen the call, so it has to come before the pricing.
  CheckLongCall(call_, r_.Listener, r_.Copy.Scratch.Out(), r_.Corrections, r_.Config.Century);
  // The date and hour of the start decide the tariff for the whole call, even if it runs on into
  // other hours.
  const TariffKind tariff = TariffKindOf(r_.Config, r_.Holidays, call_.Date, call_.OnlineTime.Hour, call_.Zone);
  call_.Units = ChargeUnits(r_.Config, tariff, call_.OnlineDuration, call_.Zone);
  CallRecord call;
  call.Date = call_.Date;
  call.Start = call_.OnlineTime;
  call.Duration = call_.OnlineDuration;
  call.Units = call_.Units;
  call.TariffZone = call_.Zone;
  call.Tariff = tariff;
  if (!AddCall(t_, t_.CurrentMailbox, call)) {
    t_.ReadingAborted = true;
    return;
  }
  t_.Statistics.MaxCallsPerMailbox =
      std::max(t_.Statistics.MaxCallsPerMailbox, t_.Mailbox(t_.CurrentMailbox).CallCount);
}

}  // namespace

void CheckLongCall(CurrentCallState& call, ReadingListener& listener, TextFileWriter& copy,
                   CorrectionState& corrections, uint16_t century) {
  const int32_t old = TimeToSeconds(call.OnlineDuration);
  if (old <= kLongestPlausibleCall) return;
  const LongCallAnswer answer = listener.LongCall(call, copy.IsOpen());
  // An unchanged duration means the call stands as read.
  if (TimeToSeconds(answer.Duration) == old) return;
  const int32_t start = TimeToSeconds(call.OnlineTime);
  // The end wraps at midnight: a start at 23:50:00 (85800) plus 20 minutes (1200) gives 87000,
  // less 86400 is 600, or 00:10:00.
  const int32_t end = (start + TimeToSeconds(answer.Duration)) % 86400;
  call.OfflineTime = ClockTime{static_cast<uint16_t>(end / 3600), static_cast<uint8_t>(end / 60 % 60),
                               static_cast<uint8_t>(end % 60)};
  call.OnlineDuration = TimeDifference(call.OnlineTime, call.OfflineTime);
  if (!copy.IsOpen()) {
    // The log cannot take the change; the write-back says why.
    corrections.OnlineTimesChanged = true;
    return;
  }
  // The correction then holds for the tables alone, and no change of the log is noted.
  if (!answer.IntoTheLog) return;
  // An Offline and an End line with the corrected time, before the line
  // that closed the call.
  CalendarDate date = call.Date;
  // An end earlier than the start means that midnight was passed, as with 600 against 85800 above.
  if (end < start) NextDay(date);
  const Text stamp = FormatClock(call.OfflineTime) + " " + FormatLogDate(date, century);
  copy.EndOpenLine();
  // When the log is read again, this Offline replaces any earlier end time and the End files the
  // call, so the original closing line finds none open.
  copy.WriteLine(stamp + "  Offline");
  copy.WriteLine(stamp + "  End session");
  corrections.OnlineTimesChanged = true;
}

CalendarDate LogLineDate(std::string_view line, uint16_t century) {
  CalendarDate date;
  // Month comes first, at column 10, then day and year. Fields that are no numbers give 0, which
  // is why Run checks the date before taking it as the latest.
  date.Day = Byte(FieldNumber(line, 13, 2));
  date.Month = Byte(FieldNumber(line, 10, 2));
  date.Year = static_cast<uint16_t>(FieldNumber(line, 16, 2) + century);
  return date;
}

ClockTime LogLineTime(std::string_view line) { return ClockAt(line, 1); }

void ReadUsageLog(UsageLogReading& reading) { LogReader(reading).Run(); }

}  // namespace vlx
