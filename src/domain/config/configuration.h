// The configuration record: every setting of the program, its defaults,
// the keys under which the settings are kept in the configuration file, and
// the names of that file, its scratch copy and its backup.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/colour_scheme.h"
#include "base/text.h"
#include "domain/analysis/date_time.h"

namespace vlx {

// Longest texts the record keeps; longer values are cut when stored.
inline constexpr size_t kUsageLogNameMax = 40;
inline constexpr size_t kZoneSeparatorMax = 5;
inline constexpr size_t kMaskMax = 40;
inline constexpr size_t kCurrencySymbolMax = 3;  // EUR, CHF, USD

struct Configuration {
  Text UsageLogName = "VL.USE"_cp;  // D
  double UnitCost = 0.23;           // E
  Text ZoneSeparator = ":"_cp;      // Z
  bool RealCostMethod = true;       // B: false "normal", true "reell"
  // AM as read (a negative number in two's complement); MailboxLimit says
  // what it allows.
  uint32_t MaxMailboxes = 0;
  // The classic capacities, allocation, messages, exchange sort and column
  // widths (KL=1 or --classic). Taken once at start: a later reading of the
  // file leaves it, and a save keeps the file's KL line as it stands.
  bool Classic = false;  // KL
  // The first year of the window in which two-digit years are read (JA;
  // JH holds its century).
  uint16_t YearWindowBegin = kDefaultYearWindowBegin;
  CalendarDate PeriodBegin{1, 1, 1950};  // SD
  CalendarDate PeriodEnd{31, 12, 2049};  // ED
  Text DownloadInclude = "*.*"_cp;       // MDE
  Text DownloadExclude;                  // MDA
  Text UploadInclude = "*.*"_cp;         // MUE
  Text UploadExclude;                    // MUA
  Text MailboxInclude = "*"_cp;          // MME
  Text MailboxExclude;                   // MMA
  // Seconds per charge unit and tariff zone, night and day tariff.
  std::array<double, 10> NightInterval{720, 120, 38.571, 38.571, 24, 16, 16, 10.667, 4.42, 0};
  std::array<double, 10> DayInterval{480, 60, 18, 15, 18, 12, 12, 10.667, 4.42, 0};
  Text CurrencySymbol = "DM"_cp;  // W
  // Day-tariff windows per zone in whole hours: begin <= hour < end.
  std::array<int16_t, 10> DayTariff1Begin{8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
  std::array<int16_t, 10> DayTariff2Begin{};
  std::array<int16_t, 10> DayTariff1End{18, 18, 18, 18, 18, 18, 20, 18, 18, 18};
  std::array<int16_t, 10> DayTariff2End{};
};

// The keys of the configuration file in their fixed order, which is also
// the order in which a save appends the keys the file lacks. A key number
// is the 1-based place in this table; 0 stands for "no key".
inline constexpr size_t kConfigKeyCount = 119;
extern const std::array<TextView, kConfigKeyCount> ConfigKeyTable;

// Key numbers of the groups of the table.
inline constexpr int kKeyD = 1;
inline constexpr int kKeyE = 2;
inline constexpr int kKeyZ = 3;
inline constexpr int kKeyB = 4;
inline constexpr int kKeyAM = 5;
inline constexpr int kKeyJH = 6;
inline constexpr int kKeySD = 7;
inline constexpr int kKeyED = 8;
inline constexpr int kKeyMDE = 9;
inline constexpr int kKeyMDA = 10;
inline constexpr int kKeyMUE = 11;
inline constexpr int kKeyMUA = 12;
inline constexpr int kKeyMME = 13;
inline constexpr int kKeyMMA = 14;
inline constexpr int kKeyN0 = 15;           // N0..N9
inline constexpr int kKeyT0 = 25;           // T0..T9
inline constexpr int kKeyMonochrome0 = 35;  // FMMH..FMV4
inline constexpr int kKeyColour0 = 56;      // FCMH..FCV4
inline constexpr int kColourKeyCount = 21;
inline constexpr int kKeyW = 77;
inline constexpr int kKeyUB10 = 78;   // UB10..UB19
inline constexpr int kKeyUB20 = 88;   // UB20..UB29
inline constexpr int kKeyUE10 = 98;   // UE10..UE19
inline constexpr int kKeyUE20 = 108;  // UE20..UE29
inline constexpr int kKeyJA = 118;    // first year of the two-digit year window
inline constexpr int kKeyKL = 119;    // the classic tables

// The key number of a key text (exact comparison), 0 when it is none.
int FindConfigKey(TextView key);

// True for the keys FM.. and FC.. of the colour set that the display does
// not use: such lines are neither read nor rewritten nor appended.
bool IsUnusedColourKey(int keyNumber, bool monochromeDisplay);

// The colour slot that a colour key (of either set) names, nullptr for a
// key that is no colour key.
uint8_t* ColourSlotOfKey(ColourScheme& colours, int keyNumber);
const uint8_t* ColourSlotOfKey(const ColourScheme& colours, int keyNumber);

// The most mailboxes AM allows, 0 for as many as memory allows: the classic
// tables keep its low eight bits, the growing ones take it whole (a
// negative number allows any).
uint32_t MailboxLimit(const Configuration& config);

// True when the two configurations read the usage log alike: the same
// period, charge intervals, day-tariff hours, log name, zone separator,
// cost method, mailbox limit and year window. A change of any of them acts
// at the next reading only.
bool SameReadingSettings(const Configuration& a, const Configuration& b);

// Every field to its default and every colour slot to the default of the
// display type.
void SetDefaultConfiguration(Configuration& config, ColourScheme& colours, bool monochromeDisplay);

// The file names of the configuration: the file itself (from the command
// line or the default) and the backup of the previous contents, which lies
// beside it.
struct ConfigFileNames {
  Text ConfigFileName = "VLX.CFG"_cp;
  Text ConfigBackupName = "VLX.BAK"_cp;
  // The program runs on the defaults because the file is missing: a save
  // creates it.
  bool CreateWhenSaved = false;
};

// The backup name beside the configuration file: its extension replaced by
// ".BAK" (VLX.CFG gives VLX.BAK, MEINE.CFG gives MEINE.BAK); a file that
// itself ends in ".BAK" gets ".BK~", so that the backup is never the file.
Text MakeConfigBackupName(TextView configFileName);

}  // namespace vlx
