#include "domain/config/configuration.h"

#include "base/file_names.h"

namespace vlx {

const std::array<std::string_view, kConfigKeyCount> ConfigKeyTable = {
    "D",    "E",    "Z",    "B",    "AM",   "JH",   "SD",   "ED",   "MDE",  "MDA",  "MUE",  "MUA",  "MME",  "MMA",
    "N0",   "N1",   "N2",   "N3",   "N4",   "N5",   "N6",   "N7",   "N8",   "N9",   "T0",   "T1",   "T2",   "T3",
    "T4",   "T5",   "T6",   "T7",   "T8",   "T9",   "FMMH", "FMMV", "FMMF", "FMAH", "FMAV", "FMAF", "FMFH", "FMFV",
    "FMFF", "FMLH", "FMLV", "FMSH", "FMSV", "FMEH", "FMEV", "FMH",  "FMV0", "FMV1", "FMV2", "FMV3", "FMV4", "FCMH",
    "FCMV", "FCMF", "FCAH", "FCAV", "FCAF", "FCFH", "FCFV", "FCFF", "FCLH", "FCLV", "FCSH", "FCSV", "FCEH", "FCEV",
    "FCH",  "FCV0", "FCV1", "FCV2", "FCV3", "FCV4", "W",    "UB10", "UB11", "UB12", "UB13", "UB14", "UB15", "UB16",
    "UB17", "UB18", "UB19", "UB20", "UB21", "UB22", "UB23", "UB24", "UB25", "UB26", "UB27", "UB28", "UB29", "UE10",
    "UE11", "UE12", "UE13", "UE14", "UE15", "UE16", "UE17", "UE18", "UE19", "UE20", "UE21", "UE22", "UE23", "UE24",
    "UE25", "UE26", "UE27", "UE28", "UE29", "JA",   "KL",
};

bool SameReadingSettings(const Configuration& a, const Configuration& b) {
  return a.PeriodBegin == b.PeriodBegin && a.PeriodEnd == b.PeriodEnd && a.NightInterval == b.NightInterval &&
         a.DayInterval == b.DayInterval && a.DayTariff1Begin == b.DayTariff1Begin &&
         a.DayTariff2Begin == b.DayTariff2Begin && a.DayTariff1End == b.DayTariff1End &&
         a.DayTariff2End == b.DayTariff2End && a.UsageLogName == b.UsageLogName && a.ZoneSeparator == b.ZoneSeparator &&
         a.RealCostMethod == b.RealCostMethod && a.MaxMailboxes == b.MaxMailboxes &&
         a.YearWindowBegin == b.YearWindowBegin;
}

uint32_t MailboxLimit(const Configuration& config) {
  if (config.Classic) return config.MaxMailboxes & 0xFF;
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
  if (keyNumber >= kKeyColour0 && keyNumber < kKeyColour0 + kColourKeyCount) {
    return keyNumber - kKeyColour0;
  }
  return -1;
}

}  // namespace

int FindConfigKey(std::string_view key) {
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
  return index < 0 ? nullptr : &(colours.*kSlotOfSuffix[static_cast<size_t>(index)]);
}

const uint8_t* ColourSlotOfKey(const ColourScheme& colours, int keyNumber) {
  const int index = ColourSuffixIndex(keyNumber);
  return index < 0 ? nullptr : &(colours.*kSlotOfSuffix[static_cast<size_t>(index)]);
}

void SetDefaultConfiguration(Configuration& config, ColourScheme& colours, bool monochromeDisplay) {
  config = Configuration{};
  colours = DefaultColourScheme(monochromeDisplay);
}

Text MakeConfigBackupName(std::string_view configFileName) { return BackupFileName(configFileName, ".BAK", ".BK~"); }

}  // namespace vlx
