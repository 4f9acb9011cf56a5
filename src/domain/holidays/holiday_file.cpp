#include "domain/holidays/holiday_file.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/file_names.h"
#include "base/text_file.h"

namespace vlx {
namespace {

bool IsDigitAt(TextView line, size_t index) { return index < line.size() && line[index] >= '0' && line[index] <= '9'; }

// The date as one number that orders as the dates do; every field has
// room of its own, so that no two dates share a key.
uint32_t DateKey(const CalendarDate& date) {
  return static_cast<uint32_t>(date.Year) << 16 | static_cast<uint32_t>(date.Month) << 8 | date.Day;
}

// Records a year unless it is already there; the classic list records the
// first 5 distinct years only.
void AddHolidayYear(HolidayState& state, uint16_t year) {
  if (std::find(state.HolidayYears.begin(), state.HolidayYears.end(), year) != state.HolidayYears.end()) return;
  if (state.Classic && state.HolidayYears.size() >= static_cast<size_t>(kMaxHolidayYears)) return;
  state.HolidayYears.push_back(year);
}

Text SummaryText(const HolidayState& state, int count) {
  Text text = count == 1 ? Text("Es ist ein Eintrag "_cp) : "Es sind "_cp + DecimalText(count) + " Einträge "_cp;
  const std::vector<uint16_t>& years = state.HolidayYears;
  if (years.size() > static_cast<size_t>(kMaxHolidayYears)) {
    const auto [first, last] = std::minmax_element(years.begin(), years.end());
    return text + "aus den Jahren "_cp + DecimalText(*first) + " bis "_cp + DecimalText(*last) + " vorhanden."_cp;
  }
  Text named;
  for (uint16_t year : years) {
    if (!named.empty()) named += ',';
    named += DecimalText(year);
  }
  text += years.size() == 1 ? Text("aus dem Jahr "_cp) : "aus den Jahren "_cp;
  return text + named + " vorhanden."_cp;
}

}  // namespace

std::optional<CalendarDate> HolidayLineDate(TextView line, uint16_t yearWindow) {
  CalendarDate date;
  if (IsDigitAt(line, 6) && IsDigitAt(line, 7) && !IsDigitAt(line, 8)) {
    date = ParseDateShort(line.substr(0, 8));
    if (date.Day != 0) date.Year = WindowYear(date.Year, yearWindow);
  } else {
    date = ParseDateLong(line.substr(0, std::min<size_t>(line.size(), 10)));
  }
  if (date.Day == 0 || date.Month == 0 || date.Year == 0) return std::nullopt;
  return date;
}

void HolidayEntries::Add(const HolidayEntry& entry) {
  entries_.push_back(entry);
  // Files mostly run in the order of the calendar: the new date then goes
  // at the end.
  const uint32_t key = DateKey(entry.Date);
  sortedDates_.insert(std::upper_bound(sortedDates_.begin(), sortedDates_.end(), key), key);
}

void HolidayEntries::Erase(size_t index) {
  const uint32_t key = DateKey(entries_[index].Date);
  sortedDates_.erase(std::lower_bound(sortedDates_.begin(), sortedDates_.end(), key));
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

void HolidayEntries::Clear() {
  entries_.clear();
  sortedDates_.clear();
}

bool HolidayEntries::Contains(const CalendarDate& date) const {
  // An empty entry is no holiday, not even for the empty date.
  if (date.Day == 0) return false;
  return std::binary_search(sortedDates_.begin(), sortedDates_.end(), DateKey(date));
}

Text LoadHolidayFile(HolidayState& state) {
  state.HolidayYears.clear();
  state.HolidayList.Clear();

  TextFileReader reader;
  if (!reader.Open(state.HolidayFileName)) {
    state.HolidayFileMissing = true;
    return Text();
  }

  int count = 0;
  bool faulty = false;
  Text line;
  // The first line is taken even from an empty file, which thus holds one
  // empty (faulty) line.
  do {
    reader.ReadLine(line);
    if (const std::optional<CalendarDate> date = HolidayLineDate(line, state.YearWindowBegin)) {
      state.HolidayList.Add(HolidayEntry{*date, CutText(line, kHolidayTextLength)});
      ++count;
      AddHolidayYear(state, date->Year);
    } else {
      faulty = true;
    }
  } while ((!state.Classic || count < kMaxHolidays) && !reader.AtEnd());

  Text text;
  if (faulty) {
    text = "In der Datei sind falsche Einträge vorhanden."_cp;
  } else if (state.Classic && count == kMaxHolidays && !reader.AtEnd()) {
    text = "In der Datei sind zu viele Einträge vorhanden."_cp;
  } else {
    text = SummaryText(state, count);
  }
  reader.Close();
  state.HolidayFileMissing = false;
  return text;
}

bool IsHoliday(const HolidayState& state, const CalendarDate& date) { return state.HolidayList.Contains(date); }

Text MakeHolidayBackupName(TextView holidayFileName) { return BackupFileName(holidayFileName, ".FBK"_cp, ".FB~"_cp); }

HolidayFileBackup::HolidayFileBackup(const Text& holidayFileName)
    : fileName_(holidayFileName), backupName_(MakeHolidayBackupName(holidayFileName)) {}

FileStatus HolidayFileBackup::BeforeChange() {
  if (settled_) return FileStatus::Done;
  RewriteTarget target;
  const FileStatus found = PrepareRewrite(fileName_, target);
  if (found == FileStatus::Missing) {
    settled_ = true;
    return FileStatus::Done;
  }
  if (found != FileStatus::Done) return found;
  const FileStatus kept = CopyToBackup(target, backupName_);
  if (kept != FileStatus::Done) return kept;
  settled_ = true;
  made_ = true;
  return FileStatus::Done;
}

}  // namespace vlx
