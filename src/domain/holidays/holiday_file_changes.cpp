/*
 * Rewrites, extends and searches the holiday file. Removing a holiday takes two passes:
 * FindHolidayLine turns a list entry into a line number, then RemoveHolidayLine reads the file
 * again and checks that line before dropping it. Both recognise a line by the same two tests, a
 * date the load accepts and the text cut as the list holds it, so they must be given the same year
 * window.
 */
#include "domain/holidays/holiday_file_changes.h"

#include <string>

#include "base/text_file.h"

namespace vlx {
namespace {

// A line that the holiday file loads as an entry.
bool IsDatedLine(TextView line, uint16_t yearWindow) { return HolidayLineDate(line, yearWindow).has_value(); }

// Whether the line shows the entry's text, as the list holds it.
bool ShowsEntry(TextView line, TextView entryText) { return CutText(line, kHolidayTextLength) == entryText; }

}  // namespace

FileStatus WriteHolidayFile(const Text& fileName, const std::vector<Text>& lines) {
  return WriteWholeFile(fileName, ".fei", [&](TextFileWriter& out) {
    for (const Text& line : lines) {
      if (!out.WriteLine(line)) return false;
    }
    return true;
  });
}

FileStatus AppendHolidayLines(const Text& fileName, const std::vector<Text>& lines) {
  const FileStatus status = CheckAppendable(fileName);
  if (status != FileStatus::Done) return status;
  TextFileWriter file;
  if (!file.Append(fileName)) return FileStatus::Failed;
  for (const Text& line : lines) file.WriteLine(line);
  return file.Close() ? FileStatus::Done : FileStatus::Failed;
}

FileStatus AddHoliday(HolidayState& state, const CalendarDate& date, TextView dateText, TextView text) {
  Text line(dateText);
  line += " ; "_cp;
  line += text;
  const FileStatus status = AppendHolidayLines(state.HolidayFileName, {line});
  if (status != FileStatus::Done) return status;
  // The list changes only after the file has, and holds the line cut to 38 characters: ShowsEntry
  // compares with that form, so a longer text kept uncut would never be found again.
  state.HolidayList.Add(HolidayEntry{date, CutText(line, kHolidayTextLength)});
  state.HolidayFileMissing = false;
  return status;
}

bool IsHolidayDate(const CalendarDate& date) { return date.Year != 0 && IsValidDate(date); }

int64_t FindHolidayLine(const Text& fileName, uint16_t yearWindow, int entry, TextView entryText) {
  TextFileReader reader;
  if (!reader.Open(fileName)) return -1;
  int dated = 0;
  int64_t found = -1;
  Text line;
  for (int64_t i = 0; reader.ReadLine(line); ++i) {
    if (!IsDatedLine(line, yearWindow)) continue;
    ++dated;
    if (!ShowsEntry(line, entryText)) continue;
    if (dated == entry) return i;
    // The first match is only a fallback. With dated lines A, B, A, entry 3 with text A gives the
    // last line, while entry 2 with text A gives the first.
    if (found < 0) found = i;
  }
  // A read error discards the fallback too, as the unread rest might have held the better match.
  return reader.Failed() ? -1 : found;
}

FileStatus RemoveHolidayLine(const Text& fileName, uint16_t yearWindow, int64_t line, TextView entryText) {
  return RewriteFile(fileName, ".fei", [&](TextFileReader& in, TextFileWriter& out) {
    Text text;
    for (int64_t i = 0; in.ReadLine(text); ++i) {
      // A number that fits no line, such as -1 from FindHolidayLine, drops nothing and every line
      // is copied.
      if (i == line) {
        // The line must still be the one found, or the file has changed.
        if (!IsDatedLine(text, yearWindow) || !ShowsEntry(text, entryText)) return false;
        continue;
      }
      if (!out.Write(text) || !in.FinishLine(out)) return false;
    }
    return out.EndOpenLine();
  });
}

}  // namespace vlx
