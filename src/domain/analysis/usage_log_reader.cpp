#include "domain/analysis/usage_log_reader.h"

#include <algorithm>
#include <limits>

#include "base/large_pages.h"
#include "domain/analysis/name_index.h"
#include "domain/analysis/tariff.h"

namespace vlx {
namespace {

constexpr size_t kNameColumn = 31;
constexpr size_t kNameWidth = 30;
constexpr size_t kRewrittenLength = 60;

// Characters column..column+length-1 (1-based) of the line, as far as the
// line reaches.
std::string_view Field(std::string_view text, size_t column, size_t length) {
  if (column == 0 || column > text.size()) return {};
  return text.substr(column - 1, length);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number field of two characters, read as any number field is read:
// blanks before it and a sign are allowed, nothing after it; what is not a
// number counts as 0, and so does a negative value, as only counts and
// clock parts stand in such fields.
int32_t DigitPair(char first, char second) {
  if (!IsDigit(second)) return 0;
  if (IsDigit(first)) return (first - '0') * 10 + (second - '0');
  return first == ' ' || first == '+' ? second - '0' : 0;
}

// The number field in the two columns from `column` on (1-based); a line
// that ends after the first of them gives that column alone.
int32_t TwoDigitField(std::string_view text, size_t column) {
  if (column < text.size()) return DigitPair(text[column - 1], text[column]);
  return column == text.size() ? DigitPair(' ', text[column - 1]) : 0;
}

// A two-digit field holds 99 at most.
uint8_t Byte(int32_t value) { return static_cast<uint8_t>(value); }

ClockTime ClockAt(std::string_view text, size_t column) {
  return ClockTime{static_cast<uint16_t>(TwoDigitField(text, column)), Byte(TwoDigitField(text, column + 3)),
                   Byte(TwoDigitField(text, column + 6))};
}

// Whether the two columns from `column` on (1-based) hold a number as
// DigitPair reads one; the text reaches beyond them.
bool DigitPairAt(std::string_view text, size_t column) {
  const char first = text[column - 1];
  return IsDigit(text[column]) && (IsDigit(first) || first == ' ' || first == '+');
}

// Whether the line begins with a time and a date: every field of columns 1
// to 17 a number, the time one of a day and the line's date (as read) a
// real one.
bool HasTimeAndDate(std::string_view line, const CalendarDate& date) {
  constexpr size_t kStampEnd = 17;
  if (line.size() < kStampEnd) return false;
  for (const size_t column : {1, 4, 7, 10, 13, 16}) {
    if (!DigitPairAt(line, column)) return false;
  }
  return IsValidTime(ClockAt(line, 1)) && IsValidDate(date);
}

// A line of nothing but blanks, tabs and the DOS end-of-file mark says
// nothing, and nothing is missed in it.
bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t\r\x1a") == std::string_view::npos; }

// The date of a log line and its day number, kept for the date columns of
// the line before: the lines of a log come in runs of the same date. Read
// afresh at every line, the date and its day number took about 6% of the
// time of reading the fullest log (BM_ReadUsageLogFullestWithoutCopy).
class LineDateMemo {
 public:
  explicit LineDateMemo(uint16_t yearWindow) : yearWindow_(yearWindow) {}
  // The date of the line; its day number in `day`.
  const CalendarDate& operator()(std::string_view line, int32_t& day) {
    // Columns 10 to 17 hold the date; a shorter line is read afresh.
    const std::string_view columns = Field(line, 10, kDateWidth);
    if (columns.size() < kDateWidth || columns != columns_) {
      date_ = LogLineDate(line, yearWindow_);
      day_ = DayNumber(date_);
      columns_.assign(columns);
    }
    day = day_;
    return date_;
  }

 private:
  static constexpr size_t kDateWidth = 8;
  uint16_t yearWindow_;
  std::string columns_;  // of the date read last
  CalendarDate date_;
  int32_t day_ = 0;
};

// File name, size and transfer time of a Receive or Send line.
struct LastTransfer {
  Text FileName;
  int32_t SizeK = 0;
  ClockTime TransferTime;
};

// One reading of the log. What it knows only while it reads (the call it
// assembles, the mailbox of that call, whether a full table stopped it)
// is its own; the tables get the results.
class LogReader {
 public:
  explicit LogReader(UsageLogReading& reading);

  void Run();

 private:
  // A rewritten line is handed back as `line`.
  void HandleLine(std::string_view& line, bool& rewritten);
  void OnlineLine(std::string_view line);
  void OfflineLine(std::string_view line);
  void ConnectLine(std::string_view& line, bool& rewritten);
  void EndLine(std::string_view line);
  void ReceivedFile(std::string_view line);
  void SentFile(std::string_view line);
  // The file name, size and transfer time of a Send or Receive line.
  static void ParseTransfer(std::string_view line, std::string_view keyword, LastTransfer& transfer);
  void RecordCall();
  void ResetCall();
  bool CallComplete() const { return !endTimePending_ && !call_.Name.empty(); }
  // The Connect line with the zone of the call at the end of its name
  // field, in rewritten_; the line then shows it.
  void Rewrite(std::string_view& line);
  // The tariff of the call being read, as its date, start and zone stand.
  TariffKind CallTariff();

  UsageLogReading& r_;
  AnalysisTables& t_;
  CurrentCallState call_;
  // The call's End line is still to come: its time ends the call when the
  // Offline line is missing.
  bool endTimePending_ = false;
  // The lines of files received and sent belong to the call.
  bool transfersOpen_ = false;
  EntryNumber currentMailbox_ = 1;  // the record of the call being read
  LastTransfer transfer_;           // of the Receive or Send line being read
  bool stopped_ = false;            // a table or list is full
  // The numbers of the mailbox and upload records by their names.
  NameIndex mailboxNumbers_;
  NameIndex uploadNumbers_;
  WeekendOrHolidayMemo weekendOrHoliday_{r_.Holidays};
  LineDateMemo lineDates_{r_.Config.YearWindowBegin};
  CalendarDate lineDate_;  // of the line being read
  Text name_;              // the name field of the Connect line being read
  Text rewritten_;         // the line rewritten
};

void LogReader::ResetCall() {
  static const CurrentCallState kNoCall;
  // The name keeps its memory for the next call's.
  Text name = std::move(call_.Name);
  name.clear();
  call_ = kNoCall;
  call_.Name = std::move(name);
}

LogReader::LogReader(UsageLogReading& reading)
    : r_(reading),
      t_(reading.Tables),
      mailboxNumbers_(reading.Tables.MailboxCount),
      uploadNumbers_(reading.Tables.UploadCount) {
  // The records the tables hold already, as a reading of emptied tables
  // holds none.
  for (EntryNumber n = 1; n <= t_.MailboxesUsed; ++n) mailboxNumbers_.Add(t_.Mailbox(n).Name, n);
  for (EntryNumber n = 1; n <= t_.UploadsUsed; ++n) uploadNumbers_.Add(t_.Upload(n).FileName, n);
}

void LogReader::Run() {
  r_.Corrections = CorrectionState{};
  ResetCall();
  t_.PeriodBegin = r_.Config.PeriodBegin;
  t_.PeriodEnd = r_.Config.PeriodEnd;
  const int32_t first = DayNumber(t_.PeriodBegin);
  const int32_t last = DayNumber(t_.PeriodEnd);
  t_.LatestLogDate = CalendarDate{};
  t_.CallsOutsidePeriod = 0;
  t_.LinesNotUnderstood = 0;
  int32_t latest = std::numeric_limits<int32_t>::min();
  TextFileWriter& copy = r_.Copy.Scratch.Out();
  std::string_view line;
  size_t furtherLog = 0;
  bool furtherLogMissing = false;
  // The next line, from the next log when one ends.
  const auto nextLine = [&]() {
    for (;;) {
      if (r_.Log.ReadLine(line, kLineLimit)) return true;
      if (r_.Log.Failed() || furtherLog >= r_.FurtherLogs.size()) return false;
      r_.Log.Close();
      if (!r_.Log.Open(r_.FurtherLogs[furtherLog++])) {
        furtherLogMissing = true;
        return false;
      }
    }
  };
  while (!stopped_ && nextLine()) {
    int32_t day;
    lineDate_ = lineDates_(line, day);
    const CalendarDate& date = lineDate_;
    const bool stamped = HasTimeAndDate(line, date);
    if (!stamped && !IsBlankLine(line)) ++t_.LinesNotUnderstood;
    if (day > latest && IsValidDate(date)) {
      latest = day;
      t_.LatestLogDate = date;
    }
    bool rewritten = false;
    if (day >= first && day <= last) {
      HandleLine(line, rewritten);
      r_.Listener.LineRead(t_, TextView::OfBytes(line));
      if (stopped_) {
        r_.Listener.LimitReached(t_);
        r_.Corrections = CorrectionState{};
      }
    } else {
      r_.Listener.LinePassedOver();
      // A call is left out at its Connect line, the one that would have
      // started it; its other lines belong to it.
      if (stamped && (LogLineEvents(line) & kEventConnect)) ++t_.CallsOutsidePeriod;
    }
    // A rewritten line is complete in its first characters; any other is
    // copied whole.
    if (copy.IsOpen()) {
      copy.Write(line);
      r_.Log.FinishLine(copy, !rewritten);
    }
  }
  if (CallComplete()) {
    const bool stoppedBefore = stopped_;
    RecordCall();
    // The last call of the log may meet a limit too: the user is told as
    // for any other.
    if (stopped_ && !stoppedBefore) {
      r_.Listener.LimitReached(t_);
      r_.Corrections = CorrectionState{};
    }
  }
  r_.StoppedByLimit = stopped_;
  // A read error ends the loop like the end of the file: the copy is then
  // incomplete and must never replace the log.
  const bool logReadWhole = !r_.Log.Failed() && !furtherLogMissing;
  r_.Read = r_.Log.Record();
  r_.Log.Close();
  r_.CopyComplete = copy.IsOpen() && copy.Flush() && !r_.StoppedByLimit && logReadWhole;
  ResetCall();
}

void LogReader::HandleLine(std::string_view& line, bool& rewritten) {
  // A line may name several events; they are handled in this order.
  unsigned events = LogLineEvents(line);
  if (events & kEventOnline) OnlineLine(line);
  if (events & kEventOffline) OfflineLine(line);
  if (events & kEventConnect) {
    ConnectLine(line, rewritten);
    // The events after it are looked for in the line as rewritten.
    if (rewritten) events = LogLineEvents(line);
  }
  if ((events & kEventSend) && (events & kEventSuccess)) SentFile(line);
  if ((events & kEventReceive) && (events & kEventSuccess)) ReceivedFile(line);
  if (events & kEventEnd) EndLine(line);
  if (events & kEventBegin) EndLine(line);
}

void LogReader::OnlineLine(std::string_view line) {
  if (CallComplete()) {
    RecordCall();
    ResetCall();
  }
  call_.OnlineTime = LogLineTime(line);
  call_.Date = lineDate_;
}

void LogReader::OfflineLine(std::string_view line) {
  endTimePending_ = false;
  transfersOpen_ = false;
  call_.OfflineTime = LogLineTime(line);
}

void LogReader::EndLine(std::string_view line) {
  if (endTimePending_ && !call_.Name.empty()) call_.OfflineTime = LogLineTime(line);
  endTimePending_ = false;
  transfersOpen_ = false;
  if (!call_.Name.empty()) {
    RecordCall();
    ResetCall();
  }
}

void LogReader::ConnectLine(std::string_view& line, bool& rewritten) {
  OnlineLine(line);
  // The name field at its full width; a zone found in it is taken out.
  Text& name = name_;
  name.assign(TextView::OfBytes(Field(line, kNameColumn, kNameWidth)));
  name.resize(kNameWidth, ' ');
  bool zoneFound = false;
  call_.Zone = 0;
  const Text& separator = r_.Config.ZoneSeparator;
  if (!separator.empty()) {
    const size_t at = name.find(separator[0]);
    if (at != Text::npos && at + 1 < name.size() && name[at + 1] >= '0' && name[at + 1] <= '9') {
      call_.Zone = static_cast<uint8_t>(name[at + 1] - '0');
      zoneFound = true;
      name.erase(at, 2);
    }
  }
  call_.Name = name;
  endTimePending_ = true;
  transfersOpen_ = true;
  r_.Listener.MailboxCalled(name);

  const EntryNumber known = mailboxNumbers_.Find(name);
  const EntryNumber number = known != 0 ? known : AddMailbox(t_, name);
  if (number == 0) {
    stopped_ = true;
    // The call has no record to go to: it must not end up in another one,
    // nor its transfers.
    ResetCall();
    endTimePending_ = false;
    transfersOpen_ = false;
    return;
  }
  currentMailbox_ = number;
  MailboxRecord& mailbox = t_.Mailbox(number);
  if (known == 0) {
    mailboxNumbers_.Add(name, number);
    if (!zoneFound) {
      const std::optional<uint8_t> zone = r_.Listener.ZoneFor(name);
      call_.Zone = zone.value_or(0);
      if (zone) r_.Corrections.ZonesEntered = true;
      Rewrite(line);
      rewritten = true;
    }
    mailbox.TariffZone = call_.Zone;
  } else if (zoneFound) {
    mailbox.TariffZone = call_.Zone;
  } else {
    call_.Zone = mailbox.TariffZone;
    Rewrite(line);
    rewritten = true;
  }
}

void LogReader::Rewrite(std::string_view& line) {
  rewritten_.assign(TextView::OfBytes(line));
  rewritten_.resize(kRewrittenLength, ' ');
  const Text& separator = r_.Config.ZoneSeparator;
  rewritten_[kRewrittenLength - 2] = separator.empty() ? ' ' : separator[0];
  rewritten_[kRewrittenLength - 1] = static_cast<char>('0' + call_.Zone % 10);
  line = rewritten_.Bytes();
}

void LogReader::ParseTransfer(std::string_view line, std::string_view keyword, LastTransfer& transfer) {
  // The word that begins with the keyword is passed over, then one blank.
  std::string_view rest = line.substr(line.find(keyword) + 1);
  const size_t wordEnd = rest.find(' ');
  if (wordEnd != std::string_view::npos) rest.remove_prefix(wordEnd + 1);
  // The file name reaches up to and including the next blank.
  const size_t nameEnd = rest.find(' ');
  const std::string_view name = nameEnd == std::string_view::npos ? rest : rest.substr(0, nameEnd + 1);
  transfer.FileName.assign(TextView::OfBytes(name.substr(0, kFileNameWidth)));
  transfer.FileName.resize(kFileNameWidth, ' ');
  const size_t paren = rest.find('(');
  if (paren != std::string_view::npos) rest.remove_prefix(paren + 1);
  const size_t k = rest.find('K');
  transfer.SizeK = k == std::string_view::npos ? 0 : std::max<int32_t>(0, IntegerValue(rest.substr(0, k)));
  const size_t time = rest.find("time");
  const size_t column = (time == std::string_view::npos ? 0 : time + 1) + 5;
  transfer.TransferTime = ClockAt(rest, column);
}

void LogReader::ReceivedFile(std::string_view line) {
  if (!transfersOpen_) return;
  ParseTransfer(line, "Receive", transfer_);
  const LastTransfer& file = transfer_;
  const uint32_t units = TransferUnits(r_.Config, CallTariff(), call_.Zone, file.TransferTime, call_.Transfers);
  DownloadEntry entry;
  entry.FileName = file.FileName;
  entry.SizeK = file.SizeK;
  entry.Units = units;
  entry.Mailbox = currentMailbox_;
  entry.Date = call_.Date;
  entry.TransferTime = file.TransferTime;
  const EntryNumber number = AddDownload(t_, entry);
  if (number == 0) {
    stopped_ = true;
    return;
  }
  // The entry stays taken when the mailbox's list is full.
  MailboxRecord& mailbox = t_.Mailbox(currentMailbox_);
  if (!AddFileReceived(t_, mailbox, number)) {
    stopped_ = true;
    return;
  }
  t_.Statistics.MaxDownloadsPerMailbox = std::max(t_.Statistics.MaxDownloadsPerMailbox, mailbox.FilesReceivedCount());
}

void LogReader::SentFile(std::string_view line) {
  if (!transfersOpen_) return;
  ParseTransfer(line, "Send", transfer_);
  const LastTransfer& file = transfer_;
  const uint32_t units = TransferUnits(r_.Config, CallTariff(), call_.Zone, file.TransferTime, call_.Transfers);
  const EntryNumber known = uploadNumbers_.Find(file.FileName);
  const EntryNumber number = known != 0 ? known : AddUpload(t_, file.FileName, file.SizeK);
  if (number == 0) {
    stopped_ = true;
    return;
  }
  if (known == 0) uploadNumbers_.Add(file.FileName, number);
  UploadRecord& upload = t_.Upload(number);
  const EntryNumber sending =
      AddSending(t_, upload, SendingRecord{currentMailbox_, call_.Date, file.TransferTime, units});
  if (sending == 0) {
    stopped_ = true;
    return;
  }
  // The first sending of a name is no repetition.
  if (known != 0) t_.Statistics.MaxSameUploads = std::max(t_.Statistics.MaxSameUploads, sending);

  MailboxRecord& mailbox = t_.Mailbox(currentMailbox_);
  if (!AddFileSent(t_, mailbox, FileSentRef{number, sending})) {
    stopped_ = true;
    return;
  }
  t_.Statistics.MaxUploadsPerMailbox = std::max(t_.Statistics.MaxUploadsPerMailbox, mailbox.FilesSentCount());
}

TariffKind LogReader::CallTariff() {
  return TariffKindOf(r_.Config, weekendOrHoliday_(call_.Date), call_.OnlineTime.Hour, call_.Zone);
}

void LogReader::RecordCall() {
  call_.OnlineDuration = TimeDifference(call_.OnlineTime, call_.OfflineTime);
  CheckLongCall(call_, r_.Listener, r_.Copy.Scratch.Out(), r_.Corrections);
  const TariffKind tariff = CallTariff();
  call_.Units = ChargeUnits(r_.Config, tariff, call_.OnlineDuration, call_.Zone);
  CallRecord call;
  call.Date = call_.Date;
  call.Start = call_.OnlineTime;
  call.Duration = call_.OnlineDuration;
  call.Units = call_.Units;
  call.TariffZone = call_.Zone;
  call.Tariff = tariff;
  if (!AddCall(t_, currentMailbox_, call)) {
    stopped_ = true;
    return;
  }
  t_.Statistics.MaxCallsPerMailbox =
      std::max(t_.Statistics.MaxCallsPerMailbox, t_.Mailbox(currentMailbox_).CallCount());
}

}  // namespace

void CheckLongCall(CurrentCallState& call, ReadingListener& listener, TextFileWriter& copy,
                   CorrectionState& corrections) {
  const int32_t old = TimeToSeconds(call.OnlineDuration);
  if (old <= kLongestPlausibleCall) return;
  const LongCallAnswer answer = listener.LongCall(call, copy.IsOpen());
  if (TimeToSeconds(answer.Duration) == old) return;
  const int32_t start = TimeToSeconds(call.OnlineTime);
  const int32_t end = (start + TimeToSeconds(answer.Duration)) % 86400;
  call.OfflineTime =
      ClockTime{static_cast<uint16_t>(end / 3600), static_cast<uint8_t>(end / 60 % 60), static_cast<uint8_t>(end % 60)};
  call.OnlineDuration = TimeDifference(call.OnlineTime, call.OfflineTime);
  if (!copy.IsOpen()) {
    // The log cannot take the change; the write-back says why.
    corrections.OnlineTimesChanged = true;
    return;
  }
  if (!answer.IntoTheLog) return;
  // An Offline and an End line with the corrected time, before the line
  // that closed the call.
  CalendarDate date = call.Date;
  if (end < start) NextDay(date);
  const Text stamp = FormatClock(call.OfflineTime) + " "_cp + FormatLogDate(date);
  copy.EndOpenLine();
  copy.WriteLine(stamp + "  Offline"_cp);
  copy.WriteLine(stamp + "  End session"_cp);
  corrections.OnlineTimesChanged = true;
}

CalendarDate LogLineDate(std::string_view line, uint16_t yearWindow) {
  CalendarDate date;
  date.Day = Byte(TwoDigitField(line, 13));
  date.Month = Byte(TwoDigitField(line, 10));
  const int32_t year = TwoDigitField(line, 16);
  if (date.Day == 0 || date.Month == 0 || year < 0 || year > 99) {
    // No date: the field added to the century of the window's first year,
    // so such a line stays before any period as it always did.
    date.Year = static_cast<uint16_t>(yearWindow / 100 * 100 + year);
  } else {
    date.Year = WindowYear(year, yearWindow);
  }
  return date;
}

ClockTime LogLineTime(std::string_view line) { return ClockAt(line, 1); }

void ReadUsageLog(UsageLogReading& reading) {
  UseLargePagesForReading(reading.Log.OpenedSize());
  LogReader(reading).Run();
  reading.Listener.ReadingEnded();
}

}  // namespace vlx
