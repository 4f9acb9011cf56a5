#include "holidays/holiday_file.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/file_names.h"
#include "base/text_file.h"

namespace vlx {
namespace {

bool IsDigitAt(std::string_view line, size_t index) {
  return index < line.size() && line[index] >= '0' && line[index] <= '9';
}

// The date a line begins with: DD.MM.YYYY, or DD.MM.YY (no digit after the
// two of the year) with the year read in the window.
CalendarDate HolidayLineDate(std::string_view line, uint16_t yearWindow) {
  if (IsDigitAt(line, 6) && IsDigitAt(line, 7) && !IsDigitAt(line, 8)) {
    CalendarDate date = ParseDateShort(line.substr(0, 8));
    if (date.Day != 0) date.Year = WindowYear(date.Year, yearWindow);
    return date;
  }
  return ParseDateLong(line.substr(0, std::min<size_t>(line.size(), 10)));
}

// Records a year in the first free slot unless it is already there; a
// year beyond the fifth distinct one is not recorded.
void AddHolidayYear(HolidayState& state, uint16_t year) {
  for (uint16_t& slot : state.HolidayYears) {
    if (slot == year) return;
    if (slot == 0) {
      slot = year;
      return;
    }
  }
}

Text SummaryText(const HolidayState& state, int count) {
  Text text = count == 1 ? Text("Es ist ein Eintrag "_cp)
                         : "Es sind "_cp + DecimalText(count) + " Einträge "_cp;
  Text years;
  int yearCount = 0;
  for (uint16_t year : state.HolidayYears) {
    if (year == 0) continue;
    if (yearCount > 0) years += ",";
    years += DecimalText(year);
    ++yearCount;
  }
  text += yearCount == 1 ? Text("aus dem Jahr "_cp) : "aus den Jahren "_cp;
  return text + years + " vorhanden."_cp;
}

}  // namespace

Text LoadHolidayFile(HolidayState& state) {
  state.HolidayYears.fill(0);
  state.HolidayList.fill(HolidayEntry{});

  TextFileReader reader;
  if (!reader.Open(state.HolidayFileName)) {
    state.HolidayFileMissing = true;
    return Text();
  }

  int count = 0;
  bool faulty = false;
  std::string line;
  // The first line is taken even from an empty file, which thus holds one
  // empty (faulty) line.
  do {
    reader.ReadLine(line);
    const CalendarDate date = HolidayLineDate(line, state.YearWindowBegin);
    if (date.Day != 0 && date.Month != 0 && date.Year != 0) {
      HolidayEntry& entry = state.HolidayList[static_cast<size_t>(count)];
      entry.Date = date;
      entry.Text = CutText(line, kHolidayTextLength);
      ++count;
      AddHolidayYear(state, date.Year);
    } else {
      faulty = true;
    }
  } while (count < kMaxHolidays && !reader.AtEnd());

  Text text;
  if (faulty) {
    text = "In der Datei sind falsche Einträge vorhanden."_cp;
  } else if (count == kMaxHolidays && !reader.AtEnd()) {
    text = "In der Datei sind zu viele Einträge vorhanden."_cp;
  } else {
    text = SummaryText(state, count);
  }
  reader.Close();
  state.HolidayFileMissing = false;
  return text;
}

bool IsHoliday(const HolidayState& state, const CalendarDate& date) {
  for (const HolidayEntry& entry : state.HolidayList) {
    // An empty entry is no holiday, not even for the empty date.
    if (entry.Date.Day != 0 && DatesEqual(entry.Date, date)) return true;
  }
  return false;
}

Text MakeHolidayBackupName(std::string_view holidayFileName) {
  return BackupFileName(holidayFileName, ".FBK", ".FB~");
}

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
