/*
 * Checks how a holiday file is read into a HolidayState and what can be asked of it afterwards.
 * Most tests write raw bytes with Load, which stores them under the default name and calls
 * LoadHolidayFile; they then compare the returned German sentence with the entries, years and
 * missing flag left in the shared state_. That state lives through a whole test, so settings such
 * as Classic and YearWindowBegin must be made before the load, and a later load has to replace
 * what an earlier one left. The last two tests need no file: one works on HolidayEntries directly,
 * the other on the backup file name.
 */
#include "domain/holidays/holiday_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "domain/holidays/holiday_generation.h"
#include "support/test_support.h"
#include "support/text_bytes.h"

namespace vlx {
namespace {

using test::WriteFile;

// Returned as soon as one line read is bad, in place of the sentence with the count. The good
// lines are loaded all the same, so this text does not mean an empty list.
const Text kFaultyText = "In der Datei sind falsche Einträge vorhanden."_cp;
// Expected only with Classic set, when something follows the 80th entry and no faulty line came
// before it.
const Text kTooManyText = "In der Datei sind zu viele Einträge vorhanden."_cp;

// The casts are needed because brace initialisation refuses to narrow an int. Nothing is checked
// here, so a day or month above 255 would wrap without notice.
CalendarDate D(int day, int month, int year) {
  return CalendarDate{static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year)};
}

// Each test works in a fresh empty folder of its own.
class HolidayFileTest : public ::testing::Test {
 protected:
  // The file "VLXFEIER.CFG" with the bytes given, loaded.
  Text Load(const std::string& bytes) {
    WriteFile("VLXFEIER.CFG", bytes);
    return LoadHolidayFile(state_);
  }

  // Day 0 marks an entry without a date. Counting the others gives the number of real holidays,
  // whatever the size of the list is.
  int UsedEntries() const {
    int n = 0;
    for (const HolidayEntry& e : state_.HolidayList) {
      if (e.Date.Day != 0) ++n;
    }
    return n;
  }
  // An empty list gives the zero date, which lets a table of cases write "this line was refused"
  // as CalendarDate{}.
  CalendarDate FirstDate() const { return state_.HolidayList.empty() ? CalendarDate{} : state_.HolidayList[0].Date; }

  // Lines "DD.01.YYYY ; Tag n" for n days of January, and beyond into
  // February, of one year.
  static std::string DatedLines(int count, int year, const char* end = "\r\n") {
    std::string out;
    CalendarDate date = D(1, 1, year);
    for (int i = 0; i < count; ++i) {
      out += test::Bytes(FormatDateLong(date)) + " ; Tag " + std::to_string(i + 1) + end;
      // NextDay carries the date over the end of a month. In 1991 the 80th line is 21 March, since
      // 31 + 28 + 21 = 80; the tests below rely on that date.
      NextDay(date);
    }
    return out;
  }

