// The holiday file and the list of public holidays loaded from it.
// One holiday a line, the date as DD.MM.YYYY in columns 1-10 and free
// text after it; the list answers whether a date is a holiday.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/safe_file.h"
#include "base/text.h"
#include "domain/analysis/date_time.h"

namespace vlx {

// The classic list holds at most 80 entries, and its summary names at
// most 5 years; otherwise the list takes every holiday of the file.
constexpr int kMaxHolidays = 80;
constexpr size_t kHolidayTextLength = 38;
constexpr int kMaxHolidayYears = 5;

struct HolidayEntry {
  CalendarDate Date;  // 0.0.0 marks an empty entry
  vlx::Text Text;     // the line as read, at most 38 characters
};

// The holidays in the order of the file, without gaps, and beside them
// their dates in sorted order, so that a date is looked up in a few steps
// however long the list is. Changed only through Add, Erase and Clear,
// which keep both alike.
class HolidayEntries {
 public:
  using const_iterator = std::vector<HolidayEntry>::const_iterator;

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const HolidayEntry& operator[](size_t index) const { return entries_[index]; }
  const HolidayEntry& back() const { return entries_.back(); }

  // Appends an entry; its date must not be the empty one.
  void Add(const HolidayEntry& entry);
  // Removes the entry at the index (from 0); the later ones move up.
  void Erase(size_t index);
  void Clear();
  // True when an entry has exactly this date; never for the empty date.
  bool Contains(const CalendarDate& date) const;

 private:
  std::vector<HolidayEntry> entries_;
  std::vector<uint32_t> sortedDates_;  // DateKey of every entry, ascending
};

struct HolidayState {
  Text HolidayFileName = "VLXFEIER.CFG"_cp;
  HolidayEntries HolidayList;
  // The distinct years met while loading, in the order first met; the
  // classic list records the first 5 only.
  std::vector<uint16_t> HolidayYears;
  // The classic list: at most 80 entries, and the load stops there.
  bool Classic = false;
  bool HolidayFileMissing = false;
  Text HolidayStatusText;
  // The year window of the configuration, for lines with a two-digit year.
  uint16_t YearWindowBegin = kDefaultYearWindowBegin;
};

// Empties the list, loads the holiday file and returns a one-line
// description of what was loaded (empty when the file cannot be opened).
// A line begins with DD.MM.YYYY, or with DD.MM.YY, whose year is read in
// the year window. The classic list stops at the 80th entry; otherwise
// the whole file is loaded. More than 5 years are described by the first
// and the last of them ("aus den Jahren 1990 bis 2003").
Text LoadHolidayFile(HolidayState& state);

// The date of the entry a line of the holiday file holds: DD.MM.YYYY, or
// DD.MM.YY (no digit after the two of the year) with the year read in the
// window. Empty when the load does not take the line as an entry.
std::optional<CalendarDate> HolidayLineDate(TextView line, uint16_t yearWindow);

// True when one of the loaded entries has exactly this date.
bool IsHoliday(const HolidayState& state, const CalendarDate& date);

// The backup name beside the holiday file: its extension replaced by
// ".FBK" (VLXFEIER.CFG gives VLXFEIER.FBK); a file that itself ends in
// ".FBK" gets ".FB~", so that the backup is never the file. Never the name
// of the configuration's backup, which ends in ".BAK" or ".BK~".
Text MakeHolidayBackupName(TextView holidayFileName);

// The contents the holiday file had before a visit of the holiday menu
// changed it: kept beside it under MakeHolidayBackupName once per visit,
// before the first change, so that a second change of the same visit never
// puts the already changed file into the backup.
class HolidayFileBackup {
 public:
  explicit HolidayFileBackup(const Text& holidayFileName);

  // To be called before every change of the file. The first call keeps the
  // file in the backup; a file that is not there at the first call leaves
  // nothing to keep, and the visit makes no backup at all (an earlier one
  // stays). Done when the change may go ahead, else why not (NoBackup, or
  // what the file itself does not allow), and the file must stay as it is.
  FileStatus BeforeChange();
  // True once BeforeChange has made the backup of this visit.
  bool Made() const { return made_; }
  const Text& Name() const { return backupName_; }

 private:
  Text fileName_;
  Text backupName_;
  bool settled_ = false;  // made, or nothing to keep
  bool made_ = false;
};

}  // namespace vlx
