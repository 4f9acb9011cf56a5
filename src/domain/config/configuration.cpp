/*
 * Ties key numbers to the settings they stand for and answers questions about a filled record. A
 * key text becomes a number through its place in the table, and a colour key's number becomes a
 * member of the colour scheme through its distance from the start of its set. Both colour sets
 * share one slot list, so the caller has to pass the scheme that belongs to the display. Nothing
 * here keeps state between calls; the two tables are constant.
 */
#include "domain/config/configuration.h"

#include "base/file_names.h"

namespace vlx {

// The order must agree with the kKey constants in the header, which are plain numbers: a key
// inserted in the middle shifts all later ones. N3 stands at index 17 and so has key number 18,
// which is kKeyN0 + 3.
const std::array<TextView, kConfigKeyCount> ConfigKeyTable = {
    "D"_cp,    "E"_cp,    "Z"_cp,    "B"_cp,    "AM"_cp,   "JH"_cp,   "SD"_cp,   "ED"_cp,   "MDE"_cp,  "MDA"_cp,
    "MUE"_cp,  "MUA"_cp,  "MME"_cp,  "MMA"_cp,  "N0"_cp,   "N1"_cp,   "N2"_cp,   "N3"_cp,   "N4"_cp,   "N5"_cp,
    "N6"_cp,   "N7"_cp,   "N8"_cp,   "N9"_cp,   "T0"_cp,   "T1"_cp,   "T2"_cp,   "T3"_cp,   "T4"_cp,   "T5"_cp,
    "T6"_cp,   "T7"_cp,   "T8"_cp,   "T9"_cp,   "FMMH"_cp, "FMMV"_cp, "FMMF"_cp, "FMAH"_cp, "FMAV"_cp, "FMAF"_cp,
    "FMFH"_cp, "FMFV"_cp, "FMFF"_cp, "FMLH"_cp, "FMLV"_cp, "FMSH"_cp, "FMSV"_cp, "FMEH"_cp, "FMEV"_cp, "FMH"_cp,
    "FMV0"_cp, "FMV1"_cp, "FMV2"_cp, "FMV3"_cp, "FMV4"_cp, "FCMH"_cp, "FCMV"_cp, "FCMF"_cp, "FCAH"_cp, "FCAV"_cp,
    "FCAF"_cp, "FCFH"_cp, "FCFV"_cp, "FCFF"_cp, "FCLH"_cp, "FCLV"_cp, "FCSH"_cp, "FCSV"_cp, "FCEH"_cp, "FCEV"_cp,
    "FCH"_cp,  "FCV0"_cp, "FCV1"_cp, "FCV2"_cp, "FCV3"_cp, "FCV4"_cp, "W"_cp,    "UB10"_cp, "UB11"_cp, "UB12"_cp,
    "UB13"_cp, "UB14"_cp, "UB15"_cp, "UB16"_cp, "UB17"_cp, "UB18"_cp, "UB19"_cp, "UB20"_cp, "UB21"_cp, "UB22"_cp,
    "UB23"_cp, "UB24"_cp, "UB25"_cp, "UB26"_cp, "UB27"_cp, "UB28"_cp, "UB29"_cp, "UE10"_cp, "UE11"_cp, "UE12"_cp,
    "UE13"_cp, "UE14"_cp, "UE15"_cp, "UE16"_cp, "UE17"_cp, "UE18"_cp, "UE19"_cp, "UE20"_cp, "UE21"_cp, "UE22"_cp,
    "UE23"_cp, "UE24"_cp, "UE25"_cp, "UE26"_cp, "UE27"_cp, "UE28"_cp, "UE29"_cp, "JA"_cp,   "KL"_cp,
};

// Intervals are compared exactly as doubles, so the smallest difference counts as a change. A new
// field that affects how the log is read has to be added here, or a change of it goes unnoticed.
bool SameReadingSettings(const Configuration& a, const Configuration& b) {
  return a.PeriodBegin == b.PeriodBegin && a.PeriodEnd == b.PeriodEnd && a.NightInterval == b.NightInterval &&
         a.DayInterval == b.DayInterval && a.DayTariff1Begin == b.DayTariff1Begin &&
         a.DayTariff2Begin == b.DayTariff2Begin && a.DayTariff1End == b.DayTariff1End &&
         a.DayTariff2End == b.DayTariff2End && a.UsageLogName == b.UsageLogName && a.ZoneSeparator == b.ZoneSeparator &&
         a.RealCostMethod == b.RealCostMethod && a.MaxMailboxes == b.MaxMailboxes &&
         a.YearWindowBegin == b.YearWindowBegin;
}

uint32_t MailboxLimit(const Configuration& config) {
  // The mask makes 300 a limit of 44 and 256 a limit of 0, which means no fixed limit; -1 becomes
  // 255.
  if (config.Classic) return config.MaxMailboxes & 0xFF;
  // Values above 0x7FFFFFFF are the negative numbers of the file in two's complement.
  return config.MaxMailboxes > 0x7FFFFFFF ? 0 : config.MaxMailboxes;
}

namespace {

// The slots in the order of the key suffixes MH, MV, MF, AH, AV, AF, FH,
// FV, FF, LH, LV, SH, SV, EH, EV, H, V0, V1, V2, V3, V4.
constexpr std::array<uint8_t ColourScheme::*, kColourKeyCount> kSlotOfSuffix = {
    &ColourScheme::MenuBack,      &ColourScheme::MenuText,      &ColourScheme::MenuHotKey,
    &ColourScheme::MenuBarBack,   &ColourScheme::MenuBarText,   &ColourScheme::MenuBarHotKey,
    &ColourScheme::HelpBack,      &ColourScheme::HelpNormal,    &ColourScheme::HelpBold,
    &ColourScheme::LastLineBack,  &ColourScheme::LastLineFore,  &ColourScheme::StatusBack,
    &ColourScheme::StatusFore,    &ColourScheme::InputBack,     &ColourScheme::InputFore,
    &ColourScheme::OutputBack,    &ColourScheme::OutputNormal,  &ColourScheme::OutputColour1,
    &ColourScheme::OutputColour2, &ColourScheme::OutputColour3, &ColourScheme::OutputColour4,
};

// Place of a colour key in its set, -1 for any other key.
int ColourSuffixIndex(int keyNumber) {
  if (keyNumber >= kKeyMonochrome0 && keyNumber < kKeyMonochrome0 + kColourKeyCount) {
    return keyNumber - kKeyMonochrome0;
  }
  // FCAH is key 59 and gives 59 - 56 = 3, the same index as FMAH with 38 - 35, so both name
  // MenuBarBack.
  if (keyNumber >= kKeyColour0 && keyNumber < kKeyColour0 + kColourKeyCount) {
    return keyNumber - kKeyColour0;
  }
  return -1;
}

}  // namespace

int FindConfigKey(TextView key) {
  for (size_t i = 0; i < ConfigKeyTable.size(); ++i) {
    if (ConfigKeyTable[i] == key) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool IsUnusedColourKey(int keyNumber, bool monochromeDisplay) {
  const int firstUnused = monochromeDisplay ? kKeyColour0 : kKeyMonochrome0;
  return keyNumber >= firstUnused && keyNumber < firstUnused + kColourKeyCount;
}

uint8_t* ColourSlotOfKey(ColourScheme& colours, int keyNumber) {
  const int index = ColourSuffixIndex(keyNumber);
  // The pointer leads into the caller's scheme, so a write through it changes that scheme
  // directly.
  return index < 0 ? nullptr : &(colours.*kSlotOfSuffix[static_cast<size_t>(index)]);
}

const uint8_t* ColourSlotOfKey(const ColourScheme& colours, int keyNumber) {
  const int index = ColourSuffixIndex(keyNumber);
  return index < 0 ? nullptr : &(colours.*kSlotOfSuffix[static_cast<size_t>(index)]);
}

void SetDefaultConfiguration(Configuration& config, ColourScheme& colours, bool monochromeDisplay) {
  // This also sets Classic back to false, so a value chosen at start must be set again afterwards.
  config = Configuration{};
  colours = DefaultColourScheme(monochromeDisplay);
}

Text MakeConfigBackupName(TextView configFileName) { return BackupFileName(configFileName, ".BAK"_cp, ".BK~"_cp); }

}  // namespace vlx