  // Must last as long as the test, because the files are named without a path and so land in the
  // current folder.
  test::TempFolder folder_;
  // Its file name is left at the default in most tests, and that default has to be the name Load
  // writes to.
  HolidayState state_;
};

TEST_F(HolidayFileTest, MissingFileGivesAnEmptyListAndNoText) {
  // An old entry and an old year are put in first. On a fresh state the checks for emptiness would
  // pass even if the load cleared nothing.
  state_.HolidayList.Add(HolidayEntry{D(1, 1, 1991), "01.01.1991 ; Neujahr"_cp});
  state_.HolidayYears.push_back(1991);
  EXPECT_EQ(LoadHolidayFile(state_), ""_cp);
  EXPECT_TRUE(state_.HolidayFileMissing);
  EXPECT_EQ(UsedEntries(), 0);
  EXPECT_TRUE(state_.HolidayYears.empty());
  EXPECT_FALSE(IsHoliday(state_, D(1, 1, 1991)));
}

TEST_F(HolidayFileTest, OneLineIsDescribedInTheSingular) {
  // Set beforehand so that the check below shows the load itself resetting the flag.
  state_.HolidayFileMissing = true;
  EXPECT_EQ(Load("01.01.1991 ; Neujahr\r\n"), "Es ist ein Eintrag aus dem Jahr 1991 vorhanden."_cp);
  EXPECT_FALSE(state_.HolidayFileMissing);
  EXPECT_TRUE(DatesEqual(state_.HolidayList[0].Date, D(1, 1, 1991)));
  EXPECT_EQ(state_.HolidayList[0].Text, "01.01.1991 ; Neujahr"_cp);
  EXPECT_EQ(UsedEntries(), 1);
}

// How the file ends decides whether an empty line is seen: a line end
// after the last line is normal, an extra empty line after it is faulty.
TEST_F(HolidayFileTest, LineEndsAndFinalEmptyLines) {
  // Has no line end after the second line, so that each case can add its own.
  const std::string two = "01.01.1991 ; Neujahr\r\n25.12.1991 ; 1. Weihnachtstag";
  const Text ok = "Es sind 2 Einträge aus dem Jahr 1991 vorhanden."_cp;
  struct Case {
    std::string bytes;
    Text text;
    int entries;
  };
  // An empty line is a fault at the start, in the middle or at the end, yet the entries around it
  // are loaded. A file of no bytes at all is faulty too, but it is not a missing file.
  const Case cases[] = {
      {two + "\r\n", ok, 2},
      {two, ok, 2},
      {"01.01.1991 ; Neujahr\n25.12.1991 ; 1. Weihnachtstag\n", ok, 2},
      {two + "\r\n\r\n", kFaultyText, 2},
      {two + "\n\n", kFaultyText, 2},
      {"\r\n" + two, kFaultyText, 2},
      {"01.01.1991 ; Neujahr\r\n\r\n25.12.1991 ; 1. Weihnachtstag\r\n", kFaultyText, 2},
      {"", kFaultyText, 0},
      {"\r\n", kFaultyText, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    EXPECT_EQ(Load(c.bytes), c.text);
    EXPECT_EQ(UsedEntries(), c.entries);
    EXPECT_FALSE(state_.HolidayFileMissing);
    // The carriage return belongs to the line end and must not stay as the last character of the
    // text.
    for (const HolidayEntry& e : state_.HolidayList) EXPECT_EQ(e.Text.find('\r'), std::string::npos);
  }
}

TEST_F(HolidayFileTest, FaultyLinesAreSkippedAndTheRestLoaded) {
  // Only the second and the last line are good. A blank may stand for the leading zero of the day,
  // and the text after the date may be absent; but "1.1.1991" is too short for the date columns,
  // 31 April does not exist, and the year 0 is refused.
  const std::string bytes =
      "1.1.1991 ; Neujahr\r\n"
      " 1.01.1991 ; Neujahr mit Blank\r\n"
      "31.04.1991 ; gibt es nicht\r\n"
      "01.01.0000 ; Jahr null\r\n"
      "Pfingsten\r\n"
      "06.01.1991\r\n";
  EXPECT_EQ(Load(bytes), kFaultyText);
  EXPECT_FALSE(state_.HolidayFileMissing);
  ASSERT_EQ(UsedEntries(), 2);
  EXPECT_TRUE(DatesEqual(state_.HolidayList[0].Date, D(1, 1, 1991)));
  // The text is kept as it stands in the file, with its leading blank, although the date was read
  // as 1 January.
  EXPECT_EQ(state_.HolidayList[0].Text, " 1.01.1991 ; Neujahr mit Blank"_cp);
  EXPECT_TRUE(DatesEqual(state_.HolidayList[1].Date, D(6, 1, 1991)));
  EXPECT_EQ(state_.HolidayList[1].Text, "06.01.1991"_cp);
}

TEST_F(HolidayFileTest, TwoDigitYearsAreReadInTheYearWindow) {
  struct Case {
    const char* line;
    uint16_t window;
    CalendarDate date;  // the zero date: the line is faulty
  };
  // Two digits name the one matching year among the hundred that begin with the window. From 1950
  // on, 50 is 1950 itself while 49 is 2049; from 2000 on, 91 becomes 2091.
  const Case cases[] = {
      {"01.01.91 ; Neujahr\r\n", 1950, D(1, 1, 1991)},
      {"01.01.00 ; Neujahr\r\n", 1950, D(1, 1, 2000)},
      {"24.12.49\r\n", 1950, D(24, 12, 2049)},
      {"24.12.50\r\n", 1950, D(24, 12, 1950)},
      {"01.01.00 ; Neujahr\r\n", 1900, D(1, 1, 1900)},
      {"01.01.91\r\n", 2000, D(1, 1, 2091)},
      // Four digits stay as written, whatever the window.
      {"01.01.1991 ; Neujahr\r\n", 2000, D(1, 1, 1991)},
      {"01.01.2091\r\n", 1950, D(1, 1, 2091)},
      {"31.04.91\r\n", 1950, CalendarDate{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Has to come before Load, since the century is settled while the line is read and the entry
    // stores the full year.
    state_.YearWindowBegin = c.window;
    Load(c.line);
    EXPECT_EQ(FirstDate(), c.date) << FormatDateLong(FirstDate());
  }
}

TEST_F(HolidayFileTest, EightyEntriesFillTheList) {
  EXPECT_EQ(Load(DatedLines(80, 1991)), "Es sind 80 Einträge aus dem Jahr 1991 vorhanden."_cp);
  EXPECT_EQ(UsedEntries(), 80);
  EXPECT_TRUE(DatesEqual(state_.HolidayList[79].Date, D(21, 3, 1991)));
}

TEST_F(HolidayFileTest, TheClassicListKeepsTheFirstEighty) {
  state_.Classic = true;
  const std::string eighty = DatedLines(80, 1991);
  const std::string cases[] = {
      DatedLines(81, 1991),
      DatedLines(200, 1991, "\n"),
      eighty + "Unsinn\r\n",  // the line after the 80th is not examined
      eighty + "\r\n",
  };
  for (const std::string& bytes : cases) {
    // The 80 entries stay, and what follows them only changes the text. Even a single empty line
    // after the 80th entry gives this sentence, not the one for faulty lines.
    EXPECT_EQ(Load(bytes), kTooManyText);
    EXPECT_EQ(UsedEntries(), 80);
    EXPECT_TRUE(DatesEqual(state_.HolidayList[0].Date, D(1, 1, 1991)));
    EXPECT_TRUE(DatesEqual(state_.HolidayList[79].Date, D(21, 3, 1991)));
  }
}

TEST_F(HolidayFileTest, BeyondTheClassicListEveryEntryIsLoaded) {
  const std::string eighty = DatedLines(80, 1991);
  struct Case {
    std::string bytes;
    Text text;
    int entries;
    CalendarDate last;
  };
  // The last dates follow from counting days: the 200th of 1991 is 19 July, as January to June
  // have 181. In the last case the empty line after the 80th entry is a fault but does not stop
  // the reading, so three entries of 1992 bring the list to 83.
  const Case cases[] = {
      {DatedLines(81, 1991), "Es sind 81 Einträge aus dem Jahr 1991 vorhanden."_cp, 81, D(22, 3, 1991)},
      {DatedLines(200, 1991, "\n"), "Es sind 200 Einträge aus dem Jahr 1991 vorhanden."_cp, 200, D(19, 7, 1991)},
      {eighty + "Unsinn\r\n", kFaultyText, 80, D(21, 3, 1991)},
      {eighty + "\r\n" + DatedLines(3, 1992), kFaultyText, 83, D(3, 1, 1992)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    EXPECT_EQ(Load(c.bytes), c.text);
    ASSERT_EQ(UsedEntries(), c.entries);
    EXPECT_TRUE(DatesEqual(state_.HolidayList.back().Date, c.last));
    EXPECT_TRUE(IsHoliday(state_, c.last));
  }
}

// The holidays of the years from first to last, as the holiday generation
// writes them.
std::string GeneratedYears(int first, int last) {
  std::string bytes;
  for (int year = first; year <= last; ++year) {
    // HolidayLines gives its lines without line ends, so they are added here as the file needs
    // them.
    for (const Text& line : HolidayLines(static_cast<uint16_t>(year))) bytes += test::Bytes(line) + "\r\n";
  }
  return bytes;
}

TEST_F(HolidayFileTest, ElevenGeneratedYearsAreLoadedWholeAndEveryHolidayFound) {
  const std::string bytes = GeneratedYears(1995, 2005);
  // Eleven years of fifteen lines each make 165. More than five years are named as a range.
  ASSERT_EQ(Load(bytes), "Es sind 165 Einträge aus den Jahren 1995 bis 2005 vorhanden."_cp);
  ASSERT_EQ(UsedEntries(), 165);
  for (int year = 1995; year <= 2005; ++year) {
    for (const Text& line : HolidayLines(static_cast<uint16_t>(year))) {
      // The first ten characters of a generated line are its date.
      EXPECT_TRUE(IsHoliday(state_, ParseDateLong(line.substr(0, 10)))) << line;
    }
  }
  struct Case {
    CalendarDate date;
    bool holiday;
  };
  // 31.12.1994 and 1.1.2006 lie one day outside the loaded years and must not be found, while
  // 31.12.1995 and 26.12.2005 lie inside them.
  const Case cases[] = {
      {D(26, 12, 2005), true},  {D(28, 3, 2005), true},  // Easter Monday 2005
      {D(31, 12, 1995), true},  {D(27, 12, 2005), false}, {D(1, 1, 2006), false},
      {D(31, 12, 1994), false}, {D(17, 6, 1995), false},  {D(3, 10, 2005), true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsHoliday(state_, c.date), c.holiday) << FormatDateLong(c.date);

  // The classic list takes what it always took: the first 80 entries.
  state_.Classic = true;
  // The file is unchanged and only read again. Its first 80 lines are five full years, 75 lines,
  // and the first five lines of 2000.
  EXPECT_EQ(LoadHolidayFile(state_), kTooManyText);
  EXPECT_EQ(UsedEntries(), 80);
  // The classic list of years stops at five, so 2000 is not in it although entries of that year
  // are loaded. IsHoliday finds 1.1.2000 all the same and so cannot depend on this list.
  EXPECT_EQ(state_.HolidayYears, (std::vector<uint16_t>{1995, 1996, 1997, 1998, 1999}));
  EXPECT_TRUE(IsHoliday(state_, D(1, 1, 2000)));
  EXPECT_FALSE(IsHoliday(state_, D(26, 12, 2005)));
}

TEST_F(HolidayFileTest, FaultBeforeTheEightiethEntryIsReportedAsFault) {
  state_.Classic = true;
  // With Classic set both texts could apply, and the earlier fault wins. The bad line takes up no
  // place: the list still gets its 80 entries, or 81 without the limit.
  EXPECT_EQ(Load("falsch\r\n" + DatedLines(81, 1991)), kFaultyText);
  EXPECT_EQ(UsedEntries(), 80);
  state_.Classic = false;
  EXPECT_EQ(Load("falsch\r\n" + DatedLines(81, 1991)), kFaultyText);
  EXPECT_EQ(UsedEntries(), 81);
}

TEST_F(HolidayFileTest, UpToFiveYearsAreNamedInTheOrderFirstMetMoreByTheFirstAndTheLast) {
  struct Case {
    std::string bytes;
    Text text;
  };
  // A date given twice counts as two entries but its year is named once. Up to five years appear
  // in file order; from six on the smallest and the largest are named, so 1989 opens the last
  // range although it is met last. The 122 entries there are 121 generated lines and the one
  // added.
  const Case cases[] = {
      {"24.12.1991\r\n24.12.1991\r\n", "Es sind 2 Einträge aus dem Jahr 1991 vorhanden."_cp},
      {"01.01.1993\r\n01.01.1991\r\n01.01.1995\r\n01.01.1994\r\n01.01.1992\r\n",
       "Es sind 5 Einträge aus den Jahren 1993,1991,1995,1994,1992 vorhanden."_cp},
      {"01.01.2003\r\n01.01.1993\r\n01.01.1990\r\n01.01.1995\r\n01.01.1994\r\n01.01.1992\r\n",
       "Es sind 6 Einträge aus den Jahren 1990 bis 2003 vorhanden."_cp},
      {GeneratedYears(1990, 1997) + "24.12.1989 ; nachgetragen\r\n",
       "Es sind 122 Einträge aus den Jahren 1989 bis 1997 vorhanden."_cp},
  };
  for (const Case& c : cases) EXPECT_EQ(Load(c.bytes), c.text);
}

TEST_F(HolidayFileTest, TheClassicListNamesTheFirstFiveYearsMet) {
  state_.Classic = true;
  // Six different years in eight lines, with 1993 and 1991 repeated. 1997 is the sixth met, so the
  // classic sentence leaves it out, but its entry is loaded and found.
  const std::string bytes =
      "01.01.1993 ; a\r\n01.01.1991 ; b\r\n02.01.1993 ; c\r\n01.01.1994 ; d\r\n"
      "01.01.1995 ; e\r\n01.01.1996 ; f\r\n01.01.1997 ; g\r\n01.01.1991 ; h\r\n";
  EXPECT_EQ(Load(bytes), "Es sind 8 Einträge aus den Jahren 1993,1991,1994,1995,1996 vorhanden."_cp);
  EXPECT_EQ(UsedEntries(), 8);
  EXPECT_TRUE(IsHoliday(state_, D(1, 1, 1997)));

  // The five years of the load before must be gone, or they would be named here again.
  EXPECT_EQ(Load("24.12.1991\r\n24.12.1991\r\n"), "Es sind 2 Einträge aus dem Jahr 1991 vorhanden."_cp);
  state_.Classic = false;
  EXPECT_EQ(Load(bytes), "Es sind 8 Einträge aus den Jahren 1991 bis 1997 vorhanden."_cp);
}

TEST_F(HolidayFileTest, LongLinesKeepThirtyEightCharacters) {
  // The part before the x's is exactly 38 characters long, so the cut falls right behind
  // "Einheit". The other 5000 characters are dropped without being a fault, and they do not turn
  // into lines of their own.
  const std::string line = "03.10.1991 ; Tag der Deutschen Einheit" + std::string(5000, 'x');
  EXPECT_EQ(Load(line + "\r\n"), "Es ist ein Eintrag aus dem Jahr 1991 vorhanden."_cp);
  EXPECT_EQ(state_.HolidayList[0].Text, "03.10.1991 ; Tag der Deutschen Einheit"_cp);
  EXPECT_EQ(state_.HolidayList[0].Text.size(), kHolidayTextLength);
}

TEST_F(HolidayFileTest, BinaryBytesNeverCrash) {
  std::string noise;
  // As 37 is odd, the formula runs through all 256 byte values before it repeats. The 4096 bytes
  // therefore hold each value 16 times, zero bytes and line ends among them.
  for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 37 + 11) % 256);
  // Literals with zero bytes need their length given, because std::string would otherwise stop at
  // the first zero.
  const std::string cases[] = {
      std::string("\0\0\0\0\0\0\0\0\0\0\0\0", 12),
      noise,
      "01.01.1991" + std::string("\0\r\x1a\xff", 4) + "\r\n" + noise,
      std::string(100000, '\n'),
      "\r",
  };
  for (const std::string& bytes : cases) {
    EXPECT_EQ(Load(bytes), kFaultyText);
    // Only the third case holds a date. Its line counts as an entry in spite of the odd bytes
    // after the tenth column.
    EXPECT_LE(UsedEntries(), 1);
    EXPECT_FALSE(state_.HolidayFileMissing);
  }
  // The loop ended with the lone carriage return, so the case with the date has to be loaded again
  // before asking for it.
  EXPECT_EQ(Load(cases[2]), kFaultyText);
  EXPECT_TRUE(IsHoliday(state_, D(1, 1, 1991)));
}

TEST_F(HolidayFileTest, ReloadReplacesTheWholeList) {
  // Leaves 32 entries from three years, so that remains of them would show after the much shorter
  // file below.
  Load(DatedLines(30, 1991) + "01.01.1992\r\n01.01.1993\r\n");
  EXPECT_EQ(Load("24.12.1999 ; Heiligabend\r\n"), "Es ist ein Eintrag aus dem Jahr 1999 vorhanden."_cp);
  EXPECT_EQ(UsedEntries(), 1);
  EXPECT_EQ(state_.HolidayYears, std::vector<uint16_t>{1999});
  EXPECT_FALSE(IsHoliday(state_, D(1, 1, 1991)));

  // A file that vanishes between two loads must give the same result as one that was not there at
  // first.
  std::remove("VLXFEIER.CFG");
  EXPECT_EQ(LoadHolidayFile(state_), ""_cp);
  EXPECT_TRUE(state_.HolidayFileMissing);
  EXPECT_EQ(UsedEntries(), 0);
}

TEST_F(HolidayFileTest, NamedFileIsFoundInAnyLetterCase) {
  // Written directly, as Load knows only the default name. The two spellings differ on a file
  // system that tells upper from lower case, so a plain open would miss the file.
  WriteFile("feier91.cfg", "03.10.1991 ; Tag der Deutschen Einheit\r\n");
  state_.HolidayFileName = "FEIER91.CFG"_cp;
  EXPECT_EQ(LoadHolidayFile(state_), "Es ist ein Eintrag aus dem Jahr 1991 vorhanden."_cp);
  EXPECT_TRUE(IsHoliday(state_, D(3, 10, 1991)));
}

TEST_F(HolidayFileTest, HolidaysMatchTheExactDateYearIncluded) {
  Load("01.01.1991 ; Neujahr\r\n29.02.1992 ; Schalttag\r\n25.12.1991\r\n");
  struct Case {
    CalendarDate date;
    bool holiday;
  };
  // Each false case differs from a listed date in the day, the month or the year alone, apart from
  // the zero date, which must not count as a holiday either.
  const Case cases[] = {
      {D(1, 1, 1991), true},  {D(29, 2, 1992), true}, {D(25, 12, 1991), true},  {D(1, 1, 1992), false},
      {D(2, 1, 1991), false}, {D(1, 2, 1991), false}, {D(25, 12, 1992), false}, {CalendarDate{}, false},
  };
  for (const Case& c : cases) {
    // Day and Month are single bytes, which a stream would print as characters without the cast.
    EXPECT_EQ(IsHoliday(state_, c.date), c.holiday)
        << int(c.date.Day) << "." << int(c.date.Month) << "." << c.date.Year;
  }
}

TEST_F(HolidayFileTest, AFolderIsNoHolidayFile) {
  // An assertion, because without the folder the checks below would pass just as well for a file
  // that is simply missing. On POSIX systems a folder can often be opened for reading, so a
  // successful open is no proof of a file.
  ASSERT_EQ(mkdir("VLXFEIER.CFG", 0755), 0);
  EXPECT_EQ(LoadHolidayFile(state_), ""_cp);
  EXPECT_TRUE(state_.HolidayFileMissing);
}

TEST(HolidayEntries, DatesAreFoundInAnyOrderUntilTheirLastEntryGoes) {
  HolidayEntries list;
  // Neither sorted nor free of repeats: 1.1.1990 is added twice, at index 1 and index 3. The
  // indexes keep the order of adding, which the calls of Erase below count on.
  const CalendarDate added[] = {D(24, 12, 2005), D(1, 1, 1990), D(6, 1, 1998), D(1, 1, 1990), D(29, 2, 2000)};
  for (const CalendarDate& date : added) list.Add(HolidayEntry{date, FormatDateLong(date)});
  ASSERT_EQ(list.size(), 5u);
  for (const CalendarDate& date : added) EXPECT_TRUE(list.Contains(date)) << FormatDateLong(date);
  for (const CalendarDate& date : {D(25, 12, 2005), D(1, 1, 1991), D(1, 2, 1990), CalendarDate{}}) {
    EXPECT_FALSE(list.Contains(date)) << FormatDateLong(date);
  }
  // A month beyond 12 never meets the key of another date (here 1.1.1990).
  EXPECT_FALSE(list.Contains(CalendarDate{1, 1 + 16, 1989}));

  list.Erase(1);  // one of the two entries of 1.1.1990
  EXPECT_TRUE(list.Contains(D(1, 1, 1990)));
  EXPECT_EQ(list[1].Text, "06.01.1998"_cp) << "the later entries move up";
  // The second entry of 1.1.1990 stood at index 3 and moved to 2 with the first erasure. Only now
  // does the date disappear.
  list.Erase(2);
  EXPECT_FALSE(list.Contains(D(1, 1, 1990)));
  list.Erase(0);
  EXPECT_FALSE(list.Contains(D(24, 12, 2005)));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list.Contains(D(29, 2, 2000)));
  list.Clear();
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(list.Contains(D(6, 1, 1998)));
}

TEST(HolidayBackupName, BesideTheFileAndNeverTheFileNorTheConfigurationsBackup) {
  struct Case {
    TextView File;
    TextView Backup;
  };
  // The extension is replaced by FBK, or added if there is none. A file that already ends in FBK,
  // in capitals or not, gets FB~ so that the backup cannot overwrite it. A dot in a folder name is
  // no extension, with either kind of slash.
  const Case cases[] = {
      {"VLXFEIER.CFG"_cp, "VLXFEIER.FBK"_cp},
      {"feiern.cfg"_cp, "feiern.FBK"_cp},
      {"FEIERN"_cp, "FEIERN.FBK"_cp},
      {"FEIERN.FBK"_cp, "FEIERN.FB~"_cp},
      {"alt.fbk"_cp, "alt.FB~"_cp},
      {"VLX.BAK"_cp, "VLX.FBK"_cp},
      {"C:\\DATEN.1\\FEIERN"_cp, "C:\\DATEN.1\\FEIERN.FBK"_cp},
      {"../daten.1/FEIERN.CFG"_cp, "../daten.1/FEIERN.FBK"_cp},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeHolidayBackupName(c.File), c.Backup) << c.File;
}

}  // namespace
}  // namespace vlx
